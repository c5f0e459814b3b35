// A mouse release on a row of a result list: a firm row opens its card (closing the one opened
// before when only one may be open), a firm row with its card open closes it, a right button only
// remembers the row for the popup menu. Every list with cards shares this; each keeps its own state.
#pragma once

#include "catalog/ModulePages.h"

#include <Qt>

#include <functional>

class TCatalogHost;
class TFirmList;
class TModuleSession;

struct TRowClickActions {
    // Only one card stays open in a list.
    bool OneCard = false;
    // The row's page in the page window (left out with Ctrl held).
    std::function<void(int Id)> ShowPage;
    // Builds the card of row Row (whose id is Id) under it.
    std::function<void(int Id, int Row)> OpenCard;
};

void ReleaseListRow(TFirmList& Table, int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                    const TRowClickActions& Actions);

// The one-card option of the settings and the row's page of that kind in the open module, for a
// list of the window; the caller adds the card.
TRowClickActions RowClickActions(TCatalogHost& Host, const TModuleSession& Session, TPageKind Pages);

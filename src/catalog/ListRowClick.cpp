// The row release of the result lists.
#include "catalog/ListRowClick.h"

#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/ModuleSession.h"

void ReleaseListRow(TFirmList& Table, int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                    const TRowClickActions& Actions) {
    // An invalid row changes nothing, not even ClickedRow.
    if (!Table.validRow(Row)) {
        return;
    }
    Table.ClickedRow = Row;
    if (Button == Qt::RightButton) {
        // A card row sits directly under its firm, so the popup menu serves the firm above it. Any
        // other row gives -1.
        Table.PopupRow = Table.isFirmRow(Row) ? Row : Table.isCardRow(Row) ? Row - 1 : -1;
        return;
    }
    if (Button != Qt::LeftButton) {
        return;
    }
    // A click on a row whose card is open closes that card, and the list then has no open card.
    if (Table.cardOpen(Row)) {
        Table.RemoveCard(Row);
        Table.OpenCardRow = -1;
        return;
    }
    if (!Table.isFirmRow(Row)) {
        return; // a card's links act on their own
    }
    int r = Row;
    // Only ever a card of this list is removed, never one of its firm rows.
    if (Actions.OneCard && Table.OpenCardRow >= 0 && Table.RemoveCard(Table.OpenCardRow)) {
        if (Table.OpenCardRow < r) {
            --r;
        }
    }
    const int id = Table.row(r).FirmId;
    // With Ctrl held the page is left out, but the card still opens.
    if (!(Shift & Qt::ControlModifier) && Actions.ShowPage) {
        Actions.ShowPage(id);
    }
    Table.OpenCardRow = r;
    if (Actions.OpenCard) {
        Actions.OpenCard(id, r);
    }
}

TRowClickActions RowClickActions(TCatalogHost& Host, const TModuleSession& Session, TPageKind Pages) {
    TRowClickActions actions;
    // Only OneCard and ShowPage are set here; OpenCard stays empty until the caller gives it.
    actions.OneCard = Host.oneCard();
    actions.ShowPage = [&Host, &Session, Pages](int id) {
        if (TDataModule3* data = Session.Data()) {
            ShowModulePage(Host.pageWindow(), *data, Session.TempDir, Session.OpenModule.Name, Pages, id);
        }
    };
    return actions;
}

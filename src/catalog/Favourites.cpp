// The favourites list: loading, adding, removing, and the two list menus.
#include "catalog/Favourites.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/ModuleSession.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace {

// Appends an action to the menu, gives it an object name so it can be found by name, sets whether
// it can be chosen, and returns it for the caller to keep.
QAction* menuItem(QMenu* menu, const char* name, const QString& text, bool enabled) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
}

// Pairs the data module's catalogue connection with the connection of its QueryZametkaMap query;
// the firm column list and the prepared firm query below are built from this pair.
TCatalogData catalogData(TDataModule3& data) {
    return TCatalogData(data.ADOConnection1, data.QueryZametkaMap.connection());
}

} // namespace

// Both menus are children of the window, so Qt deletes them with it. Only the add and remove
// actions are connected; the other four actions are created disabled and have no handler here.
TFavourites::TFavourites(QWidget* window, TCatalogHost& host, const TModuleSession& session,
                         TFirmLists& lists)
    : PopupMenu1(new QMenu(window))
    , PopupMenu2(new QMenu(window))
    , host_(host)
    , session_(session)
    , lists_(lists) {
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = menuItem(PopupMenu1, "N1", QStringLiteral("Добавить в избранное"), true);
    N_textZam = menuItem(PopupMenu1, "N_textZam", QStringLiteral("Собственное описание"), false);
    N_InBoof = menuItem(PopupMenu1, "N_InBoof", QStringLiteral("Копировать в буфер"), false);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N2 = menuItem(PopupMenu2, "N2", QStringLiteral("Удалить из избранного"), true);
    N_textZam2 = menuItem(PopupMenu2, "N_textZam2", QStringLiteral("Собственное описание"), false);
    N_InBoofIZ = menuItem(PopupMenu2, "N_InBoofIZ", QStringLiteral("Копировать в буфер"), false);
    // Each MenuRow is bound to its own list, so its current() searches only that list for the
    // remembered serial.
    catalogRow_.Table = lists.CatalogTable;
    favouritesRow_.Table = lists.IzbranTable;
    // The handlers look the remembered row up again when the action fires, so a list that changed
    // while the menu was open still gives the right firm, or -1.
    connect(N1, &QAction::triggered, this, [this] { N1Click(catalogMenuRow()); });
    connect(N2, &QAction::triggered, this, [this] { N2Click(favouritesMenuRow()); });
    connect(lists.RichView_Catalog, &TFirmListView::popupRequested, this, [this](int row, QPoint pos) {
        openMenu(PopupMenu1, catalogRow_, *lists_.CatalogTable, row, pos);
    });
    connect(lists.RichView_Izbran, &TFirmListView::popupRequested, this, [this](int row, QPoint pos) {
        openMenu(PopupMenu2, favouritesRow_, *lists_.IzbranTable, row, pos);
    });
}

// A linear search for the remembered serial. If the row is found but is no longer a firm row, or
// is not found at all, the result is -1. Example: the menu opens on firm row 4, then the card at
// row 2 closes, so the firm moves to row 3; its serial still finds it at 3. ReplaceFirmRow gives a
// row a new serial, so a redrawn row is not found.
int TFavourites::MenuRow::current() const {
    if (!Table || Serial == 0) {
        return -1;
    }
    for (int r = 0; r < Table->count(); ++r) {
        if (Table->row(r).Serial == Serial) {
            return Table->isFirmRow(r) ? r : -1;
        }
    }
    return -1;
}

int TFavourites::catalogMenuRow() const {
    return catalogRow_.current();
}

int TFavourites::favouritesMenuRow() const {
    return favouritesRow_.current();
}

void TFavourites::openMenu(QMenu* menu, MenuRow& at, TFirmList& table, int row, QPoint globalPos) {
    // A card's menu is its firm's; a notice row has no firm and no menu.
    const int firm = table.isFirmRow(row) ? row : table.isCardRow(row) ? row - 1 : -1;
    // A notice or an invalid row stores serial 0, so a later current() gives -1 and no menu is
    // shown. A card at row 5 under firm row 4 stores row 4's serial.
    at.Serial = firm >= 0 ? table.row(firm).Serial : 0;
    if (firm >= 0) {
        menu->popup(globalPos);
    }
}

bool TFavourites::LoadFavourites(const std::vector<std::int32_t>& FirmIds) {
    TFirmList& table = *lists_.IzbranTable;
    // The list is emptied before anything else, so a return for missing ids or data, or a failed
    // read, leaves no rows of the previous module behind.
    lists_.StartList(table, lists_.RichView_Izbran);
    FavouritesTableDetached = true;
    TDataModule3* data = session_.Data();
    // Having no ids or no data module is not an error: the empty list stands and true is returned.
    if (FirmIds.empty() || !data) {
        return true;
    }
    SqlQuery& query = query_.on(*data);
    // The ids are integers; the catalogue's table order, whatever the order of the file.
    const std::vector<int> ids(FirmIds.begin(), FirmIds.end());
    // ORDER BY rowid lists the found firms in the table's order. An id that the catalogue lacks
    // gives no row.
    query.setSql(QStringLiteral("SELECT ") + catalogData(*data).firmListColumns(QStringLiteral("f")) +
                 QStringLiteral(" FROM baseFirm f WHERE f.IDF IN (") + sqlIdList(ids) +
                 QStringLiteral(") ORDER BY f.rowid"));
    // On a failed read the error is reported and false is returned. The list stays as StartList
    // left it.
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось прочитать избранные фирмы"),
                                  query.errorString());
        return false;
    }
    lists_.CreateSPFirm(table, query, nullptr, false);
    query.close();
    lists_.FinishList(table, lists_.RichView_Izbran);
    // Recomputed from the rows actually found, since it may be that none of the ids is in the
    // catalogue.
    FavouritesTableDetached = table.count() == 0;
    return true;
}

std::vector<std::int32_t> TFavourites::FirmIds() const {
    // The list keeps ids as int; they are widened back to the 32-bit type that LoadFavourites
    // takes.
    const std::vector<int> ids = lists_.IzbranTable->firmIds();
    return std::vector<std::int32_t>(ids.begin(), ids.end());
}

bool TFavourites::IsInIzbran(int CatalogRow) const {
    const TFirmList& catalog = *lists_.CatalogTable;
    // Cards, notices and out-of-range rows are never favourites. Otherwise the catalogue row's
    // FirmId is looked for among the favourites' firm ids.
    if (!catalog.isFirmRow(CatalogRow)) {
        return false;
    }
    const std::vector<int> ids = lists_.IzbranTable->firmIds();
    return std::find(ids.begin(), ids.end(), catalog.row(CatalogRow).FirmId) != ids.end();
}

void TFavourites::N1Click(int CatalogRow) {
    const TFirmList& catalog = *lists_.CatalogTable;
    if (!catalog.isFirmRow(CatalogRow)) {
        return;
    }
    if (IsInIzbran(CatalogRow)) {
        host_.showMessage(QStringLiteral("В списке избранных фирм, выбранная вами фирма уже существует."));
        return;
    }
    TDataModule3* data = session_.Data();
    if (!data) {
        return;
    }
    TFirmList& table = *lists_.IzbranTable;
    // RemoveCard removes only the card under a firm row, so every card closes. Walking backwards
    // keeps the rows still to visit in place. Example: firm0, card0, firm1: r=2 removes nothing,
    // r=1 is a card and is skipped, r=0 removes row 1.
    for (int r = table.count() - 1; r >= 0; --r) {
        table.RemoveCard(r);
    }
    // No card is open after the loop above, so the last-opened card row is cleared.
    table.OpenCardRow = -1;
    SqlQuery& query = query_.on(*data);
    catalogData(*data).prepareFirms(query, {catalog.row(CatalogRow).FirmId});
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось добавить фирму в избранное"),
                                  query.errorString());
        return;
    }
    // The query holds only the chosen firm's id, and its rows go into the favourites table, which
    // still holds the earlier favourites.
    lists_.CreateSPFirm(table, query, nullptr, false);
    query.close();
    // changed is not emitted when the read fails; it is emitted only after the rows are built.
    FavouritesTableDetached = table.count() == 0;
    emit changed();
}

void TFavourites::N2Click(int FavouritesRow) {
    TFirmList& table = *lists_.IzbranTable;
    if (!table.isFirmRow(FavouritesRow)) {
        return;
    }
    // Removing the last favourite restarts the list, which also resets its row state and marks it
    // detached. Otherwise RemoveFirm erases the firm row and any open card under it.
    if (table.firmCount() == 1) {
        lists_.StartList(table, lists_.RichView_Izbran);
        FavouritesTableDetached = true;
    } else {
        table.RemoveFirm(FavouritesRow);
    }
    // The rows below the removed firm have moved up, so the stored card row index no longer holds.
    table.OpenCardRow = -1;
    emit changed();
}

void TFavourites::Clear() {
    lists_.StartList(*lists_.IzbranTable, lists_.RichView_Izbran);
    FavouritesTableDetached = true;
    // With serials at 0, a menu action that fires after the switch finds no row, so it does
    // nothing.
    catalogRow_.Serial = 0;
    favouritesRow_.Serial = 0;
}

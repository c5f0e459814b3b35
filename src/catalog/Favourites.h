// The favourite firms of a city module: the favourites page's list, filled from the module's
// favourites at load, a firm added from the catalogue list's menu and removed from the favourites'
// own menu. Each menu acts on the row of its own list that it was opened on.
#pragma once

#include "catalog/FeatureQuery.h"

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TCatalogHost;
class TFirmList;
class TFirmLists;
class TModuleSession;

class TFavourites : public QObject {
    Q_OBJECT
public:
    // The menus are children of `window`; they open on the lists' own menu requests.
    TFavourites(QWidget* window, TCatalogHost& host, const TModuleSession& session, TFirmLists& lists);

    // The catalogue list's menu.
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;        // "Добавить в избранное"
    QAction* N_textZam = nullptr; // "Собственное описание"; the copy waits for its feature
    QAction* N_InBoof = nullptr;
    // The favourites list's menu.
    QMenu* PopupMenu2 = nullptr;
    QAction* N2 = nullptr; // "Удалить из избранного"
    QAction* N_textZam2 = nullptr;
    QAction* N_InBoofIZ = nullptr;

    // True while the list holds no favourite.
    bool FavouritesTableDetached = true;

    // Lists the firms of those ids that the catalogue holds, in the catalogue's table order;
    // false (after saying so) when the catalogue could not be read.
    bool LoadFavourites(const std::vector<std::int32_t>& FirmIds);
    // The ids of the listed favourites, in their order: what the favourites file holds.
    std::vector<std::int32_t> FirmIds() const;
    // Whether the firm of catalogue row CatalogRow is a favourite already.
    bool IsInIzbran(int CatalogRow) const;
    // Adds the firm of catalogue row CatalogRow as the last favourite, every favourite's card
    // closed first.
    void N1Click(int CatalogRow);
    // Removes the favourite of row FavouritesRow with its card.
    void N2Click(int FavouritesRow);
    // Another module: no favourite is listed.
    void Clear();

    // The row each menu was opened on as it is now (-1 when it is gone); the firm row for a card.
    int catalogMenuRow() const;
    int favouritesMenuRow() const;

signals:
    // A favourite was added or removed.
    void changed();

private:
    // A menu remembers its row by the row's serial, which outlives a change of the list.
    struct MenuRow {
        TFirmList* Table = nullptr;
        std::uint64_t Serial = 0;
        int current() const;
    };
    void openMenu(QMenu* menu, MenuRow& at, TFirmList& table, int row, QPoint globalPos);

    TCatalogHost& host_;
    const TModuleSession& session_;
    TFirmLists& lists_;
    MenuRow catalogRow_;
    MenuRow favouritesRow_;
    // The favourite firms read from the catalogue.
    TFeatureQuery query_;
};

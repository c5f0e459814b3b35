// The map's popup menu and its items.
#include "mapui/MapPopup.h"

#include "map/Plentor.h"

#include <QMenu>

namespace {

// Items appear in the order of the calls, and addAction makes the menu own each action.
QAction* popupItem(QMenu* menu, const char* name, const QString& caption, bool enabled = true) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setEnabled(enabled);
    return a;
}

} // namespace

// The menu's parent is Window, so it is deleted with it. Every item starts disabled, and
// MapHighlights and MapLayerSwitches enable the ones they serve.
TMapPopup::TMapPopup(TPlentor& Map, QWidget& Window, QObject* parent)
    : QObject(parent)
    , map_(Map) {
    PopupMenu_Map = new QMenu(&Window);
    PopupMenu_Map->setObjectName(QStringLiteral("PopupMenu_Map"));
    // Notes, the logo switch and printing are still to come: their items wait disabled. Saving and
    // printing a fragment follow the main menu's items they click.
    N_PopMap_Flag =
        popupItem(PopupMenu_Map, "N_PopMap_Flag", QStringLiteral("Поставить флаг с заметкой"), false);
    // Separators get object names too, so they can be found by name like the items.
    PopupMenu_Map->addSeparator()->setObjectName(QStringLiteral("N11"));
    N_PopMap_HideLan =
        popupItem(PopupMenu_Map, "N_PopMap_HideLan", QStringLiteral("Убрать отображение сетей"), false);
    N_PopMap_HideMarsh =
        popupItem(PopupMenu_Map, "N_PopMap_HideMarsh", QStringLiteral("Убрать отображение маршрутов"), false);
    N_PopMap_HideFirmFlag = popupItem(PopupMenu_Map, "N_PopMap_HideFirmFlag",
                                      QStringLiteral("Убрать флаги отображения фирм"), false);
    N27 = popupItem(PopupMenu_Map, "N27", QStringLiteral("Скрыть отображение судебных участков"), false);
    N_PopMap_HSLogo = popupItem(PopupMenu_Map, "N_PopMap_HSLogo",
                                QStringLiteral("Скрыть рекламные логотипы на карте"), false);
    N_PopMap_HSFishki =
        popupItem(PopupMenu_Map, "N_PopMap_HSFishki", QStringLiteral("Скрыть на карте заметки"), false);
    PopupMenu_Map->addSeparator()->setObjectName(QStringLiteral("N23"));
    N_PopMap_SaveMap =
        popupItem(PopupMenu_Map, "N_PopMap_SaveMap", QStringLiteral("Сохранить фрагмент карты"), false);
    N_PopMap_PrintMap =
        popupItem(PopupMenu_Map, "N_PopMap_PrintMap", QStringLiteral("Печатать фрагмент карты"), false);
    N25 = popupItem(PopupMenu_Map, "N25", QStringLiteral("Печатать текущий фрагмент карты"), false);
}

// X and Y are map-widget coordinates; popup needs a global screen point.
void TMapPopup::showMapPopup(int X, int Y) {
    PopupMenu_Map->popup(map_.mapToGlobal(QPoint(X, Y)));
}

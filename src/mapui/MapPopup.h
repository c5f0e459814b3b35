// The map's popup menu: a note at the pointer, taking away what other pages show on the map,
// hiding logos and notes, saving and printing a fragment. Each item is wired by the feature it serves.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TPlentor;

class TMapPopup : public QObject {
    Q_OBJECT
public:
    TMapPopup(TPlentor& Map, QWidget& Window, QObject* parent = nullptr);

    QMenu* PopupMenu_Map = nullptr;
    QAction* N_PopMap_Flag = nullptr;
    QAction* N_PopMap_HideLan = nullptr;
    QAction* N_PopMap_HideMarsh = nullptr;
    QAction* N_PopMap_HideFirmFlag = nullptr;
    QAction* N27 = nullptr;
    QAction* N_PopMap_HSLogo = nullptr;
    QAction* N_PopMap_HSFishki = nullptr;
    QAction* N_PopMap_SaveMap = nullptr;
    QAction* N_PopMap_PrintMap = nullptr;
    QAction* N25 = nullptr;

    // Opens the menu at the point (X, Y) of the map.
    void showMapPopup(int X, int Y);

private:
    TPlentor& map_;
};

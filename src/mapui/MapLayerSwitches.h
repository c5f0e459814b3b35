// What the city map shows, switched by the user: the mini-map window, 3D houses, smoothing, the
// guide grid, advertising logos, traffic direction arrows, the mobile coverage zone and court
// districts. Each menu item and its tool button are one switch: either one changes both and the
// map follows.
#pragma once

#include <QObject>

class QAction;
class QToolButton;
class QWidget;
class TLangMessages;
class TMapPopup;
class TMapStatus;
class TMapUiHost;
class TModuleSession;
class TPlentor;

class TMapLayerSwitches : public QObject {
    Q_OBJECT
public:
    // The view items of the main menu ("Вид").
    struct TViewItems {
        QAction* N_minimap = nullptr;
        QAction* N_3dView = nullptr;
        QAction* N_Sglag = nullptr;
        QAction* N_MapGuidLine = nullptr;
    };
    // The buttons go below what the layout of Strip holds; MiniMap is the mini-map window. The
    // 3D and smoothing options follow their items wherever those are switched ("Opt.ini"'s
    // controls apply them to both maps).
    TMapLayerSwitches(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session, TMapStatus& Status,
                      TMapPopup& Popup, const TViewItems& Items, QWidget& Strip, QWidget& MiniMap,
                      QObject* parent = nullptr);

    QToolButton* Button_Minimap = nullptr;
    QToolButton* Button_3D = nullptr;
    QToolButton* Button_sglag = nullptr;
    QToolButton* Button_Naprav = nullptr;  // shown in the module with traffic directions
    QToolButton* Button_megafon = nullptr; // shown in region modules

    // The state of the switches.
    bool ArrowsShown = false;   // kept in "set.ini" as "ShowNaprav"
    bool CoverageShown = false; // not kept: every map load hides the zone again
    int LogosTag = 0;           // N_PopMap_HSLogo.Tag: 1 while the logos are off

    void N_minimapClick();
    void Button_MinimapClick();
    void N_3dViewClick();
    void Button_3DClick();
    void N_SglagClick();
    void Button_sglagClick();
    void N_MapGuidLineClick();
    void N_PopMap_HSLogoClick();
    void Button_NapravClick();
    void Button_megafonClick();
    void N27Click();

    // The arrows as "set.ini" keeps them, after a map load: every arrow on its layer, shown or not.
    void LoadNapravOption(bool Shown);
    void ShowNaprav();
    void HideNaprav();
    // A court's district lifted over the map and shown; nothing without its row or its object.
    void ShowSudForFirm(int FirmId);
    // Every court district back on its resting layer; no redraw.
    void ResetSudLayers();
    // The same for a module the loader knows to show court districts, before the window does.
    void restCourtDistricts();
    // A new map: the coverage zone and the logos are as the load leaves them.
    void mapLoaded();
    // The mini-map window was hidden, by whatever means.
    void miniMapHidden();
    // The mini-map window shows when its item says so.
    void showMiniMapAsChecked();

private:
    void pair(QAction* item, QToolButton* button);
    void setKindsShown(bool shown, std::initializer_list<int> kinds);
    void scaleNudge(double by);
    bool courtDistricts() const;

    TPlentor& map_;
    TMapUiHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TMapStatus& status_;
    TMapPopup& popup_;
    TViewItems items_;
    QWidget& miniMap_;
};

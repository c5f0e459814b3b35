// The main menu and what it opens: the questionnaire and update pages, the letters to the
// developers, the help file, and the entry points of map and firm-list printing.
#pragma once

#include "mapui/PrintArea.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TMainFrame;
class TLangMessages;
class TMainMenuHost;
class TModuleSession;
class TPlentor;

class TMainMenu : public QObject, public TPrintArea {
    Q_OBJECT
public:
    // The menu belongs to the window; it drops under the frame's menu button and prints what
    // the frame's pages show.
    TMainMenu(QWidget& window, TPlentor& map, TPlentor& map2, TMainFrame& frame, TMainMenuHost& host,
              const TModuleSession& session);
    ~TMainMenu() override;

    QMenu* PopupMainMenu = nullptr;
    QAction* N4 = nullptr;
    QAction* N12 = nullptr;
    QMenu* N10 = nullptr;
    QAction* N_SavePic = nullptr;
    QAction* N26 = nullptr;
    QAction* N_PrintMap = nullptr;
    QAction* N_PrintFirm = nullptr;
    QAction* N8 = nullptr;
    QAction* N9 = nullptr;
    QAction* N16 = nullptr;
    QAction* N17 = nullptr;
    QMenu* N3 = nullptr;
    QAction* N_minimap = nullptr;
    QAction* N_3dView = nullptr;
    QAction* N_Sglag = nullptr;
    QAction* N_MapGuidLine = nullptr;
    QAction* N_InfoPanel = nullptr;
    QMenu* N21 = nullptr;
    QAction* N22 = nullptr;
    QAction* N24 = nullptr;
    QMenu* N7 = nullptr;
    QAction* N_Podskaz = nullptr;
    QAction* N_Help_program = nullptr;
    QAction* N_Help_about = nullptr;
    QAction* N20 = nullptr;
    QAction* N_Options = nullptr;
    QMenu* N_letter = nullptr;
    QAction* N_letter_map = nullptr;
    QAction* N_letter_base = nullptr;
    QAction* N_letter_prog = nullptr;
    QAction* N_letter_predlog = nullptr;
    QAction* N_Close = nullptr;
    QMenu* N13 = nullptr; // "Город", hidden
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* N18 = nullptr;
    // Set while a map fragment for printing is being selected.
    bool PrintAreaMode = false;
    bool printAreaMode() const override { return PrintAreaMode; }
    void printAreaSelected(const QString& Which) override;
    void printAreaCancelled() override;
    // Shows the firm-list print dialog modally with its list choice preselected.
    std::function<void(int ListChoice)> ShowPrintSp;

    // Where the main menu drops on the screen.
    QPoint MainMenuDropPoint() const;
    void Button_MenuClick();
    void Button9Click(); // the update services page
    // The items that open an address are enabled where it is configured, else they say why not:
    // the questionnaire and the developer panel's update page by the installation's sites, the letters by
    // the module's addresses.
    void updateSiteItems();
    void updateAddressItems();
    void N4Click(); // the questionnaire page
    void N_Help_programClick();
    void N_Help_aboutClick(); // the about box
    void N_letter_mapClick();
    void N_letter_baseClick();
    void N_letter_progClick();
    void N_letter_predlogClick();
    void N_PrintMapClick();
    void N_PrintFirmClick();
    void N_InfoPanelClick();
    // The bottom panel's print button: the firm list, when the menu item allows it.
    void SpeedButton1Click();

signals:
    // The fragment of "map1" or "map2" selected for printing.
    void printFragmentSelected(const QString& Which);

private:
    void openLetter(int topic);

    QWidget& window_;
    TPlentor& map_;
    TPlentor& map2_;
    TMainFrame& frame_;
    TMainMenuHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
};

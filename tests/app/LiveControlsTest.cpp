// No dead controls: every enabled menu item and button of the main window and its map menu does
// something that can be seen, or waits disabled until its feature is built.
#include "app/AppSettings.h"
#include "app/FormAutor.h"
#include "app/FormDlg.h"
#include "app/FormMain.h"
#include "app/FormOptions.h"
#include "app/FormPodskaz.h"
#include "app/FormReg.h"
#include "app/FormSendAnket.h"
#include "app/FormUpd.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/Favourites.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FormAfisha.h"
#include "catalog/FormPrintSp.h"
#include "catalog/OutdoorAdverts.h"

#include "catalog/MapKinds.h"
#include "catalog/Networks.h"
#include "catalog/OwnDescriptions.h"
#include "catalog/PageWindow.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/StationsPage.h"
#include "map/Plentor.h"
#include "mapui/IntercityBox.h"
#include "mapui/IntercityPage.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapLayerSwitches.h"
#include "mapui/MapPopup.h"
#include "mapui/MapPrinting.h"
#include "mapui/MapToolStrip.h"
#include "mapui/NotesPage.h"
#include "mapui/RegionSearch.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/TransportPage.h"
#include "platform/ShellOpen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

// A firm row of firm `id`, without content.
TFirmListRow firmRow(int id) {
    TFirmListRow row;
    row.FirmId = id;
    return row;
}

struct Ctx {
    TFormMain& w;
    const QList<QUrl>& opened;
    const QStringList& messages;
};

struct LiveRow {
    // What the row prepares so that the control has something to change.
    std::function<void(Ctx&)> Setup;
    // The state the control's handler changes.
    std::function<QString(Ctx&)> Observe;
};

QString n(qsizetype v) {
    return QString::number(v);
}
QString b(bool v) {
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

const auto kOpened = [](Ctx& c) { return n(c.opened.size()); };
const auto kMessages = [](Ctx& c) { return n(c.messages.size()); };
const auto kInstrument = [](Ctx& c) { return n(int(c.w.Map->Instrument())); };
const auto kRotation = [](Ctx& c) { return n(c.w.mapTools().TotalRotation); };
const auto kMode = [](Ctx& c) { return n(int(c.w.QuickSearch().QuickSearch->mode())); };
const auto kLanguage = [](Ctx& c) {
    return c.w.mainMenu().N_Close->text() + n(c.w.Session.LangMessages.count()) +
           c.w.Session.LangMessages.value(u"mes_empty");
};
const auto kNone = [](Ctx&) {};
const auto kMiniMap = [](Ctx& c) { return b(c.w.mainMenu().N_minimap->isChecked()); };
const auto kView3D = [](Ctx& c) { return b(c.w.Map->Options().View3D()); };
const auto kSmooth = [](Ctx& c) {
    return b(c.w.Map->Options().UseGDIPlus()) + b(c.w.Map2->Options().UseGDIPlus());
};
const auto kArrows = [](Ctx& c) {
    return b(c.w.mapLayers().ArrowsShown) + b(c.w.mapLayers().Button_Naprav->isChecked()) +
           b(c.w.Map->KindVisible(MapKind::ArrowsA));
};
const auto kCoverage = [](Ctx& c) {
    return b(c.w.mapLayers().CoverageShown) + b(c.w.Map->KindVisible(MapKind::Coverage));
};

// A flag of a list on the map.
void placeFlag(Ctx& c) {
    c.w.Map->AppendObject();
    c.w.Map->CurrentObject.ObjectType = cZametka;
    c.w.Map->CurrentObject.Kind = 66;
    c.w.Map->SetZametka(TQOBMapZametka{10, 10, QStringLiteral("DEFLIB"), QStringLiteral("1"), "1, "});
    c.w.Map->PostObject();
}
const auto kShowEditor = [](Ctx& c) { c.w.frame().Panel_TextZam->show(); };
const auto kEditorShown = [](Ctx& c) { return b(c.w.frame().Panel_TextZam->isVisible()); };
const auto kShowSearchPanel = [](Ctx& c) { c.w.frame().Panel_MegaPoisk->show(); };
const auto kSearchPanelShown = [](Ctx& c) { return b(c.w.frame().Panel_MegaPoisk->isVisible()); };
const auto kTransportPage = [](Ctx& c) { c.w.frame().Button_Transport->click(); };
const auto kMainPage = [](Ctx& c) { return n(c.w.frame().PageControl_Main->currentIndex()); };
int gFileAsked = 0;  // the exchange file's dialogs asked
int gPrintShown = 0; // the print dialog was shown
// The print dialog shows modally: it is closed once it is up.
const auto kClosePrintDialog = [](Ctx& c) {
    TFormPrintSp* d = &c.w.printDialog();
    QTimer::singleShot(0, d, [d] {
        gPrintShown += d->isVisible() ? 1 : 0;
        d->reject();
    });
};
const auto kPrintShown = [](Ctx&) { return n(gPrintShown); };
// The map's print dialog, replaced by one that counts and cancels.
const auto kMapPrintDialog = [](Ctx& c) {
    c.w.mapPrinting().PrinterInstalled = [] { return true; };
    c.w.mapPrinting().PrintDialog_Map = [](QPrinter&) {
        ++gPrintShown;
        return false;
    };
};
const auto kPictureDialog = [](Ctx& c) {
    c.w.mapPrinting().SavePictureDialog1 = [] {
        ++gFileAsked;
        return QString();
    };
};
const auto kFileAsked = [](Ctx&) { return n(gFileAsked); };
// The fragment selection is on; its cross cursor is taken back once seen.
const auto kPrintArea = [](Ctx& c) {
    const bool on = c.w.mainMenu().PrintAreaMode;
    while (on && QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    return b(on);
};
int gNotebookShown = 0; // the business notebook seen open
const auto kCloseNotebook = [](Ctx& c) {
    TFormAfisha* d = &c.w.notebook();
    QTimer::singleShot(0, d, [d] {
        gNotebookShown += d->isVisible() ? 1 : 0;
        d->reject();
    });
};
const auto kNotebookShown = [](Ctx&) { return n(gNotebookShown); };

// clang-format off
const std::map<QString, LiveRow> kLive = {
    // The main menu.
    {"N4", {kNone, kOpened}},
    {"N_InfoPanel", {kNone, [](Ctx& c) { return b(c.w.frame().Panel_InfoStreet->isVisible()); }}},
    {"N22", {kNone, kLanguage}},
    {"N24", {kNone, kLanguage}},
    // The help opens in the page window, or says why it cannot.
    {"N_Help_program", {kNone, [](Ctx& c) { return c.w.pageWindow().ShownFile() + n(c.messages.size()); }}},
    {"N_letter_map", {kNone, kOpened}},
    {"N_letter_base", {kNone, kOpened}},
    {"N_letter_prog", {kNone, kOpened}},
    {"N_letter_predlog", {kNone, kOpened}},
    {"N_Close", {kNone, [](Ctx& c) { return b(c.w.isVisible()); }}},
    {"N_minimap", {kNone, kMiniMap}},
    {"N_3dView", {kNone, kView3D}},
    {"N_Sglag", {kNone, kSmooth}},
    {"N_MapGuidLine", {kNone, [](Ctx& c) {
         return b(c.w.Map->Options().mpGuideLines()) + b(c.w.mainMenu().N_MapGuidLine->isChecked());
     }}},
    {"N_Help_about", {kNone, [](Ctx& c) { return n(c.w.findChildren<TFormAutor*>().size()); }}},
    {"N_Podskaz", {kNone, [](Ctx& c) { return b(c.w.FormPodskaz->isVisible()); }}},
    {"N_Options", {kNone, [](Ctx& c) { return b(c.w.options().isVisible()); }}},
    // The map menu: its flag item once flags stand on the map.
    {"N_PopMap_HideFirmFlag", {[](Ctx& c) {
         placeFlag(c);
         c.w.mapPopup().N_PopMap_HideFirmFlag->setEnabled(true);
     }, [](Ctx& c) { return n(c.w.Map->ObjectCount()); }}},
    {"N_PopMap_HSLogo", {kNone, [](Ctx& c) {
         return b(c.w.Map->KindVisible(MapKind::LogoAlways)) + c.w.mapPopup().N_PopMap_HSLogo->text();
     }}},
    // The favourites' menus, each on a row of its own list.
    {"N1", {[](Ctx& c) {
         for (TFirmList* list : {c.w.FirmLists().CatalogTable, c.w.FirmLists().IzbranTable}) {
             list->AppendRows({firmRow(5)});
         }
         emit c.w.FirmLists().RichView_Catalog->popupRequested(0, QPoint());
     }, kMessages}},
    {"N2", {[](Ctx& c) {
         c.w.FirmLists().IzbranTable->AppendRows({firmRow(5)});
         emit c.w.FirmLists().RichView_Izbran->popupRequested(0, QPoint());
     }, [](Ctx& c) { return n(c.w.FirmLists().IzbranTable->count()); }}},
    // The copy of a card: without a catalogue it says it could not read the card.
    {"N_InBoof", {[](Ctx& c) {
         c.w.FirmLists().CatalogTable->AppendRows({firmRow(5)});
         emit c.w.FirmLists().RichView_Catalog->popupRequested(0, QPoint());
     }, kMessages}},
    {"N_InBoofIZ", {[](Ctx& c) {
         c.w.FirmLists().IzbranTable->AppendRows({firmRow(5)});
         emit c.w.FirmLists().RichView_Izbran->popupRequested(0, QPoint());
     }, kMessages}},
    // The print dialog, from the menu and the bottom panel's button.
    {"N_PrintFirm", {kClosePrintDialog, kPrintShown}},
    {"N_SavePic", {kPictureDialog, kFileAsked}},
    {"N_PopMap_SaveMap", {kPictureDialog, kFileAsked}},
    {"N26", {kMapPrintDialog, kPrintShown}},
    {"N25", {kMapPrintDialog, kPrintShown}},
    {"N_PrintMap", {kNone, kPrintArea}},
    {"N_PopMap_PrintMap", {kNone, kPrintArea}},
    {"Button_Biz", {kCloseNotebook, kNotebookShown}},
    {"SpeedButton1", {kClosePrintDialog, kPrintShown}},
    // The list buttons: an empty list says so; the flags go.
    {"Button_SpisShow", {kNone, kMessages}},
    {"Button_SpisHide", {[](Ctx& c) { placeFlag(c); }, [](Ctx& c) { return n(c.w.Map->ObjectCount()); }}},
    {"ButtonSpecFirm", {[](Ctx& c) { c.w.frame().Button_Transport->click(); },
                        [](Ctx& c) { return n(c.w.frame().PageControl_Main->currentIndex()); }}},
    {"Button_Izbran", {[](Ctx& c) { c.w.frame().Button_Transport->click(); },
                       [](Ctx& c) { return n(c.w.frame().PageControl_Main->currentIndex()); }}},
    // Notes, once a module is open.
    {"N_PopMap_Flag", {[](Ctx& c) { c.w.mapPopup().N_PopMap_Flag->setEnabled(true); },
                       [](Ctx& c) { return b(c.w.notesPage().PanelZametkaMap->isVisible()); }}},
    {"N_PopMap_HSFishki", {[](Ctx& c) { c.w.mapPopup().N_PopMap_HSFishki->setEnabled(true); },
                           [](Ctx& c) { return b(c.w.Map->KindVisible(65)) + c.w.mapPopup().N_PopMap_HSFishki->text(); }}},
    {"RzBmpZametkaMap", {[](Ctx& c) { c.w.notesPage().RzBmpZametkaMap->setEnabled(true); },
                         [](Ctx& c) { return n(c.w.frame().PageControl_Main->currentIndex()); }}},
    // The frame.
    {"Button_Menu", {kNone, [](Ctx& c) { return b(c.w.mainMenu().PopupMainMenu->isVisible()); }}},
    {"Button_Loadkrai", {kNone, [](Ctx& c) { return b(c.w.SCTimer.isActive()); }}},
    {"Button_UpDate", {kNone, kOpened}},
    {"Button_Poisk", {[](Ctx& c) { c.w.frame().Button_Transport->click(); },
                      [](Ctx& c) { return n(c.w.frame().PageControl_Main->currentIndex()); }}},
    {"Button_Transport", {kNone, [](Ctx& c) { return n(c.w.frame().PageControl_Main->currentIndex()); }}},
    {"Button_HidePanel", {kNone, [](Ctx& c) { return n(c.w.frame().Button_HidePanelTag); }}},
    {"Button_findHide", {kNone, [](Ctx& c) { return b(c.w.frame().SearchGroupOpen); }}},
    {"Button_Catal", {kNone, [](Ctx& c) { return b(c.w.frame().Panel_catalog->isVisible()); }}},
    {"Button_PoiskINCatalog", {[](Ctx& c) {
         new QTreeWidgetItem(c.w.TreeView1, QStringList{QStringLiteral("Шины")});
         c.w.frame().ComboBox_catalog->setEditText(QStringLiteral("шин"));
     }, [](Ctx& c) { return c.w.TreeView1->currentItem() ? c.w.TreeView1->currentItem()->text(0) : QString(); }}},
    {"Button_HidePanelCatal", {[](Ctx& c) { c.w.frame().Panel_catalog->show(); },
                               [](Ctx& c) { return b(c.w.frame().Panel_catalog->isVisible()); }}},
    {"Button_HideInfoStreet", {[](Ctx& c) { c.w.frame().Panel_InfoStreet->show(); },
                               [](Ctx& c) { return b(c.w.frame().Panel_InfoStreet->isVisible()); }}},
    {"Check_InfoStreet", {kNone, [](Ctx& c) { return b(c.w.frame().Check_InfoStreet->isChecked()); }}},
    {"Button_Undo", {[](Ctx& c) {
         c.w.FirmLists().CatalogHistory.RecordCatalogHistory(0, QStringLiteral("0"));
         c.w.FirmLists().CatalogHistory.RecordCatalogHistory(0, QStringLiteral("0"));
     }, [](Ctx& c) { return b(c.w.frame().Button_Redo->isEnabled()); }}},
    // The hidden developer buttons.
    // The data preparers' commands: without a module they say so (their work: DeveloperToolsTest.cpp).
    {"Button7", {kNone, kMessages}},
    {"Button13", {kNone, kMessages}},
    {"Button16", {[](Ctx& c) { c.w.Map->Options().SetUseGDIPlus(true); },
                  [](Ctx& c) { return b(c.w.Map->Options().UseGDIPlus()); }}},
    {"Button17", {kNone, kMessages}},
    {"Button18", {kNone, kMessages}},
    {"Button20", {kNone, kMessages}},
    {"Button21", {kNone, kMessages}},
    {"N14", {kNone, kMessages}},
    {"N15", {kNone, kMessages}},
    {"N18", {kNone, kMessages}},
    {"Button14", {kNone, [](Ctx& c) { return c.w.frame().Button14->text(); }}},
    {"Button15", {kNone, [](Ctx&) { return b(QFile::exists(QStringLiteral("out.ini"))); }}},
    {"TranslateToUkr", {kNone, kLanguage}},
    {"TranslateToRus", {[](Ctx& c) { c.w.TranslateToUkrClick(); }, kLanguage}},
    {"Button9", {kNone, kOpened}},
    // The map's tools.
    {"Button_Pick", {[](Ctx& c) { c.w.Map->SetInstrument(iDragMap); }, kInstrument}},
    {"Button_DragMap", {kNone, kInstrument}},
    {"Button_Linza", {kNone, kInstrument}},
    {"Button_Measure", {kNone, kInstrument}},
    {"Button_CityAll", {[](Ctx& c) { c.w.mapTools().Button_Rotate1->click(); }, kRotation}},
    {"Button_Rotate1", {kNone, kRotation}},
    {"Button_Rotate2", {kNone, kRotation}},
    // The view switches.
    {"Button_Minimap", {kNone, kMiniMap}},
    {"Button_3D", {kNone, kView3D}},
    {"Button_sglag", {kNone, kSmooth}},
    {"Button_Naprav", {kNone, kArrows}},
    {"Button_megafon", {kNone, kCoverage}},
    // The quick search.
    {"RadioB_adres", {[](Ctx& c) { c.w.QuickSearch().QuickSearch->RadioB_tel->click(); }, kMode}},
    {"RadioB_tel", {kNone, kMode}},
    {"RadioB_name", {[](Ctx& c) { c.w.QuickSearch().QuickSearch->RadioB_tel->click(); }, kMode}},
    {"RadioB_FindDirect", {kNone, kMode}},
    {"RadioB_http", {kNone, kMode}},
    {"CheckBox_PvN", {kNone, [](Ctx& c) { return b(c.w.QuickSearch().QuickSearch->CheckBox_PvN->isChecked()); }}},
    {"Button_FIND", {[](Ctx& c) { c.w.TranslateQuelto(c.w.ProgramDir + QStringLiteral("DataA/rus.ini")); },
                     kMessages}},
    {"Button19", {kNone, [](Ctx& c) { return b(c.w.QuickSearch().QuickSearch->Button19->isDown()); }}},
    // The transport page and the route finder.
    {"RadioB_Tr_Ost", {[](Ctx& c) { c.w.transportPage().RadioB_Tr_Marsh->click(); },
                       [](Ctx& c) { return b(c.w.transportPage().Edit2->isHidden()); }}},
    {"RadioB_Tr_Marsh", {kNone, [](Ctx& c) { return b(c.w.transportPage().Edit2->isHidden()); }}},
    {"Button_FindTransport", {kNone, kMessages}},
    {"Button_ost1", {kNone, [](Ctx& c) { return b(c.w.routeFinderPanel().Button_ost1->isChecked()); }}},
    {"Button_ost2", {kNone, [](Ctx& c) { return b(c.w.routeFinderPanel().Button_ost2->isChecked()); }}},
    {"SpeedButton2", {kNone, kMessages}},
    // The own descriptions: the editor closes, the lists go to the search page, the exchange file
    // asks for its name.
    {"Button3", {kShowEditor, kEditorShown}},
    {"Button4", {kShowEditor, kEditorShown}},
    {"Button5", {kShowEditor, kEditorShown}},
    {"RzBmpButton1", {kShowEditor, kEditorShown}},
    {"SpeedButton3", {kShowEditor, kEditorShown}},
    {"Button_AllFirmOpis", {kShowEditor, kEditorShown}},
    {"Button6", {kTransportPage, kMainPage}},
    {"Button12", {kTransportPage, kMainPage}},
    {"N20", {kTransportPage, kMainPage}},
    {"N16", {[](Ctx& c) { c.w.ownDescriptions().SaveDialog_Export2 = [] { ++gFileAsked; return QString(); }; },
             [](Ctx&) { return n(gFileAsked); }}},
    {"N17", {[](Ctx& c) { c.w.ownDescriptions().OpenDialog_Import2 = [] { ++gFileAsked; return QString(); }; },
             [](Ctx&) { return n(gFileAsked); }}},
    // The advanced search: the panel shows and hides, the fields empty, a region is asked for on
    // the map, and the search tells what it lacks.
    {"Button_MPShow", {kNone, kSearchPanelShown}},
    {"Button_MPHide", {kShowSearchPanel, kSearchPanelShown}},
    {"Button2", {[](Ctx& c) { c.w.advancedSearch().ComboBox_MP_Firm->setEditText("банк"); },
                 [](Ctx& c) { return c.w.advancedSearch().ComboBox_MP_Firm->currentText(); }}},
    {"Button_MP_SelectRegion", {kShowSearchPanel, kInstrument}},
    {"Check_MP_region", {kShowSearchPanel, kInstrument}},
    {"Check_MP_http", {kNone, [](Ctx& c) { return b(c.w.advancedSearch().Check_MP_http->isChecked()); }}},
    {"Check_MP_mail", {kNone, [](Ctx& c) { return b(c.w.advancedSearch().Check_MP_mail->isChecked()); }}},
    {"Button_MegaPoisk", {kNone, kMessages}},
    // The notes exchange file asks for its name.
    {"N8", {[](Ctx& c) { c.w.notesPage().SaveDialog_ExportZametkaMap = [] { ++gFileAsked; return QString(); }; },
            [](Ctx&) { return n(gFileAsked); }}},
    {"N9", {[](Ctx& c) { c.w.notesPage().OpenDialog_ImportZametkaMap = [] { ++gFileAsked; return QString(); }; },
            [](Ctx&) { return n(gFileAsked); }}},
    // The region search and its hidden modes.
    {"Button_MFind", {kNone, [](Ctx& c) { return n(c.w.frame().PageControl_Main->currentIndex()); }}},
    {"Button_FindNP", {[](Ctx& c) { c.w.regionSearch().RegionFind->setText(QStringLiteral("Ёлкино")); },
                       kMessages}},
    {"RadioB_NP", {[](Ctx& c) { c.w.regionSearch().RadioB_Station->click(); },
                   [](Ctx& c) { return b(c.w.regionSearch().RadioB_NP->isChecked()); }}},
    {"RadioB_Station", {kNone, [](Ctx& c) { return b(c.w.regionSearch().RadioB_Station->isChecked()); }}},
    // The extra page and the outdoor advertising: the pages open, the own descriptions go to the
    // search page, an unknown reserve object is told, the filter's check box turns.
    {"Button_Dop1", {kTransportPage, kMainPage}},
    {"Button_NR", {kTransportPage, kMainPage}},
    {"Button8", {kTransportPage, kMainPage}},
    {"Button_SFind", {kNone, kMessages}},
    {"NR_showcheck", {kNone, [](Ctx& c) { return b(c.w.outdoorAdverts().NR_showcheck->isChecked()); }}},

    // The network page: its button, the searches (an empty street says so; a region is asked
    // for on the map) and the copy of a network's card (without a catalogue it says so).
    {"Button_LAN", {kNone, kMainPage}},
    {"Button_FindLan", {kNone, kMessages}},
    {"Button_LanReg", {kNone, kInstrument}},
    {"MenuItem2", {[](Ctx& c) {
         c.w.networks().LanTable->AppendRows({firmRow(5)});
         emit c.w.networks().RichView_Lan->popupRequested(0, QPoint());
     }, kMessages}},

    // The intercity timetables and the second map, reached by their hidden buttons.
    {"Button_MTransport", {kNone, [](Ctx& c) { return n(c.w.frame().PageControl_Main->currentIndex()); }}},
    {"Button_Poezd", {kNone, [](Ctx& c) { return n(c.w.frame().PageControl_Main->currentIndex()); }}},
    {"RzRadioButton2", {kNone, [](Ctx& c) { return b(c.w.busTimetable().NumberBox->Edit->isHidden()); }}},
    {"RzRadioButton3", {[](Ctx& c) { c.w.busTimetable().RzRadioButton2->click(); },
                        [](Ctx& c) { return b(c.w.busTimetable().NumberBox->Edit->isHidden()); }}},
    {"Button_FindMTransport", {kNone, kMessages}},
    {"Button_FindPTransport", {kNone, kMessages}},
    {"Button_Most1", {kNone, [](Ctx& c) { return b(c.w.busTimetable().PickFrom->isChecked()); }}},
    {"Button_Most2", {kNone, [](Ctx& c) { return b(c.w.busTimetable().PickTo->isChecked()); }}},
    {"Button_Post1", {kNone, [](Ctx& c) { return b(c.w.trainTimetable().PickFrom->isChecked()); }}},
    {"Button_Post2", {kNone, [](Ctx& c) { return b(c.w.trainTimetable().PickTo->isChecked()); }}},
    {"MenuItem5", {[](Ctx& c) {
                       // An object added after the second map's load.
                       TPlentor& map2 = *c.w.Map2;
                       map2.SetInstrument(iEllipse);
                       map2.AppendObject();
                       map2.SetPixel(0, 0, 0);
                       map2.SetPixel(1, 10, 10);
                       map2.PostObject();
                       map2.SetInstrument(iPick);
                   },
                   [](Ctx& c) { return n(c.w.Map2->ObjectCount()); }}},
};
// clang-format on

// Controls that only act on a module's data; their tests open the demo city.
const std::set<QString> kLiveWithModule = {
    "N_textZam", "N_textZam2", // OwnDescriptionMenuTest.cpp
};

class LiveWindow {
public:
    // With the maker's sites configured, so that the items opening them are live.
    explicit LiveWindow(const QString& programDir) {
        previousShell_ = SetShellOpenHandler([this](const QUrl& url) { opened << url; });
        TSiteSettings sites;
        sites.Site = QStringLiteral("https://maker.test");
        sites.SiteUa = QStringLiteral("https://ua.maker.test");
        previousSites_ = AppSettings::replaceSites(sites);
        w = std::make_unique<TFormMain>();
        w->ProgramDir = programDir;
        w->UserDataDir = programDir;
        w->TerminateHandler = [] {};
        w->ShowMessage = [this](const QString& text) { messages << text; };
        w->Session.OpenModule = TOpenModule::For(programDir, QStringLiteral("Красноярск"), TModuleKind::City);
        w->show();
        w->frame().Panel_Right->show();
        w->frame().Button_Poisk->click();
        w->routeFinderPanel().GroupBox1->show();
    }
    ~LiveWindow() {
        w.reset();
        SetShellOpenHandler(previousShell_);
        AppSettings::replaceSites(previousSites_);
    }
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    // Every named menu item (sub-menus aside) and button of the window and its map menu.
    std::map<QString, QObject*> controls() const {
        std::map<QString, QObject*> out;
        for (QAction* a : w->findChildren<QAction*>()) {
            if (!a->objectName().isEmpty() && !a->isSeparator() && !a->menu()) {
                out[a->objectName()] = a;
            }
        }
        // The small windows' controls are theirs, tested with them.
        const auto ownWindow = [this](const QWidget* c) {
            return !w->FormPodskaz->isAncestorOf(c) && !w->FormReg->isAncestorOf(c) &&
                   !w->FormUpd->isAncestorOf(c) && !w->FormSendAnket->isAncestorOf(c) &&
                   !w->FormDlg->isAncestorOf(c);
        };
        for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
            // The scroll arrows of Qt's own tab bars and the captions of its group bars are no
            // controls of the window.
            if (!button->objectName().isEmpty() && !qobject_cast<QTabBar*>(button->parentWidget()) &&
                !qobject_cast<QToolBox*>(button->parentWidget()) && ownWindow(button)) {
                out[button->objectName()] = button;
            }
        }
        return out;
    }

    std::unique_ptr<TFormMain> w;
    QList<QUrl> opened;
    QStringList messages;

private:
    TShellOpenHandler previousShell_;
    TSiteSettings previousSites_;
};

bool enabled(QObject* control) {
    if (auto* a = qobject_cast<QAction*>(control)) {
        return a->isEnabled();
    }
    return static_cast<QWidget*>(control)->isEnabled();
}

void activate(QObject* control) {
    if (auto* a = qobject_cast<QAction*>(control)) {
        a->trigger();
    } else if (control->objectName() == QLatin1String("Button19")) {
        static_cast<QAbstractButton*>(control)->setDown(true); // the hint shows while it is held
        emit static_cast<QAbstractButton*>(control)->pressed();
    } else {
        static_cast<QAbstractButton*>(control)->click();
    }
}

TEST(LiveControls, EveryEnabledItemAndButtonChangesWhatItsHandlerOwnsOrWaitsDisabled) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("DataA")));
    for (const char* lang : {"rus.ini", "ukr.ini"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/") + lang,
                                dir.filePath(QStringLiteral("DataA/") + lang)));
    }
    const QString home = QDir::currentPath();
    QDir::setCurrent(dir.path()); // the developer button writes into the current folder
    const QString programDir = dir.path() + QLatin1Char('/');

    // Every control that is enabled in a fresh window has its row.
    {
        LiveWindow fresh(programDir);
        for (const auto& [name, control] : fresh.controls()) {
            if (enabled(control)) {
                EXPECT_TRUE(kLive.count(name) || kLiveWithModule.count(name))
                    << name.toStdString() << " is enabled but has no row";
            }
        }
    }
    // Each row's control, in a window of its own, changes what its row observes.
    for (const auto& [name, row] : kLive) {
        LiveWindow live(programDir);
        Ctx c{*live.w, live.opened, live.messages};
        row.Setup(c);
        const auto all = live.controls();
        const auto it = all.find(name);
        ASSERT_NE(it, all.end()) << name.toStdString();
        ASSERT_TRUE(enabled(it->second)) << name.toStdString();
        const QString before = row.Observe(c);
        activate(it->second);
        EXPECT_NE(row.Observe(c), before) << name.toStdString() << " " << before.toStdString();
    }
    QDir::setCurrent(home);
}

// The controls whose features are still to come, each disabled in a fresh window.
TEST(LiveControls, ControlsOfFeaturesStillToComeWaitDisabled) {
    LiveWindow fresh(QDir::tempPath() + QLatin1Char('/'));
    TFormMain& w = *fresh.w;
    for (QObject* control :
         std::initializer_list<QObject*>{w.mapPopup().N_PopMap_HideFirmFlag, w.mapPopup().N_PopMap_HideLan,
                                         w.Novostroy_button, w.frame().Button_Undo}) {
        EXPECT_FALSE(enabled(control)) << control->objectName().toStdString();
    }
    EXPECT_EQ(w.Map->Instrument(), iPick);
    EXPECT_TRUE(w.mapTools().Button_Pick->isChecked());
    // The lens and measure keys press their buttons.
    QChar lens(u'e');
    w.mapHandlers().MapKeyPress(lens);
    EXPECT_EQ(w.Map->Instrument(), iLinza);
    QChar measure(u'r');
    w.mapHandlers().MapKeyPress(measure);
    EXPECT_EQ(w.Map->Instrument(), iMeasure);
    EXPECT_TRUE(w.mapTools().Button_Measure->isChecked());
    // A button that clicks a menu item follows that item.
    w.mainMenu().N_PrintFirm->setEnabled(false);
    EXPECT_FALSE(w.frame().SpeedButton1->isEnabled());
    w.mainMenu().N_PrintMap->setEnabled(false);
    EXPECT_FALSE(w.mapPopup().N_PopMap_PrintMap->isEnabled());
    w.mainMenu().N_PrintMap->setEnabled(true);
    EXPECT_TRUE(w.mapPopup().N_PopMap_PrintMap->isEnabled());
}

} // namespace

// The main window and the module loader: leaving the previous module, what the loader asks of the
// window while it loads, and the record of the loaded module put where the window shows it.
#include "app/FormMain.h"

#include "app/AppSettings.h"
#include "app/BannerPanel.h"
#include "app/BannerRotation.h"
#include "app/FormLoad.h"
#include "app/MainFrame.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/Favourites.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/MainPage.h"
#include "catalog/OutdoorAdverts.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/RubricTree.h"
#include "map/Plentor.h"
#include "map/QobIcon.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapLayerSwitches.h"
#include "mapui/MapPopup.h"
#include "mapui/MapStatus.h"
#include "mapui/MapToolStrip.h"
#include "mapui/NotesPage.h"
#include "mapui/RegionSearch.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/TransportPage.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

void TFormMain::leavePreviousModule() {
    Session.Leave();
    // The banner table is the next module's from here on.
    bannerRotation().SetLoading(true);
    // What was lifted or drawn on the previous map goes back before the map is replaced.
    foundOnMap_->RestoreStreetPieces();
    if (transportPage_->HighlightedRoute.Shown()) {
        transportPage_->RestoreRouteHighlight();
    }
    for (QLabel* pane : {mapStatus_->StatusPane1, mapStatus_->StatusPane2, mapStatus_->StatusPane3}) {
        pane->clear();
    }
    mapStatus_->Image_info->hide();
    mapPopup_->N_PopMap_HideMarsh->setEnabled(false);
    clearModuleResults();
}

void TFormMain::clearModuleResults() {
    // Every firm, stop and route id the lists and the history hold names a row of the module
    // before: a click on such a row would open another firm of the same id in the new one.
    foundOnMap_->forgetFoundOnMap();
    firmLists_->Clear();
    favourites_->Clear();
    mapPopup_->N_PopMap_HideFirmFlag->setEnabled(false);
    QuickSearch().QuickSearch->Clear();
    transportPage_->ClearTransport();
    clearIntercity();
    regionSearch_->Clear();
    advancedSearch_->Clear();
    notesPage_->ModuleClosed();
    clearNetworks();
    // The rubric filter of the module before; its trees are replaced by the load.
    const QSignalBlocker quiet(frame().ComboBox_catalog);
    frame().ComboBox_catalog->clearEditText();
    rubricTree_->FindPosition = -1;
}

void TFormMain::saveModuleSettings() {
    // Everything the exit would write, while the module is still the open one: a switch that
    // fails leaves no module whose settings an exit could write.
    const QStringList failed = SaveOnClose();
    if (!failed.isEmpty()) {
        ShowMessage(QStringLiteral("Не удалось сохранить:\n") + failed.join(u'\n'));
    }
}

TModuleFileResult TFormMain::readRubricTrees(const QString& modulePath) {
    TModuleFileResult result = DecryptSuperTree1(modulePath + QStringLiteral(".qth"));
    if (result == TModuleFileResult::Loaded) {
        result = DecryptSuperTree2(modulePath + QStringLiteral(".qtb"));
    }
    if (result == TModuleFileResult::Loaded) {
        rubricTree_->TreesRead(false);
        TreeView1->collapseAll();
    }
    return result;
}

void TFormMain::forgetModule() {
    Session.Forget();
    clearModuleResults();
    // Nothing in view names or advertises the module that is gone.
    const QString program = Session.LangMessages.value(u"iss");
    setWindowTitle(program.isEmpty() ? AppSettings::kApplicationTitle : program);
    frame().StatusPane_KolvoFirm->clear();
    banners_->Timer2.stop();
    banners_->ShowPicture(QByteArray());
    banners_->SetLoading(false);
    bannerPanel_->ShowPicture(QByteArray());
    TreeView1->clear();
    TreeView2->clear();
}

void TFormMain::ApplyLoadedModule(const TLoadedModule& Loaded) {
    const TOpenModule& module = Loaded.Module;
    const bool city = Loaded.IsCity();
    Session.Take(Loaded);

    showModuleControls(Loaded);
    mapPopup_->N27->setVisible(Loaded.CourtDistrictCity && Loaded.CourtTableExists);
    mapPopup_->N27->setEnabled(false);
    setWindowTitle(ModuleCaption(module));
    // Only the property is set: the folding itself keeps Button_HidePanelTag.
    frame().Button_HidePanel->setProperty("Tag", Loaded.HidePanelTag);
    prepareTransportPage(Loaded);
    prepareAdvancedSearch(Loaded);
    prepareStationsPages(Loaded);
    QuickSearch().QuickSearch->Clear();

    // The search page in its address mode, the region's own page, the map in view. The page is
    // set here: the search button turns to it only in an open city, and the new module is not open yet.
    frame().PageControl_Main->setCurrentIndex(PageCatalogPoisk);
    frame().Button_Poisk->click();
    QuickSearch().QuickSearch->RadioB_adres->setChecked(true);
    Session.CurrentModuleName = module.Name;
    if (!city) {
        frame().PageControl_Main->setCurrentIndex(PageMFind);
    }
    Map->setFocus();
    outdoorAdverts_->NR_set_filter(false);
    if (city) {
        frame().StatusPane_KolvoFirm->setText(Session.LangMessages.value(u"am_firm_list") +
                                              QStringLiteral(" 0 "));
    }
    LoadOptIni();
    TFormLoad::FitWholeMap(*Map);
    // No network is shown on the new map (the traffic arrows were set as the map was read).
    mapHighlights_->N_PopMap_HideLanClick();
    Session.Open();
    // The favourites as the catalogue holds them: a firm it no longer has is gone at the next
    // save. When the catalogue cannot be read, the file's ids are kept as they are.
    if (city && Session.Data() && favourites_->LoadFavourites(Session.FavouriteFirmIds)) {
        Session.FavouriteFirmIds = favourites_->FirmIds();
    }
    // A region's first page is its region search.
    if (!city) {
        frame().Button_MFind->click();
    }
    showLoadedBanners(Loaded);
    // The record holds more for controls still to come: Button_sglag and RzBmpZametkaMap (shown or placed by
    // the kind).
}

QString TFormMain::ModuleCaption(const TOpenModule& Module) const {
    return Session.LangMessages.value(u"iss") + QLatin1Char(' ') + Module.Name + QStringLiteral(" (") +
           Session.LangMessages.dateText(Module.DataDate) + QLatin1Char(')');
}

void TFormMain::showModuleControls(const TLoadedModule& Loaded) {
    const bool city = Loaded.IsCity();
    for (QWidget* w : std::initializer_list<QWidget*>{
             mapTools_->Button_Rotate1, mapTools_->Button_Rotate2, QuickSearch().QuickSearch->Edit_poisk_dom,
             QuickSearch().QuickSearch->Label_dom, QuickSearch().QuickSearch->Button_MPShow,
             frame().Button_Catal, frame().Button_Poisk, frame().Button_Izbran, frame().Panel_Bottom1,
             frame().Button_Biz}) {
        w->setVisible(city);
    }
    frame().Button_LAN->setVisible(city && Loaded.Module.HasNetworks);
    frame().Button_MFind->setVisible(!city);
    showIntercityButtons(city);
    mapLayers_->Button_3D->setVisible(city);
    mapLayers_->Button_Naprav->setVisible(city && Loaded.Module.Traits.TrafficDirections);
    mapLayers_->Button_megafon->setVisible(!city);
    frame().Button_Transport->setVisible(city && Loaded.Module.HasTransport);
    showNetworkControls(Loaded);
    if (!city) {
        frame().Panel_catalog->hide();
        frame().Panel_MegaPoisk->hide();
    }
}

void TFormMain::prepareTransportPage(const TLoadedModule& Loaded) {
    const bool routes = Loaded.HasRouteFinder();
    routeFinderPanel_->GroupBox1->setVisible(routes);
    routeFinderPanel_->LoadNetwork(routes);
    transportPage_->GroupBox_transportPoik->setFixedHeight(routes ? 165 : 80);
    // The route finder starts without stops.
    routeFinderPanel_->clearStops();
}

void TFormMain::showMessage(const QString& text) {
    ShowMessage(text);
}

QString TFormMain::settingsFile(const QString& relative) {
    return SettingsFile(relative);
}

void TFormMain::loadAppearance() {
    LoadMapObr();
}

TModuleFileResult TFormMain::readModuleMap(const QString& file, const std::function<void(int)>& progress) {
    return DecryptMap(file, progress);
}

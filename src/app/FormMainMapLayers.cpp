// The main window's view switches and mini-map window: built and wired, the loader's steps for
// them, and the handlers' names forwarded to the map layers feature.
#include "app/FormMain.h"

#include "app/FormSmView.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "map/Plentor.h"
#include "map/SmallPreView.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapLayerSwitches.h"
#include "mapui/MapPopup.h"
#include "mapui/MapStatus.h"

#include <QAction>
#include <QFrame>

void TFormMain::buildMapLayers() {
    FormSmView = new TFormSmView(this);
    const TMapLayerSwitches::TViewItems items{mainMenu().N_minimap, mainMenu().N_3dView, mainMenu().N_Sglag,
                                              mainMenu().N_MapGuidLine};
    mapLayers_ = std::make_unique<TMapLayerSwitches>(*Map, *this, Session, LangMessages, *mapStatus_,
                                                     *mapPopup_, items, *frame().Panel_Instr, *FormSmView);
    connect(FormSmView, &TFormSmView::hidden, this, &TFormMain::FormSmViewFormHide);
    connect(mapHandlers_.get(), &TMapHandlers::mapLoaded, this, [this] {
        mapLayers_->mapLoaded();
        LoadNapravOption();
    });
    connect(mapHandlers_.get(), &TMapHandlers::previewOutdated, this, &TFormMain::UpdatePreview);
}

void TFormMain::UpdatePreview() {
    FormSmView->SmallPreView->UpdatePreview();
}

void TFormMain::linkMiniMap() {
    forgetFoundOnMap();
    Map->SetSmallView(FormSmView->SmallPreView);
    Map2->SetSmallView(FormSmView->SmallPreView2);
    UpdatePreview();
}

void TFormMain::resetCourtDistricts() {
    // The loader has seen that this module shows court districts; the window learns it later.
    mapLayers_->restCourtDistricts();
}

void TFormMain::showMiniMap() {
    mapLayers_->showMiniMapAsChecked();
}

void TFormMain::N_minimapClick() {
    mapLayers_->N_minimapClick();
}
void TFormMain::Button_MinimapClick() {
    mapLayers_->Button_MinimapClick();
}
void TFormMain::N_3dViewClick() {
    mapLayers_->N_3dViewClick();
}
void TFormMain::Button_3DClick() {
    mapLayers_->Button_3DClick();
}
void TFormMain::N_SglagClick() {
    mapLayers_->N_SglagClick();
}
void TFormMain::Button_sglagClick() {
    mapLayers_->Button_sglagClick();
}
void TFormMain::N_MapGuidLineClick() {
    mapLayers_->N_MapGuidLineClick();
}
void TFormMain::N_PopMap_HSLogoClick() {
    mapLayers_->N_PopMap_HSLogoClick();
}
void TFormMain::Button_NapravClick() {
    mapLayers_->Button_NapravClick();
}
void TFormMain::Button_megafonClick() {
    mapLayers_->Button_megafonClick();
}
void TFormMain::N27Click() {
    mapLayers_->N27Click();
}
void TFormMain::ShowSudForFirm(int FirmId) {
    mapLayers_->ShowSudForFirm(FirmId);
}
void TFormMain::ResetSudLayers() {
    mapLayers_->ResetSudLayers();
}
void TFormMain::ShowNaprav() {
    mapLayers_->ShowNaprav();
}
void TFormMain::HideNaprav() {
    mapLayers_->HideNaprav();
}
void TFormMain::FormSmViewFormHide() {
    mapLayers_->miniMapHidden();
}

// The main window's view switches and mini-map window: built and wired, and the loader's steps
// for them.
#include "app/FormMain.h"

#include "app/FormLoad.h"
#include "app/FormSmView.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "map/Plentor.h"
#include "map/SmallPreView.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapLayerSwitches.h"
#include "mapui/MapPopup.h"
#include "mapui/MapStatus.h"

#include <QAction>
#include <QFrame>

// Builds the mini-map window and the view-switch feature over it. It dereferences Map, mapStatus_,
// mapPopup_, firmLists_ and mapHandlers_, so it must run after all of them exist.
void TFormMain::buildMapLayers() {
    FormSmView = new TFormSmView(this);
    const TMapLayerSwitches::TViewItems items{mainMenu().N_minimap, mainMenu().N_3dView, mainMenu().N_Sglag,
                                              mainMenu().N_MapGuidLine};
    mapLayers_ = std::make_unique<TMapLayerSwitches>(*Map, *this, Session, *mapStatus_, *mapPopup_, items,
                                                     *frame().Panel_Instr, *FormSmView);
    connect(FormSmView, &TFormSmView::hidden, this, &TFormMain::FormSmViewFormHide);
    // The lambda captures the feature's raw pointer, not the owner, so it is only valid while
    // mapLayers_ keeps the same object.
    firmLists_->ShowCourtDistrict = [layers = mapLayers_.get()](int Idf) { layers->ShowSudForFirm(Idf); };
    // On each map load the switches update first, and then the arrows option read from set.ini is
    // handed to them.
    connect(mapHandlers_.get(), &TMapHandlers::mapLoaded, this, [this] {
        mapLayers_->mapLoaded();
        LoadNapravOption();
    });
    connect(mapHandlers_.get(), &TMapHandlers::previewOutdated, this, &TFormMain::UpdatePreview);
}

void TFormMain::UpdatePreview() {
    FormSmView->SmallPreView->UpdatePreview();
}

void TFormMain::ConnectMapSteps(TLoadHooks& Hooks) {
    // The loader has seen that this module shows court districts; the window learns it later.
    Hooks.ResetCourtDistricts = [this] { mapLayers_->restCourtDistricts(); };
    // Forgets the map's found objects and the last listed firm, points both maps at their previews
    // on the mini-map window, and redraws the preview.
    Hooks.LinkMiniMap = [this] {
        foundOnMap_->forgetFoundOnMap();
        firmLists_->setLastListedObjectId(-1);
        Map->SetSmallView(FormSmView->SmallPreView);
        Map2->SetSmallView(FormSmView->SmallPreView2);
        UpdatePreview();
    };
    Hooks.ShowMiniMap = [this] { mapLayers_->showMiniMapAsChecked(); };
}

// Triggered by the mini-map window's hidden signal, so the view switches learn that the window was
// closed.
void TFormMain::FormSmViewFormHide() {
    mapLayers_->miniMapHidden();
}

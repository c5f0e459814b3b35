// The main window's part of the computer networks and the new buildings: it builds both pages and
// the new-buildings button and wires them to the map, the advanced search and the clipboard.
#include "app/FormMain.h"

#include "app/FormLoad.h"
#include "app/MainFrame.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/Networks.h"
#include "catalog/NewBuildings.h"
#include "mapui/MapClickInfo.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapStatus.h"
#include "platform/Pictograms.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QToolButton>

void TFormMain::buildNetworks() {
    TCatalogHost& host = *this;
    networks_ = new TNetworks(*frame().Tab_LAN, *Map, host, Session, *firmLists_);
    networks_->ShowHouses = [this](const std::vector<int>& Houses, TColor Color) {
        mapHighlights_->ShowNetworkHouses(Houses, Color);
    };
    networks_->LeaveAdvancedRegion = [this] { advancedSearch_->Check_MP_region->setChecked(false); };
    connect(networks_->MenuItem2, &QAction::triggered, this,
            [this] { MenuItem2Click(networks_->popupNetwork()); });

    newBuildings_ = new TNewBuildings(*frame().build_page, host, Session, *firmLists_);
    Novostroy_button = frameToolButton("Novostroy_button", MapToolIcon(TMapToolIcon::Houses3D),
                                       QStringLiteral("Новостройки"), frame().Panel_Top1);
    // Shown by the loader for the modules that have new buildings.
    Novostroy_button->hide();
    Novostroy_button->setEnabled(false);
    frame().AddPageButton(Novostroy_button);
    connect(Novostroy_button, &QToolButton::clicked, this, &TFormMain::Novostroy_buttonClick);
    // A clicked house's new buildings: with any, their page opens with its button pressed.
    connect(mapClick_.get(), &TMapClickInfo::newBuildingsClicked, this,
            [this](const std::vector<int>& FirmIds) {
                if (newBuildings_->listFirms(FirmIds)) {
                    frame().PageControl_Main->setCurrentIndex(PageBuild);
                    frame().PressPageButton(Novostroy_button);
                }
            });
}

void TFormMain::ConnectListSteps(TLoadHooks& Hooks) {
    Hooks.FillNetworksList = [this] { networks_->FillNetworksList(); };
    Hooks.FillNewBuildingsList = [this] { newBuildings_->listRubric(); };
}

void TFormMain::showNetworkControls(const TLoadedModule& Loaded) {
    const bool shown = Loaded.Module.Traits.NewBuildings;
    Novostroy_button->setVisible(shown);
    Novostroy_button->setEnabled(shown);
}

void TFormMain::clearNetworks() {
    networks_->Clear();
    newBuildings_->Clear();
    mapHighlights_->HighlightedLanObjects.clear();
}

// ---- Handlers that its controls and the window's own steps call ----

void TFormMain::Novostroy_buttonClick() {
    frame().Novostroy_buttonClick(Novostroy_button);
    newBuildings_->listRubric();
}

// The main window's map: its features built into the panels, each handed the others it uses, and
// what they tell the window's other parts.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/QuickSearch.h"
#include "map/Plentor.h"
#include "mapui/MapClickInfo.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapPopup.h"
#include "mapui/MapStatus.h"
#include "mapui/MapToolStrip.h"
#include "mapui/NotesPage.h"
#include "mapui/RegionSearch.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/SecondMap.h"
#include "mapui/TransportPage.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QTimer>
#include <QToolButton>

void TFormMain::buildMapControls() {
    TPlentor& map = *Map;
    mapTools_ = std::make_unique<TMapToolStrip>(map, *Map2, *frame().Panel_Instr);
    mapStatus_ = std::make_unique<TMapStatus>(map, *this, Session, *this, *frame().Panel_Bottom,
                                              *frame().Panel_InfoStreet, *frame().Check_InfoStreet);
    mapPopup_ = std::make_unique<TMapPopup>(map, *this);
    mapHighlights_ = std::make_unique<TMapHighlights>(map, *this, Session, *foundOnMap_, *mapPopup_);
    transportPage_ = std::make_unique<TTransportPage>(map, *this, *foundOnMap_, Session, *mapPopup_,
                                                      *frame().Tab_Transport);
    routeFinderPanel_ = std::make_unique<TRouteFinderPanel>(*transportPage_, *this, Session);
    regionSearch_ = std::make_unique<TRegionSearch>(map, *this, *foundOnMap_, Session, *frame().Tab_MFind);
    mapHandlers_ =
        std::make_unique<TMapHandlers>(map, *Map2, *this, Session, *foundOnMap_, *firmLists_, *mapStatus_,
                                       *mapTools_, *mapPopup_, *mapHighlights_, *transportPage_, mainMenu());
    mapClick_ = std::make_unique<TMapClickInfo>(map, *this, Session, *foundOnMap_, *firmLists_, *quickSearch_,
                                                *mapHandlers_, *mapStatus_, *mapHighlights_, *transportPage_,
                                                *routeFinderPanel_);
    notesPage_ = std::make_unique<TNotesPage>(map, *this, Session, *mapHandlers_, *mapTools_, *mapPopup_,
                                              *frame().Tab_ZametkaMap, map);
    frame().AddPageButton(notesPage_->RzBmpZametkaMap);
    connect(notesPage_->RzBmpZametkaMap, &QToolButton::clicked, this, &TFormMain::RzBmpZametkaMapClick);
    for (QAction* item : {mainMenu().N8, mainMenu().N9}) {
        item->setEnabled(true);
    }
    connect(mainMenu().N8, &QAction::triggered, this, &TFormMain::N8Click);
    connect(mainMenu().N9, &QAction::triggered, this, &TFormMain::N9Click);
    connectMapFeatures();
}

// What the map's features tell the window's other parts. The advanced search's region box and the
// notes page connect to the features' signals (regionCaptureEnded, instrumentChanged, noteMoved)
// where they are built.
void TFormMain::connectMapFeatures() {
    // The map menu takes the lists' flags away while any stand on the map.
    connect(firmLists_.get(), &TFirmLists::firmFlagsShown, mapPopup_->N_PopMap_HideFirmFlag,
            &QAction::setEnabled);
    connect(mapPopup_->N_PopMap_HideFirmFlag, &QAction::triggered, this,
            &TFormMain::N_PopMap_HideFirmFlagClick);
    // Items and buttons that click a main menu item are available exactly when that item is.
    const auto follow = [](QAction* target, auto* control) {
        control->setEnabled(target->isEnabled());
        QObject::connect(target, &QAction::enabledChanged, control,
                         [control](bool on) { control->setEnabled(on); });
    };
    follow(mainMenu().N_SavePic, mapPopup_->N_PopMap_SaveMap);
    follow(mainMenu().N_PrintMap, mapPopup_->N_PopMap_PrintMap);
    follow(mainMenu().N_PrintFirm, frame().SpeedButton1);
    connect(mapPopup_->N_PopMap_SaveMap, &QAction::triggered, this,
            [this] { mainMenu().N_SavePic->trigger(); });
    connect(mapPopup_->N_PopMap_PrintMap, &QAction::triggered, this,
            [this] { mainMenu().N_PrintMap->trigger(); });
    // The view hotkeys press the view items of the main menu.
    connect(mapHandlers_.get(), &TMapHandlers::viewKeyPressed, this, [this](TMapHandlers::TViewKey key) {
        QAction* item = key == TMapHandlers::TViewKey::View3D      ? mainMenu().N_3dView
                        : key == TMapHandlers::TViewKey::Smoothing ? mainMenu().N_Sglag
                                                                   : mainMenu().N_minimap;
        if (item->isEnabled()) {
            item->trigger();
        }
    });

    connect(mapTools_.get(), &TMapToolStrip::previewOutdated, this, &TFormMain::UpdatePreview);
    connect(transportPage_.get(), &TTransportPage::previewOutdated, this, &TFormMain::UpdatePreview);
    connect(mapClick_.get(), &TMapClickInfo::noteClicked, this,
            [this](int Id) { notesPage_->RefreshFormZametkaMap(0, Id); });
    connect(TimerBlink, &QTimer::timeout, this, &TFormMain::TimerBlinkTimer);
    connect(frame_, &TMainFrame::regionCaptureLeft, this, [this] {
        mapTools_->Button_Pick->click();
        mapTools_->Button_Pick->setChecked(true);
        // A region being drawn for the advanced search is given up with its tool.
        advancedSearch_->Check_MP_region->setChecked(false);
    });
}

void TFormMain::setMapNumberLocale(const QLocale& Locale) {
    Map->SetNumberLocale(Locale);
    Map2->SetNumberLocale(Locale);
    mapStatus().NumberLocale = Locale;
}

void TFormMain::TimerBlinkTimer() {
    mapHighlights_->TimerBlinkTimer();
}
void TFormMain::N_PopMap_HideFirmFlagClick() {
    firmLists_->Button_SpisHideClick();
}

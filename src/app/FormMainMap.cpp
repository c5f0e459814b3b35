// The main window's map: its features built into the panels, what they tell the window's other
// parts, and the map handlers' names forwarded to the features that own them.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/FirmLists.h"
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
    mapStatus_ = std::make_unique<TMapStatus>(map, *this, LangMessages, *this, *frame().Panel_Bottom,
                                              *frame().Panel_InfoStreet, *frame().Check_InfoStreet);
    mapPopup_ = std::make_unique<TMapPopup>(map, *this);
    mapHighlights_ = std::make_unique<TMapHighlights>(map, *this, Session, *mapPopup_);
    transportPage_ =
        std::make_unique<TTransportPage>(map, *this, LangMessages, *mapPopup_, *frame().Tab_Transport);
    routeFinderPanel_ = std::make_unique<TRouteFinderPanel>(*transportPage_, *this, Session, LangMessages);
    regionSearch_ = std::make_unique<TRegionSearch>(map, *this, LangMessages, *frame().Tab_MFind);
    mapHandlers_ = std::make_unique<TMapHandlers>(map, *Map2, *this, Session, *mapStatus_, *mapTools_,
                                                  *mapPopup_, *mapHighlights_, *transportPage_);
    mapClick_ = std::make_unique<TMapClickInfo>(map, *this, Session, LangMessages, *mapHandlers_, *mapStatus_,
                                                *mapHighlights_, *transportPage_, *routeFinderPanel_);
    notesPage_ = std::make_unique<TNotesPage>(map, *this, Session, LangMessages, *mapHandlers_, *mapTools_,
                                              *mapPopup_, *frame().Tab_ZametkaMap, map);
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
}

void TFormMain::setMapNumberLocale(const QLocale& Locale) {
    Map->SetNumberLocale(Locale);
    Map2->SetNumberLocale(Locale);
    mapStatus().NumberLocale = Locale;
}

void TFormMain::MapKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    mapHandlers_->MapKeyDown(Key, Shift);
}
void TFormMain::MapKeyPress(QChar& Key) {
    mapHandlers_->MapKeyPress(Key);
}
void TFormMain::MapMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    mapHandlers_->MapMouseDown(Button, Shift, X, Y);
}
void TFormMain::MapMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    mapHandlers_->MapMouseMove(Shift, X, Y);
}
void TFormMain::MapMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    mapHandlers_->MapMouseUp(Button, Shift, X, Y);
}
void TFormMain::MapMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled) {
    mapHandlers_->MapMouseWheel(Shift, WheelDelta, MousePos, Handled);
}
void TFormMain::MapMouseEnter() {
    mapHandlers_->MapMouseEnter();
}
void TFormMain::MapMouseLeave() {
    mapHandlers_->MapMouseLeave();
}
void TFormMain::MapChangeInstrument() {
    mapHandlers_->MapChangeInstrument();
}
void TFormMain::MapChangeScale() {
    mapHandlers_->MapChangeScale();
}
void TFormMain::MapAfterLoad() {
    mapHandlers_->MapAfterLoad();
}
void TFormMain::MapMeasure(double Dlina, double LastSegment) {
    mapStatus_->MapMeasure(Dlina, LastSegment);
}
void TFormMain::MapBlinkObject(const TQOBMapObjectMem& MapObject, TQOBMapPen& Pen, TQOBMapBrush& Brush) {
    mapHighlights_->MapBlinkObject(MapObject, Pen, Brush);
}
void TFormMain::ZoomAtPoint(TPlentorCore& map, int X, int Y, double NewScale) {
    TMapHandlers::ZoomAtPoint(map, X, Y, NewScale);
}
void TFormMain::ScaleDistrictHighlight(double Scale) {
    mapHighlights_->ScaleDistrictHighlight(Scale);
}
void TFormMain::Button_PickClick() {
    mapTools_->Button_PickClick();
}
void TFormMain::Button_DragMapClick() {
    mapTools_->Button_DragMapClick();
}
void TFormMain::Button_LinzaClick() {
    mapTools_->Button_LinzaClick();
}
void TFormMain::Button_MeasureClick() {
    mapTools_->Button_MeasureClick();
}
void TFormMain::Button_CityAllClick() {
    mapTools_->Button_CityAllClick();
}
void TFormMain::Button_Rotate1Click() {
    mapTools_->Button_Rotate1Click();
}
void TFormMain::Button_Rotate2Click() {
    mapTools_->Button_Rotate2Click();
}
void TFormMain::StatusPane1Click() {
    mapStatus_->StatusPane1Click();
}
void TFormMain::TimerBlinkTimer() {
    mapHighlights_->TimerBlinkTimer();
}
void TFormMain::N_PopMap_HideLanClick() {
    mapHighlights_->N_PopMap_HideLanClick();
}
void TFormMain::N_PopMap_HideFirmFlagClick() {
    firmLists_->Button_SpisHideClick();
}
void TFormMain::N_PopMap_HideMarshClick() {
    transportPage_->N_PopMap_HideMarshClick();
}
void TFormMain::ShowMapHint(const QString& Text) {
    mapStatus_->ShowMapHint(Text);
}
void TFormMain::SetMapStatus(const QString& Text) {
    mapStatus_->SetMapStatus(Text);
}
TQobMapPoint TFormMain::StoredMapPoint(const TQobMapPoint& Shown) const {
    return mapTools_->StoredMapPoint(Shown);
}
void TFormMain::RedrawMapSoon() {
    mapHandlers_->RedrawMapSoon();
}
void TFormMain::MapAfterLocate(bool Value) {
    mapClick_->MapAfterLocate(Value);
}
void TFormMain::MapPaintObject(const TQOBMapObjectMem& MapObject, std::uint8_t& Alpha, QPen& Pen,
                               QBrush& Brush) {
    mapHighlights_->MapPaintObject(MapObject, Alpha, Pen, Brush);
}
QString TFormMain::DistrictOfLocated(const std::vector<int>& Found) {
    return mapClick_->DistrictOfLocated(Found);
}
bool TFormMain::IsHighlightedLanObject(int Id) const {
    return mapHighlights_->IsHighlightedLanObject(Id);
}

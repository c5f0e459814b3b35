// What the map does with keys, the wheel and the mouse, the scale rules that keep the scale in its
// limits and switch kinds by scale, and what a newly loaded map starts with.
#include "mapui/MapHandlers.h"

#include "catalog/DataModule.h"
#include "catalog/FoundObjects.h"
#include "catalog/MapKinds.h"
#include "catalog/MapListing.h"
#include "catalog/ModuleSession.h"
#include "map/MapRound.h"
#include "map/Plentor.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapPopup.h"
#include "mapui/MapStatus.h"
#include "mapui/MapToolStrip.h"
#include "mapui/MapUiHost.h"
#include "mapui/PrintArea.h"
#include "mapui/TransportPage.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <cmath>

// Each map event is routed to the member of the same name; the measure event goes straight to the
// status panes.
TMapHandlers::TMapHandlers(TPlentor& Map, TPlentor& Map2, TMapUiHost& Host, const TModuleSession& Session,
                           TFoundObjects& Found, TMapListing& Listing, TMapStatus& Status,
                           TMapToolStrip& Tools, TMapPopup& Popup, TMapHighlights& Highlights,
                           TTransportPage& Transport, TPrintArea& PrintArea, QObject* parent)
    : QObject(parent)
    , map_(Map)
    , map2_(Map2)
    , host_(Host)
    , printArea_(PrintArea)
    , session_(Session)
    , found_(Found)
    , listing_(Listing)
    , status_(Status)
    , tools_(Tools)
    , popup_(Popup)
    , highlights_(Highlights)
    , transport_(Transport) {
    TPlentor& map = map_;
    map.OnKeyDown = [this](TMyImage*, int& Key, Qt::KeyboardModifiers Shift) { MapKeyDown(Key, Shift); };
    map.OnKeyPress = [this](TMyImage*, QChar& Key) { MapKeyPress(Key); };
    map.OnMouseDown = [this](TMyImage*, Qt::MouseButton B, Qt::KeyboardModifiers S, int X, int Y) {
        MapMouseDown(B, S, X, Y);
    };
    map.OnMouseMove = [this](TMyImage*, Qt::KeyboardModifiers S, int X, int Y) { MapMouseMove(S, X, Y); };
    map.OnMouseUp = [this](TMyImage*, Qt::MouseButton B, Qt::KeyboardModifiers S, int X, int Y) {
        MapMouseUp(B, S, X, Y);
    };
    map.OnMouseWheel = [this](TMyImage*, Qt::KeyboardModifiers S, int Delta, QPoint Pos, bool& Handled) {
        MapMouseWheel(S, Delta, Pos, Handled);
    };
    map.OnMouseEnter = [this](TMyImage*) { MapMouseEnter(); };
    map.OnMouseLeave = [this](TMyImage*) { MapMouseLeave(); };
    map.OnChangeInstrument = [this](TPlentorCore*) { MapChangeInstrument(); };
    map.OnChangeScale = [this](TPlentorCore*) { MapChangeScale(); };
    map.OnAfterLoad = [this](TPlentorCore*) { MapAfterLoad(); };
    map.OnMeasure = [this](TPlentorCore*, double Dlina, double LastSegment) {
        status_.MapMeasure(Dlina, LastSegment);
    };
}

// The hooks capture this, so each is emptied here, or a later map event would call into a
// destroyed handler.
TMapHandlers::~TMapHandlers() {
    // The map outlives the handlers.
    TPlentor& map = map_;
    map.OnKeyDown = nullptr;
    map.OnKeyPress = nullptr;
    map.OnMouseDown = nullptr;
    map.OnMouseMove = nullptr;
    map.OnMouseUp = nullptr;
    map.OnMouseWheel = nullptr;
    map.OnMouseEnter = nullptr;
    map.OnMouseLeave = nullptr;
    map.OnChangeInstrument = nullptr;
    map.OnChangeScale = nullptr;
    map.OnAfterLoad = nullptr;
    map.OnMeasure = nullptr;
}

// Keeps the world point under the pointer fixed across the scale change: if the pointer showed x
// 100 before and shows 90 after, the window moves by +10 so that 100 is back under it.
void TMapHandlers::ZoomAtPoint(TPlentorCore& map, int X, int Y, double NewScale) {
    map.LockDraw();
    // The world point under the pointer, taken at the old scale.
    const float mx = map.MouseMapX();
    const float my = map.MouseMapY();
    map.SetScale(NewScale);
    float x = float(X);
    float y = float(Y);
    map.ScreenToMap(x, y);
    map.SetXWind(map.XWind() + (mx - x));
    map.SetYWind(map.YWind() + (my - y));
    map.UnlockDraw();
}

// PageUp and keypad minus zoom out, PageDown and keypad plus zoom in; a zoom the rules refuse
// still counts as handled, so the key goes no further.
bool TMapHandlers::KeyZoomOrMove(TPlentor& map, int Key, Qt::KeyboardModifiers Shift, QPoint At, bool City) {
    const bool keypad = Shift.testFlag(Qt::KeypadModifier);
    const bool zoomOut = Key == Qt::Key_PageUp || (keypad && Key == Qt::Key_Minus);
    const bool zoomIn = Key == Qt::Key_PageDown || (keypad && Key == Qt::Key_Plus);
    if (zoomOut || zoomIn) {
        const std::optional<MapScale::TZoomStep> step =
            zoomOut ? MapScale::KeyZoomOut(map.Scale(), City) : MapScale::KeyZoomIn(map.Scale());
        if (!step) {
            return true;
        }
        // ZoomAtPoint reads the world point from MouseMapX/Y, so the pointer position is set to At
        // first.
        map.MouseScreen = At;
        if (step->AtPoint) {
            ZoomAtPoint(map, At.x(), At.y(), step->Scale);
        } else {
            map.SetScale(step->Scale);
        }
        return true;
    }
    const TQobMapPoint c = map.GetCenter();
    // The step is kArrowStep divided by the scale, so one arrow press moves the view about as far
    // on screen at any scale: at scale 2 it is half the map distance of scale 1.
    const float step = float(MapScale::kArrowStep / map.Scale());
    switch (Key) {
    case Qt::Key_Left:
        map.CenterAt(c.X - step, c.Y, map.Scale());
        return true;
    case Qt::Key_Up:
        map.CenterAt(c.X, c.Y - step, map.Scale());
        return true;
    case Qt::Key_Right:
        map.CenterAt(c.X + step, c.Y, map.Scale());
        return true;
    case Qt::Key_Down:
        map.CenterAt(c.X, c.Y + step, map.Scale());
        return true;
    default:
        return false;
    }
}

// Zoom and arrow keys come first; only a key they did not take reaches Escape or Space.
void TMapHandlers::MapKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    TPlentor& map = map_;
    if (KeyZoomOrMove(map, Key, Shift, LastMousePoint, session_.OpenModule.IsCity())) {
        return;
    }
    switch (Key) {
    case Qt::Key_Escape:
        if (printArea_.printAreaMode()) {
            cancelPrintArea();
            break;
        }
        // Escape in the measure or region tool returns to the pick tool, closing the region
        // capture first; in other tools it does nothing.
        if (map.Instrument() == iMeasure || map.Instrument() == iRegion) {
            if (map.Instrument() == iRegion) {
                tools_.endRegionCapture();
            }
            tools_.Button_Pick->setChecked(true);
            tools_.Button_PickClick();
        }
        break;
    case Qt::Key_Space:
        status_.StatusPane1Click();
        break;
    default:
        break;
    }
}

void TMapHandlers::MapKeyPress(QChar& Key) {
    // Pressing a disabled button is skipped, so the tool already down stays down.
    const auto pressTool = [](QToolButton* b) {
        // A tool still to come keeps the tool that is down.
        if (!b->isEnabled()) {
            return;
        }
        b->setChecked(true);
        b->click();
    };
    // The letters of the Latin layout and those on the same keys of the Russian one.
    const QString k = Key.toLower();
    if (k == u"a" || k == u"ф") {
        tools_.Button_CityAll->click();
    } else if (k == u"d" || k == u"в") {
        emit viewKeyPressed(TViewKey::View3D);
    } else if (k == u"e" || k == u"у") {
        pressTool(tools_.Button_Linza);
    } else if (k == u"f" || k == u"а") {
        emit viewKeyPressed(TViewKey::Smoothing);
    } else if (k == u"q" || k == u"й") {
        pressTool(tools_.Button_Pick);
    } else if (k == u"r" || k == u"к") {
        pressTool(tools_.Button_Measure);
    } else if (k == u"s" || k == u"ы") {
        emit viewKeyPressed(TViewKey::Minimap);
    } else if (k == u"w" || k == u"ц") {
        pressTool(tools_.Button_DragMap);
    }
}

// The press position is stored in MouseScreen first, because MouseMapX/Y below read it.
void TMapHandlers::MapMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    TPlentor& map = map_;
    map.MouseScreen = QPoint(X, Y);
    PressShift = Shift;
    if (NoteMoveMode) {
        NoteDragPoint = QPoint(X, Y);
    }
    // While choosing the print fragment, a right press cancels the choice and a left press sets
    // its first corner; no other press handling runs.
    if (printArea_.printAreaMode()) {
        if (Button == Qt::RightButton) {
            cancelPrintArea();
            return;
        }
        // As the map shows it: a turned map is drawn from its turned objects.
        PrintAreaStart = {map.MouseMapX(), map.MouseMapY()};
        return;
    }
    status_.pressedAt(X, Y);
    RightDrag.press(map, Button, QPoint(X, Y));
    // A right press in the measure or region tool starts panning: the world point and centre are
    // kept, and StatusPane3Tag 1 lets MapMouseMove follow the pointer.
    if (Button == Qt::RightButton && (map.Instrument() == iMeasure || map.Instrument() == iRegion)) {
        MeasurePanAnchor = {map.MouseMapX(), map.MouseMapY()};
        MeasurePanCentre = map.GetCenter();
        StatusPane3Tag = 1;
    }
    if (Shift.testFlag(Qt::AltModifier)) {
        LastMousePoint = QPoint(X, Y);
        AltClickZoom(map, Button, X, Y);
    }
}

void TMapHandlers::cancelPrintArea() {
    QApplication::restoreOverrideCursor();
    tools_.Button_Pick->setChecked(true);
    tools_.Button_PickClick();
    printArea_.printAreaCancelled();
}

// Left multiplies the scale by kWheelFactor and any other button divides it, both about the press
// point.
void TMapHandlers::AltClickZoom(TPlentorCore& map, Qt::MouseButton Button, int X, int Y) {
    ZoomAtPoint(map, X, Y,
                Button == Qt::LeftButton ? map.Scale() * MapScale::kWheelFactor
                                         : map.Scale() / MapScale::kWheelFactor);
}

void TMapHandlers::MapMouseMove(Qt::KeyboardModifiers, int X, int Y) {
    TPlentor& map = map_;
    map.MouseScreen = QPoint(X, Y);
    RightDrag.move(QPoint(X, Y));
    // The note's first frame corner is moved onto the pointer, then posted and marked as moved for
    // the rotation, and a single redraw is queued.
    if (NoteDragging) {
        const float mx = map.MouseMapX();
        const float my = map.MouseMapY();
        map.MoveEditObject(mx - map.CurrentObject.Frame[0].X, my - map.CurrentObject.Frame[0].Y);
        map.PostObject();
        tools_.MapRotation.MarkMoved(map.CurrentObject.ID);
        NoteDragPoint = QPoint(X, Y);
        RedrawMapSoon();
        return;
    }
    if (StatusPane3Tag == 1) {
        const float mx = map.MouseMapX();
        const float my = map.MouseMapY();
        // Moves the centre against the pointer: anchor x 100, centre x 500, pointer now at x 110
        // gives centre 490, so the grabbed point stays under the pointer.
        map.CenterAt(MeasurePanCentre.X - (mx - MeasurePanAnchor.X),
                     MeasurePanCentre.Y - (my - MeasurePanAnchor.Y), map.Scale());
        // After the centre moves, another world point lies under the pointer, so the anchor and
        // centre are taken again for the next move.
        MeasurePanAnchor = {map.MouseMapX(), map.MouseMapY()};
        MeasurePanCentre = map.GetCenter();
    }
    LastMousePoint = QPoint(X, Y);
}

void TMapHandlers::MapMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    TPlentor& map = map_;
    map.MouseScreen = QPoint(X, Y);
    status_.released();
    // Letting go of a dragged note ends both the drag and the move mode that started it.
    if (NoteDragging) {
        NoteDragging = false;
        NoteMoveMode = false;
        RedrawMapSoon();
        // Stored where the note lies on the map as it is, not as it is turned.
        const TQobMapPoint corner = tools_.StoredMapPoint(map.CurrentObject.Frame[0]);
        emit noteMoved(map.CurrentObject.ID, roundInt(corner.X), roundInt(corner.Y));
        return;
    }
    // The release sets the second corner of the print fragment, returns to the pick tool and
    // passes the selection on for map1.
    if (printArea_.printAreaMode()) {
        PrintAreaEnd = {map.MouseMapX(), map.MouseMapY()};
        map.SetInstrument(iPick);
        QApplication::restoreOverrideCursor();
        printArea_.printAreaSelected(QStringLiteral("map1"));
        return;
    }
    // The drag ends and panning stops before the popup is asked for, so a release ends any drag
    // even without a popup.
    RightDrag.end(map);
    StatusPane3Tag = 0;
    if (RightDrag.popupWanted(map, Button)) {
        popup_.showMapPopup(X, Y);
    }
}

void TMapHandlers::MapMouseEnter() {
    map_.setFocus();
}

void TMapHandlers::MapMouseLeave() {
    StatusPane3Tag = 0;
    RightDrag.end(map_);
}

bool TMapHandlers::WheelZoomAt(TPlentor& map, TWheelZoom& Wheel, int Delta, const TWheelRules& Rules,
                               QPoint At) {
    // AddDelta turns the raw delta into whole notches; a delta too small for a notch leaves
    // notches 0, no zoom, and true.
    const int notches = Wheel.AddDelta(Delta);
    bool handled = true;
    // Away from the user zooms out unless the options swap the two.
    const bool zoomIn = (notches < 0) != Rules.Invert;
    for (int i = 0; i < std::abs(notches); ++i) {
        const TWheelZoom::TResult r = Wheel.Notch(zoomIn, Rules.Skip, map.Scale(), Rules.MinScale);
        // Handled stays false for the rest of the call once any notch is refused.
        handled = handled && r.Handled;
        map.MouseScreen = At;
        switch (r.Action) {
        case TWheelZoom::TAction::ZoomIn:
            ZoomAtPoint(map, At.x(), At.y(), map.Scale() * Rules.Factor);
            break;
        case TWheelZoom::TAction::ZoomOut:
            ZoomAtPoint(map, At.x(), At.y(), map.Scale() / Rules.Factor);
            break;
        case TWheelZoom::TAction::SetMinimum:
            map.SetScale(Rules.MinScale);
            break;
        case TWheelZoom::TAction::None:
            break;
        }
    }
    return handled;
}

void TMapHandlers::MapMouseWheel(Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled) {
    const TMapUiSettings settings = host_.mapSettings();
    // The options are read again on each wheel event, and the zoom is about the last pointer
    // position over the map rather than the event's position.
    Handled = WheelZoomAt(
        map_, WheelZoom, WheelDelta,
        {settings.ScrollStep, settings.InvertWheel, session_.Loaded.MinMapScale, MapScale::kWheelFactor},
        LastMousePoint);
}

void TMapHandlers::MapChangeScale() {
    TPlentor& map = map_;
    const double s = map.Scale();
    // The two kinds swap at LayerSwitchScale: at that scale exactly, the at-or-below kind shows
    // and the other is hidden.
    map.SetKindVisible(MapKind::AtOrBelowSwitch, s <= session_.Loaded.LayerSwitchScale);
    map.SetKindVisible(MapKind::AboveSwitch, s > session_.Loaded.LayerSwitchScale);
    map.Options().SetmpNumberDom(s >= MapScale::kHouseNumbersFrom);
    map.SetKindVisible(MapKind::LogoAboveScale, s > MapScale::kLogosAbove && status_.ComboBox_ScaleTag == 0);
    const double clamped = MapScale::Clamped(s, session_.Loaded.MinMapScale);
    // A scale out of its limits is set again, corrected; the nested scale change shows the scale
    // and scales highlights, so this call does no more.
    if (clamped != s) {
        // The nested change runs these rules for the corrected scale.
        map.SetScale(clamped);
        return;
    }
    status_.showScale(s);
    // Taken before the route highlight is rescaled, so the preview is reported out of date
    // whenever a route or district highlight was on at this scale.
    const bool highlighted = transport_.HighlightedRoute.Shown() || highlights_.HighlightedDistrict.On;
    if (transport_.HighlightedRoute.Shown()) {
        transport_.ScaleRouteHighlight(s);
    }
    highlights_.scaleChanged(s);
    if (highlighted) {
        emit previewOutdated();
    }
}

void TMapHandlers::MapChangeInstrument() {
    if (map_.Instrument() != iMeasure) {
        status_.clearMeasure();
    }
    emit instrumentChanged(map_.Instrument());
}

void TMapHandlers::MapAfterLoad() {
    TPlentor& map = map_;
    // The object count of the new map is passed to the listing so it counts the same objects.
    LoadedObjectCount = map.ObjectCount();
    tools_.forgetRotation();
    // What was lifted or marked on the previous map names objects of that map.
    highlights_.mapLoaded();
    transport_.HighlightedRoute.Forget();
    found_.forgetFoundOnMap();
    listing_.setLastListedObjectId(-1);
    listing_.setLoadedObjectCount(LoadedObjectCount);
    // Turns on every kind up to Coverage, then switches off some of them, Coverage itself
    // included; the order matters, since the loop would undo the later settings.
    for (int k = 0; k <= MapKind::Coverage; ++k) {
        map.SetKindBit(k, true);
    }
    map.SetKindBit(MapKind::LogoAboveScale, false);
    map.SetKindBit(MapKind::Note, true);
    map.SetKindBit(MapKind::FirmFlag, true);
    map.SetKindBit(MapKind::Coverage, false);
    map.SetKindBit(MapKind::HiddenAfterLoad, false);
    map.SetFilter(true);
    map.SetScale(map.Scale() + 0.2);
    status_.ComboBox_ScaleTag = 0;
    // Both maps go back to the pick tool, and the pick button is checked to match.
    map2_.SetInstrument(iPick);
    map.SetInstrument(iPick);
    tools_.Button_Pick->setChecked(true);
    emit mapLoaded();
}

void TMapHandlers::RedrawMapSoon() {
    // Several changes of one event give one render: the map renders before it is next shown.
    map_.RedrawSoon();
}

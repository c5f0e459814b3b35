// The second map control's handlers, its popup and what the timetable pages show on it.
#include "mapui/SecondMap.h"

#include "catalog/CatalogSettings.h"
#include "catalog/MapKinds.h"
#include "catalog/ModuleSession.h"
#include "map/Plentor.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapUiHost.h"
#include "mapui/PrintArea.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

// Builds the popup with its one action, which takes away the objects added since the map was
// loaded, and a single-shot blink timer. It then points every event hook of the map at the Map2
// handlers below. Each hook lambda captures this, so the destructor must clear them all.
TSecondMap::TSecondMap(TPlentor& Map2, TMapUiHost& Host, const TModuleSession& Session,
                       const TPrintArea& PrintArea, QObject* parent)
    : QObject(parent)
    , map_(Map2)
    , host_(Host)
    , printArea_(PrintArea)
    , session_(Session) {
    // The menu is parented to the map widget, so it is deleted together with the map.
    PopupMenu_Map2 = new QMenu(&map_);
    PopupMenu_Map2->setObjectName(QStringLiteral("PopupMenu_Map2"));
    MenuItem5 = PopupMenu_Map2->addAction(QStringLiteral("Убрать отображение маршрутов"));
    MenuItem5->setObjectName(QStringLiteral("MenuItem5"));
    connect(MenuItem5, &QAction::triggered, this, &TSecondMap::MenuItem5Click);
    // Single-shot: ShowPlace sets the interval before each start, and one timeout ends the blink.
    TimerBlink2 = new QTimer(this);
    TimerBlink2->setObjectName(QStringLiteral("TimerBlink2"));
    TimerBlink2->setSingleShot(true);
    connect(TimerBlink2, &QTimer::timeout, this, &TSecondMap::TimerBlink2Timer);

    TPlentor& map = map_;
    map.OnKeyDown = [this](TMyImage*, int& Key, Qt::KeyboardModifiers Shift) { Map2KeyDown(Key, Shift); };
    map.OnMouseDown = [this](TMyImage*, Qt::MouseButton B, Qt::KeyboardModifiers S, int X, int Y) {
        Map2MouseDown(B, S, X, Y);
    };
    map.OnMouseMove = [this](TMyImage*, Qt::KeyboardModifiers S, int X, int Y) { Map2MouseMove(S, X, Y); };
    map.OnMouseUp = [this](TMyImage*, Qt::MouseButton B, Qt::KeyboardModifiers S, int X, int Y) {
        Map2MouseUp(B, S, X, Y);
    };
    map.OnMouseWheel = [this](TMyImage*, Qt::KeyboardModifiers S, int Delta, QPoint Pos, bool& Handled) {
        Map2MouseWheel(S, Delta, Pos, Handled);
    };
    map.OnMouseEnter = [this](TMyImage*) { Map2MouseEnter(); };
    map.OnMouseLeave = [this](TMyImage*) { Map2MouseLeave(); };
    map.OnMeasure = [this](TPlentorCore*, double Dlina, double LastSegment) {
        Map2Measure(Dlina, LastSegment);
    };
    map.OnAfterLoad = [this](TPlentorCore*) { Map2AfterLoad(); };
    map.OnAfterRegion = [this](TPlentorCore*, const std::vector<int>&) { Map2AfterRegion(); };
    map.OnAfterLocate = [this](TPlentorCore*, bool Value) { Map2AfterLocate(Value); };
}

// Every hook set in the constructor holds a lambda that captures this. Clearing all eleven keeps
// the map from calling into a destroyed object.
TSecondMap::~TSecondMap() {
    // The map outlives its handlers.
    TPlentor& map = map_;
    map.OnKeyDown = nullptr;
    map.OnMouseDown = nullptr;
    map.OnMouseMove = nullptr;
    map.OnMouseUp = nullptr;
    map.OnMouseWheel = nullptr;
    map.OnMouseEnter = nullptr;
    map.OnMouseLeave = nullptr;
    map.OnMeasure = nullptr;
    map.OnAfterLoad = nullptr;
    map.OnAfterRegion = nullptr;
    map.OnAfterLocate = nullptr;
}

// In a city the floor is always kLowest. On a region's map it is the smaller of kLowest and
// MinMapScale: MinMapScale 0.2 gives 0.2, and MinMapScale 5 still gives 1.
double TSecondMap::lowest() const {
    // A region's map is seen whole far below scale 1: there the region's own floor holds.
    return session_.OpenModule.IsCity() ? kLowest : std::min(kLowest, double(session_.Loaded.MinMapScale));
}

// Clamps the current scale into [lowest(), kHighest] and calls SetScale only on a real change. For
// example, 450 becomes 300, and 0.5 in a city becomes 1.
void TSecondMap::keepInLimits() {
    const double s = map_.Scale();
    const double kept = std::clamp(s, lowest(), kHighest);
    if (kept != s) {
        map_.SetScale(kept);
    }
}

void TSecondMap::Map2KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    TPlentor& map = map_;
    // KeyZoomOrMove answers true when the key zoomed or moved the map. The limits are reapplied
    // after it, and the key goes no further.
    if (TMapHandlers::KeyZoomOrMove(map, Key, Shift, LastMousePoint, session_.OpenModule.IsCity())) {
        keepInLimits();
        return;
    }
    // Escape leaves the measuring tool for picking. Other keys are left alone.
    if (Key == Qt::Key_Escape && map.Instrument() == iMeasure) {
        map.SetInstrument(iPick);
    }
}

void TSecondMap::Map2MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    TPlentor& map = map_;
    // MouseScreen is set first, so MouseMapX and MouseMapY refer to this press.
    map.MouseScreen = QPoint(X, Y);
    // In print-area mode a press only records the first corner in map coordinates. No drag or zoom
    // starts.
    if (printArea_.printAreaMode()) {
        PrintAreaStart = {map.MouseMapX(), map.MouseMapY()};
        return;
    }
    // RightDrag is told of every press and decides by the button whether a drag begins.
    RightDrag.press(map, Button, QPoint(X, Y));
    // Alt+click zooms at the pointer. The point is kept as the last pointer position, the one key
    // zooms use, and the scale is then brought back into limits.
    if (Shift.testFlag(Qt::AltModifier)) {
        LastMousePoint = QPoint(X, Y);
        TMapHandlers::AltClickZoom(map, Button, X, Y);
        keepInLimits();
    }
}

void TSecondMap::Map2MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    // Each move updates the map's pointer, any running drag and the point that key and wheel zooms
    // centre on.
    map_.MouseScreen = QPoint(X, Y);
    RightDrag.move(QPoint(X, Y));
    LastMousePoint = QPoint(X, Y);
}

void TSecondMap::Map2MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    TPlentor& map = map_;
    map.MouseScreen = QPoint(X, Y);
    // A release in print-area mode gives the second corner. The tool goes back to picking, the
    // override cursor is popped once, and the fragment is printed only if PrintFragment is set.
    if (printArea_.printAreaMode()) {
        const TQobMapPoint end{map.MouseMapX(), map.MouseMapY()};
        map.SetInstrument(iPick);
        QApplication::restoreOverrideCursor();
        if (PrintFragment) {
            PrintFragment(PrintAreaStart, end);
        }
        return;
    }
    // The drag ends first. The menu opens only when popupWanted allows it for this button, at the
    // release point in global coordinates.
    RightDrag.end(map);
    if (RightDrag.popupWanted(map, Button)) {
        PopupMenu_Map2->popup(map.mapToGlobal(QPoint(X, Y)));
    }
}

void TSecondMap::Map2MouseEnter() {
    // Entering gives the map keyboard focus, so keys reach Map2KeyDown without a click.
    map_.setFocus();
}

void TSecondMap::Map2MouseLeave() {
    // A right drag ends when the pointer leaves the map.
    RightDrag.end(map_);
}

void TSecondMap::Map2MouseWheel(Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled) {
    // The settings are read on every turn of the wheel, so a change applies at once. WheelZoomAt
    // gets the floor but not kHighest, so keepInLimits caps the top afterwards.
    const TMapUiSettings settings = host_.mapSettings();
    Handled = TMapHandlers::WheelZoomAt(map_, WheelZoom, WheelDelta,
                                        {settings.ScrollStep, settings.InvertWheel, lowest(), kWheelFactor},
                                        LastMousePoint);
    keepInLimits();
}

void TSecondMap::Map2Measure(double Dlina, double LastSegment) {
    // The measurement is passed on only when ShowMeasure is set.
    if (ShowMeasure) {
        ShowMeasure(Dlina, LastSegment);
    }
}

void TSecondMap::Map2AfterLoad() {
    // The objects past this count are those added after loading, such as route markers.
    // MenuItem5Click deletes exactly these.
    LoadedObjectCount = map_.ObjectCount();
}

void TSecondMap::Map2PaintObject() {}

void TSecondMap::Map2AfterRegion() {}

void TSecondMap::Map2AfterLocate(bool Value) {
    TPlentor& map = map_;
    const int index = map.CurrentIndex;
    // Nothing happens for a failed locate or an index outside the objects.
    if (!Value || index < 0 || index >= map.ObjectCount()) {
        return;
    }
    const TQOBMapObjectMem& object = map.Objects()[size_t(index)];
    // Only a settlement or station can show a name, and only when PlaceClicked is set.
    if ((object.Kind != MapKind::AtOrBelowSwitch && object.Kind != MapKind::RailwayStation) ||
        !PlaceClicked) {
        return;
    }
    const QString name = PlaceClicked(object.Kind, object.ID);
    // An empty name means the pages do not know the place, so no tooltip is shown. A name is shown
    // at the last pointer position on the map.
    if (!name.isEmpty()) {
        QToolTip::showText(map.mapToGlobal(map.MouseScreen), name, &map);
    }
}

void TSecondMap::TimerBlink2Timer() {
    TimerBlink2->stop();
    // The blink time has run out: the blinking stops and the map is redrawn.
    map_.StopBlink();
    map_.RedrawSoon();
}

void TSecondMap::MenuItem5Click() {
    TPlentor& map = map_;
    std::vector<int> added;
    // Collects every index from LoadedObjectCount to the end. With 120 loaded and 124 present,
    // indexes 120 to 123 are deleted. With no added objects nothing is deleted.
    for (int i = LoadedObjectCount; i < map.ObjectCount(); ++i) {
        added.push_back(i);
    }
    if (!added.empty()) {
        map.DeleteObjects(std::move(added));
    }
    map.RedrawSoon();
}

bool TSecondMap::ShowPlace(int Id) {
    TPlentor& map = map_;
    // The object is looked up by id on each call. False when the map has no object with that id.
    const int index = map.FindObjectById(Id);
    if (index < 0) {
        return false;
    }
    map.ShowObjects({index}, -1);
    TimerBlink2->stop();
    // With no BlinkTime set, the object blinks until stopped. The no-blink value only centres and
    // redraws.
    const int time = BlinkTime ? BlinkTime() : CatalogSettings::kEndlessBlinkTime;
    if (time == CatalogSettings::kNoBlinkTime) {
        map.RedrawSoon();
        return true;
    }
    map.SetBlinkObjects({index});
    // An endless blink starts no timer. Otherwise the time is in seconds, so 5 gives a 5000 ms
    // interval.
    if (time != CatalogSettings::kEndlessBlinkTime) {
        TimerBlink2->setInterval(time * 1000);
        TimerBlink2->start();
    }
    return true;
}

int TSecondMap::ShowRoute(const std::vector<int>& PlaceIds) {
    TPlentor& map = map_;
    // The last route's markers go first, together with any other object added since loading.
    MenuItem5Click();
    std::vector<TQobMapPoint> centres;
    for (const int id : PlaceIds) {
        const int index = map.FindObjectById(id);
        if (index < 0) {
            continue; // no object: no marker from a frame that is not there
        }
        const TQOBMapObjectMem& o = map.Objects()[size_t(index)];
        // The centre is the middle of the bounding box of the object's frame. Frame points (0,0),
        // (4,2) and (2,6) give x 0..4 and y 0..6, so the centre is (2,3).
        float x0 = o.Frame[0].X, x1 = o.Frame[0].X, y0 = o.Frame[0].Y, y1 = o.Frame[0].Y;
        for (const TQobMapPoint& p : o.Frame) {
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        centres.push_back({(x0 + x1) / 2, (y0 + y1) / 2});
    }
    std::vector<int> markers;
    // All centres are gathered before any marker is appended, so no reference into Objects() is
    // held while AppendObject adds to it.
    for (const TQobMapPoint& c : centres) {
        map.AppendObject();
        map.CurrentObject.ObjectType = cZametka;
        map.CurrentObject.Layer = kMarkerLayer;
        map.CurrentObject.Alpha = 255;
        map.SetZametka(TQOBMapZametka{c.X, c.Y, QStringLiteral("DEFLIB"), QStringLiteral("1"), QString()});
        map.PostObject();
        // After PostObject the new marker is the last object, so its index is ObjectCount() - 1.
        markers.push_back(map.ObjectCount() - 1);
    }
    // ShowObjects fits the view to the markers. Dividing the scale then zooms out by kRouteMargin:
    // 40 becomes 32. The result is never taken below lowest().
    if (!markers.empty()) {
        map.ShowObjects(markers, -1);
        // The fitting scale puts the outermost stops on the edges: their markers are drawn whole.
        map.SetScale(std::max(lowest(), map.Scale() / kRouteMargin));
    }
    map.RedrawSoon();
    // This is the number of ids that had an object. An id given twice gets two markers.
    return int(markers.size());
}

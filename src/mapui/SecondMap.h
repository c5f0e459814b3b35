// The second map control: its keys, wheel and mouse follow the rules of the main map (its own
// limits: scale 1, or a region's smallest scale, to 300; wheel steps of 1.5), its popup takes away the routes
// drawn on it, a settlement or station is shown blinking on it and a run's stops are marked on it.
#pragma once

#include "map/MapObject.h"
#include "mapui/MapRightDrag.h"
#include "mapui/MapScaleRules.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class TMapUiHost;
class TModuleSession;
class TPlentor;
class TPrintArea;

class TSecondMap : public QObject {
    Q_OBJECT
public:
    static constexpr double kLowest = 1;
    static constexpr double kHighest = 300;
    static constexpr double kWheelFactor = 1.5;
    // The marker of a stop: a note with the first icon of the built-in library.
    static constexpr int kMarkerLayer = 57;
    // A route is shown this much farther out than the scale that just fits its stops.
    static constexpr double kRouteMargin = 1.25;

    TSecondMap(TPlentor& Map2, TMapUiHost& Host, const TModuleSession& Session, const TPrintArea& PrintArea,
               QObject* parent = nullptr);
    ~TSecondMap() override;

    QMenu* PopupMenu_Map2 = nullptr;
    QAction* MenuItem5 = nullptr; // "Убрать отображение маршрутов"
    QTimer* TimerBlink2 = nullptr;
    QPoint LastMousePoint;
    TRightDrag RightDrag;
    TWheelZoom WheelZoom;
    int LoadedObjectCount = 0;
    // The blink time of the options in seconds (0 none, 21 until stopped).
    std::function<int()> BlinkTime;
    // A settlement (kind 67) or station (kind 16) clicked on the map, with its id; the pages
    // answer with its name, empty when they do not know it.
    std::function<QString(int Kind, int Id)> PlaceClicked;
    // Prints the fragment selected on this map between these corners.
    std::function<void(TQobMapPoint Start, TQobMapPoint End)> PrintFragment;
    TQobMapPoint PrintAreaStart;
    // The measured length and last segment in metres, for the status line.
    std::function<void(double Length, double Segment)> ShowMeasure;

    void Map2KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void Map2MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Map2MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void Map2MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Map2MouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void Map2MouseEnter();
    void Map2MouseLeave();
    void Map2Measure(double Dlina, double LastSegment);
    void Map2AfterLoad();
    // A drag is told from a click by the pointer's movement, not by what was painted since the
    // press: nothing to do.
    void Map2PaintObject();
    void Map2AfterRegion();
    void Map2AfterLocate(bool Value);
    void TimerBlink2Timer();
    void MenuItem5Click();

    // The object of a settlement or station centred and blinking; false when the map has none.
    bool ShowPlace(int Id);
    // The markers of a route at the centres of its stops' objects, in place of the last route's,
    // then shown; a stop with no object is left out. The number of markers placed.
    int ShowRoute(const std::vector<int>& PlaceIds);

private:
    // Scale 1 in a city; a region's map goes down to the region's smallest scale.
    double lowest() const;
    void keepInLimits();

    TPlentor& map_;
    TMapUiHost& host_;
    const TPrintArea& printArea_;
    const TModuleSession& session_;
};

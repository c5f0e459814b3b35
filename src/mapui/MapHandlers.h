// What the map does with keys, the wheel and the mouse (zooms by the scale rules, panning, note
// drag, print fragment, popup), and the rules of a scale change and of a newly loaded map.
#pragma once

#include "map/MapObject.h"
#include "mapui/MapRightDrag.h"
#include "mapui/MapScaleRules.h"

#include <QObject>
#include <QPoint>

class TMapListing;
class TFoundObjects;
class TMapHighlights;
class TMapPopup;
class TMapStatus;
class TMapToolStrip;
class TMapUiHost;
class TModuleSession;
class TPlentor;
class TPlentorCore;
class TPrintArea;
class TTransportPage;

class TMapHandlers : public QObject {
    Q_OBJECT
public:
    // The view buttons of the window that map hotkeys press.
    enum class TViewKey { View3D, Smoothing, Minimap };
    Q_ENUM(TViewKey)

    // Takes the map's key, mouse, scale, tool, load and measure events; Map2 follows Map's tools.
    TMapHandlers(TPlentor& Map, TPlentor& Map2, TMapUiHost& Host, const TModuleSession& Session,
                 TFoundObjects& Found, TMapListing& Listing, TMapStatus& Status, TMapToolStrip& Tools,
                 TMapPopup& Popup, TMapHighlights& Highlights, TTransportPage& Transport,
                 TPrintArea& PrintArea, QObject* parent = nullptr);
    ~TMapHandlers() override;

    QPoint LastMousePoint; // last pointer position over the map; the centre of key and wheel zooms
    TRightDrag RightDrag;  // the right button's temporary drag and its click
    TQobMapPoint MeasurePanAnchor;
    TQobMapPoint MeasurePanCentre;
    int StatusPane3Tag = 0; // 1 while the right button pans during measuring
    TWheelZoom WheelZoom;   // the wheel's skip counter
    int LoadedObjectCount = 0;
    QPoint NoteDragPoint;
    bool NoteMoveMode = false; // the notes page asked to move a note
    bool NoteDragging = false;
    // The corners of the fragment to print, on the unturned map (MapRotation.Rotated gives where
    // they show on a turned one).
    TQobMapPoint PrintAreaStart;
    TQobMapPoint PrintAreaEnd;
    Qt::KeyboardModifiers PressShift; // the keys held at the last press on the map

    void MapKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void MapKeyPress(QChar& Key);
    void MapMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MapMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void MapMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MapMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void MapMouseEnter();
    void MapMouseLeave();
    void MapChangeInstrument();
    void MapChangeScale();
    void MapAfterLoad();
    static void ZoomAtPoint(TPlentorCore& Map, int X, int Y, double NewScale);
    // The zoom keys and arrows of a map with the rules of a city (City) or a region module, the
    // zooms about At: true when Key was one of them.
    static bool KeyZoomOrMove(TPlentor& Map, int Key, Qt::KeyboardModifiers Shift, QPoint At, bool City);
    // The wheel of a map: what the rules make of the whole notches of Delta, zooms about At.
    struct TWheelRules {
        int Skip = 0;        // notches skipped between two zooms
        bool Invert = false; // away from the user zooms in
        double MinScale = 0.5;
        double Factor = MapScale::kWheelFactor;
    };
    // Handled false when a zoom in was refused.
    static bool WheelZoomAt(TPlentor& Map, TWheelZoom& Wheel, int Delta, const TWheelRules& Rules, QPoint At);
    // Alt with a press zooms in (left button) or out about the press.
    static void AltClickZoom(TPlentorCore& Map, Qt::MouseButton Button, int X, int Y);
    // Redraws the map once the handler has returned.
    void RedrawMapSoon();

signals:
    void viewKeyPressed(TViewKey Key);
    // The map's tool changed (the advanced search marks its region box for the region rectangle).
    void instrumentChanged(TInstrument Tool);
    // A dragged note was let go: the object and its corner in the map's unturned coordinates.
    void noteMoved(int ObjectId, int X, int Y);
    // A map was read and the rules after a load have run; the map's other switches follow.
    void mapLoaded();
    // A highlight's width followed the scale: the overview picture no longer shows the map as it is.
    void previewOutdated();

private:
    // Leaves the selection of a fragment to print without one.
    void cancelPrintArea();
    TPlentor& map_;
    TPlentor& map2_;
    TMapUiHost& host_;
    TPrintArea& printArea_;
    const TModuleSession& session_;
    TFoundObjects& found_;
    TMapListing& listing_;
    TMapStatus& status_;
    TMapToolStrip& tools_;
    TMapPopup& popup_;
    TMapHighlights& highlights_;
    TTransportPage& transport_;
};

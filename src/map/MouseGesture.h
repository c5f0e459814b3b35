// What the map control remembers between mouse events: the button and press, the pick tool's
// drag of an object, a node or a handle, the lens band, the drag-map start and the scrolling
// gestures. One object, reset as each gesture ends.
#pragma once

#include "map/MapObject.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

struct TMouseGesture {
    // Button of the last press or release.
    Qt::MouseButton LastButton = Qt::NoButton;
    // A left or right press reached the tool and is not released yet.
    bool ButtonDown = false;
    // The next press reaches the host but not the tools (the press of a double click).
    bool SkipNextPress = false;
    // 0 resize handles, 1 node handles, 2 rotation handles.
    int EditMode = 0;
    bool MovingNode = false;
    int NodeIndex = -1;
    bool Rotating = false;
    bool MovingCentre = false;
    bool Resizing = false;
    int HandleIndex = -1;
    double RotateAngle = 0;
    // The object as the resize press found it: every step scales this copy afresh.
    TQOBMapObjectMem ResizeSource;
    // Map point of the previous drag step.
    TQobMapPoint DragRef;
    // Where the press that picked the object was, on the map and in the window.
    TQobMapPoint PressWorld;
    QPoint PressScreen;
    // The object moved during this press; the pointer went beyond the threshold since the pick.
    bool Dragged = false;
    bool DragStarted = false;
    // Shift: the drag moves horizontally only, or vertically only.
    bool AxisLockX = false;
    bool AxisLockY = false;
    // A new figure is being drawn.
    bool Drawing = false;
    // The lens band: its start corner and the corner under the pointer, on the map.
    bool LensActive = false;
    QPointF LensStart;
    QPointF LensEnd;
    bool LensShown = false;
    QRect LensShownRect;
    // Drag-map: the view centre and the window point of the press; a move being handled.
    bool DragMapActive = false;
    TQobMapPoint DragStartCentre;
    QPoint DragStartPixel;
    bool DragMapMoving = false;
    // Middle-button panning and edge auto-scrolling hold the press instead of the tool.
    bool MiddleDrag = false;
    QPoint MiddlePress;
    bool AutoScrolling = false;
    // The edge scroll holds its press: a further press only reaches the host.
    bool AutoScrollBusy = false;
    // The edge zone under the pointer at the last move: 0 none, else its cursor number.
    int ScrollZone = 0;

    void clearAxisLock() { AxisLockX = AxisLockY = false; }
};

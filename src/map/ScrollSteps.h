// The arithmetic of the two scrolling gestures, free of any window: which edge zone a client
// point lies in, and which way and how far one step of middle-button panning goes.
#pragma once

#include <QPoint>

// The edge zone of a client of Width x Height at X, Y with a band Zone pixels wide: 0 for none,
// else the zone's cursor number, 1000 + the scroll direction (0 left, 1 up, 2 right, 3 down,
// 4 left-up, 5 right-up, 6 right-down, 7 left-down). Bounds belong to the zone; a band of 0 or
// less has no zones.
int EdgeScrollZone(int Width, int Height, int Zone, int X, int Y);

// One step of panning with the pointer at Pointer and the middle press at Press: the scroll
// direction with its pixels on each axis and the cursor that shows it; no direction (-1) when
// the pointer is back on the press point.
struct TPanStep {
    int Direction = -1;
    int DX = 0;
    int DY = 0;
    int Cursor = 0;
};
TPanStep MiddlePanStep(QPoint Press, QPoint Pointer);

// The fastest either gesture moves the view, in pixels per second: a person can follow the map
// and stop it where they want.
inline constexpr double kTopScrollSpeed = 1000;

// How fast a gesture goes whose step is Step pixels per tick of Interval milliseconds, capped
// at the top speed; pixels per second.
double ScrollSpeed(int Step, int Interval);

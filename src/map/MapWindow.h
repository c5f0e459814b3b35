// The map window of a render: the map rectangle against which object frames are tested before
// they are drawn.
#pragma once

#include "map/MapObject.h"

struct TMapWindow {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    // 1 left of the window, 2 above it, 4 right of it, 8 below it; 0 inside, edges included.
    int OutCode(const TQobMapPoint& p) const {
        return (p.X < Left ? 1 : 0) | (p.Y < Top ? 2 : 0) | (p.X > Right ? 4 : 0) | (p.Y > Bottom ? 8 : 0);
    }

    // Visible unless both diagonals of the frame lie wholly on one outer side.
    bool IsObjectVisible(const TQOBMapObjectMem& o) const {
        return !((OutCode(o.Frame[0]) & OutCode(o.Frame[2])) && (OutCode(o.Frame[1]) & OutCode(o.Frame[3])));
    }
};

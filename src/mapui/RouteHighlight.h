// The city route drawn on the map: both directions lifted to a layer of their own in a red pen
// whose width follows the scale, and put back as they were when another route is drawn or the
// drawing is taken away.
#pragma once

#include "map/MapObject.h"

#include <array>
#include <vector>

class TPlentorCore;

class TRouteHighlight {
public:
    static constexpr int kShownLayer = 3;

    // Whether a route is drawn, and the map objects (indexes) drawn; -1 where none.
    bool Shown() const { return shown_; }
    std::vector<int> Objects(TPlentorCore& map) const;

    // Draws the objects (either index may be -1 or repeat the other) in red, Round(500 / scale)
    // wide; a route drawn before is put back first. False when none of them is on the map.
    bool Draw(TPlentorCore& map, int first, int second, double scale);
    // Puts the drawn objects back on their layer in their own pen.
    void Restore(TPlentorCore& map);
    // After a scale change the drawn route gets Round(300 / scale).
    void Scale(TPlentorCore& map, double scale);
    // Another map was loaded: its objects are not the ones drawn.
    void Forget() {
        lifted_.clear();
        shown_ = false;
    }

private:
    struct Lifted {
        int Id = 0;
        std::int32_t Layer = 0;
        TQOBMapPen Pen;
    };
    // The objects are kept by id: indexes move when objects are added or taken away.
    std::vector<Lifted> lifted_;
    bool shown_ = false;
};

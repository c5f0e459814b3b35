// The district objects of the city map, found once after the map is loaded, so that putting them
// back to rest does not walk every object and posts only the districts that changed.
#pragma once

#include "map/MapColor.h"

#include <vector>

class TPlentorCore;
struct TQOBMapObjectMem;

class TMapDistricts {
public:
    static constexpr TColor kRestColor = rgbColor(217, 255, 210);
    static constexpr int kRestLayer = -10;
    static constexpr int kCityHighlightLayer = 47;
    static constexpr int kRegionHighlightLayer = -1;

    // Finds the districts of the map as it is now.
    void Collect(const TPlentorCore& map);
    void Clear() { indexes_.clear(); }
    const std::vector<int>& Indexes() const { return indexes_; }

    // Puts every district to rest (the rest colour only in a city module); returns how many had
    // to be posted. The edit buffer is left on the last one posted.
    int Reset(TPlentorCore& map, bool city);
    // Draws the district in the edit buffer in red with a pen that follows the scale, and posts it.
    static void Highlight(TPlentorCore& map, double scale, int layer);

    static bool AtRest(const TQOBMapObjectMem& o, bool city);

private:
    // Indexes are stable for loaded objects; a map changed under us is searched again.
    bool stillValid(const TPlentorCore& map) const;
    std::vector<int> indexes_;
};

// The district objects of the map, found once after the map is loaded with the look each has
// there, so that putting them back to rest does not walk every object, posts only the districts
// that changed and gives each the look it is to have at rest.
#pragma once

#include "map/MapColor.h"
#include "map/MapObject.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TPlentorCore;

class TMapDistricts {
public:
    static constexpr TColor kRestColor = rgbColor(217, 255, 210);
    static constexpr int kRestLayer = -10;
    static constexpr int kCityHighlightLayer = 47;
    static constexpr int kRegionHighlightLayer = -1;

    // What a highlight changes of a district and the rest puts back.
    struct TLook {
        TColor PenColor = 0;
        float PenWidth = 0;
        std::uint8_t BrushStyle = 0;
        std::uint8_t Alpha = 255;
        std::int32_t Layer = kRestLayer;
        friend bool operator==(const TLook&, const TLook&) = default;
    };

    // Finds the districts of the map as it is now, each with the look it has as loaded.
    void Collect(const TPlentorCore& map);
    void Clear();
    const std::vector<int>& Indexes() const { return indexes_; }

    // Puts every district to rest; returns how many had to be posted. The edit buffer is left on
    // the last one posted.
    int Reset(TPlentorCore& map, bool city);
    // Draws the district in the edit buffer in red with a pen that follows the scale, and posts it.
    static void Highlight(TPlentorCore& map, double scale, int layer);

    // A city's districts rest in the city's pale green; a region's keep the pen and colour of
    // their own map, which a city never gives them.
    TLook RestLook(const TQOBMapObjectMem& o, bool city) const;
    bool AtRest(const TQOBMapObjectMem& o, bool city) const;

private:
    static TLook lookOf(const TQOBMapObjectMem& o);
    // Indexes are stable for loaded objects; a map changed under us is searched again.
    bool stillValid(const TPlentorCore& map) const;
    // Finds the districts again; the looks already known stay, so a highlighted one is not taken
    // for its own look.
    void find(const TPlentorCore& map);
    std::vector<int> indexes_;
    std::unordered_map<std::int32_t, TLook> ownLooks_; // by object id
};

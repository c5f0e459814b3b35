// The layer lists of a render: for each drawing layer -64..+64 the indexes of its visible objects
// in drawing order, and a second list per layer for the polygons drawn with 3D walls.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kMinLayer = -64;
inline constexpr int kMaxLayer = 64;
inline constexpr int kLayerCount = kMaxLayer - kMinLayer + 1;

// The list slot of a drawing layer. A layer outside -64..+64 (a damaged file) is drawn in the
// nearest layer instead of being written past the lists.
inline int layerSlot(std::int32_t layer) {
    return std::clamp(layer, kMinLayer, kMaxLayer) - kMinLayer;
}

struct TLayerLists {
    std::array<std::vector<int>, kLayerCount> Flat;
    std::array<std::vector<int>, kLayerCount> Walls;

    // Empties every list; the lists keep their capacity, so the next render allocates nothing.
    void clear() {
        for (std::vector<int>& l : Flat) {
            l.clear();
        }
        for (std::vector<int>& l : Walls) {
            l.clear();
        }
    }
    bool empty() const {
        return std::all_of(Flat.begin(), Flat.end(), [](const auto& l) { return l.empty(); }) &&
               std::all_of(Walls.begin(), Walls.end(), [](const auto& l) { return l.empty(); });
    }
};

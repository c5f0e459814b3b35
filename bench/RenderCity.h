// A generated city for the render benchmarks: districts, a street grid of double lines with
// widths (dense in the centre, sparse outside), street names, and houses with addresses and
// heights crowded round the centre, over 40 x 40 km; the same for the same seed.
#pragma once

#include "map/PlentorCore.h"

#include <cstdint>

struct RenderCitySpec {
    std::uint64_t Seed = 1;
    int ObjectCount = 200000;
    float HalfSize = 20000; // map units (metres) from the centre to the edge
};

struct RenderCitySummary {
    int Districts = 0;
    int StreetPieces = 0;
    int Texts = 0;
    int Houses = 0;
};

// Empties the map and fills it with exactly spec.ObjectCount objects, the grid index on.
RenderCitySummary generateRenderCity(TPlentorCore& map, const RenderCitySpec& spec = {});

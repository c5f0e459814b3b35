// A generated city map for benchmarks: streets as lines, houses with addresses along them,
// labels, notes, groups, districts and parks over 40 x 40 km, the same for the same seed.
#pragma once

#include "map/PlentorCore.h"

#include <QString>

#include <cstdint>
#include <vector>

struct CityMapPlan {
    std::uint64_t Seed = 1;
    int ObjectCount = 200000;
    // Half the side of the square city in map units (metres): 20000 is a city of 40 x 40 km.
    float HalfSize = 20000;
    // How far the streets spread round the centre: the deviation of their middles as a share of
    // HalfSize. Smaller makes a denser centre.
    double Spread = 0.35;
};

struct CityAddress {
    QString Street;
    QString House;
};

struct CityMapSummary {
    int Houses = 0;
    int StreetPieces = 0;
    int Texts = 0;
    int Notes = 0;
    int Groups = 0;
    int Other = 0;
    int Streets = 0;
    // Every 97th house address, for address searches.
    std::vector<CityAddress> SampleAddresses;
};

// Empties the map and fills it with exactly plan.ObjectCount top-level objects, posted through the
// edit buffer as an editor would.
CityMapSummary generateCityMap(TPlentorCore& map, const CityMapPlan& plan = {});

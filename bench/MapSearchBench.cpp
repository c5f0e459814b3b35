// What the map's searches cost what the user does, on a generated city of 200,000 objects: a
// search by id (a route, a station, a note shown), by address (an address search), by point with
// the grid index off and on (a click), and dictionary names by id (a hint).
#include "CityMapGenerator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

struct City {
    TPlentorCore map;
    CityMapSummary summary;
};

// One city for every benchmark of the run; generating it takes a while.
City& city() {
    static const std::unique_ptr<City> instance = [] {
        auto c = std::make_unique<City>();
        c->map.ShowError = [](const QString&) {};
        c->summary = generateCityMap(c->map);
        return c;
    }();
    return *instance;
}

// Points where users click: on objects, most of them houses, and anywhere in the city.
std::vector<TQobMapPoint> clickPoints(const TPlentorCore& map, bool onObjects) {
    std::mt19937 rng(5);
    std::vector<TQobMapPoint> points;
    for (int k = 0; k < 4096; ++k) {
        if (onObjects) {
            const TQOBMapObjectMem& o = map.Objects()[rng() % map.Objects().size()];
            points.push_back({(o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2});
        } else {
            std::uniform_real_distribution<float> coord(-20000, 20000);
            points.push_back({coord(rng), coord(rng)});
        }
    }
    return points;
}

void BM_GenerateCityMap(benchmark::State& state) {
    for (auto _ : state) {
        TPlentorCore map;
        const CityMapSummary s = generateCityMap(map);
        benchmark::DoNotOptimize(s.Houses);
        state.counters["houses"] = s.Houses;
        state.counters["street_pieces"] = s.StreetPieces;
        state.counters["texts"] = s.Texts;
        state.counters["notes"] = s.Notes;
        state.counters["groups"] = s.Groups;
        state.counters["streets"] = map.Document().Streets.size();
    }
}
BENCHMARK(BM_GenerateCityMap)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindObjectById(benchmark::State& state) {
    TPlentorCore& map = city().map;
    std::mt19937 rng(9);
    std::vector<int> ids;
    for (int k = 0; k < 4096; ++k) {
        ids.push_back(map.Objects()[rng() % map.Objects().size()].ID);
    }
    map.FindObjectById(0); // the table is built on first use after a change
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.FindObjectById(ids[k++ % ids.size()]));
    }
}
BENCHMARK(BM_FindObjectById);

void BM_FindAddress(benchmark::State& state) {
    TPlentorCore& map = city().map;
    const auto& addresses = city().summary.SampleAddresses;
    map.FindAddress(-1, {}, addresses[0].Street, addresses[0].House);
    size_t k = 0, found = 0;
    for (auto _ : state) {
        const CityAddress& a = addresses[k++ % addresses.size()];
        found += map.FindAddress(-1, {}, a.Street, a.House) >= 0;
    }
    state.counters["found_share"] = double(found) / double(k);
}
BENCHMARK(BM_FindAddress)->Unit(benchmark::kMicrosecond);

void BM_FindObjectsAt(benchmark::State& state) {
    TPlentorCore& map = city().map;
    map.SetUseIndex(state.range(0) != 0);
    const std::vector<TQobMapPoint> points = clickPoints(map, state.range(1) != 0);
    size_t k = 0, found = 0;
    for (auto _ : state) {
        const TQobMapPoint& p = points[k++ % points.size()];
        found += map.FoundObjects.size() * map.FindObjectsAt(p.X, p.Y);
    }
    state.counters["found_per_click"] = double(found) / double(k);
    map.SetUseIndex(false);
}
BENCHMARK(BM_FindObjectsAt)
    ->ArgNames({"index", "on_objects"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_StreetName(benchmark::State& state) {
    TPlentorCore& map = city().map;
    const int count = map.Document().Streets.NextId;
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.StreetName(id));
        id = (id + 7919) % count;
    }
}
BENCHMARK(BM_StreetName);

void BM_TownName(benchmark::State& state) {
    TPlentorCore& map = city().map;
    const int count = std::max(1, map.Document().Towns.NextId);
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.TownName(id));
        id = (id + 3) % count;
    }
}
BENCHMARK(BM_TownName);

} // namespace

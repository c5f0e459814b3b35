// What the user waits for in the region search of the large demo city (about 200,000 map objects)
// opened as a region module, through the main window's own handlers: a keystroke after the second
// letter, from the change of the box to the filled drop-down, and the search, from Enter to the
// object centred and blinking on the painted map.
#include "LargeCity.h"

#include "catalog/FoundOnMap.h"
#include "map/Plentor.h"
#include "mapui/RegionSearch.h"

#include <QAbstractItemModel>
#include <QCompleter>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// Names of the map's own street dictionary, spread over it.
QStringList dictionaryNames(const TPlentor& map, int count) {
    QStringList names;
    const auto& entries = map.Document().Streets.entries();
    const int step = std::max(1, int(entries.size()) / count);
    int k = 0;
    for (const auto& entry : entries) {
        if (k++ % step == 0) {
            names << map.StreetName(entry.second);
        }
    }
    return names;
}

void BM_RegionNamesKeystroke(benchmark::State& state) {
    LargeCity* city = largeCityAsRegion(state);
    if (!city) {
        return;
    }
    TRegionSearch& search = city->main.regionSearch();
    // Three or four letters from inside real names, as a user types the part of a name they know.
    QStringList typed;
    for (const QString& name : dictionaryNames(*city->main.Map, 40)) {
        typed << name.mid(1, 3).toLower() << name.mid(2, 4);
    }
    std::size_t k = 0;
    qint64 listed = 0;
    for (auto _ : state) {
        search.RegionFind->setText(typed[qsizetype(k++ % std::size_t(typed.size()))]);
        listed += search.ComboBox5->model()->rowCount();
        state.PauseTiming();
        search.Timer14->stop();
        state.ResumeTiming();
    }
    state.counters["names listed (mean)"] = double(listed) / double(std::max<std::size_t>(k, 1));
    state.counters["map objects"] = city->main.Map->ObjectCount();
    search.Clear();
}
BENCHMARK(BM_RegionNamesKeystroke)->Unit(benchmark::kMillisecond);

void BM_RegionSearchToBlinking(benchmark::State& state) {
    LargeCity* city = largeCityAsRegion(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->main;
    const QStringList names = dictionaryNames(*main.Map, 30);
    std::size_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        main.FoundOnMap().stopFoundBlinking();
        main.regionSearch().RegionFind->setText(names[qsizetype(k++ % std::size_t(names.size()))]);
        main.regionSearch().Timer14->stop();
        state.ResumeTiming();
        main.regionSearch().RegionFindKeyPress(main.regionSearch().RegionFind, Qt::Key_Return,
                                               QStringLiteral("\r"));
        benchmark::DoNotOptimize(main.Map->grab());
        if (main.Map->FoundObjects.empty()) {
            state.SkipWithError("a name of the dictionary found no object");
            break;
        }
    }
    state.counters["map objects"] = main.Map->ObjectCount();
    main.FoundOnMap().stopFoundBlinking();
    main.regionSearch().Clear();
}
BENCHMARK(BM_RegionSearchToBlinking)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}

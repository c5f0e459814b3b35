// Speed of the outdoor-advertising page in the main window: its toolbar button (the page shown and
// every advertising firm listed), and a change of the type filter with the render of the street
// view after it, at 1920 x 1080 on the plain and the smooth path. Runs on the large demo city, or
// on the demo city with QUELTO_LARGE_PROGRAM_DIR=<build>/program.
#include "LargeCity.h"

#include "catalog/FirmList.h"
#include "catalog/OutdoorAdverts.h"
#include "map/Plentor.h"

#include <QStandardItemModel>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

void BM_OpenAdvertsPage(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    for (auto _ : state) {
        c->main.Button_NR->click();
    }
    state.counters["rows"] = c->main.outdoorAdverts().NR_Table->count();
}
BENCHMARK(BM_OpenAdvertsPage)->Unit(benchmark::kMillisecond)->Iterations(20);

// The street view around the first billboard, as the find scale shows it.
TPlentor* streetView(benchmark::State& state) {
    LargeCity* c = largeCity(state, QSize(1920 + 400, 1080 + 300));
    if (!c) {
        return nullptr;
    }
    TPlentor& map = *c->main.Map;
    map.resize(1920, 1080);
    for (const TQOBMapObjectMem& o : map.Objects()) {
        if (o.Kind == TOutdoorAdverts::kFirstSiteKind) {
            map.CenterAt(o.Center.X, o.Center.Y, map.ScaleFind());
            break;
        }
    }
    map.Options().SetUseGDIPlus(state.range(0) != 0);
    state.SetLabel(state.range(0) != 0 ? "smooth" : "plain");
    return &map;
}

// A click on "Билборд" in the type list and the render the next paint makes.
void BM_FilterChangeAndRender(benchmark::State& state) {
    TPlentor* map = streetView(state);
    if (!map) {
        return;
    }
    QStandardItem* billboard = largeCity(state)->main.outdoorAdverts().NR_types->item(0);
    for (auto _ : state) {
        billboard->setCheckState(billboard->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        map->RedrawMap();
    }
    billboard->setCheckState(Qt::Checked);
    map->Options().SetUseGDIPlus(false);
}
BENCHMARK(BM_FilterChangeAndRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(40);

// The same view rendered without a change, for comparison.
void BM_StreetViewRender(benchmark::State& state) {
    TPlentor* map = streetView(state);
    if (!map) {
        return;
    }
    for (auto _ : state) {
        map->RedrawPending = true;
        map->RedrawMap();
    }
    map->Options().SetUseGDIPlus(false);
}
BENCHMARK(BM_StreetViewRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}

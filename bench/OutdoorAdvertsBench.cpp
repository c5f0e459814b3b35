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

#include <algorithm>
#include <optional>
#include <vector>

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

// How many objects' frames reach into the 1920 x 1080 street view centred at `at`.
int objectsAround(const TPlentor& map, TQobMapPoint at) {
    const float halfW = 1920 * 50.0f / float(map.ScaleFind()), halfH = 1080 * 50.0f / float(map.ScaleFind());
    int inside = 0;
    for (const TQOBMapObjectMem& o : map.Objects()) {
        const auto [x0, x1] = std::minmax(o.Frame[0].X, o.Frame[2].X);
        const auto [y0, y1] = std::minmax(o.Frame[0].Y, o.Frame[2].Y);
        inside +=
            x1 >= at.X - halfW && x0 <= at.X + halfW && y1 >= at.Y - halfH && y0 <= at.Y + halfH ? 1 : 0;
    }
    return inside;
}

// The street view, at the find scale, around the billboard (of up to 60 tried) with the most
// objects about it.
TPlentor* streetView(benchmark::State& state) {
    LargeCity* c = largeCity(state, QSize(1920 + 400, 1080 + 300));
    if (!c) {
        return nullptr;
    }
    TPlentor& map = *c->main.Map;
    map.resize(1920, 1080);
    static std::optional<TQobMapPoint> densest;
    if (!densest) {
        std::vector<TQobMapPoint> sites;
        for (const TQOBMapObjectMem& o : map.Objects()) {
            if (o.Kind == TOutdoorAdverts::kFirstSiteKind) {
                sites.push_back(o.Center);
            }
        }
        const std::size_t step = std::max<std::size_t>(1, sites.size() / 60);
        int most = -1;
        for (std::size_t i = 0; i < sites.size(); i += step) {
            if (const int inside = objectsAround(map, sites[i]); inside > most) {
                most = inside;
                densest = sites[i];
            }
        }
    }
    if (!densest) {
        state.SkipWithError("the city has no billboards");
        return nullptr;
    }
    map.CenterAt(densest->X, densest->Y, map.ScaleFind());
    state.counters["objects_in_view"] = objectsAround(map, *densest);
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

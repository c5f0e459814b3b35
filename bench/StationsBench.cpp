// What the user waits for with the extra page and the outdoor advertising on the large demo city
// (200,000 map objects, 50,000 firms), in the main window: a card's link that raises a firm's
// advertising sites (the layer pass alone, and with the one render it asks for), a station shown
// from the extra page, a reserve object found by its name, and the render after either.
#include "LargeCity.h"

#include "app/MainFrame.h"
#include "catalog/OutdoorAdverts.h"
#include "catalog/StationsPage.h"
#include "map/Plentor.h"
#include "platform/SqlQuery.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// The advertising firm with the most sites.
int busiestAdvertiser(TFormMain& main) {
    SqlQuery q(main.Session.Data()->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idf FROM baseNR_obj GROUP BY idf ORDER BY COUNT(*) DESC LIMIT 1"));
    return q.open() && !q.isEmpty() ? q.fieldAt(0).asInteger() : 0;
}

int siteCount(TPlentor& map) {
    int n = 0;
    for (const TQOBMapObjectMem& o : map.Objects()) {
        n += o.Kind >= TOutdoorAdverts::kFirstSiteKind && o.Kind <= TOutdoorAdverts::kLastSiteKind ? 1 : 0;
    }
    return n;
}

void BM_RaiseFirmSites(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    const int firm = busiestAdvertiser(c->main);
    for (auto _ : state) {
        c->main.outdoorAdverts().RaiseFirmSites(firm);
    }
    state.counters["objects"] = c->main.Map->ObjectCount();
    state.counters["sites"] = siteCount(*c->main.Map);
}
BENCHMARK(BM_RaiseFirmSites)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole link: the layers and the one render of the view.
void BM_ShowFirmSites(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    const int firm = busiestAdvertiser(c->main);
    for (auto _ : state) {
        c->main.outdoorAdverts().ShowFirmSites(firm);
    }
}
BENCHMARK(BM_ShowFirmSites)->Unit(benchmark::kMillisecond)->Iterations(20);

// One render of the same view, for comparison.
void BM_RenderView(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    for (auto _ : state) {
        c->main.Map->RedrawPending = true;
        c->main.Map->RedrawMap();
    }
}
BENCHMARK(BM_RenderView)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShowStation(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TStationsPage& page = c->main.stationsPage();
    c->main.frame().Button_Dop1Click();
    if (page.ListView1->topLevelItemCount() == 0) {
        state.SkipWithError("the city has no stations");
        return;
    }
    page.ListView1->setCurrentItem(page.ListView1->topLevelItem(0));
    for (auto _ : state) {
        page.Button_DopSt1->click();
        state.PauseTiming();
        c->main.Map->SetScale(c->main.Map->Scale() / 2); // somewhere else again
        state.ResumeTiming();
    }
    state.counters["stations"] = page.ListView1->topLevelItemCount();
}
BENCHMARK(BM_ShowStation)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FindReserveObject(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    SqlQuery q(c->main.Session.Data()->ADOConnection1);
    q.setSql(QStringLiteral("SELECT Name FROM baseStolb WHERE IDMap <> 0 ORDER BY rowid DESC LIMIT 1"));
    if (!q.open() || q.isEmpty()) {
        state.SkipWithError("the city has no reserve objects");
        return;
    }
    TStationsPage& page = c->main.stationsPage();
    page.Edit6->setText(q.fieldAt(0).asString().toLower());
    for (auto _ : state) {
        page.Button_SFind->click();
        state.PauseTiming();
        c->main.Map->SetScale(c->main.Map->Scale() / 2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindReserveObject)->Unit(benchmark::kMillisecond)->Iterations(20);

// The render the paint after a station or a reserve object gives, centred on it.
void BM_RenderAfterShowing(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    c->main.stationsPage().Button_SFind->click();
    for (auto _ : state) {
        c->main.Map->RedrawPending = true;
        c->main.Map->RedrawMap();
    }
}
BENCHMARK(BM_RenderAfterShowing)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}

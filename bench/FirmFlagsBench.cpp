// What the user waits for in the main window on the large demo city (50,000 firms, 200,000 map
// objects) after "Показать на карте список" for a catalogue list of 400 firms (the address query,
// the house of each address found on the map, the flags appended), and after "Убрать флаги".
#include "LargeCity.h"

#include "app/MainFrame.h"
#include "catalog/CatalogData.h"
#include "catalog/FirmFlags.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/MapKinds.h"
#include "map/Plentor.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// The city with a catalogue list of 400 firms that have addresses, on the search page.
LargeCity* city(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    static bool listed = false;
    if (c && !listed) {
        TFormMain& main = c->main;
        main.frame().Button_PoiskClick();
        SqlQuery q(main.Session.Data()->ADOConnection1);
        q.setSql(
            "SELECT " + TCatalogData(main.Session.Data()->ADOConnection1, nullptr).firmListColumns("f") +
            " FROM baseFirm f WHERE f.IDF IN (SELECT IDF FROM baseAdress) ORDER BY f.Name COLLATE UNOCASE "
            "LIMIT " +
            QString::number(FirmFlags::kFirmLimit));
        main.FirmLists().StartList(*main.FirmLists().CatalogTable, main.FirmLists().RichView_Catalog);
        q.open();
        main.FirmLists().CreateSPFirm(*main.FirmLists().CatalogTable, q, nullptr, false);
        QCoreApplication::processEvents();
        listed = true;
    }
    return c;
}

int flagCount(TPlentor& map) {
    int n = 0;
    for (const TQOBMapObjectMem& o : map.Objects()) {
        n += o.Kind == MapKind::FirmFlag ? 1 : 0;
    }
    return n;
}

void BM_ShowListOnMap400(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    int flags = 0;
    for (auto _ : state) {
        c->main.Button_SpisShowClick();
        state.PauseTiming();
        flags = flagCount(*c->main.Map);
        c->main.Button_SpisHideClick();
        state.ResumeTiming();
    }
    state.counters["firms"] = c->main.FirmLists().CatalogTable->firmCount();
    state.counters["flags"] = flags;
}
BENCHMARK(BM_ShowListOnMap400)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RemoveFlags(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    int flags = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Two sets, as a user who shows a list twice has them.
        c->main.Button_SpisShowClick();
        c->main.Button_SpisShowClick();
        flags = flagCount(*c->main.Map);
        state.ResumeTiming();
        c->main.Button_SpisHideClick();
    }
    state.counters["flags"] = flags;
    state.counters["objects"] = c->main.Map->ObjectCount();
}
BENCHMARK(BM_RemoveFlags)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}

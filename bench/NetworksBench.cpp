// What the user waits for with the computer networks on the large demo city, through the main
// window's own page and map: a network of 5,000 houses added to the catalogue (and taken away
// again), its houses shown from the card's link to the framed and redrawn map, a street-level
// render with those houses drawn in the network's colour against one without, and the region
// search over 8,000 objects from the finished region to the message.
#include "LargeCity.h"

#include "catalog/FirmList.h"
#include "catalog/Networks.h"
#include "mapui/MapHighlights.h"
#include "platform/SqlQuery.h"

#include <QSqlDatabase>

#include <algorithm>
#include <cmath>

#include <benchmark/benchmark.h>

namespace {

constexpr int kNetwork = 999001;
constexpr int kHouses = 5000;

// Map objects with a house number nearest to the first of them: the network's houses and what a
// street-level view of them shows.
std::vector<int> housesAround(const TPlentor& map, int count) {
    std::vector<std::pair<double, int>> houses;
    TAdres a;
    double cx = 0, cy = 0;
    bool first = true;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
        map.GetObjectAddress(o, a);
        if (a.House.isEmpty()) {
            continue;
        }
        const double x = (o.Frame[0].X + o.Frame[2].X) / 2, y = (o.Frame[0].Y + o.Frame[2].Y) / 2;
        if (first) {
            cx = x;
            cy = y;
            first = false;
        }
        houses.emplace_back(std::hypot(x - cx, y - cy), i);
    }
    std::sort(houses.begin(), houses.end());
    std::vector<int> out;
    for (std::size_t k = 0; k < houses.size() && int(out.size()) < count; ++k) {
        out.push_back(houses[k].second);
    }
    return out;
}

// The network in the catalogue for as long as the benchmark runs: the transaction that adds it is
// never committed, so the demo city's file never keeps it.
void addNetwork(TFormMain& main, const std::vector<int>& houses) {
    SqlConnection& c = main.Session.Data()->ADOConnection1;
    c.database().transaction();
    SqlQuery q(c);
    q.setSql(QStringLiteral("INSERT INTO baseFSeti (IDF, Name, Mesto, Ulica, Dom, Color) VALUES "
                            "(:id, 'Сеть пяти тысяч домов', 0, 'МИРА', '1', 255)"));
    q.setParam(QStringLiteral("id"), kNetwork);
    q.execSql();
    for (const int i : houses) {
        q.setSql(QStringLiteral("INSERT INTO baseAdrSeti (IDF, IDD) VALUES (:id, :house)"));
        q.setParam(QStringLiteral("id"), kNetwork);
        q.setParam(QStringLiteral("house"), main.Map->Objects()[std::size_t(i)].ID);
        q.execSql();
    }
}

struct NetworkCity {
    LargeCity* city = nullptr;
    std::vector<int> houses; // map indexes
    TListLink showLink;
};

NetworkCity* networkCity(benchmark::State& state) {
    static NetworkCity kept;
    if (!kept.city) {
        kept.city = largeCity(state);
        if (!kept.city) {
            return nullptr;
        }
        TFormMain& main = kept.city->main;
        main.ShowMessage = [](const QString&) {};
        kept.houses = housesAround(*main.Map, kHouses);
        addNetwork(main, kept.houses);
        main.networks().FillNetworksList();
        TFirmList& list = *main.networks().LanTable;
        for (int r = 0; r < list.count(); ++r) {
            if (list.isFirmRow(r) && list.row(r).FirmId == kNetwork) {
                main.networks().RichView_LanRVMouseUp(r, Qt::LeftButton, Qt::ControlModifier);
                if (list.cardOpen(r) && !list.row(r + 1).Content.links().empty()) {
                    kept.showLink = list.row(r + 1).Content.links().front();
                }
                break;
            }
        }
    } else if (!largeCity(state)) {
        return nullptr;
    }
    if (kept.showLink.FirmId != kNetwork) {
        state.SkipWithError("the added network is not in the list");
        return nullptr;
    }
    return &kept;
}

void BM_ShowNetworkHouses(benchmark::State& state) {
    NetworkCity* n = networkCity(state);
    if (!n) {
        return;
    }
    TFormMain& main = n->city->main;
    for (auto _ : state) {
        main.networks().RichView_LanJump(n->showLink);
    }
    state.counters["houses"] = double(main.mapHighlights().HighlightedLanObjects.size());
    state.counters["scale"] = main.Map->Scale();
    main.mapHighlights().N_PopMap_HideLanClick();
}
BENCHMARK(BM_ShowNetworkHouses)->Unit(benchmark::kMillisecond);

// A render of the street-level view at the first house, with the network shown or not.
void streetRender(benchmark::State& state, bool shown) {
    NetworkCity* n = networkCity(state);
    if (!n) {
        return;
    }
    TFormMain& main = n->city->main;
    TPlentor& map = *main.Map;
    main.networks().RichView_LanJump(n->showLink);
    if (!shown) {
        main.mapHighlights().N_PopMap_HideLanClick();
    }
    const TQOBMapObjectMem& o = map.Objects()[std::size_t(n->houses.front())];
    map.CenterAt((o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2, map.ScaleFind());
    int widened = 0;
    for (auto _ : state) {
        map.RedrawPending = true;
        map.RedrawMap();
    }
    for (const int i : n->houses) {
        widened += main.mapHighlights().LanDisplayOn &&
                   main.mapHighlights().IsHighlightedLanObject(map.Objects()[std::size_t(i)].ID);
    }
    state.counters["highlighted"] = widened;
    main.mapHighlights().N_PopMap_HideLanClick();
}

void BM_StreetRenderWithNetwork(benchmark::State& state) {
    streetRender(state, true);
}
BENCHMARK(BM_StreetRenderWithNetwork)->Unit(benchmark::kMillisecond);

void BM_StreetRenderWithoutNetwork(benchmark::State& state) {
    streetRender(state, false);
}
BENCHMARK(BM_StreetRenderWithoutNetwork)->Unit(benchmark::kMillisecond);

// The region search over 8,000 objects, the added network's houses among them.
void BM_NetworkRegionSearch(benchmark::State& state) {
    NetworkCity* n = networkCity(state);
    if (!n) {
        return;
    }
    TFormMain& main = n->city->main;
    std::vector<int> selected = n->houses;
    for (int i = 0; int(selected.size()) < TNetworks::kMaxRegionObjects && i < main.Map->ObjectCount(); ++i) {
        selected.push_back(i);
    }
    selected.resize(std::min<std::size_t>(selected.size(), TNetworks::kMaxRegionObjects));
    QString told;
    main.ShowMessage = [&told](const QString& text) { told = text; };
    const TInstrument tool = main.Map->Instrument();
    for (auto _ : state) {
        main.networks().Button_LanRegTag = 1;
        main.MapAfterRegion(selected);
    }
    main.Map->SetInstrument(tool);
    main.ShowMessage = [](const QString&) {};
    state.counters["objects"] = double(selected.size());
    state.counters["networks"] = double(told.count(u'\n') - 1);
}
BENCHMARK(BM_NetworkRegionSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}

// What the user waits for with city transport on the large demo city (about 2,000 stops, 300
// route directions), through the main window's own handlers: a keystroke in the stop and route
// boxes, the routes through a stop, drawing a route on the map, the route finder from its button to
// the list, and its transfer search alone.
#include "LargeCity.h"

#include "catalog/RouteFinder.h"
#include "catalog/RouteNetwork.h"
#include "catalog/TransportData.h"
#include "map/Plentor.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/TransportPage.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

// Stops, routes and pairs of stops picked from the city's own tables.
struct Cases {
    QStringList StopPrefixes;  // typed texts of two to four letters of real stop names
    std::vector<int> HubStops; // stops many routes pass
    std::vector<int> RouteIds;
    int Stops = 0;
    int Directions = 0;
    // Start and end stops without a direct route but with a transfer at a hub; and with one.
    std::vector<std::pair<int, int>> TransferPairs;
    std::vector<std::pair<int, int>> DirectPairs;

    Cases(TDataModule3& db, const TFormMain& main) {
        TransportData data(db.ADOConnection1);
        QSqlQuery q(db.ADOConnection1.database());
        q.exec(QStringLiteral("SELECT NameOst FROM baseOstan ORDER BY ID LIMIT 40"));
        while (q.next()) {
            const QString name = q.value(0).toString();
            StopPrefixes << name.left(2) << name.mid(1, 3) << name.left(4);
        }
        q.exec(QStringLiteral("SELECT IdOst FROM baseMO GROUP BY IdOst ORDER BY COUNT(*) DESC LIMIT 10"));
        while (q.next()) {
            HubStops.push_back(q.value(0).toInt());
        }
        q.exec(QStringLiteral("SELECT ID FROM baseMarsh ORDER BY ID LIMIT 50"));
        while (q.next()) {
            RouteIds.push_back(q.value(0).toInt());
        }
        std::vector<int> stops;
        q.exec(QStringLiteral("SELECT ID FROM baseOstan ORDER BY ID"));
        while (q.next()) {
            stops.push_back(q.value(0).toInt());
        }
        Stops = int(stops.size());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM baseMarsh"));
        Directions = q.next() ? q.value(0).toInt() : 0;
        std::vector<std::vector<int>> hubRoutes;
        for (const int h : main.Session.Loaded.TransferStops) {
            hubRoutes.push_back(data.RouteIdsOfStop(h));
        }
        auto meets = [](const std::vector<int>& a, const std::vector<int>& b) {
            for (const int x : a) {
                if (std::find(b.begin(), b.end(), x) != b.end()) {
                    return true;
                }
            }
            return false;
        };
        for (size_t i = 0; i < stops.size() && (TransferPairs.size() < 8 || DirectPairs.size() < 8);
             i += 37) {
            const std::vector<int> a = data.RouteIdsOfStop(stops[i]);
            const size_t j = (i * 7 + 501) % stops.size();
            const std::vector<int> b = data.RouteIdsOfStop(stops[j]);
            if (a.empty() || b.empty() || stops[i] == stops[j]) {
                continue;
            }
            if (meets(a, b)) {
                DirectPairs.emplace_back(stops[i], stops[j]);
                continue;
            }
            for (const std::vector<int>& h : hubRoutes) {
                if (meets(a, h) && meets(b, h)) {
                    TransferPairs.emplace_back(stops[i], stops[j]);
                    break;
                }
            }
        }
    }
};

// The opened city and its cases, or nothing with the benchmark skipped.
struct Opened {
    TFormMain& Main;
    const Cases& Picked;
};

std::optional<Opened> open(benchmark::State& state) {
    LargeCity* city = largeCity(state, QSize(1280, 900));
    if (!city) {
        return std::nullopt;
    }
    static const Cases cases(city->data, city->main);
    return Opened{city->main, cases};
}

void BM_StopAutocompleteKeystroke(benchmark::State& state) {
    const auto city = open(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->Main;
    main.RadioB_Tr_OstClick();
    int k = 0;
    for (auto _ : state) {
        main.transportPage().Edit2->setText(
            city->Picked.StopPrefixes[k++ % city->Picked.StopPrefixes.size()]);
        main.Edit2Change();
    }
}
BENCHMARK(BM_StopAutocompleteKeystroke)->Unit(benchmark::kMillisecond);

void BM_RouteAutocompleteKeystroke(benchmark::State& state) {
    const auto city = open(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->Main;
    main.RadioB_Tr_MarshClick();
    const QStringList typed{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("4"),
                            QStringLiteral("45")};
    int k = 0;
    for (auto _ : state) {
        main.transportPage().Edit7->setText(typed[k++ % typed.size()]);
        main.Edit7Change();
    }
}
BENCHMARK(BM_RouteAutocompleteKeystroke)->Unit(benchmark::kMillisecond);

// A stop clicked on the map: its row, then the routes through it opened under it.
void BM_RoutesThroughStop(benchmark::State& state) {
    const auto city = open(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->Main;
    int k = 0;
    for (auto _ : state) {
        main.ListStopInTransport(city->Picked.HubStops[k++ % city->Picked.HubStops.size()],
                                 QStringLiteral("Остановка"));
        main.transportPage().Timer4->stop();
        main.Timer4Timer();
    }
    state.counters["rows"] = main.transportPage().TransportRowsList.count();
    state.counters["stops"] = city->Picked.Stops;
    state.counters["route directions"] = city->Picked.Directions;
}
BENCHMARK(BM_RoutesThroughStop)->Unit(benchmark::kMillisecond);

// A route link: both directions found, the view fitted to them, lifted and the map drawn.
void BM_DrawRoute(benchmark::State& state) {
    const auto city = open(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->Main;
    int k = 0;
    for (auto _ : state) {
        main.DrawRoute(city->Picked.RouteIds[k++ % city->Picked.RouteIds.size()]);
        // The map renders on demand: the picture on the screen is part of drawing the route.
        benchmark::DoNotOptimize(main.Map->grab());
    }
    state.counters["map objects"] = main.Map->ObjectCount();
    state.counters["map width"] = main.Map->width();
    state.counters["map height"] = main.Map->height();
    main.RestoreRouteHighlight();
}
BENCHMARK(BM_DrawRoute)->Unit(benchmark::kMillisecond);

void runFinder(benchmark::State& state, std::vector<std::pair<int, int>> Cases::*which) {
    const auto city = open(state);
    if (!city) {
        return;
    }
    const std::vector<std::pair<int, int>>& pairs = city->Picked.*which;
    if (pairs.empty()) {
        state.SkipWithError("no such pair of stops");
        return;
    }
    TFormMain& main = city->Main;
    int k = 0;
    for (auto _ : state) {
        const auto [from, to] = pairs[size_t(k++) % pairs.size()];
        main.routeFinderPanel().Edit_ost1->setProperty("Tag", from);
        main.routeFinderPanel().Edit_ost1->setText(QStringLiteral("Остановка: А"));
        main.routeFinderPanel().Edit_ost2->setProperty("Tag", to);
        main.routeFinderPanel().Edit_ost2->setText(QStringLiteral("Остановка: Б"));
        main.SpeedButton2Click();
    }
    state.counters["rows"] = main.transportPage().TransportRowsList.count();
}

void BM_RouteFinderDirect(benchmark::State& state) {
    runFinder(state, &Cases::DirectPairs);
}
BENCHMARK(BM_RouteFinderDirect)->Unit(benchmark::kMillisecond);

void BM_RouteFinderTransfer(benchmark::State& state) {
    runFinder(state, &Cases::TransferPairs);
}
BENCHMARK(BM_RouteFinderTransfer)->Unit(benchmark::kMillisecond);

// The transfer search itself on the network held since the module opened: first through the
// module's hubs, then with no hubs named, so that the shared stops are tried.
void runSearch(benchmark::State& state, bool hubs) {
    const auto city = open(state);
    if (!city || city->Picked.TransferPairs.empty()) {
        if (city) {
            state.SkipWithError("no pair of stops with a transfer");
        }
        return;
    }
    const TRouteFinderPanel& finder = city->Main.routeFinderPanel();
    const std::vector<std::pair<int, int>>& pairs = city->Picked.TransferPairs;
    size_t k = 0;
    size_t rows = 0;
    for (auto _ : state) {
        const auto [from, to] = pairs[k++ % pairs.size()];
        const TRouteFinderQuery query{from, finder.Network.StopName(from), to, finder.Network.StopName(to),
                                      hubs ? city->Main.Session.Loaded.TransferStops : std::vector<int>()};
        const TRouteFinderResult result = RouteFinder::Find(finder.Network, query);
        rows += result.Rows.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows per search"] = benchmark::Counter(double(rows) / double(std::max<size_t>(k, 1)));
}

void BM_TransferSearchAtHubs(benchmark::State& state) {
    runSearch(state, true);
}
BENCHMARK(BM_TransferSearchAtHubs)->Unit(benchmark::kMicrosecond);

void BM_TransferSearchAtSharedStops(benchmark::State& state) {
    runSearch(state, false);
}
BENCHMARK(BM_TransferSearchAtSharedStops)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}

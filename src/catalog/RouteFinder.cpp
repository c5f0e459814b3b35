// The route finder, on the network held in memory. A route's two directions are one route to it: a
// stop on one direction and a stop on the other are joined without a transfer, and no transfer goes
// from a route to itself. It never changes the user's choice of stops: the other stop of the end
// stop's name is used for the search only.
#include "catalog/RouteFinder.h"

#include "catalog/NaturalOrder.h"
#include "catalog/RouteNetwork.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <set>
#include <utility>

namespace RouteFinder {

namespace {

constexpr int kKrasnoyarskHubs[] = {94820, 91567, 91575, 95744, 94826, 94718, 94830, 100788};

// A route whatever its direction: its vehicle kind and number.
using TRouteKey = std::pair<int, QString>;

TRouteKey keyOf(const TTransportRoute& r) {
    return {r.Vid, r.Number};
}

std::set<TRouteKey> keysOf(const std::vector<TTransportRoute>& routes) {
    std::set<TRouteKey> keys;
    for (const TTransportRoute& r : routes) {
        keys.insert(keyOf(r));
    }
    return keys;
}

// The directions of `routes` whose route is among `keys`, in their order.
std::vector<TTransportRoute> onRoutes(const std::vector<TTransportRoute>& routes,
                                      const std::set<TRouteKey>& keys) {
    std::vector<TTransportRoute> out;
    for (const TTransportRoute& r : routes) {
        if (keys.count(keyOf(r)) != 0) {
            out.push_back(r);
        }
    }
    return out;
}

// The directions of `routes` whose route is not among `keys`.
std::vector<TTransportRoute> offRoutes(const std::vector<TTransportRoute>& routes,
                                       const std::set<TRouteKey>& keys) {
    std::vector<TTransportRoute> out;
    for (const TTransportRoute& r : routes) {
        if (keys.count(keyOf(r)) == 0) {
            out.push_back(r);
        }
    }
    return out;
}

struct Search {
    const TRouteNetwork& Data;
    const TRouteFinderQuery& Query;
    const TRouteFinderTexts& Texts;
    TRouteFinderResult& Result;

    // The route directions through a stop, by id.
    std::vector<TTransportRoute> routesAt(int stop) const { return Data.RoutesAt(stop); }

    void directRow(const std::vector<TTransportRoute>& routes, int endId) {
        struct Entry {
            QString Text;
            int Id;
            int Vehicles;
        };
        std::vector<Entry> entries;
        std::set<std::pair<int, QString>> listed;
        for (const TTransportRoute& r : routes) {
            // Both directions of a route may serve both stops: the route is listed once.
            if (r.Vid >= kBus && r.Vid <= kTram && listed.insert({r.Vid, r.Number}).second) {
                entries.push_back({Texts.Route[r.Vid] + r.Number, r.Id, r.Vehicles});
            }
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return CompareNatural(a.Text, b.Text) < 0; });
        TTransportRow row;
        row.Key = kFinderRowKey;
        row.picture(TTransportPicture::Stop)
            .text(Texts.From)
            .stopLink(Query.StartName, Query.StartId)
            .picture(TTransportPicture::Stop, true)
            .text(Texts.To)
            .stopLink(Query.EndName, endId)
            .text(Texts.Direct, TTransportStyle::Normal, true);
        for (const Entry& e : entries) {
            row.routeLink(e.Text, e.Id, true);
            if (e.Vehicles != 0) {
                row.text(Texts.Vehicles + QString::number(e.Vehicles), TTransportStyle::Normal, true);
            }
        }
        Result.Rows.push_back(std::move(row));
    }

    // One leg of a transfer: a line per vehicle kind that has routes, each route as a link.
    void leg(TTransportRow& row, const std::vector<TTransportRoute>& routes) {
        for (int vid = kBus; vid <= kTram; ++vid) {
            std::vector<const TTransportRoute*> ofKind;
            std::set<QString> listed;
            for (const TTransportRoute& r : routes) {
                if (r.Vid == vid && listed.insert(r.Number).second) {
                    ofKind.push_back(&r);
                }
            }
            if (ofKind.empty()) {
                continue;
            }
            std::stable_sort(
                ofKind.begin(), ofKind.end(), [](const TTransportRoute* a, const TTransportRoute* b) {
                    return CompareNatural(a->Number + QLatin1Char('#') + QString::number(a->Id),
                                          b->Number + QLatin1Char('#') + QString::number(b->Id)) < 0;
                });
            row.text(Texts.Routes[vid], TTransportStyle::Normal, true);
            for (const TTransportRoute* r : ofKind) {
                row.routeLink(QStringLiteral("№") + r->Number, r->Id).text(QStringLiteral(" "));
            }
        }
    }

    // The legs of a transfer at `hub`: the directions of `a` and of `b` through it, without the
    // routes on both (a transfer to the same route back).
    std::pair<std::vector<TTransportRoute>, std::vector<TTransportRoute>>
    legsAt(int hub, const std::vector<TTransportRoute>& a, const std::vector<TTransportRoute>& b) const {
        const std::set<TRouteKey> atHub = keysOf(routesAt(hub));
        std::vector<TTransportRoute> first = onRoutes(a, atHub);
        std::vector<TTransportRoute> second = onRoutes(b, atHub);
        const std::set<TRouteKey> both = keysOf(onRoutes(first, keysOf(second)));
        return {offRoutes(first, both), offRoutes(second, both)};
    }

    // A row per hub that both stops reach; false when none does. `a` and `b` are the route
    // directions through the start and the end.
    bool hubPass(const std::vector<TTransportRoute>& a, const std::vector<TTransportRoute>& b, int endId) {
        return transferRows(Query.Hubs, a, b, endId);
    }

    // Where no hub connects: the stops that a route of the start and a route of the end share,
    // as few as list every such pair of routes once, those joining most pairs first.
    bool sharedPass(const std::vector<TTransportRoute>& a, const std::vector<TTransportRoute>& b, int endId) {
        std::set<int> candidates;
        for (const TTransportRoute& r : a) {
            const std::vector<int>& stops = Data.StopsOf(r.Id);
            candidates.insert(stops.begin(), stops.end());
        }
        std::set<int> reached;
        for (const TTransportRoute& r : b) {
            for (const int stop : Data.StopsOf(r.Id)) {
                if (candidates.count(stop) != 0) {
                    reached.insert(stop);
                }
            }
        }
        struct Candidate {
            int Stop;
            std::set<std::pair<TRouteKey, TRouteKey>> Pairs;
        };
        std::vector<Candidate> shared;
        for (const int stop : reached) {
            if (stop == Query.StartId || stop == endId) {
                continue;
            }
            const auto [first, second] = legsAt(stop, a, b);
            Candidate c{stop, {}};
            for (const TTransportRoute& f : first) {
                for (const TTransportRoute& g : second) {
                    c.Pairs.insert({keyOf(f), keyOf(g)});
                }
            }
            if (!c.Pairs.empty()) {
                shared.push_back(std::move(c));
            }
        }
        std::stable_sort(shared.begin(), shared.end(), [](const Candidate& x, const Candidate& y) {
            return x.Pairs.size() > y.Pairs.size();
        });
        std::set<std::pair<TRouteKey, TRouteKey>> covered;
        std::vector<int> stops;
        for (const Candidate& c : shared) {
            if (std::any_of(c.Pairs.begin(), c.Pairs.end(),
                            [&](const auto& p) { return covered.count(p) == 0; })) {
                covered.insert(c.Pairs.begin(), c.Pairs.end());
                stops.push_back(c.Stop);
            }
        }
        return transferRows(stops, a, b, endId);
    }

    // A transfer row per stop of `hubs` that both stops reach; false when none does.
    bool transferRows(const std::vector<int>& hubs, const std::vector<TTransportRoute>& a,
                      const std::vector<TTransportRoute>& b, int endId) {
        bool found = false;
        for (const int hub : hubs) {
            const auto [first, second] = legsAt(hub, a, b);
            if (first.empty() || second.empty()) {
                continue;
            }
            found = true;
            TTransportRow row;
            row.Key = kFinderRowKey;
            row.text(Texts.From).stopLink(Query.StartName, Query.StartId);
            leg(row, first);
            row.text(Texts.Transfer, TTransportStyle::Bold, true).stopLink(Data.StopName(hub), hub);
            leg(row, second);
            row.text(Texts.To, TTransportStyle::Normal, true).stopLink(Query.EndName, endId);
            Result.Rows.push_back(std::move(row));
        }
        return found;
    }
};

} // namespace

std::vector<int> Common(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> out;
    for (const int id : a) {
        if (std::find(b.begin(), b.end(), id) != b.end() &&
            std::find(out.begin(), out.end(), id) == out.end()) {
            out.push_back(id);
        }
    }
    return out;
}

TRouteFinderResult Find(const TRouteNetwork& data, const TRouteFinderQuery& query,
                        const TRouteFinderTexts& texts) {
    TRouteFinderResult result;
    if (query.StartId == 0) {
        result.Refusal = QStringLiteral("stop_beg_sel");
        return result;
    }
    if (query.EndId == 0) {
        result.Refusal = QStringLiteral("stop_end_sel");
        return result;
    }
    if (query.StartId == query.EndId) {
        result.Refusal = QStringLiteral("stop_end_beg_eq");
        return result;
    }
    Search search{data, query, texts, result};
    const std::vector<TTransportRoute> a = search.routesAt(query.StartId);
    const std::vector<TTransportRoute> b = search.routesAt(query.EndId);
    // Direct: a route through both stops, in whichever of its directions.
    const std::vector<TTransportRoute> direct = onRoutes(a, keysOf(b));
    if (!direct.empty()) {
        search.directRow(direct, query.EndId);
        return result;
    }
    if (search.hubPass(a, b, query.EndId)) {
        return result;
    }
    // Perhaps the end stop's twin across the street is reached: the choice itself stays.
    const int twin = data.OtherStopNamed(query.EndName, query.EndId);
    const std::vector<TTransportRoute> twinRoutes =
        twin == 0 ? std::vector<TTransportRoute>() : search.routesAt(twin);
    if (twin != 0) {
        const std::vector<TTransportRoute> toTwin = onRoutes(a, keysOf(twinRoutes));
        if (!toTwin.empty()) {
            search.directRow(toTwin, twin);
            return result;
        }
        std::vector<TTransportRoute> both = b;
        both.insert(both.end(), twinRoutes.begin(), twinRoutes.end());
        if (search.hubPass(a, both, twin)) {
            return result;
        }
    }
    // No hub connects: any stop that a route of each end shares.
    if (!search.sharedPass(a, b, query.EndId) && twin != 0) {
        search.sharedPass(a, twinRoutes, twin);
    }
    return result;
}

std::vector<int> TransferStopsOf(const IniFile& settings, const QString& moduleName) {
    std::vector<int> hubs;
    if (!settings.hasKey(u"transport", u"TransferStops")) {
        if (moduleName == QStringLiteral("Красноярск")) {
            hubs.assign(std::begin(kKrasnoyarskHubs), std::end(kKrasnoyarskHubs));
        }
        return hubs;
    }
    const QString text = settings.readString(u"transport", u"TransferStops", {});
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && id != 0) {
            hubs.push_back(id);
        }
    }
    return hubs;
}

} // namespace RouteFinder

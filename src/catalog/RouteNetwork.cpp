// Reading the module's transport network once: three plain scans, no column of our own needed.
#include "catalog/RouteNetwork.h"

#include "platform/SqlConnection.h"
#include "platform/SqlFolding.h"
#include "platform/SqlQuery.h"

#include <algorithm>

// Runs three forward-only scans in a fixed order: stops, then route directions, then the links
// between them. The && chain stops at the first scan that cannot open. That scan has already put
// the query's error text into `error` when one is given, and Load then returns a default network
// whose empty() is true.
TRouteNetwork TRouteNetwork::Load(SqlConnection& connection, QString* error) {
    TRouteNetwork net;
    // Opens `sql` and hands each row in turn to `row`. It yields false only when the query cannot
    // be opened.
    const auto scan = [&](const QString& sql, const auto& row) {
        SqlQuery q(connection);
        q.setSql(sql);
        q.setForwardOnly(true);
        if (!q.open()) {
            if (error) {
                *error = q.errorString();
            }
            return false;
        }
        for (; !q.eof(); q.next()) {
            row(q);
        }
        return true;
    };
    const bool ok = scan(QStringLiteral("SELECT ID, NameOst FROM baseOstan ORDER BY ID"),
                         [&](const SqlQuery& q) {
                             const int id = q.fieldByName(u"ID").asInteger();
                             // stopIds_ takes the ids in the query's ID order, which is the order
                             // OtherStopNamed relies on for "the first in id order".
                             net.stopIds_.push_back(id);
                             net.stopNames_.insert(id, q.fieldByName(u"NameOst").asString());
                         }) &&
                    scan(QStringLiteral("SELECT ID, Marshrut, Vid, Kol_trans FROM baseMarsh ORDER BY ID"),
                         [&](const SqlQuery& q) {
                             const TTransportRoute r{
                                 q.fieldByName(u"ID").asInteger(), q.fieldByName(u"Marshrut").asString(),
                                 q.fieldByName(u"Vid").asInteger(), q.fieldByName(u"Kol_trans").asInteger()};
                             // A repeated ID replaces the direction read before it, because
                             // QHash::insert overwrites.
                             net.routes_.insert(r.Id, r);
                         }) &&
                    scan(QStringLiteral("SELECT IdMarsh, IdOst FROM baseMO"), [&](const SqlQuery& q) {
                        const int route = q.fieldByName(u"IdMarsh").asInteger();
                        const int stop = q.fieldByName(u"IdOst").asInteger();
                        // Every baseMO link fills both indexes at once. The rows come in no set
                        // order and may repeat, which is why both indexes are sorted and
                        // deduplicated afterwards.
                        net.routesAtStop_[stop].push_back(route);
                        net.stopsOfRoute_[route].push_back(stop);
                    });
    if (!ok) {
        return {};
    }
    // Each list is sorted and its repeats dropped. For example, links (7,3), (7,3) and (5,3) leave
    // routesAtStop_[3] as {7,7,5}, which becomes {5,7}. This is what makes RoutesAt return
    // directions in id order, each once.
    for (auto* lists : {&net.routesAtStop_, &net.stopsOfRoute_}) {
        for (std::vector<int>& ids : *lists) {
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        }
    }
    return net;
}

std::vector<TTransportRoute> TRouteNetwork::RoutesAt(int stopId) const {
    std::vector<TTransportRoute> out;
    const auto ids = routesAtStop_.constFind(stopId);
    // A stop with no links gives an empty list.
    if (ids == routesAtStop_.cend()) {
        return out;
    }
    for (const int id : *ids) {
        const auto r = routes_.constFind(id);
        // A linked direction id that baseMarsh does not have is skipped rather than returned as an
        // empty route.
        if (r != routes_.cend()) {
            out.push_back(*r);
        }
    }
    return out;
}

const std::vector<int>& TRouteNetwork::StopsOf(int routeId) const {
    // A function-local static empty list lets an unknown route id still return a reference.
    static const std::vector<int> none;
    const auto it = stopsOfRoute_.constFind(routeId);
    return it == stopsOfRoute_.cend() ? none : *it;
}

QString TRouteNetwork::StopName(int id) const {
    return stopNames_.value(id);
}

int TRouteNetwork::OtherStopNamed(const QString& name, int excludeId) const {
    for (const int id : stopIds_) {
        // Scans the stops in id order and returns the first one whose name folds equal to `name`.
        // It returns 0 when no stop other than `excludeId` matches.
        if (id != excludeId && SqlFolding::compare(stopNames_.value(id), name) == 0) {
            return id;
        }
    }
    return 0;
}

// The stops and route directions of the open module held in memory for the route finder, so that
// a search asks the database nothing.
#pragma once

#include "catalog/TransportData.h"

#include <QHash>
#include <QString>

#include <vector>

class TRouteNetwork {
public:
    TRouteNetwork() = default;
    // Everything of baseOstan, baseMarsh and baseMO; nothing with `error` set when a table cannot
    // be read.
    static TRouteNetwork Load(SqlConnection& connection, QString* error);

    bool empty() const { return routes_.empty(); }
    // The directions through a stop that baseMarsh knows, in id order, each once.
    std::vector<TTransportRoute> RoutesAt(int stopId) const;
    // The stops of a direction, each once, in no particular order.
    const std::vector<int>& StopsOf(int routeId) const;
    QString StopName(int id) const;
    // Another stop named `name` (without regard to case) than `excludeId`, the first in id order;
    // 0 when there is none.
    int OtherStopNamed(const QString& name, int excludeId) const;

private:
    QHash<int, QString> stopNames_;
    std::vector<int> stopIds_; // in id order
    QHash<int, TTransportRoute> routes_;
    QHash<int, std::vector<int>> routesAtStop_; // sorted direction ids
    QHash<int, std::vector<int>> stopsOfRoute_;
};

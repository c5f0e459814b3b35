// Transport queries of the open module. The stored order of the stops is baseMO.Seq where the
// module has that column of ours, else the order of the rows: every list that walks a route
// orders by it.
#include "catalog/TransportData.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

namespace {

// Ids given to an IN list: integers only, closed by a dummy 0 so that an empty list stays valid.
QString idList(const std::vector<int>& ids) {
    // For example, {5, 7} becomes "5, 7, 0" and {} becomes "0". Only integers are written into the
    // SQL, so no quoting is needed.
    QString list;
    for (const int id : ids) {
        list += QString::number(id) + QStringLiteral(", ");
    }
    return list + QLatin1Char('0');
}

} // namespace

// The order may be passed in as Unknown. In that case stopOrder resolves it on the first query
// that walks a route.
TransportData::TransportData(SqlConnection& connection, TStopOrder order)
    : connection_(connection)
    , order_(order) {}

TStopOrder TransportData::StopOrderOf(SqlConnection& connection) {
    SqlQuery q(connection);
    q.setSql(
        QStringLiteral("SELECT name FROM pragma_table_info('baseMO') WHERE name = 'Seq' COLLATE NOCASE"));
    return q.open() && !q.isEmpty() ? TStopOrder::Sequence : TStopOrder::Rows;
}

QString TransportData::stopOrder() {
    // The result is stored in order_, so the schema is read at most once per object. The clause
    // returned is appended straight after a WHERE clause, so the SQL it follows must end there.
    if (order_ == TStopOrder::Unknown) {
        order_ = StopOrderOf(connection_);
    }
    return order_ == TStopOrder::Sequence ? QStringLiteral(" ORDER BY mo.Seq")
                                          : QStringLiteral(" ORDER BY mo.rowid");
}

// On failure the query's error text is kept in error_. Every query method below clears error_
// first, so it reflects only the most recent call.
bool TransportData::open(SqlQuery& q) {
    if (q.open()) {
        return true;
    }
    error_ = q.errorString();
    return false;
}

// Reads the current row only. The query must select ID, Marshrut, Vid and Kol_trans, as the SELECT
// * and m.* queries do.
TTransportRoute TransportData::routeOf(const SqlQuery& q) {
    return {q.fieldByName(u"ID").asInteger(), q.fieldByName(u"Marshrut").asString(),
            q.fieldByName(u"Vid").asInteger(), q.fieldByName(u"Kol_trans").asInteger()};
}

QStringList TransportData::StopNamesContaining(const QString& text) {
    error_.clear();
    SqlQuery q(connection_);
    // DISTINCT under the UNOCASE collation returns one spelling for each group of names that the
    // collation counts as equal.
    q.setSql(QStringLiteral("SELECT DISTINCT NameOst COLLATE UNOCASE AS NameOst FROM baseOstan "
                            "WHERE NameOst LIKE :text"));
    // The text is trimmed and wrapped in % on both sides, so it matches anywhere in the name. A %
    // or _ inside the text also acts as a wildcard.
    q.setParam(QStringLiteral("text"), QLatin1Char('%') + text.trimmed() + QLatin1Char('%'));
    q.setForwardOnly(true);
    QStringList names;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        names << q.fieldByName(u"NameOst").asString();
    }
    return names;
}

QStringList TransportData::RouteNumbersStartingWith(const QString& text) {
    error_.clear();
    SqlQuery q(connection_);
    q.setSql(QStringLiteral("SELECT DISTINCT Marshrut COLLATE UNOCASE AS Marshrut FROM baseMarsh "
                            "WHERE Marshrut LIKE :text"));
    // This is a prefix match: "12" finds "12", "12а" and "125", but not "112".
    q.setParam(QStringLiteral("text"), text.trimmed() + QLatin1Char('%'));
    q.setForwardOnly(true);
    QStringList numbers;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        numbers << q.fieldByName(u"Marshrut").asString();
    }
    return numbers;
}

std::vector<TTransportStop> TransportData::FindStops(const QString& name, bool exact) {
    error_.clear();
    SqlQuery q(connection_);
    // An exact search compares the whole name under UNOCASE. Otherwise it is a LIKE substring
    // match. In both cases the stops come back by ascending ID.
    q.setSql(exact
                 ? QStringLiteral(
                       "SELECT ID, NameOst FROM baseOstan WHERE NameOst = :name COLLATE UNOCASE ORDER BY ID")
                 : QStringLiteral("SELECT ID, NameOst FROM baseOstan WHERE NameOst LIKE :name ORDER BY ID"));
    // Unlike StopNamesContaining, this does not trim the name, so surrounding spaces take part in
    // the match.
    q.setParam(QStringLiteral("name"), exact ? name : QLatin1Char('%') + name + QLatin1Char('%'));
    q.setForwardOnly(true);
    std::vector<TTransportStop> stops;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        stops.push_back({q.fieldByName(u"ID").asInteger(), q.fieldByName(u"NameOst").asString()});
    }
    return stops;
}

std::optional<TRouteSummary> TransportData::RouteSummary(const QString& number, int vid) {
    error_.clear();
    SqlQuery q(connection_);
    // The subquery can match several baseMarsh rows, such as both directions, and then all their
    // stops come back in stop order. The LEFT JOIN keeps a stop id that has no baseOstan row.
    q.setSql(
        QStringLiteral("SELECT mo.IdMarsh, mo.IdOst, o.NameOst FROM baseMO mo "
                       "LEFT OUTER JOIN baseOstan o ON mo.IdOst = o.ID WHERE mo.IdMarsh IN "
                       "(SELECT ID FROM baseMarsh WHERE Marshrut = :number COLLATE UNOCASE AND Vid = :vid)") +
        stopOrder());
    q.setParam(QStringLiteral("number"), number);
    q.setParam(QStringLiteral("vid"), vid);
    q.setForwardOnly(true);
    // Returns nullopt when the query fails or the route has no stops at all.
    if (!open(q) || q.eof()) {
        return std::nullopt;
    }
    auto stop = [&q] {
        return TTransportStop{q.fieldByName(u"IdOst").asInteger(), q.fieldByName(u"NameOst").asString()};
    };
    TRouteSummary route;
    route.RouteId = q.fieldByName(u"IdMarsh").asInteger();
    route.Vid = vid;
    route.Number = number;
    route.First = stop();
    // The far end: the last stop before the route, stored as both directions in turn, comes back
    // past a stop of the same name (the one across the street), else the last stop. The record's
    // own stop is taken: a lookup by name could pick the twin across the street.
    route.FarEnd = route.First;
    // Each stop is compared with the previous one. For names A, B, C, C, B, A the loop moves
    // FarEnd to B and then to C, and stops at the second C, so the far end is the first C. With no
    // adjacent repeat, the far end is the last stop.
    for (q.next(); !q.eof(); q.next()) {
        const TTransportStop here = stop();
        if (here.Name == route.FarEnd.Name) {
            break;
        }
        route.FarEnd = here;
    }
    // A second query reads the vehicle count from the first matching baseMarsh row, or gives 0
    // when there is none. If this query fails, the whole summary is lost even though the stops
    // were read.
    SqlQuery count(connection_);
    count.setSql(QStringLiteral(
        "SELECT Kol_trans FROM baseMarsh WHERE Marshrut = :number COLLATE UNOCASE AND Vid = :vid"));
    count.setParam(QStringLiteral("number"), number);
    count.setParam(QStringLiteral("vid"), vid);
    if (!open(count)) {
        return std::nullopt;
    }
    route.Vehicles = count.eof() ? 0 : count.fieldByName(u"Kol_trans").asInteger();
    return route;
}

std::optional<TTransportRoute> TransportData::Route(int id) {
    error_.clear();
    SqlQuery q(connection_);
    q.setSql(QStringLiteral("SELECT * FROM baseMarsh WHERE ID = :id"));
    q.setParam(QStringLiteral("id"), id);
    // Returns nullopt both on failure and when no route has this id. error_ tells the two apart.
    if (!open(q) || q.eof()) {
        return std::nullopt;
    }
    return routeOf(q);
}

int TransportData::OtherDirection(const TTransportRoute& route) {
    error_.clear();
    SqlQuery q(connection_);
    // Returns the first other row with the same number and kind, or -1 when there is none or the
    // query fails. When several rows match, the query fixes no order between them.
    q.setSql(QStringLiteral(
        "SELECT ID FROM baseMarsh WHERE Marshrut = :number COLLATE UNOCASE AND Vid = :vid AND ID <> :id"));
    q.setParam(QStringLiteral("number"), route.Number);
    q.setParam(QStringLiteral("vid"), route.Vid);
    q.setParam(QStringLiteral("id"), route.Id);
    if (!open(q) || q.eof()) {
        return -1;
    }
    return q.fieldByName(u"ID").asInteger();
}

std::vector<TTransportRoute> TransportData::RoutesThroughStop(int stopId) {
    error_.clear();
    SqlQuery q(connection_);
    // This yields one route per baseMO row. A route that passes the stop twice therefore appears
    // twice, in stop order.
    q.setSql(QStringLiteral("SELECT m.* FROM baseMO mo JOIN baseMarsh m ON m.ID = mo.IdMarsh "
                            "WHERE mo.IdOst = :stop") +
             stopOrder());
    q.setParam(QStringLiteral("stop"), stopId);
    q.setForwardOnly(true);
    std::vector<TTransportRoute> routes;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        routes.push_back(routeOf(q));
    }
    return routes;
}

std::vector<TTransportStop> TransportData::StopsOfRoute(const QString& number, int vid) {
    error_.clear();
    SqlQuery q(connection_);
    // Gives the same rows as RouteSummary, but as the full ordered list of stops of every matching
    // direction.
    q.setSql(
        QStringLiteral("SELECT mo.IdOst, o.NameOst FROM baseMO mo "
                       "LEFT OUTER JOIN baseOstan o ON o.ID = mo.IdOst WHERE mo.IdMarsh IN "
                       "(SELECT ID FROM baseMarsh WHERE Marshrut = :number COLLATE UNOCASE AND Vid = :vid)") +
        stopOrder());
    q.setParam(QStringLiteral("number"), number);
    q.setParam(QStringLiteral("vid"), vid);
    q.setForwardOnly(true);
    std::vector<TTransportStop> stops;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        stops.push_back({q.fieldByName(u"IdOst").asInteger(), q.fieldByName(u"NameOst").asString()});
    }
    return stops;
}

std::vector<int> TransportData::RouteIdsOfStop(int stopId) {
    error_.clear();
    SqlQuery q(connection_);
    // Each route appears once, in ascending id order, however many times it passes the stop.
    q.setSql(QStringLiteral("SELECT DISTINCT IdMarsh FROM baseMO WHERE IdOst = :stop ORDER BY IdMarsh"));
    q.setParam(QStringLiteral("stop"), stopId);
    q.setForwardOnly(true);
    std::vector<int> ids;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        ids.push_back(q.fieldByName(u"IdMarsh").asInteger());
    }
    return ids;
}

std::vector<int> TransportData::StopIdsOfRoute(int routeId) {
    error_.clear();
    SqlQuery q(connection_);
    // A stop that the route passes more than once appears each time, in stored order.
    q.setSql(QStringLiteral("SELECT mo.IdOst FROM baseMO mo WHERE mo.IdMarsh = :route") + stopOrder());
    q.setParam(QStringLiteral("route"), routeId);
    q.setForwardOnly(true);
    std::vector<int> ids;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        ids.push_back(q.fieldByName(u"IdOst").asInteger());
    }
    return ids;
}

std::vector<TTransportRoute> TransportData::RoutesWithStops(const std::vector<int>& ids, TOrder order) {
    error_.clear();
    SqlQuery q(connection_);
    // This returns the baseMarsh rows whose ID is in ids and that have at least one baseMO row.
    // Ids without a route or without stops drop out. For example, {3, 9} becomes IN (3, 9, 0).
    q.setSql(
        QStringLiteral("SELECT * FROM baseMarsh WHERE ID IN (SELECT DISTINCT IdMarsh FROM baseMO "
                       "WHERE IdMarsh IN (") +
        idList(ids) +
        (order == TOrder::ById ? QStringLiteral(")) ORDER BY ID") : QStringLiteral(")) ORDER BY Vid, ID")));
    q.setForwardOnly(true);
    std::vector<TTransportRoute> routes;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        routes.push_back(routeOf(q));
    }
    return routes;
}

QString TransportData::StopName(int id) {
    error_.clear();
    SqlQuery q(connection_);
    q.setSql(QStringLiteral("SELECT NameOst FROM baseOstan WHERE ID = :id"));
    q.setParam(QStringLiteral("id"), id);
    // An empty name means the query failed, the id is unknown, or the stored name is empty.
    return open(q) && !q.eof() ? q.fieldByName(u"NameOst").asString() : QString();
}

int TransportData::OtherStopNamed(const QString& name, int excludeId) {
    error_.clear();
    SqlQuery q(connection_);
    // Returns the smallest id among the other stops that share the name under UNOCASE, or 0 when
    // there is none or the query fails.
    q.setSql(QStringLiteral(
        "SELECT ID FROM baseOstan WHERE ID <> :id AND NameOst = :name COLLATE UNOCASE ORDER BY ID"));
    q.setParam(QStringLiteral("id"), excludeId);
    q.setParam(QStringLiteral("name"), name);
    return open(q) && !q.eof() ? q.fieldByName(u"ID").asInteger() : 0;
}

QString TransportData::HouseInfo(int id) {
    error_.clear();
    SqlQuery q(connection_);
    q.setSql(QStringLiteral("SELECT Info FROM baseDom WHERE ID = :id"));
    q.setParam(QStringLiteral("id"), id);
    // Returns an empty string both when the id has no baseDom row and when the query fails.
    return open(q) && !q.eof() ? q.fieldByName(u"Info").asString() : QString();
}

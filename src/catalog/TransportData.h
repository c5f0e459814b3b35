// The city transport of the open module as the transport page and the route finder read it:
// stops, route directions and the stops along each direction, with user text only as bound values.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class SqlConnection;
class SqlQuery;

// Vehicle kinds of the routes, as the catalogue stores them in baseMarsh.Vid.
enum TVehicle { kBus = 0, kTrolleybus = 1, kTram = 2 };

// What orders the stops of a route: our own column baseMO.Seq, or, in a module written without
// it, the order of the rows.
enum class TStopOrder { Unknown, Sequence, Rows };

struct TTransportStop {
    int Id = 0;
    QString Name;
    friend bool operator==(const TTransportStop&, const TTransportStop&) = default;
};

// One direction of a route (a row of baseMarsh).
struct TTransportRoute {
    int Id = 0;
    QString Number;
    int Vid = kBus;
    int Vehicles = 0;
};

// A route number of one vehicle kind as the route search lists it.
struct TRouteSummary {
    int RouteId = 0; // the direction met first
    int Vid = kBus;
    QString Number;
    TTransportStop First;
    TTransportStop FarEnd;
    int Vehicles = 0;
};

class TransportData {
public:
    // `order` as the module's field list gave it; Unknown looks it up at the first query.
    explicit TransportData(SqlConnection& connection, TStopOrder order = TStopOrder::Unknown);

    // Looks up in baseMO's field list whether the module has the sequence column.
    static TStopOrder StopOrderOf(SqlConnection& connection);

    // Why the last query failed; empty when it ran.
    const QString& errorString() const { return error_; }

    // The distinct stop names that contain `text`, and the route numbers that begin with it.
    QStringList StopNamesContaining(const QString& text);
    QStringList RouteNumbersStartingWith(const QString& text);

    // Stops whose name contains `name` (or, `exact`, equals it), in id order.
    std::vector<TTransportStop> FindStops(const QString& name, bool exact);
    // Route `number` of one vehicle kind, or nothing when the kind has no such route.
    std::optional<TRouteSummary> RouteSummary(const QString& number, int vid);

    std::optional<TTransportRoute> Route(int id);
    // The other direction of a route: the row of the same number and kind, -1 when there is none.
    int OtherDirection(const TTransportRoute& route);
    // The directions through a stop, in the order their stops are stored.
    std::vector<TTransportRoute> RoutesThroughStop(int stopId);
    // The stops of every direction of route `number` of kind `vid`, in stored order.
    std::vector<TTransportStop> StopsOfRoute(const QString& number, int vid);
    // The directions through a stop as ids, in id order, each once.
    std::vector<int> RouteIdsOfStop(int stopId);
    // The stop ids of one direction in the order its stops are stored.
    std::vector<int> StopIdsOfRoute(int routeId);
    // The directions of `ids` (those that have stops), ordered by id or by vehicle kind.
    enum class TOrder { ById, ByVid };
    std::vector<TTransportRoute> RoutesWithStops(const std::vector<int>& ids, TOrder order);

    QString StopName(int id);
    // Another stop named `name` than `excludeId`, the first in id order; 0 when there is none.
    int OtherStopNamed(const QString& name, int excludeId);
    // The information text of a house object.
    QString HouseInfo(int id);

private:
    bool open(SqlQuery& q);
    // The ORDER BY term that walks the stops of baseMO (aliased "mo") in their stored order.
    QString stopOrder();
    static TTransportRoute routeOf(const SqlQuery& q);

    SqlConnection& connection_;
    TStopOrder order_;
    QString error_;
};

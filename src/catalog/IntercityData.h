// The intercity timetable of a region module: bus runs between settlements and suburban trains
// between stations, with the stops of each run. User text reaches the queries only as bound values.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class SqlConnection;
class SqlQuery;

enum class TIntercityKind { Bus, Train };

// One bus run (baseMMarsh) or one train (basePoezd); a train has no arrival time.
struct TIntercityRun {
    int Id = 0;
    QString Number;
    QString From;
    QString To;
    QString Days; // digits 1 (Monday) .. 7 (Sunday) joined by commas
    QString Departure;
    QString Arrival;
    friend bool operator==(const TIntercityRun&, const TIntercityRun&) = default;
};

// A settlement or station on a run's way; Time is a train's time at the station.
struct TIntercityStop {
    int Id = 0;
    QString Name;
    QString Time;
    friend bool operator==(const TIntercityStop&, const TIntercityStop&) = default;
};

class IntercityData {
public:
    IntercityData(SqlConnection& connection, TIntercityKind kind);

    // Why the last query failed; empty when it ran.
    const QString& errorString() const { return error_; }

    // The module has runs with their stops; false too where it has not the tables.
    bool HasTimetable();

    // The distinct settlement or station names that contain `text`, in any case.
    QStringList NamesContaining(const QString& text);
    // The distinct bus numbers that contain `text`.
    QStringList NumbersContaining(const QString& text);
    // The settlement or station of that name (in any case); 0 when there is none.
    int PlaceId(const QString& name);
    QString PlaceName(int id);

    // The bus runs of a number, in table order.
    std::vector<TIntercityRun> RunsByNumber(const QString& number);
    // The runs that stop at `from` before `to` on day `day` (1 Monday .. 7 Sunday), in table order.
    std::vector<TIntercityRun> RunsBetween(int from, int to, int day);
    // The runs of these ids, in the order given; ids with no run are left out.
    std::vector<TIntercityRun> Runs(const std::vector<int>& ids);
    // The settlements or stations of a run in their order, with their names (and times).
    std::vector<TIntercityStop> StopsOfRun(int id);
    // The settlement or station ids of a run in their order, named or not.
    std::vector<int> StopIdsOfRun(int id);

private:
    bool open(SqlQuery& q);
    QStringList distinctValues(const QString& table, const QString& column, const QString& text);
    std::vector<TIntercityRun> runs(SqlQuery& q);

    SqlConnection& connection_;
    TIntercityKind kind_;
    QString places_; // baseNP or baseNPP
    QString runs_;   // baseMMarsh or basePoezd
    QString stops_;  // baseMMNP or basePNPP
    QString runId_;  // IDM or IDP
    QString error_;
};

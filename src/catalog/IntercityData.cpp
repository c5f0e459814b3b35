// Timetable queries of a region module. Table and column names come from the kind only; names,
// numbers and days are bound, ids are integers.
#include "catalog/IntercityData.h"

#include "catalog/QuickSearchQueries.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

// Any kind other than Bus takes the train names. These four names are the only text any query
// splices into its SQL, so each query string depends on the kind alone.
IntercityData::IntercityData(SqlConnection& connection, TIntercityKind kind)
    : connection_(connection)
    , kind_(kind) {
    const bool bus = kind == TIntercityKind::Bus;
    places_ = bus ? QStringLiteral("baseNP") : QStringLiteral("baseNPP");
    runs_ = bus ? QStringLiteral("baseMMarsh") : QStringLiteral("basePoezd");
    stops_ = bus ? QStringLiteral("baseMMNP") : QStringLiteral("basePNPP");
    runId_ = bus ? QStringLiteral("IDM") : QStringLiteral("IDP");
}

// Forward-only is set before opening, and every caller reads rows in a single pass. On failure the
// query's message goes to error_, which each public method cleared first, so errorString describes
// the latest call. Callers treat false like an empty result.
bool IntercityData::open(SqlQuery& q) {
    q.setForwardOnly(true);
    if (q.open()) {
        return true;
    }
    error_ = q.errorString();
    return false;
}

bool IntercityData::HasTimetable() {
    error_.clear();
    SqlQuery q(connection_);
    q.setSql(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1) AND EXISTS (SELECT 1 FROM %2) AS H")
                 .arg(runs_, stops_));
    // False when the query fails (a missing table does that, with error_ set), when it yields no
    // row, or when either table has no rows.
    return open(q) && !q.eof() && q.fieldByName(u"H").asInteger() != 0;
}

QStringList IntercityData::distinctValues(const QString& table, const QString& column, const QString& text) {
    error_.clear();
    // The column name fills %2 twice. Values that the UNOCASE collation counts equal come out as
    // one entry, sorted by that collation.
    SqlQuery q(connection_);
    q.setSql(QStringLiteral(
                 "SELECT DISTINCT %2 COLLATE UNOCASE AS V FROM %1 WHERE %2 LIKE :text ESCAPE '\\' ORDER BY V")
                 .arg(table, column));
    // The search text is trimmed and upper-cased before it becomes a LIKE pattern, so " kaz "
    // becomes "KAZ". The query declares backslash as the escape character.
    q.setParam(QStringLiteral("text"), TQuickSearchQueries::likePattern(text.trimmed().toUpper()));
    QStringList values;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        values << q.fieldByName(u"V").asString();
    }
    return values;
}

QStringList IntercityData::NamesContaining(const QString& text) {
    return distinctValues(places_, QStringLiteral("NameNP"), text);
}

QStringList IntercityData::NumbersContaining(const QString& text) {
    return distinctValues(runs_, QStringLiteral("Nomer"), text);
}

int IntercityData::PlaceId(const QString& name) {
    error_.clear();
    SqlQuery q(connection_);
    q.setSql(
        QStringLiteral("SELECT IDNP FROM %1 WHERE NameNP = :NameNP COLLATE UNOCASE ORDER BY rowid LIMIT 1")
            .arg(places_));
    q.setParam(QStringLiteral("NameNP"), name.trimmed());
    // When a name occurs more than once, the first matching row by rowid wins. 0 stands both for
    // no match and for a failed query, which only errorString tells apart.
    return open(q) && !q.eof() ? q.fieldByName(u"IDNP").asInteger() : 0;
}

QString IntercityData::PlaceName(int id) {
    error_.clear();
    SqlQuery q(connection_);
    q.setSql(QStringLiteral("SELECT NameNP FROM %1 WHERE IDNP = :id ORDER BY rowid LIMIT 1").arg(places_));
    q.setParam(QStringLiteral("id"), id);
    return open(q) && !q.eof() ? q.fieldByName(u"NameNP").asString() : QString();
}

// Reads whatever the caller's query selects, in its order. The id column is IDM or IDP by kind,
// and Arrival is read only for buses, so trains keep it empty.
std::vector<TIntercityRun> IntercityData::runs(SqlQuery& q) {
    std::vector<TIntercityRun> found;
    const bool bus = kind_ == TIntercityKind::Bus;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        TIntercityRun run;
        run.Id = q.fieldByName(runId_).asInteger();
        run.Number = q.fieldByName(u"Nomer").asString();
        run.From = q.fieldByName(u"PunktOtpr").asString();
        run.To = q.fieldByName(u"PunktNazn").asString();
        run.Days = q.fieldByName(u"DniNed").asString();
        run.Departure = q.fieldByName(u"Otpr").asString();
        if (bus) {
            run.Arrival = q.fieldByName(u"Prib").asString();
        }
        found.push_back(std::move(run));
    }
    return found;
}

std::vector<TIntercityRun> IntercityData::RunsByNumber(const QString& number) {
    error_.clear();
    SqlQuery q(connection_);
    q.setSql(QStringLiteral("SELECT * FROM %1 WHERE Nomer = :Nomer ORDER BY rowid").arg(runs_));
    q.setParam(QStringLiteral("Nomer"), number.trimmed());
    return runs(q);
}

std::vector<TIntercityRun> IntercityData::RunsBetween(int from, int to, int day) {
    error_.clear();
    // A run qualifies when one of its stop rows is at from and another at to with a larger Mesto,
    // so direction matters. With stops Mesto 1 = place 9 and Mesto 2 = place 5, the run matches
    // from 9 to 5 but not from 5 to 9. When from equals to, the run must list that place twice.
    SqlQuery q(connection_);
    q.setSql(
        QStringLiteral("SELECT r.* FROM %1 r WHERE r.DniNed LIKE :day AND EXISTS (SELECT 1 FROM %2 a, %2 b "
                       "WHERE a.%3 = r.%3 AND b.%3 = r.%3 AND a.IDNP = :IDNP1 AND b.IDNP = :IDNP2 "
                       "AND a.Mesto < b.Mesto) ORDER BY r.rowid")
            .arg(runs_, stops_, runId_));
    // Days match as a substring: day 3 gives %3%, which matches "1,3,5".
    q.setParam(QStringLiteral("day"), QLatin1Char('%') + QString::number(day) + QLatin1Char('%'));
    q.setParam(QStringLiteral("IDNP1"), from);
    q.setParam(QStringLiteral("IDNP2"), to);
    return runs(q);
}

std::vector<TIntercityRun> IntercityData::Runs(const std::vector<int>& ids) {
    error_.clear();
    std::vector<TIntercityRun> found;
    // One query per id keeps the result in the order of ids. A repeated id repeats its runs, and
    // an id with several rows adds them all. The first failed query ends the loop, keeping the
    // runs found so far.
    for (const int id : ids) {
        SqlQuery q(connection_);
        q.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :id ORDER BY rowid").arg(runs_, runId_));
        q.setParam(QStringLiteral("id"), id);
        for (TIntercityRun& run : runs(q)) {
            found.push_back(std::move(run));
        }
        if (!error_.isEmpty()) {
            break;
        }
    }
    return found;
}

std::vector<TIntercityStop> IntercityData::StopsOfRun(int id) {
    error_.clear();
    SqlQuery q(connection_);
    const bool train = kind_ == TIntercityKind::Train;
    // The inner join drops stops whose IDNP has no place row, unlike StopIdsOfRun. %4 adds the
    // stop's Time only for trains, and ties in Mesto keep table order.
    q.setSql(QStringLiteral(
                 "SELECT p.IDNP AS IDNP, p.NameNP AS NameNP%4 FROM %2 s INNER JOIN %1 p ON s.IDNP = p.IDNP "
                 "WHERE s.%3 = :id ORDER BY s.Mesto, s.rowid")
                 .arg(places_, stops_, runId_, train ? QStringLiteral(", s.Time AS Time") : QString()));
    q.setParam(QStringLiteral("id"), id);
    std::vector<TIntercityStop> stops;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        stops.push_back({q.fieldByName(u"IDNP").asInteger(), q.fieldByName(u"NameNP").asString(),
                         train ? q.fieldByName(u"Time").asString() : QString()});
    }
    return stops;
}

std::vector<int> IntercityData::StopIdsOfRun(int id) {
    error_.clear();
    SqlQuery q(connection_);
    q.setSql(QStringLiteral("SELECT IDNP FROM %1 WHERE %2 = :id ORDER BY Mesto, rowid").arg(stops_, runId_));
    q.setParam(QStringLiteral("id"), id);
    std::vector<int> ids;
    for (bool ok = open(q); ok && !q.eof(); q.next()) {
        ids.push_back(q.fieldByName(u"IDNP").asInteger());
    }
    return ids;
}

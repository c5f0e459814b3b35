// The notebook's statements. Rows of "table order" are read by rowid; dates go through SQLite's
// date() so that a day matches whether a module stores "YYYY-MM-DD" or a date with a time.
#include "catalog/NotebookData.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QHash>

namespace {

QDate storedDate(const SqlField& f) {
    // Only ISO date text parses. Anything else, including the empty text SQLite's date() yields
    // for an unreadable value, gives an invalid QDate.
    return QDate::fromString(f.asString(), Qt::ISODate);
}

// An event from the columns name, datein, dateout, place, about, contact in that order.
TNotebookEvent eventAt(const SqlQuery& q) {
    // Every caller must select the six columns in exactly this order.
    return {q.fieldAt(0).asString(), storedDate(q.fieldAt(1)), storedDate(q.fieldAt(2)),
            q.fieldAt(3).asString(), q.fieldAt(4).asString(),  q.fieldAt(5).asString()};
}

// Opens a one-pass select; false with the reason in `error`.
bool openSelect(SqlQuery& q, const QString& sql, QString& error) {
    // Forward-only, because every reader walks its rows once.
    q.setForwardOnly(true);
    q.setSql(sql);
    if (!q.open()) {
        error = q.errorString();
        return false;
    }
    return true;
}

} // namespace

TNotebookData::TNotebookData(SqlConnection& connection)
    : connection_(connection) {}

bool TNotebookData::hasNameDays() const {
    // Compared case-sensitively, so a table with the same name in another case does not count.
    return connection_.tableNames().contains(QStringLiteral("AfishaImen"), Qt::CaseSensitive);
}

QString TNotebookData::dayText(const QDate& Day) {
    // This is the same text form SQLite's date() returns, so the bound :d compares equal for the
    // same day.
    return Day.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QTime> TNotebookData::timeOfDay(const QString& Stored) {
    // Only HH:mm:ss parses. "19:30:00" gives 19:30; "00:00:00", an empty text or anything
    // unreadable gives none. A performance stored at exactly midnight therefore shows no time.
    const QTime t = QTime::fromString(Stored, QStringLiteral("HH:mm:ss"));
    if (!t.isValid() || t == QTime(0, 0)) {
        return std::nullopt;
    }
    return t;
}

bool TNotebookData::readDay(const QDate& Day, TNotebookDay& Out) {
    // Out is reset first. If a later statement fails, Out keeps what the earlier statements
    // filled.
    Out = {};
    const QString d = dayText(Day);
    SqlQuery q(connection_);
    q.setForwardOnly(true);
    // q is reused for every statement, and :d is bound again after each setSql.
    const auto run = [&](const QString& sql) {
        q.setSql(sql);
        q.setParam(QStringLiteral("d"), d);
        if (!q.open()) {
            error_ = q.errorString();
            return false;
        }
        return true;
    };
    if (!run(QStringLiteral(
            R"(SELECT name FROM AfishaHolydays WHERE date("date") = :d ORDER BY "date", rowid)"))) {
        return false;
    }
    // A holiday gets the requested Day rather than its stored value, which may carry a time.
    for (; !q.eof(); q.next()) {
        Out.Holidays.push_back({Day, q.fieldAt(0).asString()});
    }
    // Both tables have a name column: the aliases keep them apart.
    if (!run(QStringLiteral(
            R"(SELECT p.name AS pname, p.note AS pnote, time(p."time") AS ptime, t.Name AS tname, p.thid AS thid
               FROM AfishaPredst p JOIN AfishaTheatres t ON p.thid = t.ID
               WHERE date(p."date") = :d ORDER BY time(p."time"), p.rowid)"))) {
        return false;
    }
    for (; !q.eof(); q.next()) {
        TNotebookPerformance p;
        p.Name = q.fieldAt(0).asString();
        p.Note = q.fieldAt(1).asString();
        p.Date = Day;
        p.Time = timeOfDay(q.fieldAt(2).asString());
        p.TheatreName = q.fieldAt(3).asString();
        p.Theatre = q.fieldAt(4).asInteger();
        Out.Performances.push_back(p);
    }
    if (!run(QStringLiteral(
            R"(SELECT name, date(datein), date(dateout), place, about, contact FROM AfishaMerop
               WHERE date(datein) <= :d AND date(dateout) >= :d ORDER BY date(datein), rowid)"))) {
        return false;
    }
    for (; !q.eof(); q.next()) {
        Out.Events.push_back(eventAt(q));
    }
    // Without the name-day table, NameDays stays empty and this is not an error.
    if (hasNameDays()) {
        if (!run(QStringLiteral(
                R"(SELECT imen FROM AfishaImen WHERE date("date") = :d ORDER BY "date", rowid)"))) {
            return false;
        }
        for (; !q.eof(); q.next()) {
            Out.NameDays.push_back({Day, q.fieldAt(0).asString()});
        }
    }
    return true;
}

bool TNotebookData::readTheatres(std::vector<TNotebookTheatre>& Out) {
    Out.clear();
    SqlQuery q(connection_);
    if (!openSelect(q, QStringLiteral("SELECT ID, Name FROM AfishaTheatres ORDER BY rowid"), error_)) {
        return false;
    }
    // Theatres of the same id share the performances, as a query per theatre would give them.
    QHash<int, std::vector<std::size_t>> byId;
    for (; !q.eof(); q.next()) {
        // The position is taken before push_back, so it is exactly the index of the theatre added
        // next.
        byId[q.fieldAt(0).asInteger()].push_back(Out.size());
        Out.push_back({q.fieldAt(0).asInteger(), q.fieldAt(1).asString(), {}});
    }
    // One pass over all performances instead of a statement per theatre.
    if (!openSelect(q, QStringLiteral(R"(SELECT thid, name, note, date("date"), time("time") FROM AfishaPredst
                                      ORDER BY date("date"), rowid)"),
                    error_)) {
        return false;
    }
    for (; !q.eof(); q.next()) {
        // Performances of an id with no theatre are skipped.
        const auto it = byId.constFind(q.fieldAt(0).asInteger());
        if (it == byId.constEnd()) {
            continue;
        }
        TNotebookPerformance p;
        p.Theatre = it.key();
        p.Name = q.fieldAt(1).asString();
        p.Note = q.fieldAt(2).asString();
        // Here the date comes from the stored value, unlike readDay, which uses the requested day.
        p.Date = storedDate(q.fieldAt(3));
        p.Time = timeOfDay(q.fieldAt(4).asString());
        for (const std::size_t k : *it) {
            Out[k].Performances.push_back(p);
        }
    }
    return true;
}

bool TNotebookData::readEvents(std::vector<TNotebookEvent>& Out) {
    Out.clear();
    SqlQuery q(connection_);
    if (!openSelect(q,
                    QStringLiteral("SELECT name, date(datein), date(dateout), place, about, contact "
                                   "FROM AfishaMerop ORDER BY date(datein), rowid"),
                    error_)) {
        return false;
    }
    for (; !q.eof(); q.next()) {
        Out.push_back(eventAt(q));
    }
    return true;
}

namespace {

// Reads column 0 as the date and column 1 as the text. Out is cleared first; on failure it stays
// empty and error holds the reason.
bool readDated(SqlConnection& connection, const QString& sql, std::vector<TNotebookDated>& Out,
               QString& error) {
    Out.clear();
    SqlQuery q(connection);
    if (!openSelect(q, sql, error)) {
        return false;
    }
    for (; !q.eof(); q.next()) {
        Out.push_back({storedDate(q.fieldAt(0)), q.fieldAt(1).asString()});
    }
    return true;
}

} // namespace

bool TNotebookData::readHolidays(std::vector<TNotebookDated>& Out) {
    return readDated(
        connection_,
        QStringLiteral(R"(SELECT date("date"), name FROM AfishaHolydays ORDER BY date("date"), rowid)"), Out,
        error_);
}

bool TNotebookData::readNameDays(std::vector<TNotebookDated>& Out) {
    return readDated(
        connection_,
        QStringLiteral(R"(SELECT date("date"), imen FROM AfishaImen ORDER BY date("date"), rowid)"), Out,
        error_);
}

bool TNotebookData::readSeminars(std::vector<TNotebookSeminar>& Out) {
    Out.clear();
    SqlQuery q(connection_);
    // SELECT * because the set of columns varies; fieldIndex gives a negative index for a missing
    // column, and text() turns that into an empty string.
    if (!openSelect(q, QStringLiteral("SELECT * FROM AfishaSeminars ORDER BY rowid"), error_)) {
        return false;
    }
    const int name = q.fieldIndex(u"name");
    const int place = q.fieldIndex(u"place");
    const int about = q.fieldIndex(u"About");
    const int desc = q.fieldIndex(u"desc");
    const int contacts = q.fieldIndex(u"contacts");
    const auto text = [&q](int index) { return index >= 0 ? q.fieldAt(index).asString() : QString(); };
    for (; !q.eof(); q.next()) {
        TNotebookSeminar s{text(name), text(place), {}};
        // With an "About" column a seminar has one About entry. Without one it has two, desc and
        // contacts, and each is empty when its column is missing.
        if (about >= 0) {
            s.About << text(about);
        } else {
            s.About << text(desc) << text(contacts);
        }
        Out.push_back(s);
    }
    return true;
}

bool TNotebookData::readBanners(std::vector<QByteArray>& Out) {
    Out.clear();
    SqlQuery q(connection_);
    // LIMIT 2 reads at most two pictures, in stored order; fewer rows give fewer pictures.
    if (!openSelect(q, QStringLiteral("SELECT Gif FROM baseBNGif ORDER BY rowid LIMIT 2"), error_)) {
        return false;
    }
    for (; !q.eof(); q.next()) {
        Out.push_back(q.fieldAt(0).asBytes());
    }
    return true;
}

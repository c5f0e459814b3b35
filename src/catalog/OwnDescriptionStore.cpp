// Reading and writing the own descriptions of the user database and the catalogue's marks.
#include "catalog/OwnDescriptionStore.h"

#include "catalog/QuickSearchQueries.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/SqlTransaction.h"

// Keeps references to both connections and to the shared set of session marks, so all three must
// outlive the store. A null `user` is allowed: reads then give an empty result and writes fail
// with "нет базы пользователя".
TOwnDescriptionStore::TOwnDescriptionStore(SqlConnection& catalogue, SqlConnection* user,
                                           QSet<int>& sessionMarks)
    : catalogue_(catalogue)
    , user_(user)
    , sessionMarks_(sessionMarks) {}

// Builds the message as "what: why" and returns false, so a caller can end with `return
// fail(...)`. `error_` is mutable so that const reads can record their failure too.
bool TOwnDescriptionStore::fail(const QString& what, const QString& why) const {
    error_ = what + QStringLiteral(": ") + why;
    return false;
}

// A failed query and a missing firm both give an empty name; neither is recorded in `error_`.
QString TOwnDescriptionStore::firmName(int idf) const {
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT Name FROM baseFirm WHERE IDF = :idf"));
    q.setParam(QStringLiteral("idf"), idf);
    return q.open() && !q.isEmpty() ? q.fieldAt(0).asString() : QString();
}

// `error_` is cleared first, so a caller can tell the two nullopt cases apart: a failed read
// leaves a message, while no description leaves it empty. openEditor relies on this.
std::optional<QString> TOwnDescriptionStore::text(int idf) const {
    error_.clear();
    if (!user_) {
        return std::nullopt;
    }
    SqlQuery q(*user_);
    // A firm may have several rows, for example after an import that gave its id twice. The
    // earliest row by rowid is the one shown.
    q.setSql(QStringLiteral("SELECT MyOpis FROM baseOpis WHERE IDF = :idf ORDER BY rowid LIMIT 1"));
    q.setParam(QStringLiteral("idf"), idf);
    if (!q.open()) {
        fail(QStringLiteral("не удалось прочитать описание"), q.errorString());
        return std::nullopt;
    }
    if (q.isEmpty()) {
        return std::nullopt;
    }
    return q.fieldAt(0).asString();
}

// Touches only the catalogue and the session set, never the user database. A writable catalogue
// stores the mark in baseFirm.MyOpis. For example, marking firm 7 on a read-only catalogue adds 7
// to the set, while unmarking it there removes 7.
bool TOwnDescriptionStore::setMark(int idf, bool marked) {
    if (!catalogue_.isReadOnly()) {
        SqlQuery q(catalogue_);
        q.setSql(QStringLiteral("UPDATE baseFirm SET MyOpis = :mark WHERE IDF = :idf"));
        q.setParam(QStringLiteral("mark"), marked ? QStringLiteral("boo") : QString(QLatin1String("")));
        q.setParam(QStringLiteral("idf"), idf);
        if (!q.execSql()) {
            return fail(QStringLiteral("не удалось отметить фирму в каталоге"), q.errorString());
        }
    }
    // A catalogue that cannot be written keeps its marks in memory; one that can needs none there.
    if (marked && catalogue_.isReadOnly()) {
        sessionMarks_.insert(idf);
    } else {
        sessionMarks_.remove(idf);
    }
    return true;
}

// Updates every existing row of the firm and inserts a row only when none matched. A firm with two
// rows keeps both, each with the new text.
bool TOwnDescriptionStore::save(int idf, const QString& text) {
    error_.clear();
    if (!user_) {
        return fail(QStringLiteral("не удалось сохранить описание"), QStringLiteral("нет базы пользователя"));
    }
    SqlTransaction transaction(*user_);
    if (!transaction.begin()) {
        return fail(QStringLiteral("не удалось сохранить описание"), transaction.errorString());
    }
    SqlQuery q(*user_);
    q.setSql(QStringLiteral("UPDATE baseOpis SET MyOpis = :text WHERE IDF = :idf"));
    q.setParam(QStringLiteral("text"), text);
    q.setParam(QStringLiteral("idf"), idf);
    if (!q.execSql()) {
        return fail(QStringLiteral("не удалось сохранить описание"), q.errorString());
    }
    // Zero rows updated means the firm had no description yet. This is the only path that adds a
    // row.
    if (q.rowsAffected() == 0) {
        q.setSql(QStringLiteral("INSERT INTO baseOpis (IDF, MyOpis) VALUES (:idf, :text)"));
        q.setParam(QStringLiteral("idf"), idf);
        q.setParam(QStringLiteral("text"), text);
        if (!q.execSql()) {
            return fail(QStringLiteral("не удалось сохранить описание"), q.errorString());
        }
    }
    if (!transaction.commit()) {
        return fail(QStringLiteral("не удалось сохранить описание"), transaction.errorString());
    }
    // The mark is set after the commit. A failure here returns false even though the text is
    // already stored.
    return setMark(idf, true);
}

// Deletes every row of the firm in one statement. Deleting nothing still succeeds and unmarks the
// firm.
bool TOwnDescriptionStore::remove(int idf) {
    error_.clear();
    if (!user_) {
        return fail(QStringLiteral("не удалось удалить описание"), QStringLiteral("нет базы пользователя"));
    }
    SqlQuery q(*user_);
    q.setSql(QStringLiteral("DELETE FROM baseOpis WHERE IDF = :idf"));
    q.setParam(QStringLiteral("idf"), idf);
    if (!q.execSql()) {
        return fail(QStringLiteral("не удалось удалить описание"), q.errorString());
    }
    return setMark(idf, false);
}

// Without a user database the result is an empty list rather than nullopt, so an export then
// carries no records. Rows come in rowid order, with repeated ids as they stand.
std::optional<std::vector<TOwnDescription>> TOwnDescriptionStore::all() const {
    error_.clear();
    std::vector<TOwnDescription> out;
    if (!user_) {
        return out;
    }
    SqlQuery q(*user_);
    q.setSql(QStringLiteral("SELECT IDF, MyOpis FROM baseOpis ORDER BY rowid"));
    q.setForwardOnly(true);
    if (!q.open()) {
        fail(QStringLiteral("не удалось прочитать описания"), q.errorString());
        return std::nullopt;
    }
    for (; !q.eof(); q.next()) {
        out.push_back({q.fieldAt(0).asInteger(), q.fieldAt(1).asString()});
    }
    return out;
}

// Without a user database the result is an empty list. A firm with several rows appears once for
// each row.
std::optional<std::vector<int>> TOwnDescriptionStore::firmIds(const QString& contains, bool byId) const {
    error_.clear();
    std::vector<int> out;
    if (!user_) {
        return out;
    }
    SqlQuery q(*user_);
    // The WHERE clause is added only for a non-empty `contains`, whose characters likePattern
    // escapes with the backslash named in ESCAPE. ORDER BY is added only when `byId` is set;
    // otherwise no order is requested.
    q.setSql(QStringLiteral("SELECT IDF FROM baseOpis") +
             (contains.isEmpty() ? QString() : QStringLiteral(" WHERE MyOpis LIKE :pattern ESCAPE '\\'")) +
             (byId ? QStringLiteral(" ORDER BY IDF") : QString()));
    if (!contains.isEmpty()) {
        q.setParam(QStringLiteral("pattern"), TQuickSearchQueries::likePattern(contains));
    }
    q.setForwardOnly(true);
    if (!q.open()) {
        fail(QStringLiteral("не удалось найти описания"), q.errorString());
        return std::nullopt;
    }
    for (; !q.eof(); q.next()) {
        out.push_back(q.fieldAt(0).asInteger());
    }
    return out;
}

bool TOwnDescriptionStore::replaceAll(const std::vector<TOwnDescription>& records) {
    error_.clear();
    const QString what = QStringLiteral("не удалось загрузить описания");
    if (!user_) {
        return fail(what, QStringLiteral("нет базы пользователя"));
    }
    SqlTransaction transaction(*user_);
    if (!transaction.begin()) {
        return fail(what, transaction.errorString());
    }
    SqlQuery q(*user_);
    // Every stored row goes first, so a firm absent from the file loses its text.
    q.setSql(QStringLiteral("DELETE FROM baseOpis"));
    if (!q.execSql()) {
        return fail(what, q.errorString());
    }
    // As the file gives them: a row per record, then the record's text on every row of its id,
    // so that an id given twice ends with the later text on both rows.
    for (const TOwnDescription& record : records) {
        q.setSql(QStringLiteral("INSERT INTO baseOpis (IDF, MyOpis) VALUES (:idf, '')"));
        q.setParam(QStringLiteral("idf"), record.IDF);
        if (!q.execSql()) {
            return fail(what, q.errorString());
        }
        q.setSql(QStringLiteral("UPDATE baseOpis SET MyOpis = :text WHERE IDF = :idf"));
        q.setParam(QStringLiteral("text"), record.Text);
        q.setParam(QStringLiteral("idf"), record.IDF);
        if (!q.execSql()) {
            return fail(what, q.errorString());
        }
    }
    if (!transaction.commit()) {
        return fail(what, transaction.errorString());
    }
    return true;
}

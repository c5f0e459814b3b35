// Query data sets: parameters found in the text and bound by name, statements without records.
#include "platform/SqlQuery.h"

#include "platform/SqlConnection.h"

#include <QSqlError>

// The query keeps its SQL text and a list of name and value pairs. placeholders() scans the text
// for ":name" tokens that lie outside quotes, bracketed names and "--" comments, and bindValues()
// binds each spelling it finds to the value set under that name in any case. execSql() prepares,
// binds and runs the text on the connection that openConnection() gives, then records the rows
// affected. Because setSql() clears the parameters, they must be set after the text.
void SqlQuery::setSql(const QString& text) {
    close();
    sql_ = text;
    params_.clear();
}

// Names match without regard to case, so setting "Street" after "street" replaces the value and
// keeps the first spelling as the stored name.
void SqlQuery::setParam(const QString& name, const QVariant& value) {
    for (auto& [n, v] : params_) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    params_.emplace_back(name, value);
}

QVariant SqlQuery::param(const QString& name) const {
    for (const auto& [n, v] : params_) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            return v;
        }
    }
    return QVariant();
}

// Folds the spellings that placeholders() keeps apart: for "... :id ... :ID" it returns only "id".
QStringList SqlQuery::paramNames() const {
    QStringList names;
    for (const QString& n : placeholders()) {
        if (!names.contains(n, Qt::CaseInsensitive)) {
            names.append(n);
        }
    }
    return names;
}

QStringList SqlQuery::placeholders() const {
    QStringList names;
    const QString& s = sql_;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Quoted texts and names may hold colons that are no parameters.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            // An unclosed quote or bracket skips the rest of the text, so no parameter after it is
            // found.
            const qsizetype end = s.indexOf(close, i + 1);
            i = end < 0 ? s.size() : end;
        } else if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
            const qsizetype end = s.indexOf(u'\n', i);
            i = end < 0 ? s.size() : end;
        } else if (c == u':' && i + 1 < s.size() && (s[i + 1].isLetter() || s[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_')) {
                ++j;
            }
            const QString name = s.mid(i + 1, j - i - 1);
            if (!names.contains(name)) {
                names.append(name);
            }
            // Steps back one place because the loop's ++i then lands on the first character after
            // the name.
            i = j - 1;
        }
    }
    return names;
}

void SqlQuery::bindValues(QSqlQuery& query) const {
    // Every spelling of a name is its own placeholder to SQLite; all take the one value.
    for (const QString& name : placeholders()) {
        // A parameter never set is NULL.
        query.bindValue(u':' + name, param(name));
    }
}

bool SqlQuery::execSql() {
    close();
    // Reset before anything can fail, so rowsAffected() is 0 after any failed run.
    rowsAffected_ = 0;
    SqlConnection* conn = openConnection();
    if (!conn) {
        return false;
    }
    QSqlQuery q(conn->database());
    if (!q.prepare(sql_)) {
        return fail(q.lastError().text());
    }
    bindValues(q);
    if (!q.exec()) {
        return fail(q.lastError().text());
    }
    // Kept only after a successful exec.
    rowsAffected_ = q.numRowsAffected();
    return true;
}

// Folded keys in the temporary schema: one small table of (key, value) per column, indexed by key.
#include "catalog/FoldedKeys.h"

#include "platform/SqlConnection.h"
#include "platform/SqlFolding.h"
#include "platform/SqlQuery.h"

namespace FoldedKeys {
namespace {

const QString kState = QStringLiteral("temp.quelto_folded_keys");

QString keyTableName(const QString& table, const QString& column) {
    return QStringLiteral("quelto_keys_") + table + u'_' + column;
}

QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool exec(SqlConnection& c, const QString& sql) {
    SqlQuery q(c);
    q.setSql(sql);
    return q.execSql();
}

// 1 when the keys are there, 0 when the column cannot have them, -1 when not tried yet.
int state(SqlConnection& c, const QString& name) {
    SqlQuery q(c);
    q.setSql(QStringLiteral("SELECT usable FROM ") + kState + QStringLiteral(" WHERE name = :name"));
    q.setParam(QStringLiteral("name"), name);
    if (!q.open() || q.isEmpty()) {
        return -1;
    }
    return q.fieldAt(0).asInteger() != 0 ? 1 : 0;
}

bool make(SqlConnection& c, const QString& table, const QString& column) {
    if (!c.hasTable(table)) {
        return false;
    }
    const QString name = keyTableName(table, column);
    const QString col = quoted(column);
    if (!exec(c, QStringLiteral("DROP TABLE IF EXISTS temp.") + name) ||
        // Each distinct value is folded once (a DISTINCT subquery is not merged into the outer one).
        !exec(c, QStringLiteral("CREATE TEMP TABLE ") + name + QStringLiteral(" AS SELECT v, ") +
                     QLatin1String(SqlFolding::kKeyFunction) +
                     QStringLiteral("(v) AS k FROM (SELECT DISTINCT ") + col + QStringLiteral(" AS v FROM ") +
                     quoted(table) + QStringLiteral(" WHERE ") + col + QStringLiteral(" IS NOT NULL)"))) {
        return false;
    }
    // Only text values compare by the collation: numbers or blobs in the column keep the scan.
    SqlQuery other(c);
    other.setSql(QStringLiteral("SELECT EXISTS (SELECT 1 FROM temp.") + name +
                 QStringLiteral(" WHERE typeof(v) <> 'text')"));
    if (!other.open() || other.isEmpty() || other.fieldAt(0).asInteger() != 0) {
        return false;
    }
    return exec(c, QStringLiteral("CREATE INDEX temp.") + name + QStringLiteral("_k ON ") + name +
                       QStringLiteral("(k)"));
}

// The keys' table of the column, made on first use; false when the column cannot have keys.
bool usableKeys(SqlConnection& connection, const QString& table, const QString& column) {
    const QString name = keyTableName(table, column);
    int usable = state(connection, name);
    if (usable < 0) {
        usable = make(connection, table, column) ? 1 : 0;
        exec(connection, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS quelto_folded_keys "
                                        "(name TEXT PRIMARY KEY, usable INTEGER)"));
        SqlQuery q(connection);
        q.setSql(QStringLiteral("INSERT OR REPLACE INTO ") + kState +
                 QStringLiteral(" VALUES (:name, :usable)"));
        q.setParam(QStringLiteral("name"), name);
        q.setParam(QStringLiteral("usable"), usable);
        q.execSql();
    }
    return usable != 0;
}

} // namespace

QString candidates(SqlConnection& connection, const QString& table, const QString& column,
                   const QString& alias, const QString& param) {
    if (!usableKeys(connection, table, column)) {
        return QString();
    }
    const QString name = keyTableName(table, column);
    return alias + u'.' + quoted(column) + QStringLiteral(" IN (SELECT v FROM temp.") + name +
           QStringLiteral(" WHERE k = ") + QLatin1String(SqlFolding::kKeyFunction) + u'(' + param +
           QStringLiteral("))");
}

QString keyTable(SqlConnection& connection, const QString& table, const QString& column) {
    return usableKeys(connection, table, column) ? QStringLiteral("temp.") + keyTableName(table, column)
                                                 : QString();
}

} // namespace FoldedKeys

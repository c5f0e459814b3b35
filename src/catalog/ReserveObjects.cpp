// The reserve objects' queries.
#include "catalog/ReserveObjects.h"

#include "catalog/QuickSearchQueries.h"
#include "platform/SqlQuery.h"

TReserveObjects::TReserveObjects(SqlConnection& catalogue)
    : catalogue_(catalogue) {}

// A failed query gives the empty list, the same as no match.
QStringList TReserveObjects::namesContaining(const QString& Text) const {
    QStringList names;
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT DISTINCT Name COLLATE UNOCASE AS Name FROM baseStolb "
                            "WHERE Name LIKE :p ESCAPE '\\' ORDER BY Name"));
    q.setParam(QStringLiteral("p"), TQuickSearchQueries::likePattern(Text));
    q.setForwardOnly(true);
    if (!q.open()) {
        return names;
    }
    for (; !q.eof(); q.next()) {
        names << q.fieldAt(0).asString();
    }
    return names;
}

// Returns 0 for no row, a failed query, or an IDMap that toInt() cannot read as an integer, since
// the field is read as text.
int TReserveObjects::objectIdOf(const QString& Name) const {
    SqlQuery q(catalogue_);
    // The first stored row of the name, as the table has always been read.
    q.setSql(QStringLiteral("SELECT IDMap FROM baseStolb WHERE Name = :Name COLLATE UNOCASE ORDER BY rowid "
                            "LIMIT 1"));
    q.setParam(QStringLiteral("Name"), Name);
    if (!q.open() || q.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const int id = q.fieldAt(0).asString().toInt(&ok);
    return ok ? id : 0;
}

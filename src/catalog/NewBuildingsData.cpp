// Catalogue queries of the new-buildings list.
#include "catalog/NewBuildingsData.h"

#include "catalog/CatalogData.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

// Compared with COLLATE UNOCASE, so the case of the stored rubric name does not matter.
const QString TNewBuildingsData::kRubric = QStringLiteral("Новостройки");

TNewBuildingsData::TNewBuildingsData(SqlConnection& catalogue)
    : catalogue_(catalogue) {}

QString TNewBuildingsData::columns() const {
    const TCatalogData data(catalogue_, nullptr);
    // The keywords decide the priority mark of a firm without priority.
    return data.firmListColumns(QStringLiteral("f")) + QStringLiteral(", f.Keywords");
}

void TNewBuildingsData::prepareRubric(SqlQuery& query, int LeadFirm) const {
    // The nested IN selects the rubric's ids by name, then the firm ids filed under them in
    // baseFV, then the firms. (f.IDF = :lead) is 1 only for the lead firm, so DESC puts it first.
    // For example, with lead 42, firm 42 comes first and the rest are sorted by name. A lead id
    // that matches no firm leaves the list in plain name order.
    query.setSql(
        QStringLiteral("SELECT ") + columns() +
        QStringLiteral(" FROM baseFirm f WHERE f.IDF IN (SELECT fv.IDF FROM baseFV fv WHERE fv.IDV IN "
                       "(SELECT v.IDV FROM baseV v WHERE v.Vid = :vid COLLATE UNOCASE)) "
                       "ORDER BY (f.IDF = :lead) DESC, f.Name COLLATE UNOCASE"));
    query.setParam(QStringLiteral("vid"), kRubric);
    query.setParam(QStringLiteral("lead"), LeadFirm);
}

void TNewBuildingsData::prepareFirms(SqlQuery& query, const std::vector<int>& Ids) const {
    // The ids are written into the statement text by sqlIdList rather than bound as parameters;
    // prepareFirms binds no parameters.
    query.setSql(QStringLiteral("SELECT ") + columns() + QStringLiteral(" FROM baseFirm f WHERE f.IDF IN (") +
                 sqlIdList(Ids, -1) + QStringLiteral(") ORDER BY f.Name COLLATE UNOCASE"));
}

bool TNewBuildingsData::firmExists(int Idf) const {
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT IDF FROM baseFirm WHERE IDF = :idf LIMIT 1"));
    q.setParam(QStringLiteral("idf"), Idf);
    // false both when the firm is missing and when the statement fails.
    return q.open() && !q.isEmpty();
}

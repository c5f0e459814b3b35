// Click queries in SQLite's dialect with the catalogue's meaning: text columns compare without
// regard to case through the connection's collation and like().
#include "mapui/MapClickQueries.h"

#include "catalog/CatalogData.h"
#include "catalog/FoldedKeys.h"
#include "catalog/NewBuildingsData.h"
#include "catalog/QuickSearchQueries.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

TMapClickQueries::TMapClickQueries(const TCatalogData& data, SqlConnection& catalogue)
    : data_(data)
    , catalogue_(catalogue) {}

// The shared head of the firm list queries; each prepare adds a WHERE on f.IDF.
QString TMapClickQueries::select() const {
    return QStringLiteral("SELECT ") + data_.firmListColumns(QStringLiteral("f")) +
           QStringLiteral(" FROM baseFirm f");
}

// The first column of the first row; a failed query sets error_ and, like no rows, gives nullopt.
std::optional<QString> TMapClickQueries::firstText(const QString& sql, const QString& param,
                                                   const QVariant& value) {
    SqlQuery q(catalogue_);
    q.setSql(sql);
    q.setParam(param, value);
    if (!q.open()) {
        error_ = q.errorString();
        return std::nullopt;
    }
    if (q.isEmpty()) {
        return std::nullopt;
    }
    return q.fieldAt(0).asString();
}

std::optional<QString> TMapClickQueries::metroName(int objectId) {
    return firstText(QStringLiteral("SELECT Name_Metro FROM metro WHERE IDO = :id"), QStringLiteral("id"),
                     objectId);
}

// Same rules as firstText, with title and text from the first row.
std::optional<TObjectInfo> TMapClickQueries::objectInfo(int objectId) {
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT Title, Text FROM baseInfo WHERE Id = :id"));
    q.setParam(QStringLiteral("id"), objectId);
    if (!q.open()) {
        error_ = q.errorString();
        return std::nullopt;
    }
    if (q.isEmpty()) {
        return std::nullopt;
    }
    return TObjectInfo{q.fieldAt(0).asString(), q.fieldAt(1).asString()};
}

// Empty for no row, a failed query or empty info; callers test isEmpty.
QString TMapClickQueries::houseInfo(int objectId) {
    return firstText(QStringLiteral("SELECT Info FROM baseDom WHERE ID = :id"), QStringLiteral("id"),
                     objectId)
        .value_or(QString());
}

QString TMapClickQueries::zipCode(const QString& street, const QString& house) {
    SqlQuery q(catalogue_);
    // The rows in stored order, as a scan gives them: the last zip code found is the one shown.
    const QString keys = FoldedKeys::candidates(catalogue_, QStringLiteral("Ind"), QStringLiteral("street"),
                                                QStringLiteral("i"), QStringLiteral(":street"));
    // When candidates gives a condition it is ANDed before the exact street and house comparisons.
    q.setSql(QStringLiteral("SELECT ind FROM Ind i WHERE ") +
             (keys.isEmpty() ? QString() : keys + QStringLiteral(" AND ")) +
             QStringLiteral(
                 "street = :street COLLATE UNOCASE AND house = :house COLLATE UNOCASE ORDER BY i.rowid"));
    q.setParam(QStringLiteral("street"), street);
    q.setParam(QStringLiteral("house"), house);
    // A failed query gives an empty zip code and sets error_.
    if (!q.open()) {
        error_ = q.errorString();
        return QString();
    }
    QString zip;
    // Empty values are skipped: for rows A, an empty one and B, B is returned.
    for (; !q.eof(); q.next()) {
        const QString ind = q.fieldAt(0).asString();
        if (!ind.isEmpty()) {
            zip = ind;
        }
    }
    return zip;
}

std::optional<QString> TMapClickQueries::stopName(int stopId) {
    return firstText(QStringLiteral("SELECT NameOst FROM baseOstan WHERE ID = :id"), QStringLiteral("id"),
                     stopId);
}

bool TMapClickQueries::hasTable(const QString& name) const {
    return catalogue_.hasTable(name);
}

// A failed query sets error_ and gives no ids.
std::vector<int> TMapClickQueries::logoFirmIds(int logoId) {
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT IDF FROM baseLogo WHERE IDLogo = :id"));
    q.setParam(QStringLiteral("id"), logoId);
    std::vector<int> ids;
    if (!q.open()) {
        error_ = q.errorString();
        return ids;
    }
    for (; !q.eof(); q.next()) {
        bool ok = false;
        // Values are read as text and trimmed; any that do not parse as a number are dropped.
        const int idf = q.fieldAt(0).asString().trimmed().toInt(&ok);
        if (ok) {
            ids.push_back(idf);
        }
    }
    return ids;
}

std::vector<int> TMapClickQueries::flagFirmIds(const QString& text) {
    std::vector<int> ids;
    // E.g. " 12, x,,7" gives 12 and 7: empty parts and non-numbers are dropped.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok) {
            ids.push_back(id);
        }
    }
    return ids;
}

void TMapClickQueries::prepareFlagFirms(SqlQuery& query, const QString& flagText) const {
    data_.prepareFirms(query, flagFirmIds(flagText));
}

void TMapClickQueries::prepareLogoFirms(SqlQuery& query, int logoId) const {
    query.setSql(select() + QStringLiteral(" WHERE f.IDF IN (SELECT IDF FROM baseLogo WHERE IDLogo = :id)"));
    query.setParam(QStringLiteral("id"), logoId);
}

// The address match is built with no house, so every house of the street matches.
void TMapClickQueries::prepareStreetFirms(SqlQuery& query, const QString& street) const {
    query.setSql(select() + QStringLiteral(" WHERE f.IDF IN (SELECT a.IDF FROM baseAdress a WHERE ") +
                 TQuickSearchQueries::addressMatch(catalogue_, QStringLiteral(":street"), QString()) +
                 QStringLiteral(") ORDER BY f.Name COLLATE UNOCASE"));
    query.setParam(QStringLiteral("street"), street);
}

// False only when the network lookup fails, with error_ set; the query is then left unprepared.
bool TMapClickQueries::prepareHouseFirms(SqlQuery& query, int objectId, const TClickAddress& address,
                                         const std::vector<int>& leadProviders) {
    TQuickSearchQueries quick(data_, catalogue_);
    std::vector<TNetworkProvider> networks;
    if (!quick.networksAtHouse(objectId, networks)) {
        error_ = quick.errorString();
        return false;
    }
    QString where =
        TQuickSearchQueries::addressMatch(catalogue_, QStringLiteral(":street"), QStringLiteral(":house"));
    // The corner address joins the match only when it has both a street and a house.
    const bool corner = !address.Street1.isEmpty() && !address.House1.isEmpty();
    if (corner) {
        where +=
            QStringLiteral(" OR ") + TQuickSearchQueries::addressMatch(catalogue_, QStringLiteral(":street1"),
                                                                       QStringLiteral(":house1"));
    }
    // SQLite sorts true (1) after false: a first place is asked for with DESC.
    QString order = QStringLiteral("f.Name COLLATE UNOCASE");
    // One network adds its provider and puts it first when its place is "1"; with no networks the
    // order stays by name.
    if (networks.size() == 1) {
        const TNetworkProvider& n = networks.front();
        // A network without a provider record adds none and orders by name.
        if (n.ProviderId >= 0) {
            where += QStringLiteral(" OR a.IDF = ") + QString::number(n.ProviderId);
            if (n.Place.trimmed() == u"1") {
                order = QStringLiteral("(f.IDF = ") + QString::number(n.ProviderId) +
                        QStringLiteral(") DESC, f.Name COLLATE UNOCASE");
            }
        }
    } else if (networks.size() > 1) {
        for (const TNetworkProvider& n : networks) {
            if (n.ProviderId >= 0) {
                where += QStringLiteral(" OR a.IDF = ") + QString::number(n.ProviderId);
            }
        }
        order.clear();
        // E.g. leads 4 and 9 give "(f.IDF = 4) DESC, (f.IDF = 9) DESC, f.Name COLLATE UNOCASE";
        // providers not among the leads sort by name.
        for (const int lead : leadProviders) {
            order += QStringLiteral("(f.IDF = ") + QString::number(lead) + QStringLiteral(") DESC, ");
        }
        order += QStringLiteral("f.Name COLLATE UNOCASE");
    }
    query.setSql(select() + QStringLiteral(" WHERE f.IDF IN (SELECT a.IDF FROM baseAdress a WHERE ") + where +
                 QStringLiteral(") ORDER BY ") + order);
    query.setParam(QStringLiteral("street"), address.Street);
    query.setParam(QStringLiteral("house"), address.House);
    // street1 and house1 are bound only when the corner placeholders are in the SQL.
    if (corner) {
        query.setParam(QStringLiteral("street1"), address.Street1);
        query.setParam(QStringLiteral("house1"), address.House1);
    }
    return true;
}

void TMapClickQueries::prepareNewBuildings(SqlQuery& query, const QString& street,
                                           const QString& house) const {
    // Firms of the new buildings rubric with an address row matching street and house; SQLite's
    // LIKE ignores ASCII case, and a value without % or _ must match in full.
    query.setSql(
        select() +
        QStringLiteral(" WHERE f.IDF IN (SELECT IDF FROM baseFv WHERE IDV IN (SELECT IDV FROM "
                       "baseV WHERE Vid = :vid COLLATE UNOCASE)) AND f.IDF IN (SELECT IDF FROM baseAdress "
                       "WHERE Ulica LIKE :street AND Dom LIKE :house) ORDER BY f.Name COLLATE UNOCASE"));
    query.setParam(QStringLiteral("vid"), TNewBuildingsData::kRubric);
    query.setParam(QStringLiteral("street"), street);
    query.setParam(QStringLiteral("house"), house);
}

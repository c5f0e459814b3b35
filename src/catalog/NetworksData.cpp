// Catalogue data of the computer networks.
#include "catalog/NetworksData.h"

#include "catalog/CatalogData.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

// Only a reference is kept, so the connection must outlive this object.
TNetworksData::TNetworksData(SqlConnection& catalogue)
    : catalogue_(catalogue) {}

// House lookups need both the network table and the address table.
bool TNetworksData::hasTables() const {
    return catalogue_.hasTable(u"baseFSeti") && catalogue_.hasTable(u"baseAdrSeti");
}

// A missing table gives an empty list, not a failure. nullopt means the query itself failed, and
// errorString() then says why.
std::optional<std::vector<TNetworkListEntry>> TNetworksData::networkList() const {
    std::vector<TNetworkListEntry> out;
    if (!catalogue_.hasTable(u"baseFSeti")) {
        return out;
    }
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT IDF, Name, Baner FROM baseFSeti ORDER BY Mesto, Name COLLATE UNOCASE"));
    q.setForwardOnly(true);
    if (!q.open()) {
        error_ = q.errorString();
        return std::nullopt;
    }
    for (; !q.eof(); q.next()) {
        // Fields are read by position in the SELECT's order: 0 is IDF, 1 is Name, 2 is Baner.
        out.push_back({q.fieldAt(0).asInteger(), q.fieldAt(1).asString(), q.fieldAt(2).asBytes()});
    }
    return out;
}

std::optional<std::vector<int>> TNetworksData::networkHouses(int idf) const {
    std::vector<int> out;
    if (!hasTables()) {
        return out;
    }
    SqlQuery q(catalogue_);
    // The id is bound as a parameter, and ordering by rowid keeps the houses in stored order.
    q.setSql(QStringLiteral("SELECT IDD FROM baseAdrSeti WHERE IDF = :idf ORDER BY rowid"));
    q.setParam(QStringLiteral("idf"), idf);
    q.setForwardOnly(true);
    if (!q.open()) {
        error_ = q.errorString();
        return std::nullopt;
    }
    for (; !q.eof(); q.next()) {
        out.push_back(q.fieldAt(0).asInteger());
    }
    return out;
}

// Missing tables, a failed query and an unknown id all give 0 and set no error, so the caller
// cannot tell them from a network without a colour.
TColor TNetworksData::networkColor(int idf) const {
    if (!hasTables()) {
        return 0;
    }
    SqlQuery q(catalogue_);
    // If the catalogue holds the id more than once, the first stored row gives the colour.
    q.setSql(QStringLiteral("SELECT Color FROM baseFSeti WHERE IDF = :idf ORDER BY rowid LIMIT 1"));
    q.setParam(QStringLiteral("idf"), idf);
    if (!q.open() || q.isEmpty()) {
        return 0;
    }
    return TColor(q.fieldAt(0).asLargeInt());
}

std::optional<QStringList> TNetworksData::networksAtHouses(const std::vector<int>& houseIds) const {
    QStringList out;
    // An empty id list returns before any SQL is built, so an empty IN () never reaches the query.
    if (houseIds.empty() || !hasTables()) {
        return out;
    }
    // A network is listed once however many of the houses it serves (and however often the
    // catalogue holds it).
    SqlQuery q(catalogue_);
    // GROUP BY IDF collapses repeats: with houses {5, 9} both served by network 3, its name comes
    // back once.
    q.setSql(QStringLiteral(
                 "SELECT Name FROM baseFSeti WHERE IDF IN (SELECT IDF FROM baseAdrSeti WHERE IDD IN (") +
             sqlIdList(houseIds) + QStringLiteral(")) GROUP BY IDF ORDER BY Mesto, Name COLLATE UNOCASE"));
    q.setForwardOnly(true);
    if (!q.open()) {
        error_ = q.errorString();
        return std::nullopt;
    }
    for (; !q.eof(); q.next()) {
        out << q.fieldAt(0).asString();
    }
    return out;
}

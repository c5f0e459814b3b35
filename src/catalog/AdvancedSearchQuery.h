// The advanced search's conditions as the user typed them, the refusals checked before any query,
// and the statements built from them. Every typed text and every address taken from the map is a
// bound value; lists of streets and addresses go through tables of the connection's temporary
// schema, so that no list is spliced into the statement and none meets SQLite's limits.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>
#include <vector>

class SqlConnection;
class SqlQuery;
class TCatalogData;

// The panel's fields as typed (not trimmed).
struct TAdvancedCriteria {
    QString Firm;
    QString Street;
    QString House;
    QString District;
    QString Phone;
    QString Kind;
    QString DopInfo;
    QString Http;
    QString Mail;
    bool HasHttp = false;
    bool HasMail = false;
    bool Region = false; // "Искать организации в выбранном регионе"
};

enum class TAdvancedRefusal {
    None,
    Percent,      // a "%" in a tested field
    OneCharacter, // a criterion of a single character
    NothingAsked,
};

// The checks of the fields, in the order the user meets their messages.
TAdvancedRefusal checkAdvancedCriteria(const TAdvancedCriteria& Criteria);

// A captured address: the street and the house as the map has them.
using TRegionAddress = std::pair<QString, QString>;

class TAdvancedSearchQuery {
public:
    TAdvancedSearchQuery(const TCatalogData& Data, SqlConnection& Catalogue);

    // The firm list of the criteria; DistrictFirms, when set, are the firms the district allows.
    bool prepareCriteria(SqlQuery& Query, const TAdvancedCriteria& Criteria,
                         const std::optional<std::vector<int>>& DistrictFirms);
    // The firm list of the firms with an address among the captured ones that meet the other
    // criteria (the street, house and district fields do not apply).
    bool prepareRegion(SqlQuery& Query, const TAdvancedCriteria& Criteria,
                       const std::vector<TRegionAddress>& Addresses);
    // The district's name as the catalogue stores it, compared without regard to case; nothing
    // when the catalogue has no such district (or the query failed: see errorString).
    std::optional<QString> storedDistrictName(const QString& Typed);
    // The firms with an address on one of the streets, each once.
    bool firmsOnStreets(const QStringList& Streets, std::vector<int>& FirmIds);

    const QString& errorString() const { return error_; }

private:
    // The conditions shared by both modes, appended to Where with their values bound later.
    void commonConditions(const TAdvancedCriteria& Criteria, QString& Where, bool Region) const;
    void bindCommon(SqlQuery& Query, const TAdvancedCriteria& Criteria, bool Region) const;
    // The addresses (their firm ids) whose street, and house when asked, equal a row `r` of the
    // list table, without regard to case.
    QString addressesOf(const QString& List, bool WithHouse);
    // The list's streets and houses as the collation's keys, in a temporary table of their own.
    bool keyList(const QString& List, bool WithHouse);
    // Empties the temporary table (made with those column definitions when missing) and fills it
    // with the rows; false with error_ set.
    bool fillTemp(const QString& Table, const QStringList& Columns, const std::vector<QVariantList>& Rows);

    const TCatalogData& data_;
    SqlConnection& catalogue_;
    QString error_;
};

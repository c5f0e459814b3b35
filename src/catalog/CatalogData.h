// The catalogue's data access for firm lists and cards: the columns a list reads, the card of one
// firm, the queries of rubric lists, the addresses behind the flag link, and the user's own
// descriptions. Every value reaches SQL as a bound parameter or as an integer.
#pragma once

#include "map/MapColor.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class SqlConnection;
class SqlDataSet;
class SqlQuery;

// One record of a firm list, as the row builder needs it.
struct TFirmRecord {
    int IDF = 0;
    QString Name;
    bool HasDopInfo = false;
    bool HasPage = false;
    QByteArray Baner;
    std::optional<int> Prioritet; // when the table has the column
    QString MyOpis;               // the catalogue's mark of an own description
    bool Vvsp = false;
    std::optional<TColor> FirmCol; // when the record has the field and a value
    bool HasKeywords = false;      // when the record has the field "Keywords" and it is not empty
    // The table row of a banner not read yet (TFirmRecordReader::readBanners).
    std::optional<qint64> BanerRow;
};

// Reads firm records from a list query (any query over baseFirm whose fields carry the column
// names, or the list columns of TCatalogData::firmListColumns), looking each field up once.
class TFirmRecordReader {
public:
    explicit TFirmRecordReader(const SqlDataSet& data);
    // The current record. A banner that the list columns only mark is read at once, or with
    // `bannerLater` left in BanerRow for readBanners.
    TFirmRecord read(bool bannerLater = false) const;
    // The banners left for later of these records, read in one query.
    void readBanners(std::vector<TFirmRecord>& records) const;
    bool hasFirmColField() const { return firmCol_ >= 0; }

private:
    const SqlDataSet& data_;
    int idf_, name_, dopInfo_, page_, hasPage_, baner_, hasBaner_, firmRow_, prioritet_, myOpis_, vvsp_,
        firmCol_, keywords_;
};

struct TCardRubric {
    int IDV = 0;
    QString Vid;
};

struct TCardAddress {
    QString Ulica;
    QString Dom;
    QString Office;
    QString Phone;
    QString Faks;
    QString DopSved;
};

// Everything a firm card shows.
struct TFirmCard {
    int IDF = 0;
    QString Name;
    QString DopInfo;
    QString Http;
    QString Email;
    bool Vvsp = false;
    std::optional<TColor> FirmCol;
    bool HasPage = false;
    QString Rukovoditel;
    QString Keywords;
    std::vector<TCardRubric> Rubrics;    // by rubric name
    std::vector<TCardAddress> Addresses; // in stored order
    bool HasCourt = false;               // only looked up when asked for
    std::optional<QString> OwnDescription;
};

// The street and house a rubric list keeps to; an empty house keeps to the whole street.
struct TRubricAddress {
    QString Street;
    QString House;
};

// Comma-separated integers, ending with the dummy when given, for an IN list.
QString sqlIdList(const std::vector<int>& ids, std::optional<int> dummy = std::nullopt);

class TCatalogData {
public:
    // `user` may be null (no user database): nothing then has an own description.
    TCatalogData(SqlConnection& catalogue, SqlConnection* user);

    // Whether baseFirm has a column of that name.
    bool firmHasColumn(const QString& name) const;
    // The select list of a firm list over baseFirm under `alias`: only the columns the rows show.
    // The page file and the banner are only marked (HasPage, HasBaner with the row FirmRow):
    // a sorted list then sorts small records, and the few banners are read after it.
    QString firmListColumns(const QString& alias) const;

    // The firms marked in the user database as having an own description: one query per list.
    QSet<int> ownDescriptionIds() const;

    // The card of a firm; nullopt when the firm is not in the catalogue or the query fails.
    std::optional<TFirmCard> loadCard(int idf, bool withCourt) const;
    bool hasCourt(int idf) const;
    // The map object ids of court districts: those of one court's firm, and of every court in id
    // order; empty when the catalogue has no court table.
    std::vector<int> courtDistrictObjects(int idf) const;
    std::vector<int> courtDistrictObjects() const;
    // The stored web address of the firm.
    QString firmHttp(int idf) const;
    // The distinct addresses (street, house) of a firm, for its flags on the map.
    std::vector<std::pair<QString, QString>> firmAddresses(int idf) const;

    // The firms with those ids that the catalogue holds, by name (any other list of firms: the
    // firms at a map object, a network's, ...).
    void prepareFirms(SqlQuery& query, const std::vector<int>& ids) const;
    // Rubric lists: the placed firms of the rubric in their place order (places without a firm in
    // the catalogue are skipped), then its other firms by name.
    // With an address, only the rubric's firms there.
    void prepareRubricPlaced(SqlQuery& query, int idv, const std::optional<TRubricAddress>& at = {}) const;
    void prepareRubricOthers(SqlQuery& query, int idv, const std::optional<TRubricAddress>& at = {}) const;
    // A rubric list shown again from its firm ids: the placed firms among them, in place order.
    void prepareRubricPlacedAmong(SqlQuery& query, int idv, const std::vector<int>& ids) const;

    const QString& errorString() const { return error_; }

private:
    // The rubrics and the addresses of a card.
    bool loadCardLists(TFirmCard& card) const;

    SqlConnection& catalogue_;
    SqlConnection* user_;
    mutable QString error_;
};

// The catalogue queries of a map click: what the catalogue says of a map object (metro station,
// description, house information, postal code, stop) and the firm lists of a flag, a logo, a
// street, a house and a building site. Map texts and ids reach SQL only as bound parameters.
#pragma once

#include <QString>

#include <optional>
#include <vector>

class SqlConnection;
class SqlQuery;
class TCatalogData;

struct TObjectInfo {
    QString Title;
    QString Text;
};

// An address as the click lists it: the house and, for a corner house, its second address.
struct TClickAddress {
    QString Street;
    QString House;
    QString Street1;
    QString House1;
};

class TMapClickQueries {
public:
    TMapClickQueries(const TCatalogData& data, SqlConnection& catalogue);

    // Each answer is empty when the catalogue has nothing (or fails: errorString() says why).
    std::optional<QString> metroName(int objectId);
    std::optional<TObjectInfo> objectInfo(int objectId);
    QString houseInfo(int objectId);
    // The last non-empty postal code of the house.
    QString zipCode(const QString& street, const QString& house);
    std::optional<QString> stopName(int stopId);
    bool hasTable(const QString& name) const;
    // Firm ids of the logo's records that are whole numbers, in stored order.
    std::vector<int> logoFirmIds(int logoId);

    // The ids a flag's text holds ("12, 34, "): whole numbers only, anything else is skipped.
    static std::vector<int> flagFirmIds(const QString& text);

    void prepareFlagFirms(SqlQuery& query, const QString& flagText) const;
    void prepareLogoFirms(SqlQuery& query, int logoId) const;
    void prepareStreetFirms(SqlQuery& query, const QString& street) const;
    // The firms at the house (and at the corner's second address), with the providers of the
    // networks that serve it: a house of one network lists its provider first when it has the
    // first place, a house of several lists the lead providers first, in their order.
    bool prepareHouseFirms(SqlQuery& query, int objectId, const TClickAddress& address,
                           const std::vector<int>& leadProviders);
    void prepareNewBuildings(SqlQuery& query, const QString& street, const QString& house) const;

    const QString& errorString() const { return error_; }

private:
    QString select() const;
    std::optional<QString> firstText(const QString& sql, const QString& param, const QVariant& value);

    const TCatalogData& data_;
    SqlConnection& catalogue_;
    QString error_;
};

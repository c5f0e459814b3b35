// A small city module built in code for the catalogue tests: firms with addresses, phones, web
// and mail, rubrics with places, synonyms, a network at a house, a court district, an own
// description in the user database, and a map whose houses carry the firms' addresses.
#pragma once

#include "catalog/DataModule.h"
#include "catalog/ModuleSchema.h"
#include "map/PlentorCore.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

namespace CatalogFixture {

// Firm ids of the fixture.
enum : int {
    kMoika = 101, // "Автомойка Ромашка": page, more information, priority, own description, two addresses
    kBank = 102, // "Банк Енисей": marked firm without its own colour, web address kept out of sight
    kCafe = 103, // "Кафе O'Хара": an apostrophe in the name; synonym "Ирландский паб"
    kProvider = 104, // "Провайдер Сибнет": the network provider of the house МИРА 10
    kFlowers = 105,  // "ромашка цветы": lower-case name
    kPharmacy = 106, // "Аптека Здоровье": marked firm with its own colour; a comma in its street
    kBakery = 107,   // "Пекарня Колос": found by a phone typed with blanks and dashes
};

// Map object ids of the houses.
enum : int {
    kHouseMira10 = 5001,
    kHouseLenina5 = 5002,
    kHouseMira2ya3 = 5003,
    kHouseMarx1 = 5004,
};

inline constexpr int kPharmacyColour = 0x00FF00;

inline void exec(SqlConnection& conn, const QString& sql, const QVariantList& values = {}) {
    SqlQuery q(conn);
    q.setSql(sql);
    const QStringList names = q.paramNames();
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i) {
        q.setParam(names[i], values[i]);
    }
    ASSERT_TRUE(q.execSql()) << sql.toStdString() << ": " << q.errorString().toStdString();
}

inline void fillCatalogue(SqlConnection& c) {
    const auto firm = [&c](int id, const char* name, const char* dopInfo, const char* http, const char* mail,
                           bool vvsp, const QVariant& firmCol, const char* page, const char* director,
                           const char* keywords, int prioritet, const char* myOpis) {
        exec(c,
             "INSERT INTO baseFirm (IDF, Name, DopInfo, Http, \"E-mail\", Vvsp, FirmCol, Page, Rukovoditel, "
             "Keywords, prioritet, MyOpis) VALUES (:a, :b, :c, :d, :e, :f, :g, :h, :i, :j, :k, :l)",
             {id, QString::fromUtf8(name), QString::fromUtf8(dopInfo), QString::fromUtf8(http),
              QString::fromUtf8(mail), vvsp ? 1 : 0, firmCol,
              *page ? QVariant(QByteArray(page)) : QVariant(QByteArray()), QString::fromUtf8(director),
              QString::fromUtf8(keywords), prioritet, QString::fromUtf8(myOpis)});
    };
    firm(kMoika, "Автомойка Ромашка", "Мойка / чистка\\салон\r\nкруглосуточно", "www.romashka.ru",
         "info@romashka.ru*boss@romashka.ru", false, QVariant(), "CHM", "Иванов И.И.",
         "мойка автомобилей\r\nчистка салона", 2, "boo");
    firm(kBank, "Банк Енисей", "", "*www.enisey-bank.ru", "", true, QVariant(), "", "", "", 0, "");
    firm(kCafe, "Кафе O'Хара", "", "", "cafe@ohara.ru", false, QVariant(), "", "", "", 0, "");
    firm(kProvider, "Провайдер Сибнет", "", "www.sibnet.ru", "", false, QVariant(), "", "", "", 0, "");
    firm(kFlowers, "ромашка цветы", "", "", "", false, QVariant(), "", "", "", 0, "boo");
    firm(kPharmacy, "Аптека Здоровье", "", "", "", true, kPharmacyColour, "", "", "", 0, "");
    firm(kBakery, "Пекарня Колос", "", "", "", false, QVariant(), "", "", "", 0, "");

    const auto address = [&c](int id, const char* street, const char* house, const char* office,
                              const char* phone, const char* fax) {
        exec(c,
             "INSERT INTO baseAdress (IDF, Ulica, Dom, Office, Phone, Faks, DopSved) VALUES "
             "(:a,:b,:c,:d,:e,:f,:g)",
             {id, QString::fromUtf8(street), QString::fromUtf8(house), QString::fromUtf8(office),
              QString::fromUtf8(phone), QString::fromUtf8(fax), QString()});
    };
    address(kMoika, "МИРА", "10", "оф. 5", "1234567,(3912)654321", "2233445=>2233446;7654321");
    address(kMoika, "ЛЕНИНА", "5", "", "", "");
    address(kBank, "МИРА", "10", "", "+7 (391) 22-33 44", "");
    address(kCafe, "ЛЕНИНА", "5", "", "", "");
    address(kProvider, "КАРЛА МАРКСА", "1", "", "", "");
    address(kFlowers, "ЛЕНИНА", "5", "", "", "");
    address(kPharmacy, "МИРА, 2-Я", "3", "", "", "");
    address(kBakery, "КАРЛА МАРКСА", "1", "", "5566778", "");

    for (const auto& [id, name] :
         std::vector<std::pair<int, const char*>>{{1, "Автосервис"}, {2, "Банки"}, {3, "Аптеки"}}) {
        exec(c, "INSERT INTO baseV (IDV, Vid, Parent, Level) VALUES (:a, :b, 0, 1)",
             {id, QString::fromUtf8(name)});
    }
    for (const auto& [f, v] : std::vector<std::pair<int, int>>{
             {kMoika, 1}, {kBank, 2}, {kPharmacy, 1}, {kPharmacy, 3}, {kBakery, 1}}) {
        exec(c, "INSERT INTO baseFv (IDF, IDV, Level) VALUES (:a, :b, 1)", {f, v});
    }
    // Rubric 1: the pharmacy has the first place, a place without a firm the second.
    exec(c, "INSERT INTO baseMesto (IDF, IdV, Mesto) VALUES (:a, 1, 1)", {kPharmacy});
    exec(c, "INSERT INTO baseMesto (IDF, IdV, Mesto) VALUES (:a, 1, 2)", {999});
    exec(c, "INSERT INTO baseSin (IDF, Name) VALUES (:a, :b)", {kCafe, QString::fromUtf8("Ирландский паб")});
    exec(c, "INSERT INTO baseSud (IDF, IDO) VALUES (:a, 77)", {kMoika});
    // Network 900 at МИРА 10, served by the provider with the first place.
    exec(c, "INSERT INTO baseAdrSeti (IDF, IDD) VALUES (900, :a)", {kHouseMira10});
    exec(c, "INSERT INTO baseSetiDom (IDF, IDFa, place) VALUES (900, :a, 1)", {kProvider});
    // A network stored without its house: a house the map lacks must not bring in its provider.
    exec(c, "INSERT INTO baseAdrSeti (IDF, IDD) VALUES (901, 0)");
    exec(c, "INSERT INTO baseSetiDom (IDF, IDFa, place) VALUES (901, :a, 1)", {kBakery});
    for (const char* street : {"МИРА", "ЛЕНИНА", "КАРЛА МАРКСА", "МИРА, 2-Я", "МИРОНОВА"}) {
        exec(c, "INSERT INTO baseUlica (Ulica) VALUES (:a)", {QString::fromUtf8(street)});
    }
}

inline void fillUser(SqlConnection& c) {
    exec(c, "INSERT INTO baseOpis (IDF, MyOpis) VALUES (:a, :b)",
         {kMoika, QString::fromUtf8("Хорошая мойка\nрядом с домом")});
}

// A house of the map: a square around (x, y) with its address.
inline int addHouse(TPlentorCore& map, int id, float x, float y, const char* street, const char* house) {
    map.SetInstrument(iPolygon);
    map.AppendObject();
    map.CurrentObject.ID = id;
    map.CurrentObject.Kind = 17;
    const float h = 20;
    map.SetPixel(0, x - h, y - h);
    map.SetPixel(1, x + h, y - h);
    map.SetPixel(2, x + h, y + h);
    map.SetPixel(3, x - h, y + h);
    map.CurrentAddress =
        TAdres{QString(), QString::fromUtf8(street), QString::fromUtf8(house), QString(), QString()};
    map.PostObject();
    return map.CurrentIndex;
}

// A street piece (kind 58) on layer 0.
inline int addStreetPiece(TPlentorCore& map, int id, float x0, float y0, float x1, float y1,
                          const char* street, int layer = 0) {
    map.SetInstrument(iLine);
    map.AppendObject();
    map.CurrentObject.ID = id;
    map.CurrentObject.Kind = 58;
    map.CurrentObject.Layer = layer;
    map.SetPixel(0, x0, y0);
    map.SetPixel(1, x1, y1);
    map.CurrentAddress = TAdres{QString(), QString::fromUtf8(street), QString(), QString(), QString()};
    map.PostObject();
    return map.CurrentIndex;
}

inline void fillMap(TPlentorCore& map) {
    addHouse(map, kHouseMira10, 1000, 1000, "МИРА", "10");
    addHouse(map, kHouseLenina5, 3000, 1500, "ЛЕНИНА", "5");
    addHouse(map, kHouseMira2ya3, 5000, 4000, "МИРА, 2-Я", "3");
    addHouse(map, kHouseMarx1, 200, 3000, "КАРЛА МАРКСА", "1");
    addStreetPiece(map, 6001, 0, 900, 2000, 900, "МИРА", -3);
    addStreetPiece(map, 6002, 2000, 900, 4000, 900, "МИРА", 2);
}

// The module's files in a temporary program folder, connected to a data module.
class Module {
    QTemporaryDir dir_;
    QString path_;
    QString name_;

public:
    explicit Module(const QString& name = QStringLiteral("Город"))
        : name_(name) {
        const QString data = dir_.path() + QStringLiteral("/DataA");
        QDir().mkpath(data);
        path_ = data + u'/' + name;
        QString error;
        EXPECT_TRUE(ModuleSchema::CreateDatabase(path_ + ".dat", ModuleSchema::CatalogueDdl(), {}, error))
            << error.toStdString();
        EXPECT_TRUE(ModuleSchema::CreateDatabase(path_ + ".udb", ModuleSchema::UserDdl(), {}, error))
            << error.toStdString();
        {
            SqlConnection c;
            c.setConnectionString("Data Source=" + path_ + ".dat");
            EXPECT_TRUE(c.open());
            c.database().transaction();
            fillCatalogue(c);
            c.database().commit();
        }
        {
            SqlConnection u;
            u.setConnectionString("Data Source=" + path_ + ".udb");
            EXPECT_TRUE(u.open());
            u.database().transaction();
            fillUser(u);
            u.database().commit();
        }
        EXPECT_TRUE(Data.ConnectDB(path_, TModuleKind::City)) << Data.ErrorString().toStdString();
    }

    QString ProgramDir() const { return dir_.path() + u'/'; }
    QString Path() const { return path_; }
    QString Name() const { return name_; }

    TDataModule3 Data;
};

} // namespace CatalogFixture

// A small city transport built in code: a catalogue database with stops, route directions in both
// ways and two hub stops. The stops along the routes are inserted out of their order, so that only
// the sequence column gives it.
#pragma once

#include "catalog/ModuleSchema.h"
#include "catalog/TransportData.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace transporttest {

// Stops; their ids and the route directions' ids are all map object ids, so they differ.
inline constexpr int kSquare = 1;    // "Площадь Мира"
inline constexpr int kLenina = 2;    // "Улица Ленина"
inline constexpr int kLeninaTwo = 3; // "улица ЛЕНИНА", across the street
inline constexpr int kStation = 4;   // "Вокзал"
inline constexpr int kStationTwo = 113;
inline constexpr int kFactory = 110; // reaches the hubs only
inline constexpr int kBridge = 111;  // reached from the hubs only
inline constexpr int kCircus = 112;  // on a route of its own
inline constexpr int kForest = 115;  // "Лесная", no routes; its twin 116 is served from hub 100
inline constexpr int kForestTwo = 116;
inline constexpr int kHubCentre = 100;
inline constexpr int kHubSouth = 101;

class TransportFixture {
public:
    TransportFixture() {
        path_ = dir_.path() + QStringLiteral("/city.dat");
        QString error;
        EXPECT_TRUE(ModuleSchema::CreateDatabase(path_, ModuleSchema::CatalogueDdl(), {}, error))
            << error.toStdString();
        Connection.setConnectionString(QStringLiteral("Data Source=") + path_);
        EXPECT_TRUE(Connection.open()) << Connection.errorString().toStdString();
        // One transaction: the file is synced once, not at every row.
        Connection.database().transaction();
        const char* stops[][2] = {{"1", "Площадь Мира"}, {"2", "Улица Ленина"},
                                  {"3", "улица ЛЕНИНА"}, {"4", "Вокзал"},
                                  {"5", "Рынок"},        {"6", "Театр"},
                                  {"7", "Парк"},         {"8", "Больница"},
                                  {"9", "Школа"},        {"110", "Завод"},
                                  {"111", "Мост"},       {"112", "Цирк"},
                                  {"113", "Вокзал"},     {"114", "Станция Окраина"},
                                  {"115", "Лесная"},     {"116", "Лесная"},
                                  {"100", "Центр"},      {"101", "Южная"}};
        for (const auto& s : stops) {
            exec(QStringLiteral("INSERT INTO baseOstan (ID, NameOst) VALUES (%1, '%2')")
                     .arg(QString::fromUtf8(s[0]), QString::fromUtf8(s[1])));
        }
        // id, number, kind, vehicles, stops in travel order
        addRoute(10, "5", kBus, 12, {kSquare, kLenina, kStation});
        addRoute(11, "5", kBus, 12, {kStationTwo, kLeninaTwo, kSquare});
        addRoute(20, "5", kTram, 4, {kLenina, 5, 6});
        addRoute(21, "5", kTram, 4, {6, 5, kLeninaTwo});
        addRoute(30, "7", kTrolleybus, 0, {kLenina, 7, kStation});
        addRoute(31, "7", kTrolleybus, 0, {kStationTwo, 7, kLeninaTwo});
        addRoute(40, "2", kBus, 3, {kSquare, 8});
        addRoute(41, "2", kBus, 3, {8, kSquare});
        addRoute(50, "10", kBus, 0, {kSquare, 9});
        addRoute(51, "10", kBus, 0, {9, kSquare});
        addRoute(60, "3", kBus, 5, {kFactory, kHubCentre});
        addRoute(61, "3", kBus, 5, {kHubCentre, kFactory});
        addRoute(70, "4", kTrolleybus, 2, {kHubCentre, kBridge});
        addRoute(71, "4", kTrolleybus, 2, {kBridge, kHubCentre});
        addRoute(80, "8", kBus, 7, {kFactory, kHubSouth});
        addRoute(81, "8", kBus, 7, {kHubSouth, kFactory});
        addRoute(90, "9", kTram, 6, {kHubSouth, kBridge});
        addRoute(91, "9", kTram, 6, {kBridge, kHubSouth});
        addRoute(95, "12", kBus, 1, {kCircus, 114});
        addRoute(96, "16", kBus, 2, {kHubCentre, kForestTwo});
        // Stored out of order: the rows of the last route first, each route's stops reversed.
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
            exec(QStringLiteral("INSERT INTO baseMO (IdMarsh, IdOst, Seq) VALUES (%1, %2, %3)")
                     .arg(it->route)
                     .arg(it->stop)
                     .arg(it->seq));
        }
        Connection.database().commit();
    }

    void exec(const QString& sql) {
        SqlQuery q(Connection);
        q.setSql(sql);
        EXPECT_TRUE(q.execSql()) << sql.toStdString() << ": " << q.errorString().toStdString();
    }

    QTemporaryDir dir_;
    QString path_;
    SqlConnection Connection;
    TransportData Data{Connection};

private:
    void addRoute(int id, const char* number, int vid, int vehicles, std::vector<int> stops) {
        exec(QStringLiteral("INSERT INTO baseMarsh (ID, Marshrut, Vid, Kol_trans) VALUES (%1, '%2', %3, %4)")
                 .arg(id)
                 .arg(QString::fromUtf8(number))
                 .arg(vid)
                 .arg(vehicles));
        for (const int s : stops) {
            pending_.push_back({id, s, ++seq_});
        }
    }
    struct Pending {
        int route, stop, seq;
    };
    std::vector<Pending> pending_;
    int seq_ = 0;
};

} // namespace transporttest

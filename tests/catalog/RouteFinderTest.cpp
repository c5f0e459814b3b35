// The route finder on the small transport city held in memory: direct routes, one transfer at the
// hubs in their order, at shared stops where no hub connects, the end stop's twin, and the refusals.
#include "TransportFixture.h"

#include "catalog/RouteFinder.h"
#include "catalog/RouteNetwork.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>

using namespace transporttest;

namespace {

// One finder query and its expected outcome. Start and End are stop ids, 0 meaning none chosen.
// Hubs are the transfer stops in the order to try them. Refusal is the refusal key, "" when the
// query is accepted. Rows are the expected plainText of each result row, in order.
struct FinderCase {
    const char* Name;
    int Start;
    int End;
    std::vector<int> Hubs;
    const char* Refusal;
    // Each row as its plain text.
    std::vector<const char*> Rows;
};

void PrintTo(const FinderCase& c, std::ostream* os) {
    *os << c.Name;
}

// Each test gets a fresh TransportFixture, so stops and routes a test inserts are not seen by the
// others.
class RouteFinderCases : public ::testing::TestWithParam<FinderCase> {
protected:
    TransportFixture city;
};

// The default order for trying hubs: the centre first, then the south.
const std::vector<int> kHubs{kHubCentre, kHubSouth};

// Load reports failure only through the error argument. The EXPECT prints that text but still
// returns whatever network was built.
TRouteNetwork networkOf(TransportFixture& city) {
    QString error;
    TRouteNetwork net = TRouteNetwork::Load(city.Connection, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return net;
}

// The network is read again on each call, so rows inserted earlier in a test are part of the
// search.
TRouteFinderResult find(TransportFixture& city, const TRouteFinderQuery& query) {
    return RouteFinder::Find(networkOf(city), query);
}

} // namespace

TEST_P(RouteFinderCases, ListsTheRoutesAndTransfersExpected) {
    const FinderCase& c = GetParam();
    // The query carries the stop names alongside the ids, and the result rows are built from those
    // names.
    TRouteFinderQuery query{c.Start, city.Data.StopName(c.Start), c.End, city.Data.StopName(c.End), c.Hubs};
    const TRouteFinderResult result = find(city, query);
    EXPECT_EQ(result.Refusal, QString::fromUtf8(c.Refusal));
    std::vector<QString> rows;
    for (const TTransportRow& row : result.Rows) {
        // Every result row, direct or with a transfer, carries the key "per".
        EXPECT_EQ(row.Key, "per");
        rows.push_back(row.plainText());
    }
    std::vector<QString> expected;
    for (const char* r : c.Rows) {
        expected.push_back(QString::fromUtf8(r));
    }
    EXPECT_EQ(rows, expected);
}

// Direct routes make one row listing every route, the bus before the trolleybus. Each transfer is
// a row of its own. Rows follow the order of the hubs, so swapping the hubs swaps the rows. Hubs
// that connect nothing fall back to the shared stops and give the same rows. No connection gives
// no rows and no refusal. A missing stop or the same stop twice gives only its refusal key.
INSTANTIATE_TEST_SUITE_P(
    Finder, RouteFinderCases,
    ::testing::Values(
        FinderCase{"DirectBusBeforeTrolleybus",
                   kLenina,
                   kStation,
                   kHubs,
                   "",
                   {"от: Улица Ленина\nдо: Вокзал\nДоехать можно без пересадок на транспорте:\nАвтобус №5\n"
                    "   Количество транспорта на маршруте: 12\nТроллейбус №7"}},
        // Without hubs, or with hubs that connect nothing, the shared stops are tried.
        FinderCase{"NoHubsTransferAtTheSharedStops",
                   kFactory,
                   kBridge,
                   {},
                   "",
                   {"от: Завод\nАвтобус(ы): №3 \nпересадка на : Центр\nТроллейбус(ы): №4 \nдо: Мост",
                    "от: Завод\nАвтобус(ы): №8 \nпересадка на : Южная\nТрамвай(и): №9 \nдо: Мост"}},
        FinderCase{"HubsThatGiveNothingThenTheSharedStop",
                   kFactory,
                   kBridge,
                   {kSquare, kLenina},
                   "",
                   {"от: Завод\nАвтобус(ы): №3 \nпересадка на : Центр\nТроллейбус(ы): №4 \nдо: Мост",
                    "от: Завод\nАвтобус(ы): №8 \nпересадка на : Южная\nТрамвай(и): №9 \nдо: Мост"}},
        FinderCase{"TwoHubsInTableOrderOneReachedByTram",
                   kFactory,
                   kBridge,
                   kHubs,
                   "",
                   {"от: Завод\nАвтобус(ы): №3 \nпересадка на : Центр\nТроллейбус(ы): №4 \nдо: Мост",
                    "от: Завод\nАвтобус(ы): №8 \nпересадка на : Южная\nТрамвай(и): №9 \nдо: Мост"}},
        FinderCase{"HubsTriedInTheirOrder",
                   kFactory,
                   kBridge,
                   {kHubSouth, kHubCentre},
                   "",
                   {"от: Завод\nАвтобус(ы): №8 \nпересадка на : Южная\nТрамвай(и): №9 \nдо: Мост",
                    "от: Завод\nАвтобус(ы): №3 \nпересадка на : Центр\nТроллейбус(ы): №4 \nдо: Мост"}},
        FinderCase{"TramFromTheStartToAHub",
                   kBridge,
                   kFactory,
                   {kHubSouth},
                   "",
                   {"от: Мост\nТрамвай(и): №9 \nпересадка на : Южная\nАвтобус(ы): №8 \nдо: Завод"}},
        FinderCase{"NoConnectionAndNoTwin", kFactory, kCircus, kHubs, "", {}},
        FinderCase{"TheEndStopsTwinAcrossTheStreet",
                   kFactory,
                   kForest,
                   kHubs,
                   "",
                   {"от: Завод\nАвтобус(ы): №3 \nпересадка на : Центр\nАвтобус(ы): №16 \nдо: Лесная"}},
        FinderCase{"NoStartStop", 0, kStation, kHubs, "stop_beg_sel", {}},
        FinderCase{"NoEndStop", kLenina, 0, kHubs, "stop_end_sel", {}},
        FinderCase{"SameStopTwice", kLenina, kLenina, kHubs, "stop_end_beg_eq", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RouteFinder, TheTwinsRowLinksTheStopTheRouteReaches) {
    TransportFixture city;
    // Лесная has no routes of its own, so the transfer goes to its twin kForestTwo. The last link
    // names that twin, not the stop that was asked for.
    const TRouteFinderQuery query{kFactory, "Завод", kForest, "Лесная", kHubs};
    const TRouteFinderResult result = find(city, query);
    ASSERT_EQ(result.Rows.size(), 1u);
    EXPECT_EQ(result.Rows[0].links().back().Tag, kForestTwo);
    // The second link is a route link with tag 60.
    EXPECT_EQ(result.Rows[0].links()[1].Tag, 60);
    EXPECT_TRUE(result.Rows[0].links()[1].Route);
}

TEST(RouteFinder, BothDirectionsOfARouteAreOneRouteAndNeverATransferToItself) {
    TransportFixture city;
    // Bus 1 reaches the garden on its way out and the pond on its way back, both past the hub.
    city.exec(QStringLiteral("INSERT INTO baseOstan (ID, NameOst) VALUES (120, 'Сад'), (121, 'Пруд')"));
    city.exec(QStringLiteral("INSERT INTO baseMarsh (ID, Marshrut, Vid, Kol_trans) VALUES (97, '1', 0, 0), "
                             "(98, '1', 0, 0)"));
    city.exec(QStringLiteral("INSERT INTO baseMO (IdMarsh, IdOst, Seq) VALUES (97, 120, 1001), "
                             "(97, %1, 1002), (98, %1, 1003), (98, 121, 1004)")
                  .arg(kHubCentre));
    // Stop 121 is reached only through the other record, yet the result is one direct route, not a
    // transfer from bus 1 to bus 1 at the hub.
    const TRouteFinderResult result = find(city, {120, "Сад", 121, "Пруд", kHubs});
    ASSERT_EQ(result.Rows.size(), 1u);
    EXPECT_EQ(result.Rows[0].plainText(), "от: Сад\nдо: Пруд\nДоехать можно без пересадок на транспорте:\n"
                                          "Автобус №1");
    // The route's link is the direction through the start.
    EXPECT_EQ(result.Rows[0].links().back().Tag, 97);
}

TEST(RouteFinder, TheEndStopsTwinReachedDirectlyIsADirectRoute) {
    TransportFixture city;
    // "Лесная" 115 has no routes; bus 16 runs from the central hub to its twin 116.
    const TRouteFinderResult result = find(city, {kHubCentre, "Центр", kForest, "Лесная", kHubs});
    ASSERT_EQ(result.Rows.size(), 1u);
    EXPECT_EQ(result.Rows[0].plainText(),
              "от: Центр\nдо: Лесная\nДоехать можно без пересадок на транспорте:\n"
              "Автобус №16\n   Количество транспорта на маршруте: 2");
    EXPECT_EQ(result.Rows[0].links()[1].Tag, kForestTwo);
}

TEST(RouteFinder, ATableThatCannotBeReadGivesAnEmptyNetworkAndTheError) {
    TransportFixture city;
    // Without the route table the load must fail.
    city.exec(QStringLiteral("DROP TABLE baseMarsh"));
    QString error;
    const TRouteNetwork net = TRouteNetwork::Load(city.Connection, &error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(net.empty());
    // An empty network gives no rows rather than an error from Find.
    EXPECT_TRUE(RouteFinder::Find(net, {kLenina, "Улица Ленина", kStation, "Вокзал", kHubs}).Rows.empty());
}

// A search reads nothing from the database: the network read once answers it.
TEST(RouteFinder, TheNetworkAnswersWithoutTheDatabase) {
    TransportFixture city;
    const TRouteNetwork net = networkOf(city);
    // The connection is closed after the load, so any query during Find would fail. Getting two
    // rows proves Find uses only the network in memory.
    city.Connection.close();
    const TRouteFinderResult result = RouteFinder::Find(net, {kFactory, "Завод", kBridge, "Мост", {}});
    EXPECT_EQ(result.Rows.size(), 2u);
}

TEST(RouteFinder, CommonIdsKeepTheFirstListsOrderOnce) {
    // Keeps the ids of the first list that also occur in the second, in the first list's order,
    // each once. 5 is kept, 3 is dropped, the second 5 is skipped, 9 is dropped and 1 is kept,
    // giving {5, 1}.
    EXPECT_EQ(RouteFinder::Common({5, 3, 5, 9, 1}, {1, 5, 7}), (std::vector<int>{5, 1}));
    EXPECT_TRUE(RouteFinder::Common({}, {1}).empty());
}

// The text of a module's ini file, the module's name, and the transfer stops expected from them.
struct HubSetting {
    const char* Ini;
    const char* Module;
    std::vector<int> Hubs;
};

class TransferStopsSetting : public ::testing::TestWithParam<HubSetting> {};

TEST_P(TransferStopsSetting, ComeFromTheModuleSettings) {
    // The ini is written to a temporary directory that is removed when dir goes out of scope, with
    // the lines ended by CRLF.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/module.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().Ini);
    file.close();
    EXPECT_EQ(RouteFinder::TransferStopsOf(IniFile(path), QString::fromUtf8(GetParam().Module)),
              GetParam().Hubs);
}

// A Красноярск module with no [transport] section gets a built-in list of eight stops. Other
// modules get none. In TransferStops the blanks are trimmed, and entries that are empty or not
// numbers are dropped. An empty TransferStops key gives no stops, even for Красноярск.
INSTANTIATE_TEST_SUITE_P(
    Modules, TransferStopsSetting,
    ::testing::Values(HubSetting{"[e_mail]\r\nwishes=a@b\r\n",
                                 "Красноярск",
                                 {94820, 91567, 91575, 95744, 94826, 94718, 94830, 100788}},
                      HubSetting{"", "Абакан", {}},
                      HubSetting{"[transport]\r\nTransferStops=7, 3,x,,5\r\n", "Абакан", {7, 3, 5}},
                      HubSetting{"[transport]\r\nTransferStops=\r\n", "Красноярск", {}}));

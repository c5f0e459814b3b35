// The transport queries and the rows of the transport list on a small city built in code.
#include "TransportFixture.h"

#include "catalog/TransportRows.h"

using namespace transporttest;

namespace {

// The labels in the order of TTransportTexts' fields, as the expected row texts below show them.
TTransportTexts texts() {
    return {"Показать", "Маршруты:",        "Автобус",   "Троллейбус",         "Трамвай",
            "Машин:",   "Показать маршрут", "остановки", "Остановки маршрута:"};
}

std::vector<int> idsOf(const std::vector<TTransportStop>& stops) {
    std::vector<int> ids;
    for (const TTransportStop& s : stops) {
        ids.push_back(s.Id);
    }
    return ids;
}

// The texts of a row's links, in order.
std::vector<QString> linkTexts(const TTransportRow& row) {
    std::vector<QString> out;
    for (const TTransportItem& l : row.links()) {
        out.push_back(l.Text);
    }
    return out;
}

// Each test builds a fresh city. data refers to city.Data, which is valid because city is declared
// first.
class TransportDataTest : public ::testing::Test {
protected:
    TransportFixture city;
    TransportData& data = city.Data;
};

} // namespace

TEST_F(TransportDataTest, CyrillicStopSearchFoldsCase) {
    // The second argument asks for whole names; "улица ленина" matches both spellings of the stop.
    // "ЛЕНИН" as a part of a name finds the same two.
    EXPECT_EQ(idsOf(data.FindStops(QStringLiteral("ЛЕНИН"), false)), (std::vector<int>{kLenina, kLeninaTwo}));
    EXPECT_EQ(idsOf(data.FindStops(QStringLiteral("улица ленина"), true)),
              (std::vector<int>{kLenina, kLeninaTwo}));
    // "ул" is in "Улица Ленина" twice and in nothing else.
    EXPECT_EQ(idsOf(data.FindStops(QStringLiteral("ул"), false)), (std::vector<int>{kLenina, kLeninaTwo}));
    EXPECT_TRUE(data.FindStops(QStringLiteral("Ленина"), true).empty()) << "a choice lists exact names only";
    // An empty errorString shows the queries above succeeded rather than failed quietly.
    EXPECT_TRUE(data.errorString().isEmpty());
}

TEST_F(TransportDataTest, TypedTextStaysAValue) {
    // The quote string matches no stop. The exact search for "Цирк" right after still finds its
    // one stop, so the queries keep working.
    EXPECT_TRUE(data.FindStops(QStringLiteral("' OR 1=1 --"), false).empty());
    EXPECT_TRUE(data.StopNamesContaining(QStringLiteral("x'); DROP TABLE baseOstan; --")).isEmpty());
    EXPECT_EQ(data.FindStops(QStringLiteral("Цирк"), true).size(), 1u);
}

TEST_F(TransportDataTest, AutocompleteListsDistinctNames) {
    // Both stations are named "Вокзал", yet the name is listed once.
    EXPECT_EQ(data.StopNamesContaining(QStringLiteral("кза")), QStringList{QStringLiteral("Вокзал")});
    // Sorted here because the test does not rely on the order RouteNumbersStartingWith returns.
    // Numbers such as 2, 5 and 7 do not start with "1".
    QStringList numbers = data.RouteNumbersStartingWith(QStringLiteral("1"));
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("16")}));
}

TEST_F(TransportDataTest, StopOrderAlongARouteComesFromTheSequence) {
    // Bus 5 lists both directions in sequence order: out from the square to one station stop, then
    // back from the other station stop to the square.
    EXPECT_EQ(idsOf(data.StopsOfRoute(QStringLiteral("5"), kBus)),
              (std::vector<int>{kSquare, kLenina, kStation, kStationTwo, kLeninaTwo, kSquare}));
    EXPECT_EQ(data.RouteIdsOfStop(kLenina), (std::vector<int>{10, 20, 30}));
}

TEST_F(TransportDataTest, WithoutTheSequenceColumnTheStopsKeepTheOrderOfTheRows) {
    EXPECT_EQ(TransportData::StopOrderOf(city.Connection), TStopOrder::Sequence);
    // A module written without our column: the rows of bus 5 were stored back to front.
    city.exec(QStringLiteral("DROP INDEX ix_baseMO_IdMarsh"));
    city.exec(QStringLiteral("ALTER TABLE baseMO DROP COLUMN Seq"));
    EXPECT_EQ(TransportData::StopOrderOf(city.Connection), TStopOrder::Rows);
    // A new TransportData is made after the column is gone, so it detects row order. The earlier
    // data object was made while the Seq column was still there.
    TransportData plain(city.Connection);
    // The rows were stored in reverse, so without Seq the stops come out back to front.
    EXPECT_EQ(idsOf(plain.StopsOfRoute(QStringLiteral("5"), kBus)),
              (std::vector<int>{kSquare, kLeninaTwo, kStationTwo, kStation, kLenina, kSquare}));
    const auto bus = plain.RouteSummary(QStringLiteral("5"), kBus);
    ASSERT_TRUE(bus);
    // In row order the return direction, 11, is stored first, so the summary starts from it and
    // its far end is the second station stop.
    EXPECT_EQ(bus->RouteId, 11);
    EXPECT_EQ(bus->FarEnd.Id, kStationTwo);
    EXPECT_EQ(plain.RoutesThroughStop(kLenina).front().Id, 30);
    EXPECT_TRUE(plain.errorString().isEmpty()) << plain.errorString().toStdString();
}

TEST_F(TransportDataTest, AStopRowNamesItsRoutes) {
    struct Case {
        int Stop;
        const char* Text;
    };
    // A stop row is four blanks, the stop's name, the show label and the routes label, followed by
    // the route names. A stop with no routes ends at the label.
    for (const Case& c : {Case{kLenina, "    Улица Ленина    Показать    Маршруты: Автобус №5, Трамвай №5, "
                                        "Троллейбус №7"},
                          Case{kSquare, "    Площадь Мира    Показать    Маршруты: Автобус №2, Автобус №5, "
                                        "Автобус №10"},
                          Case{kForest, "    Лесная    Показать    Маршруты:"}}) {
        const TTransportStop stop{c.Stop, data.StopName(c.Stop)};
        const TTransportRow row = TransportRows::StopRow(stop, data.RoutesThroughStop(c.Stop), texts());
        EXPECT_EQ(row.plainText(), QString::fromUtf8(c.Text));
        // The row's key is the stop id as text.
        EXPECT_EQ(row.Key, QString::number(c.Stop));
        // The routes are named, not linked: the row's expansion links them.
        EXPECT_EQ(row.links().size(), 1u);
    }
}

TEST_F(TransportDataTest, FarEndIsTheRecordsOwnStopNotItsTwinByName) {
    // With Seq present the summary takes route 10. Its far end is the very stop its records name,
    // kStation, even though kStationTwo carries the same name.
    const auto bus = data.RouteSummary(QStringLiteral("5"), kBus);
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->RouteId, 10);
    EXPECT_EQ(bus->First, (TTransportStop{kSquare, QStringLiteral("Площадь Мира")}));
    EXPECT_EQ(bus->FarEnd, (TTransportStop{kStation, QStringLiteral("Вокзал")}));
    EXPECT_EQ(bus->Vehicles, 12);
    // A route of one direction ends at its last stop.
    const auto lone = data.RouteSummary(QStringLiteral("16"), kBus);
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->FarEnd.Id, kForestTwo);
}

TEST_F(TransportDataTest, RouteNumberOfTwoKindsGivesARowPerKindBusFirst) {
    std::vector<int> kinds;
    // RouteSummary gives nothing for a kind that has no route 5, here the trolleybus.
    for (const int vid : {kBus, kTrolleybus, kTram}) {
        if (data.RouteSummary(QStringLiteral("5"), vid)) {
            kinds.push_back(vid);
        }
    }
    EXPECT_EQ(kinds, (std::vector<int>{kBus, kTram}));
    // The route's id is the key. Of the three links, the second carries the far end stop's id and
    // is not a route link, and the third carries route id 10 and is one.
    const TTransportRow row = TransportRows::RouteRow(*data.RouteSummary(QStringLiteral("5"), kBus), texts());
    EXPECT_EQ(row.Key, "10");
    EXPECT_EQ(row.plainText(),
              "    Автобус  5\nПлощадь Мира - Вокзал\n    Машин: 12\nПоказать маршрут    остановки");
    const std::vector<TTransportItem> links = row.links();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[1].Tag, kStation);
    EXPECT_FALSE(links[1].Route);
    EXPECT_EQ(links[2].Tag, 10);
    EXPECT_TRUE(links[2].Route);
}

TEST_F(TransportDataTest, TrolleybusWithoutVehiclesHasNoCountLine) {
    // Trolleybus 7 has no vehicle count, so its row has no count line at all.
    const auto trolley = data.RouteSummary(QStringLiteral("7"), kTrolleybus);
    ASSERT_TRUE(trolley);
    EXPECT_FALSE(TransportRows::RouteRow(*trolley, texts()).plainText().contains("Машин"));
}

TEST_F(TransportDataTest, BusAndTramOfOneNumberThroughAStopAreBothListed) {
    // A list of routes through a stop carries no key.
    const TTransportRow row = TransportRows::RoutesThroughStopRow(data.RoutesThroughStop(kLenina), texts());
    EXPECT_EQ(linkTexts(row), (std::vector<QString>{"Автобус №5", "Трамвай №5", "Троллейбус №7"}));
    EXPECT_EQ(row.Key, "");
}

TEST_F(TransportDataTest, RoutesThroughAStopInNaturalOrderWithTheirCounts) {
    // Natural order puts 10 after 2, where text order would put "10" first. The route of bus 5
    // that is listed has id 10. A count line follows only a route that has vehicles, so bus 10 has
    // none.
    const TTransportRow row = TransportRows::RoutesThroughStopRow(data.RoutesThroughStop(kSquare), texts());
    // Both directions of bus 5 pass the square: the one stored first is listed.
    EXPECT_EQ(linkTexts(row), (std::vector<QString>{"Автобус №2", "Автобус №5", "Автобус №10"}));
    EXPECT_EQ(row.links()[1].Tag, 10);
    EXPECT_EQ(row.plainText(), "Маршруты:\nАвтобус №2\n   Машин: 3\nАвтобус №5\n   Машин: 12\nАвтобус №10");
}

TEST_F(TransportDataTest, StopsOfARouteListBothDirections) {
    // Route 31's other direction is 30, and its stops include both directions. Each stop keeps its
    // own spelling, as in "улица ЛЕНИНА".
    const auto route = data.Route(31);
    ASSERT_TRUE(route);
    EXPECT_EQ(data.OtherDirection(*route), 30);
    const TTransportRow row =
        TransportRows::StopsOfRouteRow(data.StopsOfRoute(route->Number, route->Vid), texts());
    EXPECT_EQ(linkTexts(row),
              (std::vector<QString>{"Улица Ленина", "Парк", "Вокзал", "Вокзал", "Парк", "улица ЛЕНИНА"}));
    // A route of one direction gives -1 as its other direction.
    const auto lone = data.Route(96);
    ASSERT_TRUE(lone);
    EXPECT_EQ(data.OtherDirection(*lone), -1);
}

TEST_F(TransportDataTest, HouseInformationSplitsAtCarriageReturns) {
    // The text is split at each CR and the LF after it is dropped. The trailing CR leaves an empty
    // third item, which is why plainText ends in a newline.
    city.exec(
        QStringLiteral("INSERT INTO baseDom (ID, Info) VALUES (7, 'Дом культуры' || char(13) || char(10) || "
                       "'Этажей: 3' || char(13))"));
    const TTransportRow row = TransportRows::HouseInfoRow(data.HouseInfo(7));
    EXPECT_EQ(row.plainText(), "Дом культуры\nЭтажей: 3\n");
    EXPECT_EQ(row.Items.size(), 3u);
}

TEST_F(TransportDataTest, ADamagedDatabaseReportsItsError) {
    // With the table gone, the query fails: the result is empty and errorString holds the
    // database's error.
    city.exec(QStringLiteral("DROP TABLE baseMO"));
    EXPECT_TRUE(data.RouteIdsOfStop(kLenina).empty());
    EXPECT_FALSE(data.errorString().isEmpty());
}

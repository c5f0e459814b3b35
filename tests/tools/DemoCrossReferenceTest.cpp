// Every link between the demo's catalogue and its map holds in the written files: firm
// addresses are houses of the map, stops, routes, districts, logos and the other ids are map
// objects of the right kind, every rubric id exists; and the queries of the program on these
// links give results.
#include "DemoFixture.h"

#include "platform/Cp1251.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// gtest messages cannot print a QString, so texts go through this.
std::string s(const QString& text) {
    return text.toStdString();
}

// The map and the catalogue of a module, read back from its files.
struct ModuleFiles {
    std::unique_ptr<TPlentorCore> Map;
    std::unique_ptr<SqlConnection> Db;
    // Filled from Map's objects when it was read; for a repeated ID the later object wins.
    std::map<std::int32_t, const TQOBMapObjectMem*> ById;

    // The read error is dropped: a file that cannot be read leaves its member null, ok() turns
    // false and each test stops at its ASSERT.
    explicit ModuleFiles(const Demo::Module& m) {
        const BuiltDemo& d = builtDemo();
        QString error;
        Map = readMap(d.modulePath(m) + QStringLiteral(".qem"), error);
        Db = openDatabase(d.modulePath(m) + QStringLiteral(".dat"));
        if (Map) {
            for (const TQOBMapObjectMem& o : Map->Objects()) {
                ById[o.ID] = &o;
            }
        }
    }
    bool ok() const { return Map && Db; }
    // -1 for an ID not on the map, a value no kind set holds, so an unknown ID fails
    // expectObjects.
    int kindOf(std::int32_t id) const {
        const auto it = ById.find(id);
        return it == ById.end() ? -1 : it->second->Kind;
    }
    // Every value of the query's first column is the id of a map object of one of the kinds.
    void expectObjects(const QString& sql, std::set<int> kinds) const {
        const QStringList ids = column(*Db, sql);
        // An empty result must fail too, else a table with no rows would pass the loop below
        // without a single check.
        EXPECT_FALSE(ids.isEmpty()) << s(sql);
        for (const QString& id : ids) {
            EXPECT_TRUE(kinds.count(kindOf(id.toInt())))
                << s(sql) << ": " << s(id) << " is kind " << kindOf(id.toInt());
        }
    }
    // The ids of every object of a kind.
    QStringList objectsOfKind(int kind) const {
        // IDs as strings in map order, to compare with column output once both are sorted.
        QStringList out;
        for (const TQOBMapObjectMem& o : Map->Objects()) {
            if (o.Kind == kind) {
                out << QString::number(o.ID);
            }
        }
        return out;
    }
};

// A function-local static: the files are read once, on first use, and shared by every test of the
// city.
const ModuleFiles& city() {
    static const ModuleFiles files(builtDemo().City);
    return files;
}

const ModuleFiles& region() {
    static const ModuleFiles files(builtDemo().Region);
    return files;
}

// Numeric order, because text order would put 10 before 9; duplicates are kept, so equality also
// checks how often each ID occurs.
QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return list;
}

} // namespace

TEST(DemoCrossReference, EveryFirmAddressIsAHouseOfTheMap) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    // Street names come back from the map's dictionary in upper case; the catalogue keeps them as
    // they are written, and the program compares them without regard to case.
    std::set<std::pair<QString, QString>> houses;
    // Each object adds up to two (street, house) pairs, its primary and its second address,
    // skipping empty house numbers.
    for (const TQOBMapObjectMem& o : c.Map->Objects()) {
        TAdres a;
        c.Map->GetObjectAddress(o, a);
        if (!a.House.isEmpty()) {
            houses.insert({a.Street, a.House});
        }
        if (!a.House1.isEmpty()) {
            houses.insert({a.Street1, a.House1});
        }
    }
    QSqlQuery q(c.Db->database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Ulica, Dom FROM baseAdress")));
    int addresses = 0;
    while (q.next()) {
        ++addresses;
        // Only the street is upper-cased; the house number must match the map's exactly.
        const QString street = Cp1251::upper(q.value(0).toString());
        EXPECT_TRUE(houses.count({street, q.value(1).toString()}))
            << s(street) << ", " << s(q.value(1).toString());
    }
    // Guards against a nearly empty table passing trivially.
    EXPECT_GT(addresses, 400);
}

TEST(DemoCrossReference, TheMapsAddressSearchFindsOneHouseForEveryFirmAddress) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    QSqlQuery q(c.Db->database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DISTINCT Ulica, Dom FROM baseAdress")));
    while (q.next()) {
        const QString street = q.value(0).toString();
        const QString house = q.value(1).toString();
        // found is an index into Objects(), negative when nothing matches.
        const int found = c.Map->FindAddress(-1, QString(), street, house);
        ASSERT_GE(found, 0) << s(street) << ", " << s(house);
        // House numbers are unique along a street: the search lands on one building.
        EXPECT_EQ(c.Map->FoundObjects.size(), 1u) << s(street) << ", " << s(house);
        // The house search must not land on an object of kind 58, the kind the street loop below
        // searches for.
        EXPECT_NE(c.Map->Objects()[size_t(found)].Kind, 58);
    }
    // Every street of the street list has its pieces on the map.
    for (const QString& street : column(*c.Db, QStringLiteral("SELECT Ulica FROM baseUlica"))) {
        EXPECT_GE(c.Map->FindAddress(58, QString(), street, QString()), 0) << s(street);
    }
}

TEST(DemoCrossReference, TheMapsUpperCaseStreetFindsTheFirmsOfAHouse) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    // The last firm's first address; ById.at throws for a house ID missing from the map, which
    // fails the test.
    const Demo::Firm& firm = builtDemo().City.Data.Firms.back();
    const Demo::FirmAddress& a = firm.Addresses.front();
    const TQOBMapObjectMem* house = c.ById.at(a.House);
    TAdres address;
    c.Map->GetObjectAddress(*house, address);
    // The quick search's query with the street as the map gives it.
    QSqlQuery q(c.Db->database());
    q.prepare(QStringLiteral(
        "select IDF from baseFirm where baseFirm.idf in (select baseAdress.idf from baseAdress "
        "where baseAdress.Ulica=? COLLATE UNOCASE and baseAdress.Dom=? COLLATE UNOCASE) "
        "order by baseFirm.Name COLLATE UNOCASE"));
    // The map may hold the catalogue street as either of an object's two addresses; when the
    // upper-cased street equals Street1 the second pair is bound, otherwise the first. The bound
    // text stays in upper case, so UNOCASE must match it against the catalogue's spelling.
    const bool second = Cp1251::upper(a.Ulica) == address.Street1;
    q.addBindValue(second ? address.Street1 : address.Street);
    q.addBindValue(second ? address.House1 : address.House);
    ASSERT_TRUE(q.exec());
    QStringList firms;
    while (q.next()) {
        firms << q.value(0).toString();
    }
    EXPECT_TRUE(firms.contains(QString::number(firm.Id))) << s(address.Street);
}

TEST(DemoCrossReference, StopsAndRouteDirectionsAreMapObjects) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    // Both sides are sorted, so equality demands the same IDs on both sides with the same counts,
    // not just inclusion.
    EXPECT_EQ(sorted(column(*c.Db, QStringLiteral("SELECT ID FROM baseOstan"))), sorted(c.objectsOfKind(36)));
    EXPECT_EQ(sorted(column(*c.Db, QStringLiteral("SELECT ID FROM baseMarsh"))), sorted(c.objectsOfKind(29)));
    // baseMO rows whose stop or direction ID is unknown must number zero.
    EXPECT_EQ(countOf(*c.Db, QStringLiteral(
                                 "SELECT COUNT(*) FROM baseMO WHERE IdOst NOT IN (SELECT ID FROM baseOstan) "
                                 "OR IdMarsh NOT IN (SELECT ID FROM baseMarsh)")),
              0);
}

TEST(DemoCrossReference, EveryRouteHasTwoDirectionsThatTurnAtTheFarEnd) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    QSqlQuery routes(c.Db->database());
    // One pass per distinct Marshrut and Vid pair, which must have exactly one row with Naprav=0.
    ASSERT_TRUE(routes.exec(QStringLiteral("SELECT DISTINCT Marshrut, Vid FROM baseMarsh")));
    int count = 0;
    while (routes.next()) {
        ++count;
        const QString number = routes.value(0).toString();
        const int vid = routes.value(1).toInt();
        EXPECT_EQ(
            countOf(*c.Db, QStringLiteral("SELECT COUNT(*) FROM baseMarsh WHERE Marshrut='%1' AND Vid=%2 "
                                          "AND Naprav=0")
                               .arg(number)
                               .arg(vid)),
            1);
        // The route search walks both directions' stops in stored order and takes the first stop
        // named like the one before it as the far end: the last stop of the first direction.
        QSqlQuery stops(c.Db->database());
        ASSERT_TRUE(
            stops.exec(QStringLiteral("select mo.*,o.* from baseMO mo left outer join baseOstan o on "
                                      "mo.idOst=o.id where IdMarsh in (select Id from baseMarsh where "
                                      "Marshrut='%1' and Vid=%2) order by mo.Seq")
                           .arg(number)
                           .arg(vid)));
        QStringList names;
        QList<int> directions;
        while (stops.next()) {
            names << stops.value(QStringLiteral("NameOst")).toString();
            directions << stops.value(QStringLiteral("IdMarsh")).toInt();
        }
        // At least eight stops, four for each direction.
        ASSERT_GE(names.size(), 8);
        // turn is the first index whose stop name repeats the one before. For A B C D D C B A it
        // is 4: names[3] and names[4] belong to different directions, and 8 = 2 × 4 means both
        // directions have four stops.
        int turn = -1;
        for (int k = 1; k < names.size() && turn < 0; ++k) {
            if (names[k] == names[k - 1]) {
                turn = k;
            }
        }
        ASSERT_GT(turn, 0) << s(number);
        EXPECT_NE(directions[turn], directions[turn - 1]) << "the turn lies between the two directions";
        EXPECT_EQ(names.size(), 2 * turn);
    }
    // At least six distinct pairs, so the loop above was not nearly empty.
    EXPECT_GE(count, 6);
}

TEST(DemoCrossReference, TransferStopsJoinRoutesThatHaveNoDirectConnection) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    // The set of IdMarsh values serving one stop ID.
    auto routesOf = [&](const QString& stop) {
        const QStringList ids = column(
            *c.Db,
            QStringLiteral("select distinct IdMarsh from baseMO where IdOst=%1 order by IdMarsh").arg(stop));
        return std::set<QString>(ids.begin(), ids.end());
    };
    const QStringList stops = column(*c.Db, QStringLiteral("SELECT ID FROM baseOstan ORDER BY ID"));
    // The transfer stops the city's settings name for the route finder.
    const BuiltDemo& d = builtDemo();
    // The comma list is split with empty parts dropped, and each part is trimmed before toInt.
    const QStringList hubs = IniFile(d.modulePath(d.City) + QStringLiteral(".ini"))
                                 .readString(u"transport", u"TransferStops", {})
                                 .split(u',', Qt::SkipEmptyParts);
    ASSERT_GE(hubs.size(), 2);
    bool transferFound = false;
    for (const QString& named : hubs) {
        const int hub = named.trimmed().toInt();
        // Each named hub must be a map object of kind 36, the kind whose IDs baseOstan matches,
        // and must serve at least two routes.
        EXPECT_EQ(c.kindOf(hub), 36) << hub;
        const std::set<QString> atHub = routesOf(QString::number(hub));
        EXPECT_GE(atHub.size(), 2u) << hub;
        // A stop served by one route of the hub and another served by another, without a direct
        // route between them: the one-transfer search finds them through the hub.
        for (int a = 0; a < stops.size() && !transferFound; a += 3) {
            const std::set<QString> from = routesOf(stops[a]);
            for (int b = 1; b < stops.size() && !transferFound; b += 5) {
                const std::set<QString> to = routesOf(stops[b]);
                bool direct = false;
                bool leg1 = false;
                bool leg2 = false;
                for (const QString& r : from) {
                    // direct if some route serves both stops; leg1 and leg2 if the origin and the
                    // destination each share a route with the hub. An origin equal to the
                    // destination counts as direct and is never chosen.
                    direct = direct || to.count(r);
                    leg1 = leg1 || atHub.count(r);
                }
                for (const QString& r : to) {
                    leg2 = leg2 || atHub.count(r);
                }
                transferFound = !direct && leg1 && leg2;
            }
        }
    }
    EXPECT_TRUE(transferFound);
}

// A query whose first column must hold IDs of map objects in one of the Kinds.
struct IdLink {
    const char* Query;
    std::set<int> Kinds;
};

class DemoCityLinks : public ::testing::TestWithParam<IdLink> {};

TEST_P(DemoCityLinks, NameMapObjectsOfTheirKind) {
    ASSERT_TRUE(city().ok());
    city().expectObjects(QString::fromLatin1(GetParam().Query), GetParam().Kinds);
}

// Nine cases named Query0 to Query8 by their index, as query text cannot be a test name.
INSTANTIATE_TEST_SUITE_P(
    Tables, DemoCityLinks,
    ::testing::Values(IdLink{"SELECT id FROM baseDistrict", {48}},
                      IdLink{"SELECT IDLogo FROM baseLogo", {63, 64}},
                      IdLink{"SELECT IDO FROM baseSud", {35}}, IdLink{"SELECT IDO FROM metro", {73}},
                      IdLink{"SELECT IDD FROM baseAdrSeti", {17, 85}},
                      IdLink{"SELECT mapid FROM baseNR_obj", {86, 87, 90, 91}},
                      IdLink{"SELECT ID FROM baseDom",
                             {17, 40, 43, 47, 61, 76, 85, 1, 4, 10, 13, 26, 28, 38, 53, 57, 60, 62}},
                      IdLink{"SELECT Id FROM baseInfo", {16, 26, 41}},
                      IdLink{"SELECT IDMap FROM baseStolb WHERE IDMap<>0", {16, 40, 43, 73, 76}}),
    [](const auto& info) { return "Query" + std::to_string(info.index); });

TEST(DemoCrossReference, FirmsAndRubricsOfEveryLinkExist) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    // Each query counts rows whose link points at no row of the table it names; every count must
    // be zero.
    for (const char* sql :
         {"SELECT COUNT(*) FROM baseFv WHERE IDV NOT IN (SELECT IDV FROM baseV) OR IDF NOT IN (SELECT IDF "
          "FROM baseFirm)",
          "SELECT COUNT(*) FROM baseMesto m WHERE NOT EXISTS (SELECT * FROM baseFv f WHERE f.IDF=m.IDF AND "
          "f.IDV=m.IdV)",
          "SELECT COUNT(*) FROM baseAdress WHERE IDF NOT IN (SELECT IDF FROM baseFirm)",
          "SELECT COUNT(*) FROM baseLogo WHERE IDF NOT IN (SELECT IDF FROM baseFirm)",
          "SELECT COUNT(*) FROM baseSud WHERE IDF NOT IN (SELECT IDF FROM baseFirm)",
          "SELECT COUNT(*) FROM baseSetiDom WHERE IDFa NOT IN (SELECT IDF FROM baseFirm) "
          "OR IDF NOT IN (SELECT IDF FROM baseFSeti)",
          "SELECT COUNT(*) FROM baseNR_obj WHERE idf NOT IN (SELECT IDF FROM baseNR_firms)",
          "SELECT COUNT(*) FROM baseSin WHERE IDF NOT IN (SELECT IDF FROM baseFirm)",
          "SELECT COUNT(*) FROM baseGif WHERE ID NOT IN (SELECT IDF FROM baseFirm)",
          "SELECT COUNT(*) FROM basePb WHERE IDF NOT IN (SELECT IDF FROM baseFirm)",
          "SELECT COUNT(*) FROM baseV WHERE Parent<>0 AND Parent NOT IN (SELECT IDV FROM baseV)",
          "SELECT COUNT(*) FROM Ind WHERE street NOT IN (SELECT Ulica FROM baseUlica)"}) {
        EXPECT_EQ(countOf(*c.Db, QString::fromLatin1(sql)), 0) << sql;
    }
}

TEST(DemoCrossReference, ALeafRubricListsPlacedAndOtherFirms) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    // The IdV with the most baseMesto rows, the lowest IdV on a tie; value(0) gives an empty
    // string if there is none.
    const QString v = column(*c.Db, QStringLiteral("SELECT IdV FROM baseMesto GROUP BY IdV "
                                                   "ORDER BY COUNT(*) DESC, IdV LIMIT 1"))
                          .value(0);
    // The two queries of a rubric choice: the placed firms in their order, then the others.
    const QStringList placed =
        column(*c.Db, QStringLiteral("select m.Mesto from basemesto m left outer join baseFirm b "
                                     "on b.idf=m.idf where m.idv=%1 order by m.Mesto")
                          .arg(v));
    const QStringList others =
        column(*c.Db, QStringLiteral(
                          "select * from baseFirm where baseFirm.idf in (select baseFV.idf from baseFV "
                          "where baseFV.idV=%1 and baseFV.Idf not in (select baseMesto.idf from baseMesto "
                          "where baseMesto.IdV=%1)) order by basefirm.Name")
                          .arg(v));
    ASSERT_FALSE(placed.isEmpty());
    // Placed firms start at place 1, and at least one firm of the rubric has no place.
    EXPECT_EQ(placed.front(), QStringLiteral("1"));
    EXPECT_FALSE(others.isEmpty());
}

TEST(DemoCrossReference, TheBuildingSiteListsItsNewBuildings) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    // The demo holds exactly one object of kind 55; its own address feeds the query.
    const QStringList sites = c.objectsOfKind(55);
    ASSERT_EQ(sites.size(), 1);
    TAdres a;
    c.Map->GetObjectAddress(*c.ById.at(sites.front().toInt()), a);
    QSqlQuery q(c.Db->database());
    q.prepare(QStringLiteral(
        "SELECT * FROM baseFirm WHERE IDF in(SELECT IDF FROM baseFV WHERE IDV in (SELECT IDV "
        "FROM baseV WHERE VID like 'Новостройки')) and IDF in (SELECT idf FROM baseAdress WHERE "
        "Ulica like ? and Dom like ?) ORDER BY Name"));
    // With no wildcards in the bound values, like matches whole values.
    q.addBindValue(a.Street);
    q.addBindValue(a.House);
    ASSERT_TRUE(q.exec());
    EXPECT_TRUE(q.next()) << s(a.Street) << " " << s(a.House);
    // The table must exist even though the query above does not read it.
    EXPECT_TRUE(c.Db->hasTable(u"baseNovostroy"));
}

TEST(DemoCrossReference, RegionTimetablesNameSettlementsAndStationsOfTheMap) {
    const ModuleFiles& r = region();
    ASSERT_TRUE(r.ok());
    // baseNP and baseNPP must hold exactly the IDs of the kind 67 and kind 16 objects.
    EXPECT_EQ(sorted(column(*r.Db, QStringLiteral("SELECT IDNP FROM baseNP"))), sorted(r.objectsOfKind(67)));
    EXPECT_EQ(sorted(column(*r.Db, QStringLiteral("SELECT IDNP FROM baseNPP"))), sorted(r.objectsOfKind(16)));
    r.expectObjects(QStringLiteral("SELECT id FROM baseDistrict"), {48});
    r.expectObjects(QStringLiteral("SELECT IDLogo FROM baseLogo"), {63});
    r.expectObjects(QStringLiteral("SELECT ID FROM baseDom"), {75});
    // Orphan checks across the timetable tables, each expected to count zero.
    for (const char* sql : {"SELECT COUNT(*) FROM baseMMNP WHERE IDNP NOT IN (SELECT IDNP FROM baseNP) OR "
                            "IDM NOT IN (SELECT IDM FROM "
                            "baseMMarsh)",
                            "SELECT COUNT(*) FROM basePNPP WHERE IDNP NOT IN (SELECT IDNP FROM baseNPP) OR "
                            "IDP NOT IN (SELECT IDP FROM "
                            "basePoezd)",
                            "SELECT COUNT(*) FROM baseMMarsh WHERE PunktOtpr NOT IN (SELECT NameNP FROM "
                            "baseNP) OR PunktNazn NOT IN "
                            "(SELECT NameNP FROM baseNP)"}) {
        EXPECT_EQ(countOf(*r.Db, QString::fromLatin1(sql)), 0) << sql;
    }
    // A run from one settlement to another that the search by settlements finds, any day.
    EXPECT_GT(countOf(*r.Db, QStringLiteral(
                                 "SELECT COUNT(*) FROM baseMMarsh m WHERE EXISTS (SELECT * FROM baseMMNP a, "
                                 "baseMMNP b WHERE a.IDM=m.IDM AND b.IDM=m.IDM AND a.Mesto<b.Mesto)")),
              0);
    // The region search finds a settlement by the name that its drop-down offers, the district
    // in brackets included.
    for (const Demo::Landmark& l : builtDemo().Region.Map.Landmarks) {
        if (l.Kind == 75) {
            TAdres a;
            r.Map->GetObjectAddress(*r.ById.at(l.Id), a);
            // The object's own Street must lead back to an object of kind 67 or 75.
            const int found = r.Map->FindAddressLike(-1, QString(), a.Street, QString());
            ASSERT_GE(found, 0) << s(a.Street);
            EXPECT_TRUE(std::set<int>({67, 75}).count(r.Map->Objects()[size_t(found)].Kind)) << s(a.Street);
        }
    }
    // Regional firms stand in settlements of the map.
    std::set<QString> towns;
    for (const TQOBMapObjectMem& o : r.Map->Objects()) {
        TAdres a;
        r.Map->GetObjectAddress(o, a);
        towns.insert(a.Town);
    }
    for (const QString& street : column(*r.Db, QStringLiteral("SELECT Ulica FROM baseAdress"))) {
        // Each regional firm street, upper-cased, must equal the Town of some map object.
        EXPECT_TRUE(towns.count(Cp1251::upper(street))) << s(street);
    }
}

TEST(DemoCrossReference, NotebookDatesLieAroundTheBuildDay) {
    const ModuleFiles& c = city();
    ASSERT_TRUE(c.ok());
    // Fixed in builtDemo, so these windows do not move with the clock.
    const QDate today = builtDemo().Options.Today;
    auto on = [&](const QString& sql, const QDate& day) {
        // arg fills only %1, so the strftime '%Y' format in a query below stays as written.
        return countOf(*c.Db, sql.arg(day.toString(Qt::ISODate)));
    };
    // Exactly one entry on the day itself, over 30 shows from a week before to 45 days after, over
    // 10 holidays in its year, and some event still running.
    EXPECT_EQ(on(QStringLiteral("SELECT COUNT(*) FROM AfishaImen WHERE date(date)='%1'"), today), 1);
    EXPECT_GT(on(QStringLiteral(
                     "SELECT COUNT(*) FROM AfishaPredst WHERE date(date) BETWEEN date('%1','-7 day') AND "
                     "date('%1','+45 day')"),
                 today),
              30);
    EXPECT_GT(on(QStringLiteral(
                     "SELECT COUNT(*) FROM AfishaHolydays WHERE strftime('%Y',date)=strftime('%Y','%1')"),
                 today),
              10);
    EXPECT_GT(on(QStringLiteral("SELECT COUNT(*) FROM AfishaMerop WHERE date(dateout) >= date('%1')"), today),
              0);
}

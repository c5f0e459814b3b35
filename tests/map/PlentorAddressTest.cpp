// Street and town dictionaries, the search by address and the packing of the dictionaries.
#include "MapTestObjects.h"

#include "map/PlentorCore.h"
#include "platform/Cp1251.h"

#include <QBuffer>

#include <gtest/gtest.h>

using maptest::addHouse;
using maptest::scanAddress;

namespace {

// Fixture that builds a fresh map of seven objects for each test; the index in each trailing
// comment is the object's position in the list and is what the searches return.
class Addresses : public ::testing::Test {
protected:
    // Objects 0 and 1 differ only in letter case, a trailing space and kind 61, yet the expected
    // results find both, so names are compared trimmed and upper-cased. Object 2 holds Ленина 5
    // and a second address, Садовая 12а. Object 0 gives no kind and is still found by kind 17, so
    // 17 is the helper's default.
    Addresses() {
        addHouse(map, 0, 0, "Садовая", "12а");                         // 0
        addHouse(map, 20, 0, "садовая ", "12А", 61);                   // 1
        addHouse(map, 40, 0, "Ленина", "5", 17, {}, "Садовая", "12а"); // 2 corner
        addHouse(map, 60, 0, "Садовая", "14", 17, "Пригород");         // 3
        addHouse(map, 80, 0, "Садовая", "");                           // 4
        maptest::addRect(map, 0, 100, 10, 110);                        // 5 no address
        addHouse(map, 100, 0, "Садовая", "12а", 17, "Пригород");       // 6
    }

    // Checks three things for one query: FoundObjects lists the hits in list order, the return
    // value is the first hit or -1 when there is none, and maptest::scanAddress over the same
    // arguments gives the same list.
    void expectFound(int kind, const QString& town, const QString& street, const QString& house,
                     const std::vector<int>& expected) {
        const int first = map.FindAddress(kind, town, street, house);
        EXPECT_EQ(map.FoundObjects, expected) << street.toStdString() << " " << house.toStdString();
        EXPECT_EQ(first, expected.empty() ? -1 : expected.front());
        EXPECT_EQ(scanAddress(map, kind, town, street, house), expected);
    }

    TPlentorCore map;
};

// A kind of -1 and an empty town match anything. For example, the first case finds object 6 in
// Пригород and object 1 of kind 61.
struct AddressCase {
    int kind;
    const char* town;
    const char* street;
    const char* house;
    std::vector<int> found;
};

class FindAddressTable : public Addresses, public ::testing::WithParamInterface<AddressCase> {};

} // namespace

// A blank or null name gives -1 and adds nothing, so the dictionary holds one entry. StreetName
// gives an empty string both for -1 and for an id that was never issued. Town ids are counted
// apart from street ids, and upper-casing also covers Ё.
TEST(Dictionaries, NamesAreTrimmedUpperCaseAndAddedOnce) {
    TPlentorCore map;
    const int id = map.AddStreet(QStringLiteral("  садовая  "));
    EXPECT_EQ(map.AddStreet(QStringLiteral("САДОВАЯ")), id);
    EXPECT_EQ(map.StreetName(id), QStringLiteral("САДОВАЯ"));
    EXPECT_EQ(map.AddStreet(QStringLiteral("   ")), -1);
    EXPECT_EQ(map.AddStreet(QString()), -1);
    EXPECT_EQ(map.Document().Streets.size(), 1);
    EXPECT_EQ(map.AddTown(QStringLiteral("Ёлкино")), 0);
    EXPECT_EQ(map.FindTown(QStringLiteral("ёлкино")), 0);
    EXPECT_EQ(map.FindStreet(QStringLiteral("Ленина")), -1);
    EXPECT_EQ(map.StreetName(-1), QString());
    EXPECT_EQ(map.StreetName(55), QString());
}

// GetStreets overwrites the pre-filled entry and sorts by name, and each name keeps the id of its
// insertion order. For example, Абрикосовая was added third, so it is listed first with id 2.
TEST(Dictionaries, ListsAreSortedWithTheirIds) {
    TPlentorCore map;
    map.AddStreet(QStringLiteral("Садовая"));
    map.AddStreet(QStringLiteral("Ленина"));
    map.AddStreet(QStringLiteral("Абрикосовая"));
    map.AddTown(QStringLiteral("Город"));
    NamedIdList streets{{"old", 9}};
    map.GetStreets(streets);
    EXPECT_EQ(streets, (NamedIdList{{"АБРИКОСОВАЯ", 2}, {"ЛЕНИНА", 1}, {"САДОВАЯ", 0}}));
    NamedIdList towns;
    map.GetTowns(towns);
    EXPECT_EQ(towns, (NamedIdList{{"ГОРОД", 0}}));
}

namespace {

struct LikeCase {
    const char* query;
    const char* found; // nullptr: nothing
};

class FindStreetLikeTable : public ::testing::TestWithParam<LikeCase> {};

} // namespace

// Each name goes into both dictionaries, so street and town lookups must agree. The expected id is
// taken from the exact lookup, so the table does not depend on id numbering.
TEST_P(FindStreetLikeTable, ExactElseTheFirstHoldingTheWordsInOrder) {
    TPlentorCore map;
    for (const char* name : {"Улица Ленина", "Проспект Ленина", "Ленинский проспект", "Садовая",
                             "Садово-Кудринская", "Переулок Садовый", "Красная  горка"}) {
        map.AddStreet(QString::fromUtf8(name));
        map.AddTown(QString::fromUtf8(name));
    }
    const QString query = QString::fromUtf8(GetParam().query);
    const int id = map.FindStreetLike(query);
    EXPECT_EQ(id, GetParam().found ? map.FindStreet(QString::fromUtf8(GetParam().found)) : -1)
        << GetParam().query;
    EXPECT_EQ(map.FindTownLike(query),
              GetParam().found ? map.FindTown(QString::fromUtf8(GetParam().found)) : -1);
}

// Every expected hit is the alphabetically first name holding the words in the query order.
// "ленин" matches three names and gives Ленинский проспект. "ленина" skips Ленинский and gives
// Проспект Ленина, since П sorts before У. "ленин проспект" and "проспект ленин" pick opposite
// names by word order. The double space in "улица  ленина" finds nothing, but "красная  горка"
// matches the name stored with that same double space.
INSTANTIATE_TEST_SUITE_P(
    Queries, FindStreetLikeTable,
    ::testing::Values(LikeCase{"ленин", "Ленинский проспект"}, LikeCase{"проспект ленина", "Проспект Ленина"},
                      LikeCase{"ленин проспект", "Ленинский проспект"},
                      LikeCase{"проспект ленин", "Проспект Ленина"}, LikeCase{"ленина", "Проспект Ленина"},
                      LikeCase{"садов", "Переулок Садовый"}, LikeCase{"  садовая  ", "Садовая"},
                      LikeCase{"улица садовая", nullptr}, LikeCase{"ленина  улица", nullptr},
                      LikeCase{"улица  ленина", nullptr}, LikeCase{"красная  горка", "Красная  горка"},
                      LikeCase{"кудрин", "Садово-Кудринская"}, LikeCase{"", nullptr},
                      LikeCase{"   ", nullptr}));

TEST_P(FindAddressTable, FindsBothAddressesInListOrder) {
    const AddressCase c = GetParam();
    expectFound(c.kind, QString::fromUtf8(c.town), QString::fromUtf8(c.street), QString::fromUtf8(c.house),
                c.found);
}

// " 12А " matches 12а, and kind 17 leaves out object 1. The town пригород leaves only object 6,
// because object 3 there has house 14. An empty house finds only object 4, so it is no wildcard.
// Ленина 12а finds nothing: street and house must come from the same address of object 2, not one
// from each. Object 5, which has no address, never appears.
INSTANTIATE_TEST_SUITE_P(Cases, FindAddressTable,
                         ::testing::Values(AddressCase{-1, "", "садовая", "12а", {0, 1, 2, 6}},
                                           AddressCase{-1, "", "САДОВАЯ", " 12А ", {0, 1, 2, 6}},
                                           AddressCase{17, "", "Садовая", "12а", {0, 2, 6}},
                                           AddressCase{61, "", "Садовая", "12а", {1}},
                                           AddressCase{-1, "пригород", "Садовая", "12а", {6}},
                                           AddressCase{-1, "   ", "Садовая", "12а", {}},
                                           AddressCase{-1, "Москва", "Садовая", "12а", {}},
                                           AddressCase{-1, "", "Садовая", "", {4}},
                                           AddressCase{-1, "", "Ленина", "5", {2}},
                                           AddressCase{-1, "", "Ленина", "12а", {}},
                                           AddressCase{-1, "", "Нет такой", "1", {}}));

// The street and town fragments are resolved by the word-wise lookups, then searched as exact
// names. "приг" and "сад" give Пригород and Садовая, so house 14 gives object 3. A fragment
// matching no street returns -1 and empties FoundObjects.
TEST_F(Addresses, LikeSearchUsesTheWordWiseLookups) {
    EXPECT_EQ(map.FindAddressLike(-1, {}, QStringLiteral("садов"), QStringLiteral("12а")), 0);
    EXPECT_EQ(map.FoundObjects, (std::vector<int>{0, 1, 2, 6}));
    EXPECT_EQ(map.FindAddressLike(-1, QStringLiteral("приг"), QStringLiteral("сад"), QStringLiteral("14")),
              3);
    EXPECT_EQ(map.FindAddressLike(-1, {}, QStringLiteral("нет"), QStringLiteral("14")), -1);
    EXPECT_TRUE(map.FoundObjects.empty());
}

// After each kind of change to the object list, every street and house pair is searched and
// compared with the scan. This includes "99", which first exists only after an edit, and the empty
// house.
TEST_F(Addresses, TheSearchFollowsEveryChangeOfTheList) {
    const auto check = [&](const char* when) {
        for (const char* street : {"Садовая", "Ленина"}) {
            for (const char* house : {"12а", "5", "99", ""}) {
                map.FindAddress(-1, {}, QString::fromUtf8(street), QString::fromUtf8(house));
                EXPECT_EQ(map.FoundObjects,
                          scanAddress(map, -1, {}, QString::fromUtf8(street), QString::fromUtf8(house)))
                    << when << " " << street << " " << house;
            }
        }
    };
    check("start");
    // An address is changed only between EditObject and PostObject, through CurrentAddress.
    map.EditObject(0);
    map.CurrentAddress.House = QStringLiteral("99");
    map.PostObject();
    check("house changed");
    map.EditObject(1);
    map.CurrentAddress.Street = QStringLiteral("Ленина");
    map.CurrentAddress.House = QStringLiteral("5");
    map.PostObject();
    check("street changed");
    map.EditObject(2);
    // An empty TAdres removes both addresses of object 2, including the corner one.
    map.CurrentAddress = TAdres();
    map.PostObject();
    check("address removed");
    map.DeleteObject(0, false);
    check("deleted");
    map.EditObject(1);
    map.BringObjectToFront(1);
    check("to front");
    map.EditObject(3);
    map.SendObjectToBack(3);
    check("to back");
    // The ungroup step below edits the last object, which is where the new group is expected to
    // be.
    map.GroupObjects({0, 1});
    check("grouped");
    map.EditObject(map.ObjectCount() - 1);
    map.UngroupObject();
    check("ungrouped");
    // The appended house repeats an address that other objects may still hold.
    addHouse(map, 0, 500, "Садовая", "12а");
    check("appended");
    map.ClearMap();
    check("cleared");
}

// The seven unused streets take ids 0 to 6, so Садовая gets 7. Packing keeps only Садовая, with
// its id 7, and sets NextId to 8, one past it, so the next street gets 8. The unused town goes,
// and its counter restarts at 1.
TEST(PackDictionaries, KeepsOnlyUsedNamesWithTheirIds) {
    TPlentorCore map;
    for (int i = 0; i < 7; ++i) {
        map.AddStreet(QStringLiteral("Улица %1").arg(i));
    }
    addHouse(map, 0, 0, "Садовая", "1"); // id 7
    map.AddTown(QStringLiteral("Лишний"));
    map.PackDictionaries();
    EXPECT_EQ(map.Document().Streets.size(), 1);
    EXPECT_EQ(map.StreetName(7), QStringLiteral("САДОВАЯ"));
    EXPECT_EQ(map.Document().Streets.NextId, 8);
    EXPECT_EQ(map.Document().Towns.size(), 0);
    EXPECT_EQ(map.Document().Towns.NextId, 1);
    EXPECT_EQ(map.AddStreet(QStringLiteral("Новая")), 8);
}

TEST(PackDictionaries, WithoutAddressesBothCountersRestartAtOne) {
    TPlentorCore map;
    map.AddStreet(QStringLiteral("А"));
    map.AddTown(QStringLiteral("Б"));
    maptest::addRect(map, 0, 0, 1, 1);
    map.PackDictionaries();
    EXPECT_TRUE(map.Document().Streets.isEmpty());
    EXPECT_EQ(map.Document().Streets.NextId, 1);
    EXPECT_EQ(map.Document().Towns.NextId, 1);
}

// Object a holds Садовая (0), Угловая (1) and Город (0), object b holds Ленина (2), and Лишняя
// gets 3. After grouping, packing still finds the names held by group children and by the second
// street. Only Лишняя is dropped, so NextId becomes 3.
TEST(PackDictionaries, NamesOfGroupChildrenAndSecondStreetsStay) {
    TPlentorCore map;
    const int a = addHouse(map, 0, 0, "Садовая", "1", 17, "Город", "Угловая", "2");
    const int b = addHouse(map, 20, 0, "Ленина", "3");
    map.AddStreet(QStringLiteral("Лишняя"));
    map.GroupObjects({a, b});
    map.PackDictionaries();
    NamedIdList streets;
    map.GetStreets(streets);
    EXPECT_EQ(streets, (NamedIdList{{"ЛЕНИНА", 2}, {"САДОВАЯ", 0}, {"УГЛОВАЯ", 1}}));
    EXPECT_EQ(map.Document().Streets.NextId, 3);
    EXPECT_EQ(map.TownName(0), QStringLiteral("ГОРОД"));
}

TEST(Dictionaries, LongNamesAreCutOnEntrySoNoAddressIsLost) {
    TPlentorCore map;
    // The two names differ only after this prefix, and both become one street named after the
    // upper-cased prefix. A search by the full second name is cut the same way, so house 2 still
    // finds object 1 alone.
    const QString prefix = QStringLiteral("Проспект имени Героев Сталинградской бит"); // 40 characters
    ASSERT_EQ(prefix.size(), 40);
    const QString first = prefix + QStringLiteral("вы 1");
    const QString second = prefix + QStringLiteral("вы 2");
    addHouse(map, 0, 0, first, "1");
    addHouse(map, 20, 0, second, "2");
    EXPECT_EQ(map.Document().Streets.size(), 1);
    EXPECT_EQ(map.FindStreet(first), map.FindStreet(second));
    EXPECT_EQ(map.StreetName(map.FindStreet(first)), Cp1251::upper(prefix));
    TAdres before0, before1;
    map.GetObjectAddress(map.Objects()[0], before0);
    map.GetObjectAddress(map.Objects()[1], before1);
    map.PackDictionaries();
    TAdres after0, after1;
    map.GetObjectAddress(map.Objects()[0], after0);
    map.GetObjectAddress(map.Objects()[1], after1);
    EXPECT_EQ(after0, before0);
    EXPECT_EQ(after1, before1);
    EXPECT_FALSE(after1.Street.isEmpty());
    map.FindAddress(-1, {}, second, QStringLiteral("2"));
    EXPECT_EQ(map.FoundObjects, (std::vector<int>{1}));

    // Through the map file: every object keeps its address.
    QByteArray file;
    // The map is written into an in-memory byte array and read back into a second map, so the cut
    // names must survive the file too.
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(map.SaveToStream(buffer).Ok);
    TPlentorCore reloaded;
    reloaded.LoadFromStream(file);
    ASSERT_EQ(reloaded.ObjectCount(), 2);
    TAdres loaded0, loaded1;
    reloaded.GetObjectAddress(reloaded.Objects()[0], loaded0);
    reloaded.GetObjectAddress(reloaded.Objects()[1], loaded1);
    EXPECT_EQ(loaded0, before0);
    EXPECT_EQ(loaded1, before1);
    EXPECT_EQ(reloaded.FindAddress(-1, {}, second, QStringLiteral("2")), 1);
}

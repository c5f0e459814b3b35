// The module tree: its three levels, node images and states, which node ends up selected, and
// a tree of many lines that share names.
#include "app/CityTree.h"

#include <QTreeWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A fixed "now" keeps states off the clock. The default date of 2024-05-20 is 12 days earlier and
// so reads Current, while 2024-01-01 reads Old.
const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0));

// Nodes are installed by default and carry one date in all three date fields.
TCity node(const QString& name, const QString& parent, bool installed = true, bool remembered = false,
           QDate date = QDate(2024, 5, 20)) {
    TCity c;
    c.Name = name;
    c.Parent = parent;
    c.Installed = installed;
    c.Remembered = remembered;
    c.DataDate = date;
    c.Date2 = c.Date3 = date;
    return c;
}

QString selectedName(const QTreeWidget& tree) {
    // Returns an empty name when no item is current.
    return tree.currentItem() ? tree.currentItem()->text(0) : QString();
}

} // namespace

// The records are deliberately out of order. Tops have parent "none" and keep list order; regions
// hang under tops and cities under regions. Абакан, listed before its region, still lands under
// it. Канск names its parent in lower case and is left out, because parent names must match
// exactly. Улица, at a fourth level, is not shown.
TEST(CityTree, BuildsThreeLevelsWithImagesAndStates) {
    QTreeWidget tree;
    const std::vector<TCity> cities = {
        node(QStringLiteral("Абакан"), QStringLiteral("Республика Хакасия"), false),
        node(QStringLiteral("Россия"), QStringLiteral("none")),
        node(QStringLiteral("Украина"), QStringLiteral("none")),
        node(QStringLiteral("Красноярский край"), QStringLiteral("Россия"), true, false, QDate(2024, 1, 1)),
        node(QStringLiteral("Республика Хакасия"), QStringLiteral("Россия")),
        node(QStringLiteral("Красноярск"), QStringLiteral("Красноярский край")),
        node(QStringLiteral("Канск"), QStringLiteral("красноярский край")), // names match exactly
        node(QStringLiteral("Киевская область"), QStringLiteral("Украина"), false),
        node(QStringLiteral("Улица"), QStringLiteral("Красноярск")), // a fourth level is not shown
    };
    FillCityTree(tree, cities, kNow);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* russia = tree.topLevelItem(0);
    QTreeWidgetItem* ukraine = tree.topLevelItem(1);
    EXPECT_EQ(russia->text(0), QStringLiteral("Россия"));
    EXPECT_EQ(NodeImageIndex(russia), kImageTopNode);
    // A top node has no state image, which reads as -1.
    EXPECT_EQ(NodeStateIndex(russia), -1);
    // Here the top named Украина gets its own image, while Россия gets kImageTopNode.
    EXPECT_EQ(NodeImageIndex(ukraine), kImageUkraine);

    ASSERT_EQ(russia->childCount(), 2);
    QTreeWidgetItem* krai = russia->child(0);
    EXPECT_EQ(krai->text(0), QStringLiteral("Красноярский край"));
    EXPECT_EQ(NodeImageIndex(krai), kImageRegion);
    EXPECT_EQ(NodeStateIndex(krai), kCityStateOld);
    ASSERT_EQ(krai->childCount(), 1);
    EXPECT_EQ(NodeImageIndex(krai->child(0)), kImageCity);
    EXPECT_EQ(NodeStateIndex(krai->child(0)), kCityStateCurrent);
    EXPECT_EQ(krai->child(0)->childCount(), 0);

    QTreeWidgetItem* khakasia = russia->child(1);
    ASSERT_EQ(khakasia->childCount(), 1);
    EXPECT_EQ(NodeStateIndex(khakasia->child(0)), kCityStateNotInstalled);
    EXPECT_EQ(NodeStateIndex(ukraine->child(0)), kCityStateNotInstalled);
    // When nothing is remembered, no item is made current.
    EXPECT_EQ(tree.currentItem(), nullptr);
}

// A selection case holds a label, a list of records, and the name expected to be current, where
// empty means none.
struct SelectionCase {
    const char* description;
    std::vector<TCity> cities;
    const char16_t* selected;
};

class CityTreeSelection : public ::testing::TestWithParam<SelectionCase> {};

// FillCityTree must return the same item it made current, or null.
TEST_P(CityTreeSelection, LastSelectionWins) {
    QTreeWidget tree;
    QTreeWidgetItem* returned = FillCityTree(tree, GetParam().cities, kNow);
    EXPECT_EQ(selectedName(tree), QString::fromUtf16(GetParam().selected)) << GetParam().description;
    EXPECT_EQ(returned, tree.currentItem());
}

const QString kTop = QStringLiteral("Россия");
const QString kA = QStringLiteral("Край А");
const QString kB = QStringLiteral("Край Б");

// Traced over the cases: the last region to yield a choice wins. Within one region, a remembered
// region beats its remembered cities, and among cities the later one wins. A remembered top is
// never selected, and an empty list selects nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CityTreeSelection,
    ::testing::Values(
        SelectionCase{"a remembered region wins over its remembered city",
                      {node(kTop, "none"), node(kA, kTop, true, true), node("Город а", kA, true, true)},
                      u"Край А"},
        SelectionCase{
            "a city under a later region wins over an earlier region",
            {node(kTop, "none"), node(kA, kTop, true, true), node(kB, kTop), node("Город б", kB, true, true)},
            u"Город б"},
        SelectionCase{
            "a later region wins over an earlier city",
            {node(kTop, "none"), node(kA, kTop), node("Город а", kA, true, true), node(kB, kTop, true, true)},
            u"Край Б"},
        SelectionCase{
            "a remembered top node is never selected", {node(kTop, "none", true, true), node(kA, kTop)}, u""},
        SelectionCase{"the second of two remembered cities",
                      {node(kTop, "none"), node(kA, kTop), node("Первый", kA, true, true),
                       node("Второй", kA, true, true)},
                      u"Второй"},
        SelectionCase{"an empty list", {}, u""}));

namespace {

// Counts this item and all items below it.
int itemCount(const QTreeWidgetItem* item) {
    int count = 1;
    for (int i = 0; i < item->childCount(); ++i) {
        count += itemCount(item->child(i));
    }
    return count;
}

int itemCount(const QTreeWidget& tree) {
    int count = 0;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        count += itemCount(tree.topLevelItem(i));
    }
    return count;
}

// Every record of the plan, each as often as it is placed.
std::vector<int> placements(const TCityTreePlan& plan, std::size_t records) {
    // One counter per record index, so a record placed twice shows a count of 2 and one never
    // placed shows 0.
    std::vector<int> placed(records, 0);
    for (const auto& top : plan.Tops) {
        ++placed[std::size_t(top.Record)];
        for (const auto& region : top.Regions) {
            ++placed[std::size_t(region.Record)];
            for (int city : region.Cities) {
                ++placed[std::size_t(city)];
            }
        }
    }
    return placed;
}

} // namespace

TEST(CityTreePlan, NamesThatAreEveryonesParentGiveOneNodePerRecord) {
    // One top "A" and 999 records that are all named "A" under "A": each is a region once, and
    // none is the city of another.
    std::vector<TCity> cities{node("A", "none")};
    for (int i = 1; i < 1000; ++i) {
        cities.push_back(node("A", "A"));
    }
    const TCityTreePlan plan = PlanCityTree(cities);
    ASSERT_EQ(plan.Tops.size(), 1u);
    EXPECT_EQ(plan.Tops[0].Regions.size(), 999u);
    // nodeCount adds up tops, regions and cities: 1 + 999 + 0 = 1000, and the built tree must hold
    // the same number of items.
    EXPECT_EQ(plan.nodeCount(), 1000);
    for (const auto& region : plan.Tops[0].Regions) {
        EXPECT_TRUE(region.Cities.empty());
    }
    QTreeWidget tree;
    FillCityTree(tree, cities, kNow);
    EXPECT_EQ(itemCount(tree), 1000);
}

// The list has 10 tops, a second T0 top, and 90 regions where Rr hangs under T(r mod 10). It adds
// a second R5 under T3, two records X and Y that only name each other, and cities under R(c mod
// 90) up to 1000 records, every seventh named like a top.
TEST(CityTreePlan, AThousandLinesWithSharedNamesKeepTheirOrderAndPlaceEachRecordOnce) {
    std::vector<TCity> cities;
    for (int t = 0; t < 10; ++t) {
        cities.push_back(node(QStringLiteral("T%1").arg(t), "none"));
    }
    cities.push_back(node("T0", "none")); // a second top of the same name: its children stay with the first
    for (int r = 0; r < 90; ++r) {
        cities.push_back(node(QStringLiteral("R%1").arg(r), QStringLiteral("T%1").arg(r % 10)));
    }
    cities.push_back(node("R5", "T3")); // a second region "R5", shown, with no cities of its own
    cities.push_back(node("X", "Y"));   // two records that only name each other
    cities.push_back(node("Y", "X"));
    while (cities.size() < 1000) {
        const int c = int(cities.size());
        // Cities named like tops and regions too: a name says nothing about the level.
        const QString name = c % 7 == 0 ? QStringLiteral("T%1").arg(c % 10) : QStringLiteral("C%1").arg(c);
        cities.push_back(node(name, QStringLiteral("R%1").arg(c % 90)));
    }
    const TCityTreePlan plan = PlanCityTree(cities);

    const std::vector<int> placed = placements(plan, cities.size());
    EXPECT_TRUE(std::all_of(placed.begin(), placed.end(), [](int n) { return n <= 1; }));
    // Only X and Y are unplaced, so 1000 − 2 = 998 nodes remain.
    EXPECT_EQ(std::count(placed.begin(), placed.end(), 0), 2); // "X" and "Y"
    EXPECT_EQ(plan.nodeCount(), 998);

    // There are 11 tops, and the duplicate T0 at index 10 gets no regions. T3 holds R3, R13 … R83
    // (nine regions) plus the duplicate R5 last. That R5 is empty, because every city naming R5
    // goes to the first R5, under T5.
    ASSERT_EQ(plan.Tops.size(), 11u);
    EXPECT_TRUE(plan.Tops[10].Regions.empty());
    ASSERT_EQ(plan.Tops[3].Regions.size(), 10u);
    EXPECT_EQ(cities[std::size_t(plan.Tops[3].Regions.back().Record)].Name, QStringLiteral("R5"));
    EXPECT_TRUE(plan.Tops[3].Regions.back().Cities.empty());
    // Each region's cities in list order, and every city under the region its parent names.
    for (const auto& top : plan.Tops) {
        for (const auto& region : top.Regions) {
            EXPECT_TRUE(std::is_sorted(region.Cities.begin(), region.Cities.end()));
            for (int c : region.Cities) {
                EXPECT_EQ(cities[std::size_t(c)].Parent, cities[std::size_t(region.Record)].Name);
            }
        }
    }

    QTreeWidget tree;
    FillCityTree(tree, cities, kNow);
    EXPECT_EQ(itemCount(tree), plan.nodeCount());
}

// The module tree: its three levels, node images and states, and which node ends up selected.
#include "app/CityTree.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0));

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
    return tree.currentItem() ? tree.currentItem()->text(0) : QString();
}

} // namespace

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
    EXPECT_EQ(NodeStateIndex(russia), -1);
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
    EXPECT_EQ(tree.currentItem(), nullptr);
}

struct SelectionCase {
    const char* description;
    std::vector<TCity> cities;
    const char16_t* selected;
};

class CityTreeSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(CityTreeSelection, LastSelectionWins) {
    QTreeWidget tree;
    QTreeWidgetItem* returned = FillCityTree(tree, GetParam().cities, kNow);
    EXPECT_EQ(selectedName(tree), QString::fromUtf16(GetParam().selected)) << GetParam().description;
    EXPECT_EQ(returned, tree.currentItem());
}

const QString kTop = QStringLiteral("Россия");
const QString kA = QStringLiteral("Край А");
const QString kB = QStringLiteral("Край Б");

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

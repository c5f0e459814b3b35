// The rubric tree over a small catalogue: three levels in alphabet order, the filter and its
// marks, the next-rubric search, the choice of a rubric and its list, and the ids the trees read
// from a module's files carry.
#include "CatalogFeatureFixture.h"

#include "catalog/RubricTree.h"
#include "catalog/RubricTreeBuild.h"
#include "catalog/RubricTreeHost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace CatalogFixture;

// Reload chooses what reloadRubricTreeFiles returns; false is the default, so files count as
// unreadable. Reloads counts the calls, and RightPanel keeps each enableRightPanel argument in
// order.
class FakeTreeHost : public TRubricTreeHost {
public:
    std::function<bool()> Reload = [] { return false; };
    int Reloads = 0;
    std::vector<bool> RightPanel;
    bool reloadRubricTreeFiles() override {
        ++Reloads;
        return Reload();
    }
    void enableRightPanel(bool Enabled) override { RightPanel.push_back(Enabled); }
};

// Every node's text, one level deeper indented by a blank, with "*" after a marked one.
QStringList outline(const QTreeWidget& tree) {
    QStringList out;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        // Role value 2 is the image of a node that matches the filter.
        const bool marked = item->data(0, RubricTree::kImageRole).toInt() == 2;
        out << QString(depth, u' ') + item->text(0) + (marked ? QStringLiteral("*") : QString());
        for (int i = 0; i < item->childCount(); ++i) {
            walk(item->child(i), depth + 1);
        }
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        walk(tree.topLevelItem(i), 0);
    }
    return out;
}

class Rubrics : public CatalogFeatures {
protected:
    // Empties the rubric, rubric-firm and placing tables, then fills them with the small tree
    // below, so the expected outlines depend on these rows alone.
    void SetUp() override {
        CatalogFeatures::SetUp();
        SqlConnection& c = module.Data.ADOConnection1;
        exec(c, "DELETE FROM baseV");
        exec(c, "DELETE FROM baseFv");
        exec(c, "DELETE FROM baseMesto");
        // Each tuple is id, name, parent and level, with 0 for a top rubric. Two rubrics are
        // called "Прочее" under different parents. Rubric 30 names parent 99, which does not
        // exist, so it appears nowhere.
        const std::vector<std::tuple<int, const char*, int, int>> rubrics = {
            {1, "Транспорт", 0, 0},     {2, "Еда", 0, 0},
            {3, "Ёлки", 0, 0},          {4, "Аптеки", 0, 0},
            {5, "Жильё", 0, 0},         {10, "Шины", 1, 1},
            {11, "Автобусы", 1, 1},     {12, "Прочее", 2, 1},
            {13, "Прочее", 4, 1},       {20, "Зимние шины", 10, 2},
            {21, "Летние шины", 10, 2}, {30, "Шины-сироты", 99, 1}, // its parent is no rubric
        };
        for (const auto& [id, name, parent, level] : rubrics) {
            exec(c, "INSERT INTO baseV (IDV, Vid, Parent, Level) VALUES (:a, :b, :c, :d)",
                 {id, QString::fromUtf8(name), parent, level});
        }
        // Летние шины: the car wash first, the pharmacy second, the bank and the bakery besides.
        for (const auto& [firm, place] : std::vector<std::pair<int, int>>{{kPharmacy, 2}, {kMoika, 1}}) {
            // Mesto gives kMoika place 1 and kPharmacy place 2, so these two lead the list of
            // rubric 21 in that order.
            exec(c, "INSERT INTO baseMesto (IDF, IdV, Mesto) VALUES (:a, 21, :b)", {firm, place});
        }
        for (const auto& [firm, rubric] : std::vector<std::pair<int, int>>{
                 {kMoika, 21}, {kPharmacy, 21}, {kBakery, 21}, {kBank, 21}, {kCafe, 12}, {kPharmacy, 13}}) {
            exec(c, "INSERT INTO baseFv (IDF, IDV, Level) VALUES (:a, :b, 1)", {firm, rubric});
        }
        // The box must be editable, so that setEditText changes the filter text.
        box.setEditable(true);
        view1.resize(300, 400);
        // view1 holds the names the user sees. view2 is the twin, whose texts carry the ids after
        // "#". box is the filter, and next is the next-rubric button.
        tree = std::make_unique<TRubricTree>(TRubricControls{&view1, &view2, &box, &next}, host, host.Session,
                                             treeHost, *lists, map);
    }

    // Follows a path split on '/' and takes the first child with exactly that text at each level.
    // It returns nullptr when any step is missing. The full path is what tells the two "Прочее"
    // apart.
    QTreeWidgetItem* node(const QString& path) const {
        QTreeWidgetItem* item = view1.invisibleRootItem();
        for (const QString& name : path.split(u'/')) {
            QTreeWidgetItem* found = nullptr;
            for (int i = 0; i < item->childCount() && !found; ++i) {
                found = item->child(i)->text(0) == name ? item->child(i) : nullptr;
            }
            if (!found) {
                return nullptr;
            }
            item = found;
        }
        return item;
    }

    // Setting the current item goes through the same handler as the user's choice. The ASSERT
    // returns only from this helper, so the calling test goes on.
    void choose(const QString& path) {
        QTreeWidgetItem* item = node(path);
        ASSERT_NE(item, nullptr) << path.toStdString();
        view1.setCurrentItem(item);
    }

    std::vector<int> listed() const { return lists->CatalogTable->firmIds(); }

    QTreeWidget view1;
    QTreeWidget view2;
    QComboBox box;
    QPushButton next;
    FakeTreeHost treeHost;
    std::unique_ptr<TRubricTree> tree;
};

// Ёлки comes after Еда and before Жильё, in alphabet order. In plain code-point order Ё would come
// before А.
const QStringList kWholeTree = {
    "Аптеки",    " Прочее",   "Еда",   " Прочее",       "Ёлки",          "Жильё",
    "Транспорт", " Автобусы", " Шины", "  Зимние шины", "  Летние шины",
};

TEST_F(Rubrics, TheWholeTreeHasThreeLevelsInAlphabetOrderWithoutTheOrphan) {
    ASSERT_TRUE(tree->LoadSuperTree());
    EXPECT_EQ(outline(view1), kWholeTree);
    // Every branch is open, the first node selected, and the twin names each id after "#".
    EXPECT_TRUE(node("Транспорт/Шины")->isExpanded());
    EXPECT_EQ(view1.currentItem(), view1.topLevelItem(0));
    // Транспорт is the fifth top node, and Шины is its second child.
    EXPECT_EQ(view2.topLevelItem(4)->child(1)->text(0), "Шины#10");
    EXPECT_EQ(RubricTree::RubricId(node("Транспорт/Шины/Летние шины")), 21);
    EXPECT_TRUE(listed().empty());
}

TEST_F(Rubrics, FourLettersNarrowTheTreeToTheMatchesUnderTheirParentsAndFewerChangeNothing) {
    ASSERT_TRUE(tree->LoadSuperTree());
    // With fewer than four letters the tree stays whole.
    for (const char* few : {"л", "ле", "лет"}) {
        box.setEditText(QString::fromUtf8(few));
        EXPECT_EQ(outline(view1), kWholeTree) << few;
    }
    box.setEditText(QStringLiteral("летн"));
    // Only the match stays, with its ancestors to place it, and only the match is marked.
    EXPECT_EQ(outline(view1), (QStringList{"Транспорт", " Шины", "  Летние шины*"}));
    // A top rubric brings its children and grandchildren, a second-level one its children.
    box.setEditText(QStringLiteral("ТРАНСП"));
    EXPECT_EQ(outline(view1),
              (QStringList{"Транспорт*", " Автобусы", " Шины", "  Зимние шины", "  Летние шины"}));
    // Case does not matter, and all three nodes whose names contain "шины" are marked. Шины-сироты
    // would match too but is never in the tree.
    box.setEditText(QStringLiteral("Шины"));
    EXPECT_EQ(outline(view1), (QStringList{"Транспорт", " Шины*", "  Зимние шины*", "  Летние шины*"}));
    // LIKE's own characters are letters of the text.
    box.setEditText(QStringLiteral("%%%%"));
    EXPECT_TRUE(outline(view1).isEmpty());
}

TEST_F(Rubrics, APastedApostropheReachesTheQueryAsTextAndATypedOneBecomesABlank) {
    ASSERT_TRUE(tree->LoadSuperTree());
    // The text with apostrophes finds nothing and produces no message, so it reached the query as
    // letters without breaking it.
    box.setEditText(QStringLiteral("ши'ны') OR 1=1 --"));
    EXPECT_TRUE(outline(view1).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    box.setEditText(QString());
    box.show();
    box.lineEdit()->setFocus();
    // Typed through the keyboard, the apostrophe and the square bracket each become a blank, so
    // "a'b[" reads "a b ".
    QTest::keyClicks(box.lineEdit(), QStringLiteral("a'b["));
    EXPECT_EQ(box.currentText(), "a b ");
}

TEST_F(Rubrics, TheNextRubricButtonWalksTheMatchesInTreeOrderAndStartsAgain) {
    ASSERT_TRUE(tree->LoadSuperTree());
    // The filter marks Шины, Зимние шины and Летние шины, and the walk visits them in the order
    // the tree shows them.
    box.setEditText(QStringLiteral("шины"));
    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        next.click();
        // After the last match FindPosition drops below zero, recorded as "-". The next click
        // starts again at the first match.
        walked << (tree->FindPosition < 0 ? QStringLiteral("-") : view1.currentItem()->text(0));
    }
    EXPECT_EQ(walked, (QStringList{"Шины", "Зимние шины", "Летние шины", "-", "Шины"}));
    // A new filter text starts the walk again from the top.
    box.setEditText(QStringLiteral("зимн"));
    EXPECT_EQ(tree->FindPosition, -1);
}

TEST_F(Rubrics, ALeafListsItsPlacedFirmsFirstAndARubricWithChildrenListsNothing) {
    ASSERT_TRUE(tree->LoadSuperTree());
    // Транспорт has children, so it lists nothing and adds no history record.
    choose("Транспорт");
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(lists->CatalogHistory.History.size(), 0);
    choose("Транспорт/Шины/Летние шины");
    // The placed firms come first, then the rest of rubric 21.
    EXPECT_EQ(listed(), (std::vector<int>{kMoika, kPharmacy, kBank, kBakery}));
    EXPECT_TRUE(node("Транспорт/Шины/Летние шины")->font(0).bold());
    EXPECT_EQ(tree->BoldNode, RubricTree::AbsoluteIndex(view1, node("Транспорт/Шины/Летние шины")));
    EXPECT_EQ(host.RubricTitles.back(), lang.value(u"rubrics") + "Летние шины");
    // The right panel is turned off while the list is built and on again afterwards.
    EXPECT_EQ(treeHost.RightPanel, (std::vector<bool>{false, true}));
    ASSERT_NE(lists->CatalogHistory.CurrentTUR, nullptr);
    // The history record's Param is the id of the chosen rubric.
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->Param, "21");
    // An empty leaf is a list too, and the bold mark moves to it.
    choose("Жильё");
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(node("Транспорт/Шины/Летние шины")->font(0).bold());
    // Both leaves add a record, even the empty Жильё, so the count is 2.
    EXPECT_EQ(lists->CatalogHistory.History.size(), 2);
}

TEST_F(Rubrics, RubricsOfOneNameUnderOtherParentsListTheirOwnFirms) {
    ASSERT_TRUE(tree->LoadSuperTree());
    choose("Еда/Прочее");
    EXPECT_EQ(listed(), (std::vector<int>{kCafe}));
    choose("Аптеки/Прочее");
    EXPECT_EQ(listed(), (std::vector<int>{kPharmacy}));
}

TEST_F(Rubrics, WithCtrlARubricListsOnlyItsFirmsAtTheLastMapAddress) {
    ASSERT_TRUE(tree->LoadSuperTree());
    view1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view1));
    // Each click first makes Жильё current, so the click on the leaf always changes the current
    // item. The street is matched regardless of case ("Мира"). An empty house gives the firms on
    // the whole street. МИРА 2 has no firm of this rubric, so the list is empty.
    const auto ctrlClick = [&](const char* street, const char* house) {
        map.CurrentAddress.Street = QString::fromUtf8(street);
        map.CurrentAddress.House = QString::fromUtf8(house);
        view1.setCurrentItem(node("Жильё"));
        QTreeWidgetItem* leaf = node("Транспорт/Шины/Летние шины");
        QTest::mouseClick(view1.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view1.visualItemRect(leaf).center());
        return listed();
    };
    EXPECT_EQ(ctrlClick("КАРЛА МАРКСА", "1"), (std::vector<int>{kBakery}));
    EXPECT_EQ(ctrlClick("Мира", "10"), (std::vector<int>{kMoika, kBank}));
    EXPECT_EQ(ctrlClick("МИРА", ""), (std::vector<int>{kMoika, kBank}));
    EXPECT_EQ(ctrlClick("МИРА", "2"), (std::vector<int>{}));
    // A plain click below the rubrics lets the keys go for what follows.
    QTest::mouseClick(view1.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, view1.viewport()->height() - 2));
}

TEST_F(Rubrics, CollapsingTheBranchOfTheChosenRubricListsNothing) {
    ASSERT_TRUE(tree->LoadSuperTree());
    view1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view1));
    choose("Транспорт/Шины/Летние шины");
    const std::vector<int> before = listed();
    QTreeWidgetItem* tyres = node("Транспорт/Шины");
    const QRect row = view1.visualItemRect(tyres);
    // Half an indentation to the left of the row is the expander of Шины, so the click collapses
    // that branch without choosing it.
    QTest::mouseClick(view1.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() - view1.indentation() / 2, row.center().y()));
    EXPECT_FALSE(tyres->isExpanded());
    // The collapse guard is released again, and neither the list nor the history changed.
    EXPECT_FALSE(tree->Collapsing);
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(lists->CatalogHistory.History.size(), 1);
    // While the guard holds, a leaf chosen shows its name and lists nothing.
    tree->TreeView1Collapsing();
    choose("Жильё");
    EXPECT_EQ(listed(), before);
    tree->TreeView1Collapsed();
}

TEST_F(Rubrics, AnEmptiedFilterReadsTheModuleFilesAgainAndTheirNodesTakeTheIdsOfTheTwin) {
    ASSERT_TRUE(tree->LoadSuperTree());
    // The reload fills both views anew. The names are in the order Шины, Еда, and the twin gives
    // Шины id 21 and Еда id 12.
    treeHost.Reload = [this] {
        view1.clear();
        view2.clear();
        for (const char* name : {"Шины", "Еда"}) {
            new QTreeWidgetItem(&view1, QStringList{QString::fromUtf8(name)});
        }
        new QTreeWidgetItem(&view2, QStringList{"Шины#21"});
        new QTreeWidgetItem(&view2, QStringList{"Еда#12"});
        return true;
    };
    box.setEditText(QStringLiteral("летн"));
    // Emptying the filter after a filter text calls the reload exactly once.
    box.setEditText(QString());
    EXPECT_EQ(treeHost.Reloads, 1);
    // The reloaded nodes are shown sorted, and each gets the id of the twin node with its name.
    EXPECT_EQ(outline(view1), (QStringList{"Еда", "Шины"}));
    EXPECT_EQ(RubricTree::RubricId(view1.topLevelItem(1)), 21);
    EXPECT_TRUE(box.isEnabled());
    // Files that cannot be read leave the trees as they are.
    treeHost.Reload = [] { return false; };
    // A reload that fails leaves both views as they were.
    box.setEditText(QStringLiteral("x"));
    box.setEditText(QString());
    EXPECT_EQ(outline(view1), (QStringList{"Еда", "Шины"}));
}

struct IdCase {
    const char* Twin; // the twin's top nodes, one per line
    int Expected;     // the id "Шины" gets; -1 for none
};

TEST(RubricIds, TheTwinsTextAfterHashIsTheIdOnlyWhenItIsAnInteger) {
    // The text before the last "#" must equal the name exactly, and all of the text after it must
    // be an integer. When a name repeats, its last twin wins, and a name that itself holds "#"
    // still works, as "C#-курсы#5" shows.
    const std::vector<IdCase> cases = {
        {"Шины#3", 3},
        {"Шины #3", -1}, // the name before "#" is "Шины ", another rubric
        {"Шины#x", -1},
        {"Шины#3 OR 1=1", -1},
        {"Шины", -1},
        {"Шины#3\nШины#4", 4}, // the last of one name
        {"C#-курсы#5\nШины#6", 6},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.Twin);
        QTreeWidget names;
        QTreeWidget twin;
        new QTreeWidgetItem(&names, QStringList{"Шины"});
        for (const QString& line : QString::fromUtf8(c.Twin).split(u'\n')) {
            new QTreeWidgetItem(&twin, QStringList{line});
        }
        // Attaches to each node of names the id taken from the twin node with the same name, or
        // none when the text after "#" is not an integer.
        RubricTree::AttachRubricIds(names, twin);
        EXPECT_EQ(RubricTree::RubricId(names.topLevelItem(0)), c.Expected);
    }
}

TEST_F(Rubrics, ANodeWithoutAnIdListsNothing) {
    new QTreeWidgetItem(&view1, QStringList{"Шины"});
    new QTreeWidgetItem(&view2, QStringList{"Шины#x"});
    // Reading the trees here attaches no id to Шины, because the twin text is "#x".
    tree->TreesRead(false);
    listFirms();
    ASSERT_FALSE(listed().empty());
    // Choosing the node empties the list without a message and without a history record.
    view1.setCurrentItem(view1.topLevelItem(0));
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(lists->CatalogHistory.History.size(), 0);
}

} // namespace

// Tree views from tree text: depths by tabs, climbing back, bad jumps, control bytes and empty
// text.
#include "app/TreeText.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

TEST(TreeText, DepthComesFromLeadingTabs) {
    QTreeWidget tree;
    // CRLF, a bare LF and a final bare CR all end a line. The "#" stays part of the text.
    ASSERT_TRUE(LoadTreeFromText(
        tree, u"Авто\r\n\tАвтосервис #12\r\n\t\tШиномонтаж\r\n\tАвтомойки\r\nБанки\n\tБанкоматы\r"));
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* auto_ = tree.topLevelItem(0);
    EXPECT_EQ(auto_->text(0), QStringLiteral("Авто"));
    ASSERT_EQ(auto_->childCount(), 2);
    EXPECT_EQ(auto_->child(0)->text(0), QStringLiteral("Автосервис #12"));
    ASSERT_EQ(auto_->child(0)->childCount(), 1);
    EXPECT_EQ(auto_->child(0)->child(0)->text(0), QStringLiteral("Шиномонтаж"));
    EXPECT_EQ(auto_->child(1)->text(0), QStringLiteral("Автомойки"));
    EXPECT_EQ(tree.topLevelItem(1)->child(0)->text(0), QStringLiteral("Банкоматы"));
}

TEST(TreeText, ClimbsBackSeveralLevels) {
    // The depth drops from 3 straight to 0 at "e", climbing three levels in one step.
    const auto nodes = ParseTreeText(u"a\n\tb\n\t\tc\n\t\t\td\ne\n\tf");
    ASSERT_TRUE(nodes);
    std::vector<int> depths;
    for (const TTreeTextNode& n : *nodes) {
        depths.push_back(n.Depth);
    }
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST(TreeText, FirstLineIsATopNodeWhateverItsTabs) {
    // The tabs before the first line are dropped and it becomes depth 0. The next line's single
    // tab then makes it a child of the first.
    const auto nodes = ParseTreeText(u"\t\tfirst\n\tchild");
    ASSERT_TRUE(nodes);
    EXPECT_EQ((*nodes)[0].Depth, 0);
    EXPECT_EQ((*nodes)[0].Text, QStringLiteral("first"));
    EXPECT_EQ((*nodes)[1].Depth, 1);
}

TEST(TreeText, JumpingTwoLevelsDeeperIsNotATree) {
    QTreeWidget tree;
    // A tree is loaded first so the failed load below can be seen clearing it rather than keeping
    // the old nodes.
    ASSERT_TRUE(LoadTreeFromText(tree, u"old"));
    // The depth may grow by at most one per line, so going from 0 to 2 is refused.
    EXPECT_FALSE(ParseTreeText(u"a\n\t\tb"));
    EXPECT_FALSE(LoadTreeFromText(tree, u"a\n\tb\n\t\t\tc"));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST(TreeText, EmptyTextLeavesNoNodes) {
    QTreeWidget tree;
    ASSERT_TRUE(LoadTreeFromText(tree, u"old\n\tnode"));
    // Empty text is accepted and leaves no nodes, clearing the earlier ones.
    ASSERT_TRUE(LoadTreeFromText(tree, u""));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

struct NoTreeCase {
    const char* description;
    const char16_t* text;
};

class TreeTextThatIsNoTree : public ::testing::TestWithParam<NoTreeCase> {};

TEST_P(TreeTextThatIsNoTree, IsRefusedAndLeavesNoNodes) {
    QTreeWidget tree;
    // Each case must be refused by the parser and by the loader, and the loader must leave the
    // tree empty instead of keeping "old".
    ASSERT_TRUE(LoadTreeFromText(tree, u"old\n\tnode"));
    EXPECT_FALSE(ParseTreeText(GetParam().text)) << GetParam().description;
    EXPECT_FALSE(LoadTreeFromText(tree, GetParam().text)) << GetParam().description;
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

// Control characters, DEL and U+0098 are refused even inside otherwise good lines. Tab, CR and LF
// are accepted, as the next test shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeTextThatIsNoTree,
    ::testing::Values(NoTreeCase{"control bytes in one long line", u"\u0001\u00e4\u0007garbage"},
                      NoTreeCase{"an escape among good lines", u"Банки\r\n\tКредиты\u001b\r\n"},
                      NoTreeCase{"the byte that Windows-1251 leaves without a letter", u"a\u0098b"},
                      NoTreeCase{"DEL", u"a\n\tb\u007f"},
                      NoTreeCase{"a depth no tree has", u"a\n\tb\n\t\t\t\tc"}));

TEST(TreeText, TabsAndAllLineEndsAreTreeText) {
    // A bare CR between "b" and "\tc" ends a line just as CRLF and LF do, so the four lines give
    // four nodes.
    const auto nodes = ParseTreeText(u"a\r\n\tb\r\tc\n\t\td #12");
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 4u);
    EXPECT_EQ((*nodes)[3].Depth, 2);
    EXPECT_EQ((*nodes)[3].Text, QStringLiteral("d #12"));
}

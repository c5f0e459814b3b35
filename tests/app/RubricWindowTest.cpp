// The rubric tree of the main window on the demo city: the trees read from the module's files,
// rebuilt from the catalogue and built by the load screen give every rubric the same id, an
// emptied filter brings the files' trees back, and a rubric clicked lists its firms for Back.
#include "DemoWindow.h"

#include "app/MainFrame.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/RubricTree.h"
#include "catalog/RubricTreeBuild.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <map>

namespace {

// Each node's path of names with the id it carries (-1 for none).
std::map<QString, int> idsByPath(const QTreeWidget& tree) {
    std::map<QString, int> out;
    std::function<void(const QTreeWidgetItem*, const QString&)> walk = [&](const QTreeWidgetItem* item,
                                                                           const QString& above) {
        const QString path = above + u'/' + item->text(0);
        out[path] = RubricTree::RubricId(item);
        for (int i = 0; i < item->childCount(); ++i) {
            walk(item->child(i), path);
        }
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        walk(tree.topLevelItem(i), QString());
    }
    return out;
}

class RubricWindow : public DemoWindow {};

TEST_F(RubricWindow, TreesFromTheFilesTheCatalogueAndTheLoadScreenGiveEveryRubricTheSameId) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    const std::map<QString, int> fromFiles = idsByPath(*main.TreeView1);
    ASSERT_GT(fromFiles.size(), 20u);
    for (const auto& [path, id] : fromFiles) {
        EXPECT_GT(id, 0) << path.toStdString();
    }
    QTreeWidget names;
    QTreeWidget withIds;
    load.BuildVidTrees(names, withIds);
    EXPECT_EQ(idsByPath(names), fromFiles);
    // The load screen's twin tree reads as the module's own.
    RubricTree::AttachRubricIds(names, withIds);
    EXPECT_EQ(idsByPath(names), fromFiles);
    ASSERT_TRUE(main.rubricTree().LoadSuperTree());
    EXPECT_EQ(idsByPath(*main.TreeView1), fromFiles);

    // A filter narrows the tree; emptied, the module's files are read again.
    QComboBox& box = *main.frame().ComboBox_catalog;
    const QString someName = main.TreeView1->topLevelItem(0)->child(0)->text(0);
    box.setEditText(someName.left(5));
    EXPECT_LT(idsByPath(*main.TreeView1).size(), fromFiles.size());
    box.setEditText(QString());
    EXPECT_EQ(idsByPath(*main.TreeView1), fromFiles);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(RubricWindow, ARubricClickedInThePanelListsItsFirmsAndBackReturnsToTheListBefore) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TMainFrame& frame = main.frame();
    ASSERT_TRUE(frame.Button_Catal->isEnabled());
    frame.Button_Catal->click();
    ASSERT_TRUE(frame.Panel_catalog->isVisible());

    // Two leaves with firms, reached as the user does: the branch opened, then the leaf clicked.
    QTreeWidget& tree = *main.TreeView1;
    std::vector<QTreeWidgetItem*> leaves;
    for (QTreeWidgetItemIterator it(&tree); *it && leaves.size() < 2; ++it) {
        if ((*it)->childCount() == 0 && (*it)->parent()) {
            leaves.push_back(*it);
        }
    }
    ASSERT_EQ(leaves.size(), 2u);
    std::vector<std::vector<int>> lists;
    for (QTreeWidgetItem* leaf : leaves) {
        for (QTreeWidgetItem* up = leaf->parent(); up; up = up->parent()) {
            up->setExpanded(true);
        }
        tree.scrollToItem(leaf);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree.visualItemRect(leaf).center());
        lists.push_back(main.FirmLists().CatalogTable->firmIds());
        EXPECT_FALSE(lists.back().empty()) << leaf->text(0).toStdString();
        EXPECT_TRUE(leaf->font(0).bold());
        EXPECT_TRUE(frame.Label1->text().endsWith(leaf->text(0)));
    }
    EXPECT_FALSE(leaves[0]->font(0).bold());
    ASSERT_TRUE(frame.Button_Undo->isEnabled());
    frame.Button_Undo->click();
    EXPECT_EQ(main.FirmLists().CatalogTable->firmIds(), lists[0]);
    ASSERT_TRUE(frame.Button_Redo->isEnabled());
    frame.Button_Redo->click();
    EXPECT_EQ(main.FirmLists().CatalogTable->firmIds(), lists[1]);
}

} // namespace

// The rubric tree: rebuilding it from the catalogue, the filter box, the next-rubric search and
// the choice of a rubric.
#include "catalog/RubricTree.h"

#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmLists.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/OpenModule.h"
#include "catalog/RubricTreeBuild.h"
#include "catalog/RubricTreeHost.h"
#include "map/Plentor.h"
#include "platform/Pictograms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

using namespace RubricTree;

// Only references to the host objects are kept, so each of them must outlive the tree. A change of
// the current item is the signal that lists a rubric's firms.
TRubricTree::TRubricTree(const TRubricControls& controls, TCatalogHost& host, const TModuleSession& session,
                         TRubricTreeHost& treeHost, TFirmLists& lists, const TPlentor& map)
    : c_(controls)
    , host_(host)
    , session_(session)
    , treeHost_(treeHost)
    , lang_(session.LangMessages)
    , lists_(lists)
    , map_(map) {
    QTreeWidget* tree = c_.TreeView1;
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    connect(tree, &QTreeWidget::itemCollapsed, this, [this] { TreeView1Collapsed(); });
    connect(tree, &QTreeWidget::itemExpanded, this, [this] { TreeView1Expanded(); });
    connect(c_.ComboBox_catalog, &QComboBox::editTextChanged, this, [this] { ComboBox_catalogChange(); });
    connect(c_.Button_PoiskINCatalog, &QAbstractButton::clicked, this,
            [this] { Button_PoiskINCatalogClick(); });
    // The line edit is watched so that ComboBox_catalogKeyPress can rewrite single typed
    // characters before the combo box sees them.
    if (QLineEdit* edit = c_.ComboBox_catalog->lineEdit()) {
        edit->installEventFilter(this);
    }
    // A click on a branch's arrow collapses it; the guard covers the selection it may move.
    tree->viewport()->installEventFilter(this);
}

bool TRubricTree::eventFilter(QObject* watched, QEvent* event) {
    // Viewport events only set or clear Collapsing. Returning false lets the tree still handle the
    // click itself.
    if (watched == c_.TreeView1->viewport()) {
        // A press left of an open branch's text is on its arrow: what follows until the release is
        // the collapse's doing.
        if (event->type() == QEvent::MouseButtonPress) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            QTreeWidgetItem* item = c_.TreeView1->itemAt(at);
            // The press is left of the item's visual rectangle, in its indentation, on an open
            // branch that has children. Collapsing is set before the tree handles the press. Any
            // selection change the collapse causes therefore reaches TreeView1Change with
            // Collapsing already true and lists nothing.
            if (item && item->isExpanded() && item->childCount() > 0 &&
                at.x() < c_.TreeView1->visualItemRect(item).left()) {
                TreeView1Collapsing();
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The release ends the guard even if no collapse followed the press. itemCollapsed
            // also clears it.
            Collapsing = false;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched == c_.ComboBox_catalog->lineEdit()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only a one-character key text is offered for rewriting. If the character comes back
        // changed, the replacement is inserted by hand and the original key is swallowed. For
        // example, typing "[" puts " " into the box.
        if (text.size() == 1) {
            QChar key = text.front();
            ComboBox_catalogKeyPress(key);
            if (key != text.front()) {
                c_.ComboBox_catalog->lineEdit()->insert(QString(key));
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TRubricTree::rebuild(const QString& filter) {
    TDataModule3* data = session_.Data();
    // With no data module the call fails silently. A failed read is reported first and then fails.
    if (!data) {
        return false;
    }
    SqlQuery& query = query_.on(*data);
    const std::optional<std::vector<TRubric>> rubrics = ReadRubrics(query, filter);
    if (!rubrics) {
        host_.reportDatabaseError(QStringLiteral("не удалось прочитать рубрики"), query.errorString());
        return false;
    }
    // Unfiltered, every rubric is kept, because hitsOnly is false. Filtered, only the rubrics that
    // match the pattern, plus their relatives, are kept.
    const QSet<int> shown = RubricSet(*rubrics, !filter.isEmpty());
    QTreeWidget& tree = *c_.TreeView1;
    // Rebuilding makes TreeView1Change ignore the selection changes from clearing, filling and
    // selecting the first node. Both this flag and the disabled updates are undone in showRebuilt.
    Rebuilding = true;
    tree.setUpdatesEnabled(false);
    FillRubricTrees(tree, *c_.TreeView2, *rubrics, &shown, filter);
    showRebuilt();
    return true;
}

void TRubricTree::showRebuilt() {
    QTreeWidget& tree = *c_.TreeView1;
    // Every branch is opened so that matches deep in the tree are visible. BoldNode goes back to 0
    // because the old index pointed into the tree that was just replaced.
    tree.expandAll();
    if (tree.topLevelItemCount() > 0) {
        tree.setCurrentItem(tree.topLevelItem(0));
    }
    tree.setUpdatesEnabled(true);
    Rebuilding = false;
    BoldNode = 0;
}

bool TRubricTree::LoadSuperTree() {
    return rebuild(QString());
}

void TRubricTree::LoadSuperTreeFiltered() {
    const QString text = c_.ComboBox_catalog->currentText();
    // The length is checked before trimming. So "  ab" (4 characters) rebuilds with the filter
    // "ab", while "abc" leaves the tree as it is.
    if (text.size() > 3) {
        rebuild(text.trimmed());
    }
}

void TRubricTree::SetTreeNodeBold(QTreeWidgetItem* Node, bool Bold) {
    if (!Node) {
        return;
    }
    QFont font = Node->font(0);
    font.setBold(Bold);
    Node->setFont(0, font);
}

int TRubricTree::FindNextRubricNode(const QString& Text) const {
    // The comparison uses upper case on both sides, so the match ignores letter case. Indexes
    // count every item in the iterator's pre-order walk, starting from 0. The search does not wrap
    // around: past the last match it returns -1.
    const QString wanted = Text.toUpper();
    int i = 0;
    for (QTreeWidgetItemIterator it(c_.TreeView1); *it; ++it, ++i) {
        if (i > FindPosition && (*it)->text(0).toUpper().contains(wanted)) {
            return i;
        }
    }
    return -1;
}

void TRubricTree::TreesRead(bool Sort) {
    AttachRubricIds(*c_.TreeView1, *c_.TreeView2);
    if (Sort) {
        SortRubricTree(*c_.TreeView1);
        SortRubricTree(*c_.TreeView2);
    }
    const QIcon plain = RubricIcon(false);
    // Every item is reset to the plain icon and image 1, which drops any match marks left by a
    // filtered build.
    for (QTreeWidgetItemIterator it(c_.TreeView1); *it; ++it) {
        (*it)->setData(0, kImageRole, 1);
        (*it)->setIcon(0, plain);
    }
    BoldNode = 0;
    FindPosition = -1;
}

void TRubricTree::TreeView1Change() {
    QTreeWidgetItem* node = c_.TreeView1->currentItem();
    // Only a leaf lists firms. A branch, an empty selection, or the selection changes made during
    // a rebuild do nothing at all.
    if (Rebuilding || !node || node->childCount() > 0) {
        return;
    }
    treeHost_.enableRightPanel(false);
    // The previous bold node is found again by its absolute index. NodeAt gives null for an index
    // that is out of range, and SetTreeNodeBold ignores null.
    SetTreeNodeBold(NodeAt(*c_.TreeView1, BoldNode), false);
    BoldNode = AbsoluteIndex(*c_.TreeView1, node);
    SetTreeNodeBold(node, true);
    const QString name = node->text(0);
    host_.showRubricTitle(lang_.value(u"rubrics") + name);
    // During a collapse, or without a data module, the bold mark and the title still move to the
    // new node but no list is made.
    if (!Collapsing && session_.Data()) {
        const int id = RubricId(node);
        if (id >= 0) {
            std::optional<TRubricAddress> at;
            // Holding Ctrl narrows the list to the map's current street and house.
            if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
                at = TRubricAddress{map_.CurrentAddress.Street, map_.CurrentAddress.House};
            }
            lists_.listRubric(id, name, at);
        } else {
            // A rubric whose id could not be read has no firms to show.
            lists_.LastListedObjectId = -1;
            lists_.StartList(*lists_.CatalogTable, lists_.RichView_Catalog);
            lists_.setFirmCount(0);
            lists_.FinishList(*lists_.CatalogTable, lists_.RichView_Catalog);
        }
    }
    treeHost_.enableRightPanel(true);
}

void TRubricTree::TreeView1Collapsing() {
    Collapsing = true;
}

void TRubricTree::TreeView1Collapsed() {
    Collapsing = false;
}

void TRubricTree::TreeView1Expanded() {
    Collapsing = false;
}

void TRubricTree::ComboBox_catalogChange() {
    // Any edit restarts the next-rubric search from the first node.
    FindPosition = -1;
    if (!c_.ComboBox_catalog->currentText().isEmpty()) {
        LoadSuperTreeFiltered();
        return;
    }
    // An empty box restores the whole tree. The tree is hidden and the box disabled while this is
    // done. A city module reloads its tree files and takes ids and sorting through TreesRead. Any
    // other module only re-sorts the trees as they stand.
    c_.TreeView1->hide();
    c_.ComboBox_catalog->setEnabled(false);
    if (session_.OpenModule.Kind == TModuleKind::City) {
        // If the files cannot be reloaded, TreesRead is skipped and the trees are left as they
        // are.
        if (treeHost_.reloadRubricTreeFiles()) {
            TreesRead(true);
        }
    } else {
        SortRubricTree(*c_.TreeView1);
        SortRubricTree(*c_.TreeView2);
    }
    c_.ComboBox_catalog->setEnabled(true);
    c_.TreeView1->show();
    if (host_.catalogPanelVisible()) {
        c_.ComboBox_catalog->setFocus();
    }
}

void TRubricTree::ComboBox_catalogKeyPress(QChar& Key) {
    // Key is changed in place. eventFilter compares the result with the typed character to decide
    // whether to insert the replacement itself.
    if (Key == u'\'' || Key == u'[') {
        Key = u' ';
    }
}

void TRubricTree::Button_PoiskINCatalogClick() {
    const QString text = c_.ComboBox_catalog->currentText();
    if (text.isEmpty()) {
        return;
    }
    // FindPosition becomes the found index, so the next click continues after it. After a miss it
    // becomes -1, and the next click starts again from the top.
    FindPosition = FindNextRubricNode(text);
    if (QTreeWidgetItem* node = NodeAt(*c_.TreeView1, FindPosition)) {
        c_.TreeView1->setCurrentItem(node);
        c_.TreeView1->scrollToItem(node);
    }
}

// The popup menus of the editing map: which items the object menu shows, the node commands, the
// lock of a selection, the host's merged items and commands that must not hit the wrong object.
#include "EditingFixture.h"

#include "map/MouseGesture.h"
#include "map/PlentorMenus.h"
#include "map/PopupItem.h"

#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace maptest;

namespace {

struct MenuCase {
    const char* Name;
    bool Locked;
    bool TwoSelected;
    bool Group;
    // The expected item names in order, with "-" marking a separator.
    QStringList Items;
};

class ObjectMenuItems : public EditingTest, public ::testing::WithParamInterface<MenuCase> {};

// The full object menu: the lock, then copy and delete, then the two order moves, then the centre
// reset, with separators between the groups.
const QStringList kAll{"qobMapMenuLock", "-",      "CloneObject", "DeleteObject", "-",
                       "ToFront",        "ToBack", "-",           "ReinitCentre1"};

// Takes the list by value so each case builds its own variant. Index 2 is just after the lock's
// separator, where Group and UnGroup go.
QStringList with(QStringList items, int at, const QString& name) {
    items.insert(at, name);
    return items;
}

} // namespace

TEST_P(ObjectMenuItems, FollowTheLockAndTheSelection) {
    const MenuCase& c = GetParam();
    // Object 0 lies away from the click at 20, 20, so it is only ever the second selected object
    // and never the one under the pointer.
    addRect(map, 200, 200, 240, 240);
    int target = c.Group ? -1 : addRect(map, 10, 10, 60, 60);
    if (c.Group) {
        addRect(map, 10, 10, 30, 30);
        addRect(map, 40, 40, 60, 60);
        // The group is appended last, so target is read from the count after grouping.
        map.GroupObjects({1, 2});
        target = map.ObjectCount() - 1;
    }
    if (c.Locked) {
        // Locking goes through EditObject, a change to CurrentObject and PostObject, the same path
        // the other tests use.
        map.EditObject(target);
        map.CurrentObject.Locked = 1;
        map.PostObject();
    }
    map.SelectedObjects = c.TwoSelected ? std::vector<int>{0, target} : std::vector<int>{target};
    rightClickMenu({20, 20}, {});
    ASSERT_EQ(shown.size(), 1u);
    // A locked object's menu shrinks to its lock, plus Group when another object is also selected.
    // An unlocked group gets UnGroup, and two selected objects get Group in the same place.
    EXPECT_EQ(shown[0], c.Items);
    // The lock item's check mark follows the clicked object's flag.
    EXPECT_EQ(lockChecked, std::vector<bool>{c.Locked});
    // A right press changes no selection and leaves no press behind it.
    EXPECT_EQ(map.SelectedObjects.size(), c.TwoSelected ? 2u : 1u);
    EXPECT_FALSE(map.Gesture().ButtonDown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ObjectMenuItems,
    ::testing::Values(MenuCase{"Plain", false, false, false, kAll},
                      MenuCase{"TwoSelected", false, true, false, with(kAll, 2, "Group")},
                      MenuCase{"Group", false, false, true, with(kAll, 2, "UnGroup")},
                      MenuCase{"GroupOfTwoSelected", false, true, true, with(kAll, 2, "Group")},
                      MenuCase{"Locked", true, false, false, {"qobMapMenuLock"}},
                      MenuCase{"LockedTwoSelected", true, true, false, {"qobMapMenuLock", "Group"}},
                      MenuCase{"LockedGroup", true, false, true, {"qobMapMenuLock"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditingTest, WithoutTheSystemMenuAndAHostMenuNothingShows) {
    addRect(map, 10, 10, 60, 60);
    map.Options().SystemPopUpMenu = false;
    rightClickMenu({20, 20}, {});
    // With the system menu off and no host menu set, the right click opens no menu at all.
    EXPECT_TRUE(shown.empty());
}

TEST_F(EditingTest, LockingThreeSelectedGivesAllTheInverseOfTheClickedOne) {
    const int a = addRect(map, 10, 10, 60, 60);
    const int b = addRect(map, 100, 10, 160, 60);
    const int c = addRect(map, 200, 10, 260, 60);
    map.EditObject(b);
    map.CurrentObject.Locked = 1;
    map.PostObject();
    // Only b starts locked; the click lands on a, which is unlocked.
    map.SelectedObjects = {a, b, c};
    rightClickMenu({20, 20}, QStringLiteral("qobMapMenuLock"));
    // Every selected object takes the inverse of a's flag, so b, already locked, stays locked
    // instead of flipping.
    for (const int i : {a, b, c}) {
        EXPECT_EQ(map.Objects()[size_t(i)].Locked, 1) << i;
    }
    // The clicked object becomes the edited one, and CurrentObject carries the new flag too.
    EXPECT_EQ(map.CurrentIndex, a);
    EXPECT_EQ(map.CurrentObject.Locked, 1);
    // Clicked again on the now locked one: all three open up.
    rightClickMenu({20, 20}, QStringLiteral("qobMapMenuLock"));
    // The check mark now shows a as locked when the menu opens.
    EXPECT_EQ(lockChecked.back(), true);
    for (const int i : {a, b, c}) {
        EXPECT_EQ(map.Objects()[size_t(i)].Locked, 0) << i;
    }
}

TEST_F(EditingTest, LockingOneObjectFlipsItsFlag) {
    const int a = addRect(map, 10, 10, 60, 60);
    rightClickMenu({20, 20}, QStringLiteral("qobMapMenuLock"));
    EXPECT_EQ(map.Objects()[size_t(a)].Locked, 1);
    rightClickMenu({20, 20}, QStringLiteral("qobMapMenuLock"));
    EXPECT_EQ(map.Objects()[size_t(a)].Locked, 0);
}

TEST_F(EditingTest, AMergedHostItemIsCalledWithTheMapAfterTheRedraw) {
    addRect(map, 10, 10, 60, 60);
    // A host menu with one plain action and one TPopupItem.
    QMenu host;
    host.addAction(QStringLiteral("Первый"));
    auto* item = new TPopupItem(QStringLiteral("Свойства"), &host);
    host.addAction(item);
    std::vector<QObject*> senders;
    bool selectedThen = true;
    bool pendingThen = true;
    // Records the map's state at the moment the host item runs.
    item->OnClick = [&](QObject* sender) {
        senders.push_back(sender);
        selectedThen = map.SelectedObject();
        pendingThen = map.RedrawPending;
    };
    map.SetPopupMenu(&host);
    // A redraw is left pending so the test can see that it is done before the item is called.
    map.RedrawPending = true;
    rightClickMenu({20, 20}, QStringLiteral("_QobMapPopUp1"));
    ASSERT_EQ(shown.size(), 1u);
    // The host's items follow the object menu's own after a separator, named by their position in
    // the host menu.
    EXPECT_EQ(shown[0].mid(kAll.size()), (QStringList{"-", "_QobMapPopUp0", "_QobMapPopUp1"}));
    // The item receives the map as its sender, not the menu or the action.
    EXPECT_EQ(senders, std::vector<QObject*>{&map});
    EXPECT_FALSE(selectedThen);
    EXPECT_FALSE(pendingThen);
    // Both host actions are saved, and the object menu's last action keeps the host item's text.
    ASSERT_EQ(map.Menus().SavedUserItems.size(), 2u);
    EXPECT_EQ(map.Menus().ObjectMenu()->actions().back()->text(), QStringLiteral("Свойства"));
}

TEST_F(EditingTest, DeletingFromTheMenuRecordsTheStepAndClearsTheSelection) {
    addRect(map, 10, 10, 60, 60);
    const int b = addRect(map, 100, 10, 160, 60);
    map.SelectedObjects = {b};
    // b is selected, but the right click at 20, 20 lands on the first rectangle; only the count is
    // checked, so the test shows that exactly one object goes.
    rightClickMenu({20, 20}, QStringLiteral("DeleteObject"));
    EXPECT_EQ(map.ObjectCount(), 1);
    EXPECT_FALSE(map.SelectedObject());
    ASSERT_EQ(map.UndoHistory.size(), 1u);
    // One undo step of the delete kind is recorded, and the selection is gone afterwards.
    EXPECT_EQ(map.UndoHistory[0].Operation, TPlentorCore::opUndoDelete);
}

TEST_F(EditingTest, CopyingFromTheMenuAppendsOneShiftedCopy) {
    addRect(map, 10, 10, 60, 60);
    rightClickMenu({20, 20}, QStringLiteral("CloneObject"));
    ASSERT_EQ(map.ObjectCount(), 2);
    // The copy of the 10..60 rectangle is appended at index 1 and starts at 25, 25, shifted 15
    // units on each axis.
    EXPECT_EQ(nodesOf(1)[0], (TQobMapPoint{25, 25}));
    ASSERT_EQ(map.UndoHistory.size(), 1u);
    EXPECT_EQ(map.UndoHistory[0].Operation, TPlentorCore::opUndoAppend);
    EXPECT_FALSE(map.SelectedObject());
}

TEST_F(EditingTest, ToBackMovesTheEditedObjectAndItsIndex) {
    addRect(map, 10, 10, 60, 60);
    const int b = addRect(map, 100, 10, 160, 60);
    const std::int32_t id = map.Objects()[size_t(b)].ID;
    // The click at 120, 20 picks b, which goes to index 0. CurrentIndex follows it, so later edits
    // hit the same object.
    rightClickMenu({120, 20}, QStringLiteral("ToBack"));
    EXPECT_EQ(map.Objects()[0].ID, id);
    EXPECT_EQ(map.CurrentIndex, 0);
    EXPECT_EQ(map.UndoHistory.back().Operation, TPlentorCore::opUndoBack);
}

TEST_F(EditingTest, ALockedObjectRefusedToFrontKeepsItsIndex) {
    const int a = addRect(map, 10, 10, 60, 60);
    addRect(map, 100, 10, 160, 60);
    // With this option set, a locked object refuses to move; the call below asks for the move
    // directly.
    map.Options().SetmpLocked(true);
    map.EditObject(a);
    map.CurrentObject.Locked = 1;
    map.PostObject();
    // The locked object's menu has only its lock; a host asks for the move itself.
    map.EditObject(a);
    map.BringObjectToFront(a);
    // The refused move changes neither the index nor the lock.
    EXPECT_EQ(map.CurrentIndex, a);
    EXPECT_EQ(map.Objects()[size_t(a)].Locked, 1);
}

TEST_F(EditingTest, TheCentreMenuResetsTheCentre) {
    const int a = addRect(map, 10, 10, 60, 60);
    map.EditObject(a);
    // Setting the centre to 0, 0 first makes the reset visible: it returns to the frame's middle,
    // 35, 35.
    map.CurrentObject.Center = {0, 0};
    map.PostObject();
    map.SetSelectedObject(true);
    choice = QStringLiteral("ReinitCentre");
    map.Menus().popupCentreMenu({35, 35});
    EXPECT_EQ(map.Objects()[size_t(a)].Center, (TQobMapPoint{35, 35}));
}

// ---- Node commands ----

namespace {

struct NodeCase {
    const char* Name;
    TInstrument Tool;
    int Count;
    // Node is the index of the node whose handle the right click lands on.
    int Node;
    const char* Command;
    double Scale;
    std::vector<int> Kept; // indexes of the original nodes, -1 for a node moved aside; empty: deleted
};

class NodeCommand : public EditingTest, public ::testing::WithParamInterface<NodeCase> {};

// Nodes 40 pixels apart along a diagonal, so each has its own handle.
std::vector<TQobMapPoint> diagonal(int count, double scale) {
    std::vector<TQobMapPoint> nodes;
    for (int i = 0; i < count; ++i) {
        // Each node is placed by pixel and divided back into map units. At scale 50, node 1 is
        // pixel 60, 50, which is map point 120, 100.
        nodes.push_back({float((20 + 40 * i) * 100 / scale), float((20 + 30 * i) * 100 / scale)});
    }
    return nodes;
}

} // namespace

TEST_P(NodeCommand, ChangesTheNodesOrDeletesTheObject) {
    const NodeCase& c = GetParam();
    map.SetScale(c.Scale);
    map.SetXWind(0);
    map.SetYWind(0);
    const std::vector<TQobMapPoint> original = diagonal(c.Count, c.Scale);
    const int index = addShape(map, c.Tool, original);
    map.EditObject(index);
    map.SetSelectedObject(true);
    // With the object selected and this edit mode, the right click on a node opens the node menu,
    // which shows all three node commands in every case.
    map.SetEditMode(1);
    rightClickMenu(map.MapToPixel(original[size_t(c.Node)]), QString::fromLatin1(c.Command));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (QStringList{"InsertPixel", "DeletePixel", "AlignPixel"}));
    // After the command no node stays grabbed, so a following move cannot drag one.
    EXPECT_EQ(map.Gesture().NodeIndex, -1);
    EXPECT_FALSE(map.Gesture().MovingNode);
    // An empty Kept means the command removed the whole object and ended editing.
    if (c.Kept.empty()) {
        EXPECT_EQ(map.ObjectCount(), 0);
        EXPECT_FALSE(map.EditActive);
        return;
    }
    const TQobMapPoint q = original[size_t(c.Node)];
    // An inserted node sits 1000 / Scale map units to the right of and below the clicked one,
    // always 10 pixels: 10 units at scale 100 and 20 at scale 50.
    const float o = float(1000 / c.Scale);
    std::vector<TQobMapPoint> expected;
    for (const int k : c.Kept) {
        expected.push_back(k >= 0 ? original[size_t(k)] : TQobMapPoint{q.X + o, q.Y + o});
    }
    ASSERT_EQ(map.ObjectCount(), 1);
    EXPECT_EQ(nodesOf(0), expected);
}

// Deleting a curve node removes the three nodes of its segment: the first node takes 0..2, node 3
// takes 2..4 and the last takes 4..6. A curve of four or six nodes, or a line of two, is deleted
// whole. Inserting adds three nodes at a curve's end and one in a line or polygon: before a line's
// first node, after the clicked polygon node.
INSTANTIATE_TEST_SUITE_P(
    Table, NodeCommand,
    ::testing::Values(
        NodeCase{"BezierOfFourDeleted", iBezier, 4, 0, "DeletePixel", 100, {}},
        NodeCase{"BezierOfSixDeleted", iBezier, 6, 3, "DeletePixel", 100, {}},
        NodeCase{"BezierOfSevenFirst", iBezier, 7, 0, "DeletePixel", 100, {3, 4, 5, 6}},
        NodeCase{"BezierOfSevenMiddle", iBezierFill, 7, 3, "DeletePixel", 100, {0, 1, 5, 6}},
        NodeCase{"BezierOfSevenLast", iBezier, 7, 6, "DeletePixel", 100, {0, 1, 2, 3}},
        NodeCase{"LineOfTwoDeleted", iLine, 2, 1, "DeletePixel", 100, {}},
        NodeCase{"PolygonOfThree", iPolygon, 3, 1, "DeletePixel", 100, {0, 2}},
        NodeCase{"InsertBeforeBezierStart", iBezier, 4, 0, "InsertPixel", 100, {-1, -1, -1, 0, 1, 2, 3}},
        NodeCase{"InsertAtBezierEnd", iBezier, 4, 3, "InsertPixel", 100, {0, 1, 2, -1, -1, -1, 3}},
        NodeCase{"InsertAtLineStart", iLine, 2, 0, "InsertPixel", 100, {-1, 0, 1}},
        NodeCase{"InsertInPolygon", iPolygon, 3, 1, "InsertPixel", 100, {0, 1, -1, 2}},
        NodeCase{"InsertAtHalfScale", iPolygon, 3, 2, "InsertPixel", 50, {0, 1, 2, -1}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditingTest, AligningANodeSnapsItOntoAnotherObject) {
    // The first line's end at 100, 100 lies 5 units from the edited line's first node at 104, 103.
    addShape(map, iLine, {{100, 100}, {150, 150}});
    const int line = addShape(map, iLine, {{104, 103}, {300, 200}});
    map.Options().SetShowPointsObject(true);
    map.EditObject(line);
    map.SetSelectedObject(true);
    map.SetEditMode(1);
    rightClickMenu({104, 103}, QStringLiteral("AlignPixel"));
    // The align command moves the clicked node onto that nearby node.
    EXPECT_EQ(nodesOf(line)[0], (TQobMapPoint{100, 100}));
}

// ---- Indexes after re-ordering ----

TEST_F(EditingTest, GroupingAfterToFrontGroupsTheSelectedObjects) {
    const int a = addRect(map, 10, 10, 60, 60);
    const int b = addRect(map, 100, 10, 160, 60);
    addRect(map, 200, 10, 260, 60);
    // IDs are kept because indexes change when the order changes.
    const std::int32_t idA = map.Objects()[size_t(a)].ID;
    const std::int32_t idB = map.Objects()[size_t(b)].ID;
    const std::int32_t idC = map.Objects()[2].ID;
    map.SetInstrument(iPick);
    click({20, 20});
    // Shift adds b to the pick, giving the selection a, b.
    click({120, 20}, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(map.SelectedObjects, (std::vector<int>{a, b}));
    // ToFront reorders the list. The group must still be made of a and b by ID, with c at index 0,
    // so no command hits an object by a stale index.
    rightClickMenu({20, 20}, QStringLiteral("ToFront"));
    rightClickMenu({120, 20}, QStringLiteral("Group"));
    ASSERT_EQ(map.ObjectCount(), 2);
    EXPECT_EQ(map.Objects()[0].ID, idC);
    std::vector<std::int32_t> members;
    for (const TQOBMapObjectMem& child : map.Objects()[1].children()) {
        members.push_back(child.ID);
    }
    // Only the two IDs are checked, not their order inside the group.
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::int32_t>{idA, idB}));
}

TEST_F(EditingTest, TheRealMenuRunsTheItemChosenInIt) {
    addRect(map, 10, 10, 60, 60);
    // Puts the real QMenu::exec back in place of the fixture's pick, so the menu runs its own
    // event loop.
    map.Menus().ExecMenu = [](QMenu& menu, QPoint at) { return menu.exec(at); };
    // The user picks the copy with the keyboard; any menu still open then is closed.
    QTimer::singleShot(0, [] {
        // The zero timer fires inside that loop while the popup is visible among the top-level
        // widgets.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(w);
            if (!menu || !menu->isVisible()) {
                continue;
            }
            for (QAction* a : menu->actions()) {
                if (a->objectName() == QLatin1String("CloneObject")) {
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                }
            }
            // Every visible menu is closed even when the item is not found, so exec returns and
            // the test cannot hang.
            menu->close();
        }
    });
    rightClickMenu({20, 20}, {});
    EXPECT_EQ(map.ObjectCount(), 2);
    // The copy ran and no press is left behind after the real menu.
    EXPECT_FALSE(map.Gesture().ButtonDown);
}

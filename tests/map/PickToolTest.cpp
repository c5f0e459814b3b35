// The pick tool: selecting, edit modes, node handles and dragging objects and nodes.
#include "MouseToolsFixture.h"

#include "map/MouseGesture.h"

#include <functional>

using namespace maptest;

// A plain click replaces the selection with the object hit. A Shift click adds an object that is
// not selected and removes one that is. OnRegion receives the whole selection after every click,
// so the four clicks give four reports. The last plain click on a, made while only b is selected,
// leaves {a} again.
TEST_F(MouseToolsTest, ShiftTogglesAnObjectInTheSelection) {
    const int a = addRect(map, 10, 10, 50, 50);
    const int b = addRect(map, 100, 10, 150, 50);
    map.SetInstrument(iPick);
    std::vector<std::vector<int>> reported;
    // The handler records a copy of every selection it is given, so the order and contents of all
    // reports can be compared at the end.
    map.OnRegion = [&](TPlentorCore*, const std::vector<int>& s) { reported.push_back(s); };
    click({30, 30});
    EXPECT_EQ(map.SelectedObjects, std::vector<int>{a});
    click({120, 30}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(map.SelectedObjects, (std::vector<int>{a, b}));
    click({30, 30}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(map.SelectedObjects, std::vector<int>{b});
    click({30, 30});
    EXPECT_EQ(map.SelectedObjects, std::vector<int>{a});
    EXPECT_EQ(reported, (std::vector<std::vector<int>>{{a}, {a, b}, {b}, {a}}));
    EXPECT_TRUE(map.SelectedObject());
}

// A miss resets everything a hit had set up: the selection, the selected flag, the edit mode and
// UndoArmed. It still fires OnAfterLocate, with false.
TEST_F(MouseToolsTest, AMissClearsTheSelectionAndStillReportsTheLocate) {
    addRect(map, 10, 10, 50, 50);
    map.Options().SetmpEdit(true);
    map.SetInstrument(iPick);
    click({30, 30});
    click({30, 30}); // the second press on the object steps its edit mode
    // The edit mode must be non-zero before the miss, or its drop back to 0 would prove nothing.
    ASSERT_EQ(map.Gesture().EditMode, 1);
    std::vector<bool> located;
    // The handler is installed only after the two set-up clicks, so the single recorded value
    // comes from the miss.
    map.OnAfterLocate = [&](TPlentorCore*, bool found) { located.push_back(found); };
    click({200, 200});
    EXPECT_EQ(located, std::vector<bool>{false});
    EXPECT_TRUE(map.SelectedObjects.empty());
    EXPECT_FALSE(map.SelectedObject());
    EXPECT_EQ(map.Gesture().EditMode, 0);
    EXPECT_FALSE(map.UndoArmed);
}

namespace {

// One row of the edit mode table: how to add the object, where to click and the modes expected.
struct ModeCase {
    const char* Name;
    std::function<int(TPlentorCore&)> Add; // returns the object's index
    QPoint At;              // a point on the object away from its handles; none: its frame's centre
    std::vector<int> Modes; // the edit mode after each click
};

// The fixture for the parameterised suite. GetParam hands each run its ModeCase.
class EditModeCycle : public MouseToolsTest, public ::testing::WithParamInterface<ModeCase> {};

} // namespace

// With editing on, the same point is clicked once per expected mode, and EditMode is read after
// each click. The first click only selects, so the first value is the mode a fresh selection
// starts in.
TEST_P(EditModeCycle, EachClickOnTheSelectedObjectStepsItsMode) {
    const ModeCase& c = GetParam();
    map.Options().SetmpEdit(true);
    const int index = c.Add(map);
    map.SetInstrument(iPick);
    QPoint at = c.At;
    // The midpoint of Frame[0] and Frame[2], truncated to int. For a frame from (100,100) to
    // (200,200) that is (150,150).
    if (at.isNull()) {
        const TQobMapPoint* f = map.Objects()[size_t(index)].Frame;
        at = QPoint(int((f[0].X + f[2].X) / 2), int((f[0].Y + f[2].Y) / 2));
    }
    std::vector<int> modes;
    for (size_t i = 0; i < c.Modes.size(); ++i) {
        click(at);
        // The streamed i names the click after which the selection was lost.
        ASSERT_TRUE(map.SelectedObject()) << i;
        modes.push_back(map.Gesture().EditMode);
    }
    EXPECT_EQ(modes, c.Modes);
}

// Polygons step 0, 1, 2 and wrap round. Lines wrap after 2. Ellipses and groups skip mode 1. Texts
// alternate 1 and 2. Notes stay in 1. The last lambda turns each Name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    ByType, EditModeCycle,
    ::testing::Values(
        ModeCase{"Polygon",
                 [](TPlentorCore& m) { return addRect(m, 100, 100, 200, 200); },
                 {130, 150},
                 {0, 1, 2, 0, 1}},
        ModeCase{"Line",
                 [](TPlentorCore& m) {
                     // The line lies along y = 100, so (130,100) is on it and 30 pixels from its
                     // first node.
                     return addShape(m, iLine, {{100, 100}, {200, 100}});
                 },
                 {130, 100},
                 {0, 1, 2, 0}},
        ModeCase{"Ellipse",
                 [](TPlentorCore& m) {
                     return addShape(m, iEllipse, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
                 },
                 {130, 150},
                 {0, 2, 0, 2}},
        ModeCase{"Group",
                 [](TPlentorCore& m) {
                     // Two rectangles side by side with a gap from x 140 to 160. The click at
                     // (120,150) lands inside the first one.
                     const int a = addRect(m, 100, 100, 140, 200);
                     const int b = addRect(m, 160, 100, 200, 200);
                     m.GroupObjects({a, b});
                     // After grouping, CurrentIndex is taken as the group's index.
                     return m.CurrentIndex;
                 },
                 {120, 150},
                 {0, 2, 0}},
        // A text starts in node mode and never goes back to the resize handles.
        ModeCase{"Text",
                 [](TPlentorCore& m) { return addText(m, 100, 100, QStringLiteral("Текст"), 40); },
                 {0, 0},
                 {1, 2, 1, 2}},
        ModeCase{"Note", [](TPlentorCore& m) { return addNote(m, 100, 100); }, {0, 0}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The press is at (150,150). The step to (153,147) is 3 pixels on each axis and starts nothing.
// The step to (154,150) is 4 pixels across, so the drag starts and moves the object by the whole
// offset from the press point: 100 becomes 104.
TEST_F(MouseToolsTest, ADragStartsBeyondThreePixelsAndMovesTheStoredObject) {
    map.Options().SetmpEdit(true);
    // With the index in use, LocateObject goes through it, which the checks after the release rely
    // on.
    map.SetUseIndex(true);
    const int i = addRect(map, 100, 100, 200, 200);
    map.SetInstrument(iPick);
    std::vector<double> dragged;
    int ended = 0;
    map.OnDragObject = [&](TPlentorCore*, double d) { dragged.push_back(d); };
    map.OnEndDragObject = [&](TPlentorCore*) { ++ended; };
    press({150, 150});
    move({153, 147});
    EXPECT_FLOAT_EQ(corner(i).X, 100);
    EXPECT_TRUE(dragged.empty());
    move({154, 150});
    EXPECT_FLOAT_EQ(corner(i).X, 104);
    EXPECT_FLOAT_EQ(corner(i).Y, 100);
    // Once started, any step moves it.
    move({155, 151});
    EXPECT_FLOAT_EQ(corner(i).X, 105);
    EXPECT_FLOAT_EQ(corner(i).Y, 101);
    release({155, 151});
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(dragged.size(), 2u);
    // The first reported value equals the 4-pixel offset of the step that started the drag.
    EXPECT_DOUBLE_EQ(dragged[0], 4);
    // The grid index and the buffer know the new place; one undo step holds the old one.
    EXPECT_EQ(map.LocateObject(203, 150), i);
    EXPECT_EQ(map.LocateObject(102, 150), -1);
    EXPECT_FLOAT_EQ(map.CurrentObject.Frame[0].X, 105);
    ASSERT_EQ(map.UndoHistory.size(), 1u);
    EXPECT_FLOAT_EQ(map.UndoHistory[0].Objects[0].Frame[0].X, 100);
    // Moves without a button move nothing.
    move({180, 180});
    EXPECT_FLOAT_EQ(corner(i).X, 105);
}

// The first shifted step, (+10,+2), is mostly across, so the drag is held to x and the y of the
// second step is dropped: x is 112 and y stays 100. After Shift is let go, the 10-pixel step from
// 170 to 180 gives y 110. The 20 pixels of y dropped during the lock are not made up.
TEST_F(MouseToolsTest, ShiftKeepsTheFirstDirectionOfADrag) {
    map.Options().SetmpEdit(true);
    const int i = addRect(map, 100, 100, 200, 200);
    map.SetInstrument(iPick);
    press({150, 150});
    move({160, 152}, Qt::ShiftModifier); // mostly across: horizontal only
    move({162, 170}, Qt::ShiftModifier);
    EXPECT_FLOAT_EQ(corner(i).X, 112);
    EXPECT_FLOAT_EQ(corner(i).Y, 100);
    move({162, 180}); // Shift let go: free again
    EXPECT_FLOAT_EQ(corner(i).Y, 110);
    release({162, 180});
    // The release clears the axis lock, so it cannot carry over into the next drag.
    EXPECT_FALSE(map.Gesture().AxisLockX);
}

// With editing off, a press, move and release only selects. With editing on, an object whose
// Locked field is set while mpLocked is on does not move either.
TEST_F(MouseToolsTest, WithEditingOffOrALockedObjectNothingMoves) {
    const int i = addRect(map, 100, 100, 200, 200);
    map.SetInstrument(iPick);
    press({150, 150});
    move({180, 190});
    release({180, 190});
    EXPECT_FLOAT_EQ(corner(i).X, 100);
    EXPECT_TRUE(map.SelectedObject());
    map.Options().SetmpEdit(true);
    map.Options().SetmpLocked(true);
    map.Objects()[size_t(i)].Locked = 1;
    press({150, 150});
    move({180, 190});
    release({180, 190});
    EXPECT_FLOAT_EQ(corner(i).X, 100);
}

// Two clicks on the line enter node mode. The press at (202,98) is within node 1's handle at
// (200,100), so OnNodeClick reports node 1 and a node move begins.
TEST_F(MouseToolsTest, ANodeDragMovesOneNodeAlongTheFirstShiftDirection) {
    map.Options().SetmpEdit(true);
    const int i = addShape(map, iLine, {{100, 100}, {200, 100}});
    map.SetInstrument(iPick);
    click({130, 100});
    click({130, 100});
    ASSERT_EQ(map.Gesture().EditMode, 1);
    int clicked = -1;
    map.OnNodeClick = [&](const TQOBMapObjectMem&, int node) { clicked = node; };
    press({202, 98}); // within the handle of node 1
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(map.Gesture().MovingNode);
    // The shifted step (+30,+10) locks the move to x, so the later y of 150 is ignored: node 1
    // ends at (240,100).
    move({230, 110}, Qt::ShiftModifier);
    move({240, 150}, Qt::ShiftModifier);
    release({240, 150});
    float x = 0, y = 0;
    ASSERT_TRUE(map.GetObjectPixel(map.Objects()[size_t(i)], 1, x, y));
    EXPECT_FLOAT_EQ(x, 240);
    EXPECT_FLOAT_EQ(y, 100);
    EXPECT_FALSE(map.Gesture().MovingNode);
}

// On Bezier shapes, nodes 1 and 2 are control points. A right press on one of them starts a node
// move and opens no menu. End nodes, and nodes of polygons and lines, open the Node menu instead.
TEST_F(MouseToolsTest, ARightPressOnABezierControlPointOpensNoMenu) {
    map.Options().SetmpEdit(true);
    using Menu = TMenuMap::TToolMenu;
    struct Case {
        TInstrument Tool;
        int Node;
        bool Menu;
    };
    const std::vector<Case> cases{{iBezier, 0, true},  {iBezier, 1, false},     {iBezier, 2, false},
                                  {iBezier, 3, true},  {iBezierFill, 1, false}, {iBezierFill, 3, true},
                                  {iPolygon, 1, true}, {iLine, 1, true}};
    // Four points, which make one cubic segment for the Bezier tools.
    const std::vector<TQobMapPoint> nodes{{100, 100}, {150, 50}, {250, 50}, {300, 100}};
    for (const Case& c : cases) {
        // Map, menus and view are reset for each case, so the previous case's object and menu
        // cannot leak into this one.
        map.ClearMap();
        map.Menus.clear();
        resetView(100);
        const int i = addShape(map, c.Tool, nodes);
        map.SetInstrument(iPick);
        // The object is selected and put in node mode directly rather than through clicks.
        map.EditObject(i);
        map.SetSelectedObject(true);
        map.Gesture().EditMode = 1;
        // One pixel right of and above the node, inside its handle.
        const QPoint at(int(nodes[size_t(c.Node)].X) + 1, int(nodes[size_t(c.Node)].Y) - 1);
        press(at, Qt::RightButton);
        EXPECT_EQ(map.Gesture().NodeIndex, c.Node) << int(c.Tool) << " " << c.Node;
        EXPECT_EQ(map.Menus, c.Menu ? std::vector<Menu>{Menu::Node} : std::vector<Menu>{})
            << int(c.Tool) << " " << c.Node;
        // A node move starts in exactly the cases that open no menu.
        EXPECT_EQ(map.Gesture().MovingNode, !c.Menu);
        // Releasing ends the gesture before the next case resets the map.
        release(at, Qt::RightButton);
    }
}

// With editing off, a right click selects and opens nothing. With editing on, it opens the Object
// menu.
TEST_F(MouseToolsTest, ARightPickOpensTheObjectMenuOnlyWhenEditing) {
    addRect(map, 100, 100, 200, 200);
    map.SetInstrument(iPick);
    click({150, 150}, Qt::RightButton);
    EXPECT_TRUE(map.Menus.empty());
    EXPECT_TRUE(map.SelectedObject());
    map.Options().SetmpEdit(true);
    click({150, 150}, Qt::RightButton);
    EXPECT_EQ(map.Menus, std::vector<TMenuMap::TToolMenu>{TMenuMap::TToolMenu::Object});
}

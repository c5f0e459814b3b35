// The handles of a selected object in the window: the cursor over them, resizing, rotating and
// moving the rotation centre by mouse events.
#include "MouseToolsFixture.h"

#include "map/MouseGesture.h"
#include "map/PlentorCursors.h"

#include <QTest>

using namespace maptest;

namespace {

// A pick-tool selection of one polygon with editing on, with counters of how often the object is
// posted.
class HandlesTest : public MouseToolsTest {
protected:
    int rect = -1;
    int beforePosts = 0;
    int afterPosts = 0;

    void SetUp() override {
        MouseToolsTest::SetUp();
        map.Options().SetmpEdit(true);
        // Handles reach 3 pixels each way from their point.
        map.Options().SetSizeRect(3);
        // Uses the grid index, so LocateObject below shows whether the index learned the new
        // frame.
        map.SetUseIndex(true);
        // The frame 100..200 x 100..300 with a node on its top edge at 130 and its centre at
        // (150, 200).
        rect = addShape(map, iPolygon, {{100, 100}, {130, 100}, {200, 100}, {200, 300}, {100, 300}});
        map.SetInstrument(iPick);
        // The click on the centre selects the polygon, so its handles are shown.
        click({150, 200});
        // The counters are set after the selecting click, so they count only what each test then
        // does.
        map.OnBeforePostObject = [this](TPlentorCore*) { ++beforePosts; };
        map.OnAfterPostObject = [this](TPlentorCore*) { ++afterPosts; };
    }
    // Reads the object as stored in the map's list, where a gesture's result is expected to end
    // up.
    const TQOBMapObjectMem& stored() const { return map.Objects()[size_t(rect)]; }
    void expectFrame(float x0, float y0, float x1, float y1) const {
        const TQOBMapObjectMem& o = stored();
        EXPECT_FLOAT_EQ(o.Frame[0].X, x0);
        EXPECT_FLOAT_EQ(o.Frame[0].Y, y0);
        EXPECT_FLOAT_EQ(o.Frame[2].X, x1);
        EXPECT_FLOAT_EQ(o.Frame[2].Y, y1);
    }
    // The same after turning, which leaves rounding noise.
    void expectFrameNear(float x0, float y0, float x1, float y1) const {
        const TQOBMapObjectMem& o = stored();
        EXPECT_NEAR(o.Frame[0].X, x0, 1e-3);
        EXPECT_NEAR(o.Frame[0].Y, y0, 1e-3);
        EXPECT_NEAR(o.Frame[2].X, x1, 1e-3);
        EXPECT_NEAR(o.Frame[2].Y, y1, 1e-3);
    }
};

// Mode is the edit mode: 0 resize, 1 nodes, 2 rotate, as the cases use it. Grabs is what
// CheckHandleCursor returns. Tool and Locked default to a pick tool on an unlocked object.
struct CursorCase {
    const char* Name;
    int Mode;
    QPoint At;
    int Cursor;
    bool Grabs;
    TInstrument Tool = iPick;
    bool Locked = false;
};

class HandleCursor : public HandlesTest, public ::testing::WithParamInterface<CursorCase> {};

} // namespace

TEST_P(HandleCursor, TellsWhatAPressWouldGrab) {
    const CursorCase& c = GetParam();
    map.SetEditMode(c.Mode);
    if (c.Locked) {
        map.Options().SetmpLocked(true);
        map.CurrentObject.Locked = 1;
    }
    map.SetInstrument(c.Tool);
    // Starts from a cursor no handle or tool gives, so a case that changes nothing, like
    // LockedObject, still shows crCross.
    map.ChangeCursor(crCross);
    EXPECT_EQ(map.CheckHandleCursor(c.At.x(), c.At.y()), c.Grabs);
    EXPECT_EQ(map.CursorNumber(), c.Cursor);
}

// TopRight's point (203, 97) is exactly 3 pixels off the corner (200, 100) on both axes, the edge
// of the handle square. The centre in rotate mode shows crSizeAll while still answering false.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandleCursor,
    ::testing::Values(CursorCase{"CentreInRotateMode", 2, {151, 201}, crSizeAll, false},
                      CursorCase{"CornerInRotateMode", 2, {197, 303}, crRotate, true},
                      CursorCase{"NodeInNodeMode", 1, {130, 102}, crMovePixel, true},
                      CursorCase{"TopLeft", 0, {100, 100}, crSizeNWSE, true},
                      CursorCase{"Top", 0, {150, 98}, crSizeNS, true},
                      CursorCase{"TopRight", 0, {203, 97}, crSizeNESW, true},
                      CursorCase{"Right", 0, {200, 200}, crSizeWE, true},
                      CursorCase{"BottomRight", 0, {200, 300}, crSizeNWSE, true},
                      CursorCase{"Bottom", 0, {150, 300}, crSizeNS, true},
                      CursorCase{"BottomLeft", 0, {100, 300}, crSizeNESW, true},
                      CursorCase{"Left", 0, {100, 200}, crSizeWE, true},
                      // Off every handle the tool's own cursor shows.
                      CursorCase{"OffTheHandles", 0, {150, 200}, crDefault, false},
                      CursorCase{"LensOffTheHandles", 0, {150, 200}, crLinza, false, iLinza},
                      CursorCase{"DragMap", 0, {100, 100}, crHand, false, iDragMap},
                      CursorCase{"LockedObject", 0, {100, 100}, crCross, false, iPick, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HandlesTest, TheCursorFollowsTheMoves) {
    move({201, 299});
    EXPECT_EQ(map.CursorNumber(), crSizeNWSE);
    move({150, 200});
    EXPECT_EQ(map.CursorNumber(), crDefault);
    map.Options().SetmpEdit(false);
    // With editing off, the corner gives no resize cursor.
    move({201, 299});
    EXPECT_EQ(map.CursorNumber(), crDefault);
}

TEST_F(HandlesTest, ResizingWritesTheObjectWithoutPostsAndRecordsOneUndoStep) {
    const size_t undo = map.UndoHistory.size();
    // The press lands on the bottom-right corner, resize handle 4, whose anchor is (100, 100).
    press({200, 300});
    ASSERT_TRUE(map.Gesture().Resizing);
    EXPECT_EQ(map.Gesture().HandleIndex, 4);
    move({250, 350});
    move({300, 400});
    release({300, 400});
    EXPECT_FALSE(map.Gesture().Resizing);
    expectFrame(100, 100, 300, 400);
    EXPECT_EQ(beforePosts, 0);
    EXPECT_EQ(afterPosts, 0);
    ASSERT_EQ(map.UndoHistory.size(), undo + 1);
    // The undo step holds the object as it was before the gesture, with the corner still at X 200.
    EXPECT_FLOAT_EQ(map.UndoHistory.back().Objects[0].Frame[2].X, 200);
    // The grid index knows the new frame.
    EXPECT_EQ(map.LocateObject(280, 380), rect);
    // A second gesture records its own step.
    press({300, 400});
    move({250, 350});
    release({250, 350});
    EXPECT_EQ(map.UndoHistory.size(), undo + 2);
    expectFrame(100, 100, 250, 350);
}

// The anchor is the top-left corner (100, 100). Each step is scaled from the frame at the press,
// not from the last step's result.
TEST_F(HandlesTest, APointerOnTheAnchorFlattensTheObjectOnlyForThatStep) {
    press({200, 300});
    move({100, 350}); // onto the anchor's X: no width at all
    expectFrame(100, 100, 100, 350);
    EXPECT_FLOAT_EQ(stored().nodes()[1].X, 100);
    move({101, 350});
    move({250, 350});
    release({250, 350});
    // Back out, the object has its width and its node sits where it did, in proportion.
    expectFrame(100, 100, 250, 350);
    const auto nodes = stored().nodes();
    // The node at 130 is scaled from the frame at the press: 100 + (250 - 100)/100 × 30 = 145. It
    // is not stuck at 100 after the flattened step.
    EXPECT_FLOAT_EQ(nodes[1].X, 145);
    EXPECT_FLOAT_EQ(nodes[1].Y, 100);
    EXPECT_FLOAT_EQ(nodes[3].X, 250);
    EXPECT_FLOAT_EQ(nodes[3].Y, 350);
}

TEST_F(HandlesTest, ShiftKeepsTheProportionsOfTheFrameAtThePress) {
    press({200, 300});
    move({400, 350}, Qt::ShiftModifier); // 3 across, 1.25 down: 1.25 on both
    move({400, 500}, Qt::ShiftModifier); // 3 and 2: 2 on both
    release({400, 500});
    // The factor of 2 on both axes takes the 100 × 200 frame to 100..300 × 100..500.
    expectFrame(100, 100, 300, 500);
}

TEST_F(HandlesTest, RotatingPostsTheObjectAndTurnsItAboutItsCentre) {
    map.SetEditMode(2);
    const size_t undo = map.UndoHistory.size();
    // In rotate mode the press on the top-left corner grabs a rotation, not a resize.
    press({100, 100});
    ASSERT_TRUE(map.Gesture().Rotating);
    // From (-50, -100) round the centre to (-100, 50): a quarter turn.
    move({50, 150});
    move({50, 250});
    release({50, 250});
    EXPECT_FALSE(map.Gesture().Rotating);
    EXPECT_GT(beforePosts, 0);
    EXPECT_EQ(beforePosts, afterPosts);
    EXPECT_EQ(map.UndoHistory.size(), undo + 1);
    // The 100 × 200 frame turned a quarter about (150, 200) becomes 200 wide and 100 high: 50..250
    // × 150..250.
    expectFrameNear(50, 150, 250, 250);
    EXPECT_NEAR(stored().Center.X, 150, 1e-3);
    EXPECT_NEAR(stored().Center.Y, 200, 1e-3);
}

TEST_F(HandlesTest, TheRotationCentreFollowsThePointerOffTheMoveCellGrid) {
    // Snapping to the move cell is on, and the centre is still expected exactly at the pointer.
    map.Options().SetMoveCell(true);
    map.SetEditMode(2);
    const size_t undo = map.UndoHistory.size();
    press({150, 200});
    ASSERT_TRUE(map.Gesture().MovingCentre);
    move({160, 210});
    move({170, 220});
    release({170, 220});
    EXPECT_FALSE(map.Gesture().MovingCentre);
    EXPECT_FLOAT_EQ(stored().Center.X, 170);
    EXPECT_FLOAT_EQ(stored().Center.Y, 220);
    EXPECT_EQ(beforePosts, 2);
    EXPECT_EQ(afterPosts, 2);
    EXPECT_EQ(map.UndoHistory.size(), undo + 1);
    // The object itself stays; a press off the handles still picks it.
    expectFrame(100, 100, 200, 300);
    // A left press on the centre opens no tool menu.
    EXPECT_TRUE(map.Menus.empty());
}

TEST_F(HandlesTest, ARightPressOnTheCentreOpensItsMenu) {
    map.SetEditMode(2);
    press({150, 200}, Qt::RightButton);
    EXPECT_FALSE(map.Gesture().MovingCentre);
    // A right press opens only the Centre menu and starts no drag of the centre.
    EXPECT_EQ(map.Menus, std::vector<TPlentor::TToolMenu>{TPlentor::TToolMenu::Centre});
    release({150, 200}, Qt::RightButton);
}

TEST_F(HandlesTest, ALockedObjectOffersNoHandles) {
    map.Options().SetmpLocked(true);
    map.Objects()[size_t(rect)].Locked = 1;
    // Clicking again reselects the object, so CurrentObject takes up the lock flag just set in the
    // list.
    click({150, 200});
    ASSERT_EQ(map.CurrentObject.Locked, 1);
    map.SetEditMode(0);
    press({200, 300});
    EXPECT_FALSE(map.Gesture().Resizing);
    move({300, 400});
    release({300, 400});
    expectFrame(100, 100, 200, 300);
}

// The same through QTest's own events on the widget.
TEST_F(HandlesTest, QTestDragOfACornerAndAQuarterTurn) {
    // The widget is shown first, as QTest's events are sent to it directly.
    map.show();
    QTest::mousePress(&map, Qt::LeftButton, {}, {200, 300});
    QTest::mouseMove(&map, {230, 320});
    QTest::mouseMove(&map, {260, 350});
    QTest::mouseMove(&map, {250, 400});
    QTest::mouseRelease(&map, Qt::LeftButton, {}, {250, 400});
    // Corner 4 dragged from (200, 300) to (250, 400) over the anchor (100, 100).
    expectFrame(100, 100, 250, 400);
    // Now 150 x 300 about the centre (175, 250): turned, it is 300 x 150.
    map.SetEditMode(2);
    ASSERT_FLOAT_EQ(map.CurrentObject.Center.X, 175);
    ASSERT_FLOAT_EQ(map.CurrentObject.Center.Y, 250);
    // The press in rotate mode is on the new bottom-right corner. (75, 150) from the centre
    // turning to (150, -75) at (325, 175) is a quarter turn.
    QTest::mousePress(&map, Qt::LeftButton, {}, {250, 400});
    QTest::mouseMove(&map, {300, 350});
    QTest::mouseMove(&map, {325, 175});
    QTest::mouseRelease(&map, Qt::LeftButton, {}, {325, 175});
    expectFrameNear(25, 175, 325, 325);
}

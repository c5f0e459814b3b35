// The mouse tools' order of events, the measure line, the lens and dragging the map.
#include "MouseToolsFixture.h"

#include "map/MouseGesture.h"
#include "map/PlentorCursors.h"

#include <QTest>

#include <cmath>

using namespace maptest;

namespace {

// Picks between the fixture's single click and its double click for each step of an order case.
enum class TGesture { Click, DoubleClick };

struct OrderCase {
    const char* Name;
    TInstrument Tool;
    tQobCancelAction Cancel;
    std::vector<TGesture> Gestures;
    // Host and tool events in the order record logs them, with each host press, release and double
    // click listed where it arrives among the tool's own.
    std::vector<QString> Expected;
    size_t PathLeft; // points left in the tool's path
};

// Each case puts one rectangle under the pointer, sets the tool and its ending, plays the gestures
// on that rectangle and compares the log with the expected list.
class MouseEventOrder : public MouseToolsTest, public ::testing::WithParamInterface<OrderCase> {
protected:
    std::vector<QString> log;
    // Hooks every host and tool event into log. It is called only after the rectangle is added and
    // the tool set, so nothing that setup raises is logged.
    void record() {
        map.OnMouseDown = [this](TMyImage*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            log.push_back("host down");
        };
        map.OnMouseUp = [this](TMyImage*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            log.push_back("host up");
        };
        map.OnDblClick = [this](TMyImage*) { log.push_back("host double"); };
        map.OnMeasure = [this](TPlentorCore*, double, double) { log.push_back("measure"); };
        map.OnRegion = [this](TPlentorCore*, const std::vector<int>&) { log.push_back("region"); };
        map.OnAfterRegion = [this](TPlentorCore*, const std::vector<int>&) { log.push_back("after region"); };
        map.OnAfterLocate = [this](TPlentorCore*, bool) { log.push_back("locate"); };
        map.OnChangeScale = [this](TPlentorCore*) { log.push_back("scale"); };
    }
};

// A single measure click: the host sees the press before the tool adds its point and reports the
// length, and the release comes last.
const std::vector<QString> kMeasureClick{"host down", "measure", "host up"};

} // namespace

TEST_P(MouseEventOrder, HostEventsComeOnceAndBeforeTheTool) {
    const OrderCase& c = GetParam();
    addRect(map, 40, 40, 60, 60);
    map.SetInstrument(c.Tool);
    map.Options().CancelAction = c.Cancel;
    record();
    for (const TGesture g : c.Gestures) {
        // Every gesture lands on 50, 50, the middle of the 40..60 square added above.
        g == TGesture::Click ? click({50, 50}) : doubleClick({50, 50});
    }
    EXPECT_EQ(log, c.Expected);
    // Each tool keeps its own path, so the one checked follows the tool; the rectangle, pick, lens
    // and drag cases read the region path, which they leave empty.
    const size_t left = c.Tool == iMeasure ? map.MeasurePath.size() : map.RegionPath.size();
    EXPECT_EQ(left, c.PathLeft);
}

// In the double click cases the second press arrives as the double click event. With the right
// button as the ending, that press adds no point and ends nothing, so the measure line keeps its
// two points and the region its three. The rectangle region, the pick tool and the lens act on it
// again. The drag case raises no tool events at all.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MouseEventOrder,
    ::testing::Values(
        OrderCase{"MeasureClick", iMeasure, qobDblClick, {TGesture::Click}, kMeasureClick, 2},
        // The double click ends the line; its press reaches the host and adds no point.
        OrderCase{"MeasureDoubleEnds",
                  iMeasure,
                  qobDblClick,
                  {TGesture::DoubleClick},
                  {"host down", "measure", "host up", "host double", "host down", "host up"},
                  0},
        OrderCase{"MeasureDoubleWithRightButtonEnding",
                  iMeasure,
                  qobRightButton,
                  {TGesture::DoubleClick},
                  {"host down", "measure", "host up", "host double", "host down", "host up"},
                  2},
        OrderCase{"RegionDoubleEnds",
                  iRegion,
                  qobDblClick,
                  {TGesture::DoubleClick},
                  {"host down", "region", "host up", "host double", "after region", "host down", "host up"},
                  0},
        OrderCase{"RegionDoubleWithRightButtonEnding",
                  iRegion,
                  qobRightButton,
                  {TGesture::DoubleClick},
                  {"host down", "region", "host up", "host double", "host down", "host up"},
                  3},
        OrderCase{"RegionRectReleaseSelects",
                  iRegionRect,
                  qobDblClick,
                  {TGesture::Click},
                  {"host down", "host up", "region", "after region"},
                  0},
        OrderCase{"RegionRectDouble",
                  iRegionRect,
                  qobRightButton,
                  {TGesture::DoubleClick},
                  {"host down", "host up", "region", "after region", "host double", "host down", "host up",
                   "region", "after region"},
                  0},
        // The pick tool and the lens take the press of a double click as a press of their own.
        OrderCase{"PickDouble",
                  iPick,
                  qobDblClick,
                  {TGesture::DoubleClick},
                  {"host down", "locate", "region", "host up", "host double", "host down", "locate", "region",
                   "host up"},
                  0},
        OrderCase{"LensDouble",
                  iLinza,
                  qobRightButton,
                  {TGesture::DoubleClick},
                  {"host down", "host up", "scale", "host double", "host down", "host up", "scale"},
                  0},
        OrderCase{"DragMapDouble",
                  iDragMap,
                  qobDblClick,
                  {TGesture::Click, TGesture::DoubleClick},
                  {"host down", "host up", "host down", "host up", "host double", "host down", "host up"},
                  0}),
    [](const auto& info) { return std::string(info.param.Name); });

// QTest drives the shown window here, so the double click arrives as the platform delivers it
// rather than as the fixture builds it. At SetMashtab(1000) a map unit is one metre, half of the
// two at 2000, so the line from 10, 10 to 40, 50, 50 units long, reports a total of 50.
TEST_F(MouseToolsTest, ARealDoubleClickEndsTheMeasureLine) {
    map.SetMashtab(1000);
    map.SetInstrument(iMeasure);
    map.Options().CancelAction = qobDblClick;
    std::vector<std::pair<double, double>> measured;
    map.OnMeasure = [&](TPlentorCore*, double total, double last) { measured.emplace_back(total, last); };
    int presses = 0;
    map.OnMouseDown = [&](TMyImage*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++presses; };
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    QTest::mouseClick(map.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(map.windowHandle(), QPoint(40, 50));
    // The move sets the line's moving end, which is the path's second point.
    EXPECT_EQ(map.MeasurePath, (std::vector<TQobMapPoint>{{10, 10}, {40, 50}}));
    QTest::mouseDClick(map.windowHandle(), Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_TRUE(map.MeasurePath.empty());
    // One press from the first click and two from the double click reach the host.
    EXPECT_EQ(presses, 3);
    ASSERT_FALSE(measured.empty());
    EXPECT_DOUBLE_EQ(measured.back().first, 50);
}

namespace {

// Total and Last are the metres reported by the last measure event.
struct MeasureCase {
    const char* Name;
    std::vector<QPoint> Clicks; // each click is followed by a move to the next point
    QPoint LastMove;
    double Total;
    double Last;
};

class MeasureLengths : public MouseToolsTest, public ::testing::WithParamInterface<MeasureCase> {};

} // namespace

TEST_P(MeasureLengths, ReportTheWholeLineAndItsLastSegmentInMetres) {
    const MeasureCase& c = GetParam();
    map.SetMashtab(2000); // two metres a map unit
    map.SetInstrument(iMeasure);
    // Starting at -1 lets a case where no measure event arrives fail instead of matching zero.
    double total = -1, last = -1;
    map.OnMeasure = [&](TPlentorCore*, double t, double l) {
        total = t;
        last = l;
    };
    // ThreePoints goes 10, 10 to 40, 50 (50 units) and then to 40, 60 (10 units). At two metres a
    // unit that gives 120 in total and 20 for the last segment.
    for (size_t i = 0; i < c.Clicks.size(); ++i) {
        click(c.Clicks[i]);
        move(i + 1 < c.Clicks.size() ? c.Clicks[i + 1] : c.LastMove);
    }
    EXPECT_DOUBLE_EQ(total, c.Total);
    EXPECT_DOUBLE_EQ(last, c.Last);
}

// FourPoints: segments of 30, 40 and 30 units give 200 metres, 60 for the last. OnePointNoMove has
// a segment of zero length and reports zero for both.
INSTANTIATE_TEST_SUITE_P(
    Paths, MeasureLengths,
    ::testing::Values(MeasureCase{"OnePointNoMove", {{10, 10}}, {10, 10}, 0, 0},
                      MeasureCase{"TwoPoints", {{10, 10}}, {40, 50}, 100, 100},
                      MeasureCase{"ThreePoints", {{10, 10}, {40, 50}}, {40, 60}, 120, 20},
                      MeasureCase{"FourPoints", {{0, 0}, {0, 30}, {40, 30}}, {40, 0}, 200, 60}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MouseToolsTest, ARightPressClearsTheMeasureLineOnlyWhenItEndsIt) {
    map.SetInstrument(iMeasure);
    for (const tQobCancelAction cancel : {qobRightButton, qobDblClick}) {
        map.Options().CancelAction = cancel;
        // Cleared before each round, so the qobDblClick round does not start with the line the
        // first round may leave.
        map.MeasurePath.clear();
        click({10, 10});
        move({20, 20});
        click({20, 20}, Qt::RightButton);
        // The right click clears the path only when the right button is the line's ending;
        // otherwise the two-point line stays.
        EXPECT_EQ(map.MeasurePath.empty(), cancel == qobRightButton) << int(cancel);
    }
}

namespace {

struct LensCase {
    const char* Name;
    double Scale;
    bool Double;
    // Step is a percentage of the scale: 50 takes 100 to 150 on a left click, 25 takes 100 to 75
    // on a right click. Double replaces it with doubling or halving.
    double Step;
    Qt::MouseButton Button;
    QSize Band; // pixels from the press to the release
    double NewScale;
    TQobMapPoint Centre; // the view's centre afterwards, in map units
};

class LensZoom : public MouseToolsTest, public ::testing::WithParamInterface<LensCase> {};

} // namespace

TEST_P(LensZoom, ZoomsToTheBandOrAroundThePointer) {
    const LensCase& c = GetParam();
    map.SetInstrument(iLinza);
    map.Options().SetmpLinzaDouble(c.Double);
    map.Options().SetStepLinza(c.Step);
    resetView(c.Scale);
    // The press is always at pixel 100, 100, which at the start view is map point 100 x 100 /
    // Scale on each axis.
    const QPoint from(100, 100);
    const QPoint to = from + QPoint(c.Band.width(), c.Band.height());
    press(from, c.Button);
    move(to);
    release(to, c.Button);
    EXPECT_NEAR(map.Scale(), c.NewScale, c.NewScale * 1e-9);
    EXPECT_GT(map.Scale(), 0);
    // The tolerance is half a pixel in map units at the new scale.
    EXPECT_NEAR(map.GetCenter().X, c.Centre.X, 0.5 * 100 / map.Scale());
    EXPECT_NEAR(map.GetCenter().Y, c.Centre.Y, 0.5 * 100 / map.Scale());
}

// A click zooms around the release point: in JitterAtScale20 pixel 103 is map 103 x 100 / 20 =
// 515. In these cases a band whose smaller side is 3 pixels or less acts as a click, and one of 5
// or more zooms to fit it. A 5 by 5 band fits 300 / 5 x 100 = 6000 on the height, tighter than
// 8000 on the width, and is centred on its middle, 102.5. Doubling 15000 stops at 20000, and
// halving never reaches zero.
INSTANTIATE_TEST_SUITE_P(
    Bands, LensZoom,
    ::testing::Values(
        LensCase{"ClickDoubles", 100, true, 50, Qt::LeftButton, {0, 0}, 200, {100, 100}},
        LensCase{"ClickByStep", 100, false, 50, Qt::LeftButton, {0, 0}, 150, {100, 100}},
        LensCase{"NarrowBandIsAClick", 100, true, 50, Qt::LeftButton, {2, 40}, 200, {102, 140}},
        // A hand's jitter of a few pixels is a click at every scale.
        LensCase{"JitterAtScale20", 20, true, 50, Qt::LeftButton, {3, 3}, 40, {515, 515}},
        LensCase{"JitterAtScale100", 100, true, 50, Qt::LeftButton, {2, 3}, 200, {102, 103}},
        LensCase{"JitterAtScale800", 800, true, 50, Qt::LeftButton, {1, 1}, 1600, {12.625, 12.625}},
        LensCase{"FivePixelsZoomToTheBand", 100, true, 50, Qt::LeftButton, {5, 5}, 6000, {102.5, 102.5}},
        LensCase{"EightPixelsAtScale20", 20, true, 50, Qt::LeftButton, {8, 8}, 750, {520, 520}},
        LensCase{"BandFitsItsTighterAxis", 100, true, 50, Qt::LeftButton, {200, 30}, 200, {200, 115}},
        LensCase{"CappedAt20000", 15000, true, 50, Qt::LeftButton, {0, 0}, 20000, {100.0 / 150, 100.0 / 150}},
        LensCase{"RightHalves", 100, true, 50, Qt::RightButton, {0, 0}, 50, {100, 100}},
        LensCase{"RightByStep", 100, false, 25, Qt::RightButton, {0, 0}, 75, {100, 100}},
        LensCase{"RightNeverReachesZero", 0.001, true, 50, Qt::RightButton, {0, 0}, 0.0005, {1e7, 1e7}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MouseToolsTest, DragMapFollowsThePointerAndStaysInsideTheMapWhenLocked) {
    // The map spans 0..1000 in X. At scale 100 the 400-pixel window starts centred at 200.
    addRect(map, 0, 0, 1000, 300);
    map.CalcExtent();
    map.SetInstrument(iDragMap);
    EXPECT_EQ(map.CursorNumber(), crHand);
    for (const bool locked : {false, true}) {
        resetView(100);
        map.Options().LockScrollOutMap = locked;
        press({200, 150});
        // Dragging the pointer 50 pixels left moves the view 50 units right, to a centre of 250.
        move({150, 150});
        EXPECT_FLOAT_EQ(map.GetCenter().X, 250);
        move({-600, 150}); // the centre comes to the map's right edge
        EXPECT_FLOAT_EQ(map.GetCenter().X, 1000);
        move({-1050, 150}); // far beyond it
        // Unlocked, the 1250-pixel drag puts the centre at 200 + 1250 = 1450; locked, it stops at
        // the map's edge, 1000.
        EXPECT_FLOAT_EQ(map.GetCenter().X, locked ? 1000 : 1450) << locked;
        release({-1050, 150});
        EXPECT_FALSE(map.Gesture().DragMapActive);
        // After the release, moves with no button held leave the view where it was.
        move({100, 100});
        EXPECT_FLOAT_EQ(map.GetCenter().X, locked ? 1000 : 1450);
    }
}

TEST_F(MouseToolsTest, TheToolSwitchSetsTheToolsCursor) {
    // Only the lens and the map drag have cursors of their own; the other tools show the default
    // one.
    const std::vector<std::pair<TInstrument, int>> cases{{iLinza, crLinza},
                                                         {iDragMap, crHand},
                                                         {iPick, crDefault},
                                                         {iMeasure, crDefault},
                                                         {iRegion, crDefault}};
    for (const auto& [tool, cursor] : cases) {
        map.SetInstrument(tool);
        EXPECT_EQ(map.CursorNumber(), cursor) << int(tool);
    }
}

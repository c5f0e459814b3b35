// Edge auto-scroll and middle-button panning: the zones, the panning step, the order of the
// events around a gesture, the presses during one, the ways it ends, and leaving the window.
// The timer is ticked by hand and the held buttons are those the test's events say.
#include "MouseToolsFixture.h"

#include "map/PlentorCursors.h"
#include "map/ScrollSteps.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace maptest;

namespace {

struct ZoneCase {
    const char* Name;
    QPoint At;
    int Zone;
};

class EdgeZones : public ::testing::TestWithParam<ZoneCase> {};

} // namespace

TEST_P(EdgeZones, AreThoseOfTheTableForA600By300Window) {
    const ZoneCase& c = GetParam();
    TPlentor map;
    map.resize(600, 300);
    map.Options().ZoneScroll = 20;
    EXPECT_EQ(map.CheckScrollZone(c.At.x(), c.At.y()), c.Zone != 0);
    EXPECT_EQ(map.Gesture().ScrollZone, c.Zone);
    EXPECT_EQ(map.CursorNumber(), c.Zone != 0 ? c.Zone : crDefault);
    EXPECT_EQ(EdgeScrollZone(600, 300, 20, c.At.x(), c.At.y()), c.Zone);
    // No band, or scrolling switched off, leaves no zones.
    map.Options().ZoneScroll = 0;
    EXPECT_FALSE(map.CheckScrollZone(c.At.x(), c.At.y()));
    EXPECT_EQ(map.Gesture().ScrollZone, 0);
    map.Options().ZoneScroll = 20;
    map.Options().SetmpNoScroll(true);
    EXPECT_FALSE(map.CheckScrollZone(c.At.x(), c.At.y()));
    EXPECT_EQ(map.Gesture().ScrollZone, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Points, EdgeZones,
    ::testing::Values(ZoneCase{"LeftMiddle", {10, 150}, 1000},
                      ZoneCase{"LeftHighIsTheCorner", {10, 50}, 1004}, ZoneCase{"TopMiddle", {300, 10}, 1001},
                      ZoneCase{"RightMiddle", {590, 150}, 1002}, ZoneCase{"BottomMiddle", {300, 295}, 1003},
                      ZoneCase{"TopRightAlongTheTop", {450, 5}, 1005},
                      ZoneCase{"BottomRight", {595, 250}, 1006},
                      ZoneCase{"BottomLeftAlongTheBottom", {150, 290}, 1007},
                      ZoneCase{"OuterBound", {0, 100}, 1000}, ZoneCase{"InnerBound", {20, 100}, 1000},
                      ZoneCase{"JustInside", {21, 150}, 0}, ZoneCase{"Centre", {300, 150}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

namespace {

struct PanCase {
    const char* Name;
    QPoint Offset; // of the pointer from the middle press
    QPointF Moved; // of the view's corner after one step, in pixels
    int Cursor;    // 0: the cursor stays
};

class PanSteps : public MouseToolsTest, public ::testing::WithParamInterface<PanCase> {};

} // namespace

TEST_P(PanSteps, GoTowardsThePointerFasterTheFartherItIs) {
    const PanCase& c = GetParam();
    const QPoint at(200, 150);
    const TPanStep step = MiddlePanStep(at, at + c.Offset);
    EXPECT_EQ(step.Cursor, c.Cursor);
    int afterScroll = 0;
    map.OnAfterScroll = [&](TPlentorCore*) { ++afterScroll; };
    // The press steps at once with the pointer on the press point: nothing moves, yet the
    // window repaints and the host hears of a scroll.
    map.RedrawPending = false;
    press(at, Qt::MiddleButton);
    EXPECT_TRUE(map.Gesture().MiddleDrag);
    EXPECT_EQ(afterScroll, 1);
    EXPECT_TRUE(map.RedrawPending);
    EXPECT_FLOAT_EQ(map.XWind(), 0);
    EXPECT_FLOAT_EQ(map.YWind(), 0);
    EXPECT_TRUE(map.ScrollTimer().isActive());
    move(at + c.Offset);
    map.ScrollTimerTimer();
    EXPECT_EQ(afterScroll, 2);
    EXPECT_FLOAT_EQ(map.XWind(), float(c.Moved.x()));
    EXPECT_FLOAT_EQ(map.YWind(), float(c.Moved.y()));
    if (c.Cursor != 0) {
        EXPECT_EQ(map.CursorNumber(), c.Cursor);
    }
    // The next tick steps again from where the pointer is.
    map.ScrollTimerTimer();
    EXPECT_FLOAT_EQ(map.XWind(), float(2 * c.Moved.x()));
    EXPECT_FLOAT_EQ(map.YWind(), float(2 * c.Moved.y()));
    release(at + c.Offset, Qt::MiddleButton);
    EXPECT_FALSE(map.Gesture().MiddleDrag);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    EXPECT_EQ(afterScroll, 3);
}

INSTANTIATE_TEST_SUITE_P(Offsets, PanSteps,
                         ::testing::Values(PanCase{"Right", {30, 10}, {30, 0}, 1013},
                                           PanCase{"RightDown", {30, 25}, {39, 39}, 1017},
                                           PanCase{"LeftUp", {-20, -20}, {-28, -28}, 1015},
                                           PanCase{"Up", {5, -40}, {0, -40}, 1012},
                                           PanCase{"LeftDown", {-40, 30}, {-50, 50}, 1018},
                                           PanCase{"OnThePressPoint", {0, 0}, {0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

// The window as the main window runs it: a 20-pixel band, 20-pixel steps, 2 ms between them.
class EdgeScroll : public MouseToolsTest {
protected:
    std::vector<QString> log;

    void SetUp() override {
        MouseToolsTest::SetUp();
        map.Options().ZoneScroll = 20;
        map.Options().SetStepScroll(20);
        map.Options().SetDelayScroll(2);
        map.OnMouseDown = [this](TMyImage*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            log.push_back("host down");
        };
        map.OnMouseUp = [this](TMyImage*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            log.push_back("host up");
        };
        map.OnBeforeScroll = [this](TPlentorCore*) { log.push_back("before scroll"); };
        map.OnAfterScroll = [this](TPlentorCore*) { log.push_back("after scroll"); };
        map.OnRegion = [this](TPlentorCore*, const std::vector<int>&) { log.push_back("region"); };
        map.OnAfterRegion = [this](TPlentorCore*, const std::vector<int>&) { log.push_back("after region"); };
        map.OnAfterLocate = [this](TPlentorCore*, bool) { log.push_back("locate"); };
    }
    // The view's top-left corner on the map, which at scale 100 moves pixel for pixel.
    QPointF view() const { return {map.XWind(), map.YWind()}; }
};

// In the 400 x 300 window: the left zone, the top zone and the centre.
const QPoint kLeft(10, 150);
const QPoint kTop(200, 10);
const QPoint kCentre(200, 150);

} // namespace

TEST_F(EdgeScroll, APressInAZoneScrollsUntilTheReleaseAndTheToolNeverSeesIt) {
    map.SetInstrument(iMeasure);
    press(kLeft);
    EXPECT_EQ(log, (std::vector<QString>{"host down", "before scroll"}));
    EXPECT_EQ(view(), QPointF(-20, 0));
    EXPECT_TRUE(map.Gesture().AutoScrolling);
    EXPECT_FALSE(map.Gesture().ButtonDown);
    ASSERT_TRUE(map.ScrollTimer().isActive());
    EXPECT_EQ(map.ScrollTimer().interval(), 2);
    EXPECT_TRUE(map.ScrollTimer().isSingleShot());
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), QPointF(-40, 0));
    // Out of the zones it waits without scrolling; in another zone it goes that way.
    move(kCentre);
    map.ScrollTimerTimer();
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), QPointF(-40, 0));
    EXPECT_TRUE(map.Gesture().AutoScrolling);
    EXPECT_TRUE(map.ScrollTimer().isActive());
    move(kTop);
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), QPointF(-40, -20));
    release(kTop);
    EXPECT_EQ(log, (std::vector<QString>{"host down", "before scroll", "host up", "after scroll"}));
    EXPECT_FALSE(map.Gesture().AutoScrolling);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    EXPECT_TRUE(map.MeasurePath.empty());
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), QPointF(-40, -20));
}

TEST_F(EdgeScroll, APressOutsideTheZonesGoesToTheTool) {
    map.SetInstrument(iMeasure);
    press(kCentre);
    EXPECT_FALSE(map.Gesture().AutoScrolling);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    EXPECT_TRUE(map.Gesture().ButtonDown);
    EXPECT_EQ(map.MeasurePath.size(), 2u);
    release(kCentre);
    EXPECT_EQ(log, (std::vector<QString>{"host down", "host up"}));
}

TEST_F(EdgeScroll, UnderARegionRectangleTheReleaseReportsTheRegionBeforeTheScrollEnds) {
    map.SetInstrument(iRegionRect);
    press(kLeft);
    release(kLeft);
    EXPECT_EQ(log, (std::vector<QString>{"host down", "before scroll", "host up", "region", "after region",
                                         "after scroll"}));
}

TEST_F(EdgeScroll, PressesDuringAnEdgeScrollOnlyReachTheHostAndAMiddlePressPans) {
    map.SetInstrument(iMeasure);
    press(kLeft);
    // A second press of either button is the host's alone; the scroll goes on.
    press(kCentre);
    press(kCentre, Qt::RightButton);
    EXPECT_EQ(log, (std::vector<QString>{"host down", "before scroll", "host down", "host down"}));
    EXPECT_TRUE(map.MeasurePath.empty());
    EXPECT_FALSE(map.Gesture().ButtonDown);
    move(kLeft);
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), QPointF(-40, 0));
    // A middle press pans from then on, towards the pointer, and the edge zone no longer steps.
    press(kCentre, Qt::MiddleButton);
    EXPECT_TRUE(map.Gesture().MiddleDrag);
    move(kCentre + QPoint(30, 10));
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), QPointF(-10, 0));
    // Any release ends both; the edge scroll scrolled, so the host hears that it ended.
    log.clear();
    release(kCentre, Qt::MiddleButton);
    EXPECT_FALSE(map.Gesture().MiddleDrag);
    EXPECT_FALSE(map.Gesture().AutoScrolling);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    EXPECT_EQ(log, (std::vector<QString>{"host up", "after scroll"}));
}

TEST_F(EdgeScroll, ALeftPressDuringAPanTakesTheToolsPath) {
    map.SetInstrument(iMeasure);
    press(kCentre, Qt::MiddleButton);
    press(kCentre + QPoint(10, 0));
    EXPECT_EQ(map.MeasurePath.size(), 2u);
    EXPECT_TRUE(map.Gesture().ButtonDown);
    EXPECT_TRUE(map.Gesture().MiddleDrag);
    // In a zone it starts an edge scroll, which steps instead of the pan.
    press(kLeft, Qt::RightButton);
    EXPECT_TRUE(map.Gesture().AutoScrolling);
    const QPointF before = view();
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), before + QPointF(-20, 0));
    release(kLeft, Qt::RightButton);
    EXPECT_FALSE(map.Gesture().MiddleDrag);
    EXPECT_FALSE(map.ScrollTimer().isActive());
}

namespace {

enum class TEnd { ButtonUpAtATick, FocusLost, Hidden };

struct EndCase {
    const char* Name;
    Qt::MouseButton Button;
    QPoint At;
    TEnd End;
};

class LostRelease : public EdgeScroll, public ::testing::WithParamInterface<EndCase> {};

} // namespace

TEST_P(LostRelease, EndsTheGestureAsItsReleaseWouldWithoutTheHostsRelease) {
    const EndCase& c = GetParam();
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    map.SetInstrument(iRegionRect);
    press(c.At, c.Button);
    if (c.Button == Qt::MiddleButton) {
        move(c.At + QPoint(30, 0));
        map.ScrollTimerTimer();
    }
    ASSERT_TRUE(map.ScrollTimer().isActive());
    // The release goes to another window.
    held = {};
    switch (c.End) {
    case TEnd::ButtonUpAtATick:
        map.ScrollTimerTimer();
        break;
    case TEnd::FocusLost: {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&map, &out);
        break;
    }
    case TEnd::Hidden:
        map.hide();
        break;
    }
    EXPECT_FALSE(map.Gesture().AutoScrolling);
    EXPECT_FALSE(map.Gesture().MiddleDrag);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    EXPECT_EQ(std::count(log.begin(), log.end(), "host up"), 0);
    // The release steps ran: the region rectangle was reported.
    EXPECT_EQ(std::count(log.begin(), log.end(), "after region"), 1);
    const QPointF stopped = view();
    map.ScrollTimerTimer();
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), stopped);
    if (c.Button != Qt::MiddleButton) {
        EXPECT_EQ(log.back(), "after scroll");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LostRelease,
    ::testing::Values(EndCase{"EdgeButtonUp", Qt::LeftButton, kLeft, TEnd::ButtonUpAtATick},
                      EndCase{"EdgeRightButtonUp", Qt::RightButton, kLeft, TEnd::ButtonUpAtATick},
                      EndCase{"EdgeFocusLost", Qt::LeftButton, kLeft, TEnd::FocusLost},
                      EndCase{"EdgeHidden", Qt::LeftButton, kLeft, TEnd::Hidden},
                      EndCase{"PanButtonUp", Qt::MiddleButton, kCentre, TEnd::ButtonUpAtATick},
                      EndCase{"PanFocusLost", Qt::MiddleButton, kCentre, TEnd::FocusLost},
                      EndCase{"PanHidden", Qt::MiddleButton, kCentre, TEnd::Hidden}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EdgeScroll, AButtonStillHeldKeepsTheGestureGoing) {
    press(kLeft, Qt::RightButton);
    // Another button coming up is no end of this one.
    held = Qt::RightButton;
    map.ScrollTimerTimer();
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), QPointF(-60, 0));
    EXPECT_TRUE(map.ScrollTimer().isActive());
}

TEST(ScrollGestureLifetime, DeletingTheWindowDuringAGestureTakesItsTimerWithIt) {
    auto map = std::make_unique<TPlentor>();
    map->resize(400, 300);
    map->Options().ZoneScroll = 20;
    map->SetMouseButtonsQuery([] { return Qt::MouseButtons(Qt::LeftButton); });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(kLeft), map->mapToGlobal(QPointF(kLeft)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(map.get(), &press);
    ASSERT_TRUE(map->ScrollTimer().isActive());
    const QPointer<QTimer> timer(&map->ScrollTimer());
    map.reset();
    EXPECT_TRUE(timer.isNull());
    // Whatever was queued for it finds nothing to run.
    QCoreApplication::processEvents();
}

TEST_F(EdgeScroll, APressHeldByAScrollNeverDragsTheSelectedObject) {
    map.Options().SetmpEdit(true);
    addRect(map, 150, 100, 250, 200);
    map.SetInstrument(iPick);
    click(kCentre);
    ASSERT_TRUE(map.SelectedObject());
    const TQobMapPoint before = map.Objects()[0].Frame[0];
    bool dragged = false;
    map.OnDragObject = [&](TPlentorCore*, double) { dragged = true; };
    map.OnEndDragObject = [&](TPlentorCore*) { dragged = true; };
    press(kLeft);
    map.ScrollTimerTimer();
    // The slide to the centre passes over the object and goes on beyond it.
    move(kCentre);
    move(kCentre + QPoint(40, 20));
    map.ScrollTimerTimer();
    release(kCentre + QPoint(40, 20));
    EXPECT_EQ(map.Objects()[0].Frame[0], before);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(view(), QPointF(-40, 0));
}

TEST_F(EdgeScroll, ADragOutOfTheWindowLeavesItOnceAndTheObjectStopsFollowing) {
    map.Options().SetmpEdit(true);
    addRect(map, 150, 100, 250, 200);
    map.SetInstrument(iPick);
    int left = 0, entered = 0;
    map.OnMouseLeave = [&](TMyImage*) { ++left; };
    map.OnMouseEnter = [&](TMyImage*) { ++entered; };
    click(kCentre);
    press(kCentre);
    move(kCentre + QPoint(50, 0));
    EXPECT_FLOAT_EQ(corner(0).X, 200);
    EXPECT_TRUE(map.Gesture().ButtonDown);
    // Beyond the right edge: the move still drags, then the pointer counts as gone.
    move({450, 150});
    EXPECT_FLOAT_EQ(corner(0).X, 400);
    EXPECT_FALSE(map.Gesture().ButtonDown);
    EXPECT_EQ(left, 1);
    move({500, 150});
    EXPECT_EQ(left, 1);
    move({300, 150});
    EXPECT_EQ(entered, 1);
    EXPECT_FLOAT_EQ(corner(0).X, 400);
    // Released outside: the leave the window system sends then is not a second one.
    move({450, 150});
    release({450, 150});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&map, &leave);
    EXPECT_EQ(left, 2);
    EXPECT_FLOAT_EQ(corner(0).X, 400);
}

TEST_F(EdgeScroll, TheAnchorShowsAtTheMiddlePressWhilePanning) {
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    const QRect around(kCentre - QPoint(16, 16), QSize(32, 32));
    // What the control shows without the anchor (its other overlays, such as the guide grid, too).
    const QImage plain = map.grab().toImage().copy(around);
    press(kCentre, Qt::MiddleButton);
    EXPECT_NE(map.grab().toImage().copy(around).convertToFormat(plain.format()), plain);
    release(kCentre, Qt::MiddleButton);
    EXPECT_EQ(map.grab().toImage().copy(around).convertToFormat(plain.format()), plain);
}

// The window system's own events, with its own idea of the held buttons.
TEST_F(EdgeScroll, RealEventsScrollAtTheEdgeAndPanWithTheMiddleButton) {
    map.SetMouseButtonsQuery([] { return QGuiApplication::mouseButtons(); });
    // The window system's events are delivered through the event loop; the timer must not tick
    // there on its own on a loaded machine, the test ticks it.
    map.Options().SetDelayScroll(60000);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    QWindow* window = map.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, kLeft);
    EXPECT_EQ(view(), QPointF(-20, 0));
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), QPointF(-40, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, kLeft);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    EXPECT_EQ(log.back(), "after scroll");

    QTest::mousePress(window, Qt::MiddleButton, {}, kCentre);
    QTest::mouseMove(window, kCentre + QPoint(0, 30));
    map.ScrollTimerTimer();
    EXPECT_EQ(view(), QPointF(-40, 30));
    QTest::mouseRelease(window, Qt::MiddleButton, {}, kCentre + QPoint(0, 30));
    EXPECT_FALSE(map.Gesture().MiddleDrag);
    EXPECT_FALSE(map.ScrollTimer().isActive());
}

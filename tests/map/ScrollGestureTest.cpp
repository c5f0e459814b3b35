// Edge auto-scroll and middle-button panning: the zones, the panning step, the order of the
// events around a gesture, the presses during one, the ways it ends, and leaving the window.
// The timer is ticked by hand and the held buttons are those the test's events say.
#include "MouseToolsFixture.h"

#include "map/MouseGesture.h"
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
    // At the delay of 50 ms each tick moves by the step, up to the top speed.
    qint64 now = 0;
    map.SetScrollClock([&] { return now; });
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
    EXPECT_EQ(map.ScrollTimer().interval(), 50);
    now += 50;
    map.ScrollTimerTimer();
    EXPECT_EQ(afterScroll, 2);
    EXPECT_FLOAT_EQ(map.XWind(), float(c.Moved.x()));
    EXPECT_FLOAT_EQ(map.YWind(), float(c.Moved.y()));
    if (c.Cursor != 0) {
        EXPECT_EQ(map.CursorNumber(), c.Cursor);
    }
    // The next tick steps again from where the pointer is.
    now += 50;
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
        map.SetScrollClock([this] { return now; });
    }
    // The view's top-left corner on the map, which at scale 100 moves pixel for pixel.
    QPointF view() const { return {map.XWind(), map.YWind()}; }
    // The timer's tick when it is due.
    void tick() {
        now += map.ScrollTimer().interval();
        map.ScrollTimerTimer();
    }
    // Pixels one tick moves at the top speed.
    int s() { return int(kTopScrollSpeed * map.ScrollTimer().interval() / 1000); }

    qint64 now = 100000;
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
    ASSERT_TRUE(map.ScrollTimer().isActive());
    // Ticks come at the display's pace at the fastest, whatever the 2 ms the window asks for.
    EXPECT_GE(map.ScrollTimer().interval(), 10);
    EXPECT_TRUE(map.ScrollTimer().isSingleShot());
    EXPECT_EQ(view(), QPointF(-s(), 0));
    EXPECT_TRUE(map.Gesture().AutoScrolling);
    EXPECT_FALSE(map.Gesture().ButtonDown);
    tick();
    EXPECT_EQ(view(), QPointF(-2 * s(), 0));
    // Out of the zones it waits without scrolling; in another zone it goes that way.
    move(kCentre);
    tick();
    tick();
    EXPECT_EQ(view(), QPointF(-2 * s(), 0));
    EXPECT_TRUE(map.Gesture().AutoScrolling);
    EXPECT_TRUE(map.ScrollTimer().isActive());
    move(kTop);
    tick();
    EXPECT_EQ(view(), QPointF(-2 * s(), -s()));
    release(kTop);
    EXPECT_EQ(log, (std::vector<QString>{"host down", "before scroll", "host up", "after scroll"}));
    EXPECT_FALSE(map.Gesture().AutoScrolling);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    EXPECT_TRUE(map.MeasurePath.empty());
    tick();
    EXPECT_EQ(view(), QPointF(-2 * s(), -s()));
}

// A held press moves the view at a pace a person can follow and stop, however late or early
// the ticks come.
TEST_F(EdgeScroll, AHeldPressScrollsAtTheTopSpeedPerSecond) {
    for (const int late : {0, 5, 200}) {
        resetView(100);
        press(kLeft);
        const int ticks = 1000 / map.ScrollTimer().interval();
        for (int k = 0; k < ticks; ++k) {
            now += late;
            tick();
        }
        const double seconds = double(ticks) * (map.ScrollTimer().interval() + late) / 1000;
        const double perSecond = -view().x() / seconds;
        // A late tick catches up at most one tick more.
        EXPECT_LE(perSecond, kTopScrollSpeed + 2 * s()) << late;
        if (late < 100) {
            EXPECT_GE(perSecond, kTopScrollSpeed * 0.9) << late;
        }
        release(kLeft);
    }
}

TEST_F(EdgeScroll, PanningGoesFasterTheFartherThePointerUpToTheTopSpeed) {
    for (const int offset : {3, 10, 30, 200}) {
        resetView(100);
        press(kCentre, Qt::MiddleButton);
        move(kCentre + QPoint(offset, 0));
        const int interval = map.ScrollTimer().interval();
        const int ticks = 1000 / interval;
        for (int k = 0; k < ticks; ++k) {
            tick();
        }
        const double perSecond = view().x() * 1000 / (ticks * interval);
        EXPECT_NEAR(perSecond, std::min(offset * 1000.0 / interval, kTopScrollSpeed), 1000.0 / ticks + 1)
            << offset;
        release(kCentre + QPoint(offset, 0), Qt::MiddleButton);
    }
}

TEST_F(EdgeScroll, ARightPressInTheBandGoesToTheToolWithoutScrolling) {
    map.SetInstrument(iMeasure);
    press(kLeft, Qt::RightButton);
    EXPECT_FALSE(map.Gesture().AutoScrolling);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    EXPECT_TRUE(map.Gesture().ButtonDown);
    EXPECT_EQ(view(), QPointF(0, 0));
    release(kLeft, Qt::RightButton);
    EXPECT_EQ(log, (std::vector<QString>{"host down", "host up"}));
    EXPECT_EQ(view(), QPointF(0, 0));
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
    tick();
    EXPECT_EQ(view(), QPointF(-2 * s(), 0));
    // A middle press pans from then on, towards the pointer, and the edge zone no longer steps.
    press(kCentre, Qt::MiddleButton);
    EXPECT_TRUE(map.Gesture().MiddleDrag);
    move(kCentre + QPoint(30, 10));
    tick();
    EXPECT_EQ(view(), QPointF(-s(), 0));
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
    // In a zone a left press starts an edge scroll, which steps instead of the pan.
    press(kLeft);
    EXPECT_TRUE(map.Gesture().AutoScrolling);
    const QPointF before = view();
    tick();
    EXPECT_EQ(view(), before + QPointF(-s(), 0));
    release(kLeft);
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
        tick();
    }
    ASSERT_TRUE(map.ScrollTimer().isActive());
    // The release goes to another window.
    held = {};
    switch (c.End) {
    case TEnd::ButtonUpAtATick:
        tick();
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
    tick();
    tick();
    EXPECT_EQ(view(), stopped);
    if (c.Button != Qt::MiddleButton) {
        EXPECT_EQ(log.back(), "after scroll");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LostRelease,
    ::testing::Values(EndCase{"EdgeButtonUp", Qt::LeftButton, kLeft, TEnd::ButtonUpAtATick},
                      EndCase{"EdgeFocusLost", Qt::LeftButton, kLeft, TEnd::FocusLost},
                      EndCase{"EdgeHidden", Qt::LeftButton, kLeft, TEnd::Hidden},
                      EndCase{"PanButtonUp", Qt::MiddleButton, kCentre, TEnd::ButtonUpAtATick},
                      EndCase{"PanFocusLost", Qt::MiddleButton, kCentre, TEnd::FocusLost},
                      EndCase{"PanHidden", Qt::MiddleButton, kCentre, TEnd::Hidden}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EdgeScroll, AButtonStillHeldKeepsTheGestureGoing) {
    press(kLeft);
    // Another button coming up is no end of this one.
    held = Qt::LeftButton;
    tick();
    tick();
    EXPECT_EQ(view(), QPointF(-3 * s(), 0));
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
    tick();
    // The slide to the centre passes over the object and goes on beyond it.
    move(kCentre);
    move(kCentre + QPoint(40, 20));
    tick();
    release(kCentre + QPoint(40, 20));
    EXPECT_EQ(map.Objects()[0].Frame[0], before);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(view(), QPointF(-2 * s(), 0));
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
    // At a delay of 999 ms every tick moves by the step, as slow as that is.
    QTest::mousePress(window, Qt::LeftButton, {}, kLeft);
    EXPECT_EQ(map.ScrollTimer().interval(), 999);
    EXPECT_EQ(view(), QPointF(-20, 0));
    tick();
    EXPECT_EQ(view(), QPointF(-40, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, kLeft);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    EXPECT_EQ(log.back(), "after scroll");

    QTest::mousePress(window, Qt::MiddleButton, {}, kCentre);
    QTest::mouseMove(window, kCentre + QPoint(0, 30));
    tick();
    EXPECT_EQ(view(), QPointF(-40, 30));
    QTest::mouseRelease(window, Qt::MiddleButton, {}, kCentre + QPoint(0, 30));
    EXPECT_FALSE(map.Gesture().MiddleDrag);
    EXPECT_FALSE(map.ScrollTimer().isActive());
}

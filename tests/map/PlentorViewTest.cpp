// The view of the map core without a window: conversions, scale, centring, zooming to a
// rectangle, scrolling, the tool switch and the cursor.
#include "map/MapRound.h"
#include "map/PlentorCore.h"
#include "map/PlentorCursors.h"

#include <QRegion>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A map core that records what it asks of its window.
class RecordingCore : public TPlentorCore {
public:
    // One recorded viewScrolled call: how far the picture moved in pixels, and the client
    // rectangles the core asked to have drawn anew.
    struct Scroll {
        QPoint shift;
        std::vector<QRect> strips;
    };
    // Tests call this after their setup, so that renders, scrolls and cursors caused by the setup
    // are not counted against the step under test.
    void forget() {
        fullRenders = repaints = previewFrames = 0;
        scrolls.clear();
        cursors.clear();
    }
    int fullRenders = 0;
    int repaints = 0;
    int previewFrames = 0;
    std::vector<Scroll> scrolls;
    std::vector<int> cursors;

protected:
    // The flag decides the counter: true counts a full render, false counts a repaint of the
    // existing picture.
    void viewChanged(bool fullRender) override { ++(fullRender ? fullRenders : repaints); }
    void viewScrolled(QPoint shift, const std::vector<QRect>& strips) override {
        scrolls.push_back({shift, strips});
    }
    void DrawPreviewFrame() override { ++previewFrames; }
    void showCursor(int number) override { cursors.push_back(number); }
};

// Builds a QRect from its edges, with right and bottom exclusive. For example, ltrb(290, 0, 300,
// 200) is a strip 10 pixels wide starting at x = 290.
QRect ltrb(int l, int t, int r, int b) {
    return QRect(l, t, r - l, b - t);
}

} // namespace

// ---- Conversions ----

class ConversionRoundTrip : public ::testing::TestWithParam<double> {};

// At scale s one pixel is 100 / s map units. At scale 0.5 pixel 799 becomes 1234.5 + 799 * 200 =
// 161034.5. The float result is checked with a relative tolerance of 1e-6.
TEST_P(ConversionRoundTrip, PixelsComeBackFromTheMap) {
    TPlentorCore map;
    map.SetClientSize(800, 600);
    map.SetScale(GetParam());
    map.SetXWind(1234.5f);
    map.SetYWind(-678.25f);
    for (const QPoint pixel : {QPoint(0, 0), QPoint(799, 599), QPoint(400, 300), QPoint(13, 577)}) {
        float x = float(pixel.x());
        float y = float(pixel.y());
        map.ScreenToMap(x, y);
        EXPECT_NEAR(x, 1234.5 + pixel.x() * 100.0 / GetParam(), std::abs(x) * 1e-6);
        // The float point from ScreenToMap must round back to exactly the same pixel, not a
        // neighbour.
        EXPECT_EQ(map.MapToPixel({x, y}), pixel);
        map.MapToScreen(x, y);
        EXPECT_NEAR(x, pixel.x(), 0.05);
        EXPECT_NEAR(y, pixel.y(), 0.05);
    }
    // The view's far corner is the client's far corner.
    EXPECT_EQ(map.MapToPixel({map.XWind() + map.ViewWidth(), map.YWind() + map.ViewHeight()}),
              QPoint(800, 600));
}

// 200 units, 1 unit and 0.005 units per pixel.
INSTANTIATE_TEST_SUITE_P(Scales, ConversionRoundTrip, ::testing::Values(0.5, 100.0, 20000.0));

// At scale 20000 huge coordinates do not overflow: they clamp to plus or minus kPixelLimit.
TEST(PlentorView, PixelConversionsSaturate) {
    TPlentorCore map;
    map.SetScale(20000);
    map.SetXWind(0);
    map.SetYWind(0);
    EXPECT_EQ(map.MapToPixel({1e30f, -1e30f}), QPoint(kPixelLimit, -kPixelLimit));
    // Infinity clamps like any huge value, and NaN converts to 0.
    EXPECT_EQ(map.MapToPixel({std::numeric_limits<float>::infinity(), std::nanf("")}),
              QPoint(kPixelLimit, 0));
    // A point 64000 units away at the highest zoom still converts exactly.
    EXPECT_EQ(map.MapToPixel({-64000, 0}), QPoint(-12800000, 0));
}

// At scale 100 the point (10.2, 10.4) rounds to the pixel (10, 10). Five equal points keep all
// five pixels, but six collapse to a single one.
TEST(PlentorView, LongFiguresDropRepeatedPixelsShortOnesAndCurvesKeepAll) {
    TPlentorCore map; // scale 100: one unit per pixel
    const std::vector<TQobMapPoint> five(5, {10.2f, 10.4f});
    const std::vector<TQobMapPoint> six(6, {10.2f, 10.4f});
    std::vector<QPoint> pixels;
    EXPECT_EQ(map.MapToPixels(five, pixels), 5);
    EXPECT_EQ(map.MapToPixels(six, pixels), 1);
    EXPECT_EQ(pixels, std::vector<QPoint>{QPoint(10, 10)});
    // Only a repeat of the last kept pixel goes, not a return to an earlier one.
    const std::vector<TQobMapPoint> path{{1, 1}, {1.3f, 1}, {5, 1}, {5, 1.2f}, {1, 1}, {7, 7}, {7.4f, 6.6f}};
    // Traced: (1.3, 1) repeats (1, 1) and goes. (5, 1.2) repeats (5, 1) and goes. (1, 1) stays
    // because the last kept pixel was (5, 1). (7.4, 6.6) rounds to (7, 7) and goes. Four pixels
    // remain.
    EXPECT_EQ(map.MapToPixels(path, pixels), 4);
    EXPECT_EQ(pixels, (std::vector<QPoint>{{1, 1}, {5, 1}, {1, 1}, {7, 7}}));
    // Bezier points are not thinned: all six equal points come out.
    map.BezierToPixels(six, pixels);
    EXPECT_EQ(pixels.size(), 6u);
}

// At scale 200 one pixel is half a unit, so the mouse at (40, 60) lies at (10 + 20, 20 + 30) =
// (30, 50).
TEST(PlentorView, MousePointInMapUnits) {
    TPlentorCore map;
    map.SetScale(200);
    map.SetXWind(10);
    map.SetYWind(20);
    map.MouseScreen = QPoint(40, 60);
    EXPECT_EQ(map.MouseMapX(), 30);
    EXPECT_EQ(map.MouseMapY(), 50);
    // After these reads MouseWorld holds the same point.
    EXPECT_EQ(map.MouseWorld, (TQobMapPoint{30, 50}));
}

// ---- Scale ----

class InvalidScale : public ::testing::TestWithParam<double> {};

TEST_P(InvalidScale, IsIgnored) {
    RecordingCore map;
    map.SetXWind(5);
    // Forgotten after SetXWind, so that only the rejected calls are measured.
    map.forget();
    int fired = 0;
    map.OnChangeScale = [&](TPlentorCore*) { ++fired; };
    map.SetScale(GetParam());
    // CenterAt with the same bad scale is rejected as a whole: the window does not move to the
    // point either.
    map.CenterAt(100, 100, GetParam());
    EXPECT_EQ(map.Scale(), 100);
    EXPECT_EQ(map.XWind(), 5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(map.fullRenders, 0);
    // ViewWidth keeps its value at scale 100, so no part of the view was recomputed from the bad
    // scale.
    EXPECT_EQ(map.ViewWidth(), 305);
}

// Zero, a negative value, NaN and both infinities.
INSTANTIATE_TEST_SUITE_P(Values, InvalidScale,
                         ::testing::Values(0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity()));

// An unchanged scale takes no shortcut: both the notification and the full render happen on every
// call.
TEST(PlentorView, TheSameScaleTwiceStillFiresAndRendersEachTime) {
    RecordingCore map;
    int fired = 0;
    map.OnChangeScale = [&](TPlentorCore*) { ++fired; };
    map.SetScale(250);
    map.SetScale(250);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(map.fullRenders, 2);
}

// The main window keeps the scale at 299 at most by writing it again from OnChangeScale.
TEST(PlentorView, AHostThatClampsTheScaleInItsHandlerGetsAConsistentView) {
    TPlentorCore map;
    map.SetClientSize(300, 200);
    map.CenterAt(1000, 2000, 100);
    // Calling SetScale(299) inside the handler fires the handler again. It then sees 299, which is
    // below 300, and stops.
    map.OnChangeScale = [](TPlentorCore* s) {
        if (s->Scale() >= 300) {
            s->SetScale(299);
        }
    };
    map.SetScale(400);
    EXPECT_EQ(map.Scale(), 299);
    // The view now spans 300 * 100 / 299, about 100.33 units, and ZoomFactor is the scale divided
    // by 100.
    EXPECT_FLOAT_EQ(map.ViewWidth(), float(300 * 100.0 / 299));
    EXPECT_FLOAT_EQ(map.ZoomFactor(), 2.99);
    EXPECT_NEAR(map.GetCenter().X, 1000, 1e-3);
    EXPECT_NEAR(map.GetCenter().Y, 2000, 1e-3);
    // The centre survives the nested change: (1000, 2000) is still the middle pixel (150, 100) of
    // the 300 x 200 client.
    EXPECT_EQ(map.MapToPixel({1000, 2000}), QPoint(150, 100));
}

// ---- Centring and zooming ----

struct ScaleChange {
    double from, to;
};

class CenterAtNewScale : public ::testing::TestWithParam<ScaleChange> {};

// A change of scale fires OnChangeScale once. The handler already sees the new centre. The view is
// rendered in full and never scrolled, and the point ends on the middle pixel (320, 240) of the
// 640 x 480 client.
TEST_P(CenterAtNewScale, PutsThePointInTheMiddle) {
    RecordingCore map;
    map.SetClientSize(640, 480);
    map.SetScale(GetParam().from);
    map.forget();
    int fired = 0;
    float centreSeen = 0;
    map.OnChangeScale = [&](TPlentorCore* s) {
        ++fired;
        centreSeen = s->GetCenter().X;
    };
    map.CenterAt(5000, -3000, GetParam().to);
    EXPECT_EQ(map.Scale(), GetParam().to);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(centreSeen, 5000, 0.01);
    EXPECT_NEAR(map.GetCenter().X, 5000, 0.01);
    EXPECT_NEAR(map.GetCenter().Y, -3000, 0.01);
    EXPECT_EQ(map.MapToPixel({5000, -3000}), QPoint(320, 240));
    EXPECT_TRUE(map.scrolls.empty());
    EXPECT_GE(map.fullRenders, 1);
}

// The changes span both directions, reaching the lowest scale, 0.5, and leaving the highest,
// 20000.
INSTANTIATE_TEST_SUITE_P(Scales, CenterAtNewScale,
                         ::testing::Values(ScaleChange{100, 800}, ScaleChange{100, 0.5},
                                           ScaleChange{20000, 100}, ScaleChange{3, 299}));

struct NearTarget {
    double dx, dy; // target offset from the centre, in pixels
    int direction; // -1: nothing; -2: a full render instead of a scroll
    QPoint shift;  // how the picture moves
};

class CenterAtSameScale : public ::testing::TestWithParam<NearTarget> {};

// At the same scale the view moves by whole pixels. An offset that rounds to zero does nothing. A
// shift of at least the client width (300) or height (200) is rendered in full instead of
// scrolled.
TEST_P(CenterAtSameScale, ScrollsByWholePixelsOrRendersWhenFar) {
    const NearTarget t = GetParam();
    RecordingCore map;
    map.SetClientSize(300, 200);
    map.CenterAt(1000, 1000, 200); // 2 pixels per unit
    map.forget();
    int fired = 0;
    map.OnChangeScale = [&](TPlentorCore*) { ++fired; };
    // At scale 200 a unit is two pixels, so a pixel offset is halved to get map units.
    const float x = float(1000 + t.dx / 2);
    const float y = float(1000 + t.dy / 2);
    map.CenterAt(x, y, 200);
    if (t.direction == -1) {
        // Nothing moves: no scroll, no render, no preview, and the centre stays exact.
        EXPECT_TRUE(map.scrolls.empty());
        EXPECT_EQ(map.fullRenders + map.repaints + map.previewFrames, 0);
        EXPECT_EQ(map.GetCenter(), (TQobMapPoint{1000, 1000}));
    } else if (t.direction == -2) {
        // Far targets are centred exactly and announced through OnChangeScale, as if the scale had
        // changed.
        EXPECT_TRUE(map.scrolls.empty());
        EXPECT_EQ(fired, 1);
        EXPECT_GE(map.fullRenders, 1);
        EXPECT_NEAR(map.GetCenter().X, x, 1e-3);
        EXPECT_NEAR(map.GetCenter().Y, y, 1e-3);
    } else {
        // A near target gives exactly one scroll, one repaint and one preview frame, and no scale
        // notification.
        ASSERT_EQ(map.scrolls.size(), 1u);
        EXPECT_EQ(map.scrolls[0].shift, t.shift);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(map.fullRenders, 0);
        EXPECT_EQ(map.repaints, 1);
        EXPECT_EQ(map.previewFrames, 1);
        // The picture moved by whole pixels: the target is within half a pixel of the centre.
        EXPECT_NEAR(map.GetCenter().X, x, 0.25 + 1e-4);
        EXPECT_NEAR(map.GetCenter().Y, y, 0.25 + 1e-4);
        // The centre moves by exactly half the pixel shift. For example, a shift of -1 moves the
        // centre to 1000.5.
        EXPECT_EQ(map.GetCenter().X, 1000 - t.shift.x() / 2.0f);
        EXPECT_EQ(map.GetCenter().Y, 1000 - t.shift.y() / 2.0f);
    }
}

// 0.4 pixels rounds to nothing, 0.6 to one pixel, -3.2 to 3 and 3.8 to 4. In (-10, 0.5) the half
// pixel does not move. 299 still scrolls, while 300 or -200 fill the whole client and render.
INSTANTIATE_TEST_SUITE_P(Offsets, CenterAtSameScale,
                         ::testing::Values(NearTarget{0, 0, -1, {}}, NearTarget{0.4, 0, -1, {}},
                                           NearTarget{0, -0.4, -1, {}}, NearTarget{0.6, 0, 2, {-1, 0}},
                                           NearTarget{-0.6, 0, 0, {1, 0}}, NearTarget{0, -3.2, 1, {0, 3}},
                                           NearTarget{0, 3.8, 3, {0, -4}}, NearTarget{-10, -20, 4, {10, 20}},
                                           NearTarget{10, -20, 5, {-10, 20}},
                                           NearTarget{10, 20, 6, {-10, -20}},
                                           NearTarget{-10, 20, 7, {10, -20}},
                                           NearTarget{-10, 0.5, 0, {10, 0}}, NearTarget{299, 0, 2, {-299, 0}},
                                           NearTarget{300, 0, -2, {}}, NearTarget{0, -200, -2, {}}));

// The 400 x 200 unit rectangle fits 800 x 600 at 2 pixels per unit across and 3 down. The smaller
// value, 2, gives scale 200. The centre (300, 300) puts (100, 200) at pixel (0, 100) and (500,
// 400) at (800, 500).
TEST(PlentorView, ZoomToRectFitsTheRectangleAlongItsTighterAxis) {
    TPlentorCore map;
    map.SetClientSize(800, 600);
    map.ZoomToRect(500, 400, 100, 200); // any two opposite corners
    EXPECT_EQ(map.Scale(), 200);
    EXPECT_EQ(map.GetCenter(), (TQobMapPoint{300, 300}));
    EXPECT_EQ(map.MapToPixel({100, 200}), QPoint(0, 100));
    EXPECT_EQ(map.MapToPixel({500, 400}), QPoint(800, 500));

    // 100 x 600 units gives 8 pixels per unit across but 1 down, so the scale is 100. The
    // rectangle is centred horizontally: x = 0 lands on 400 - 50 = 350.
    map.ZoomToRect(0, 0, 100, 600);
    EXPECT_EQ(map.Scale(), 100);
    EXPECT_EQ(map.MapToPixel({0, 0}), QPoint(350, 0));
    EXPECT_EQ(map.MapToPixel({100, 600}), QPoint(450, 600));
}

// A rectangle of zero size cannot fit an axis, so it zooms to scale 20000, the highest zoom used
// in these tests, and centres the point.
TEST(PlentorView, ZoomToAPointCentresItAtTheClientSize) {
    TPlentorCore map;
    map.SetClientSize(300, 200);
    map.ZoomToRect(50, 60, 50, 60);
    EXPECT_EQ(map.Scale(), 100.0 * 200);
    EXPECT_EQ(map.GetCenter(), (TQobMapPoint{50, 60}));
}

// With no client area there is no ratio to fit. The scale stays at 100, but the view is still
// rendered once.
TEST(PlentorView, ZoomToRectWithoutAClientSizeKeepsTheScale) {
    RecordingCore map;
    map.SetClientSize(0, 0);
    map.ZoomToRect(0, 0, 100, 100);
    EXPECT_EQ(map.Scale(), 100);
    EXPECT_EQ(map.fullRenders, 1);
}

// ---- Scrolling ----

struct ScrollCase {
    // The ScrollMap direction code, 0 to 7.
    int direction;
    float dx, dy; // change of XWind, YWind in map units
    // The expected shift of the picture, in pixels.
    QPoint shift;
    // The expected rectangles to draw anew, in this order.
    std::vector<QRect> strips;
};

class ScrollDirection : public ::testing::TestWithParam<ScrollCase> {};

// W = 300, H = 200, DX = 10, DY = 6 pixels at 2 pixels per unit.
TEST_P(ScrollDirection, MovesTheWindowAndAsksForTheUncoveredStrips) {
    const ScrollCase c = GetParam();
    RecordingCore map;
    map.SetClientSize(300, 200);
    map.SetScale(200);
    map.SetXWind(100);
    map.SetYWind(100);
    map.forget();
    // The two step sizes are in pixels, not map units.
    map.ScrollMap(c.direction, 10, 6);
    EXPECT_EQ(map.XWind(), 100 + c.dx);
    EXPECT_EQ(map.YWind(), 100 + c.dy);
    ASSERT_EQ(map.scrolls.size(), 1u);
    EXPECT_EQ(map.scrolls[0].shift, c.shift);
    EXPECT_EQ(map.scrolls[0].strips, c.strips);
    // Neither a repaint nor the overview: the caller does both.
    EXPECT_EQ(map.repaints + map.fullRenders + map.previewFrames, 0);
    // Together with the shifted picture the strips cover the client exactly once.
    QRegion covered = QRegion(0, 0, 300, 200).translated(c.shift).intersected(QRegion(0, 0, 300, 200));
    for (const QRect& s : c.strips) {
        // A strip overlapping the kept picture, or another strip, would be drawn twice.
        EXPECT_FALSE(covered.intersects(s)) << s.x() << "," << s.y();
        covered += s;
    }
    EXPECT_EQ(covered, QRegion(0, 0, 300, 200));
}

// Diagonal steps give two strips. One side strip takes the full height, and the other strip is cut
// short where it would overlap it. For example, in direction 4 the top strip runs from x = 10 to
// 300.
INSTANTIATE_TEST_SUITE_P(
    EightWays, ScrollDirection,
    ::testing::Values(ScrollCase{0, -5, 0, {10, 0}, {ltrb(0, 0, 10, 200)}},
                      ScrollCase{1, 0, -3, {0, 6}, {ltrb(0, 0, 300, 6)}},
                      ScrollCase{2, 5, 0, {-10, 0}, {ltrb(290, 0, 300, 200)}},
                      ScrollCase{3, 0, 3, {0, -6}, {ltrb(0, 194, 300, 200)}},
                      ScrollCase{4, -5, -3, {10, 6}, {ltrb(0, 0, 10, 200), ltrb(10, 0, 300, 6)}},
                      ScrollCase{5, 5, -3, {-10, 6}, {ltrb(0, 0, 290, 6), ltrb(290, 0, 300, 200)}},
                      ScrollCase{6, 5, 3, {-10, -6}, {ltrb(290, 0, 300, 200), ltrb(0, 194, 290, 200)}},
                      ScrollCase{7, -5, 3, {10, -6}, {ltrb(0, 0, 10, 200), ltrb(10, 194, 300, 200)}}));

// Codes outside 0 to 7 leave the window at its default origin and report no scroll.
TEST(PlentorView, UnknownDirectionsDoNothing) {
    RecordingCore map;
    map.forget();
    map.ScrollMap(8, 10, 10);
    map.ScrollMap(-1, 10, 10);
    EXPECT_EQ(map.XWind(), 0);
    EXPECT_EQ(map.YWind(), 0);
    EXPECT_TRUE(map.scrolls.empty());
}

// A 200-pixel step down uncovers the whole 200-pixel-high client. The negative step to the left
// also asks for the whole client as one strip.
TEST(PlentorView, AStepThatUncoversEverythingAsksForTheWholeView) {
    RecordingCore map;
    map.SetClientSize(300, 200);
    map.ScrollMap(3, 0, 200);
    map.ScrollMap(0, -4, 0);
    ASSERT_EQ(map.scrolls.size(), 2u);
    EXPECT_EQ(map.scrolls[0].strips, std::vector<QRect>{QRect(0, 0, 300, 200)});
    EXPECT_EQ(map.scrolls[1].strips, std::vector<QRect>{QRect(0, 0, 300, 200)});
}

// Far from the origin at the highest zoom a single-precision corner would move by 0.0039 units
// instead of 0.005 per pixel; the picture and the strips would drift apart.
TEST(PlentorView, PixelStepsFarFromTheOriginDoNotDrift) {
    TPlentorCore map;
    map.SetScale(20000);
    map.SetXWind(64000);
    const TQobMapPoint p{64002.5f, 0};
    const int before = map.MapToPixel(p).x();
    for (int i = 0; i < 1000; ++i) {
        map.ScrollMap(2, 1, 0);
    }
    EXPECT_EQ(map.MapToPixel(p).x(), before - 1000);
}

// The limits are XWind no less than -100 and the right edge no more than 1100, so XWind is at most
// 800.
class LockedScroll : public ::testing::Test {
protected:
    // Map 0..1000 in both axes, a 300 x 300 view at scale 100: a third of the view is 100 units.
    LockedScroll() {
        map.SetClientSize(300, 300);
        map.MapExtent() = {0, 0, 1000, 1000};
        map.Options().LockScrollOutMap = true;
        map.SetXWind(-90);
        map.SetYWind(500);
    }
    RecordingCore map;
};

TEST_F(LockedScroll, StopsAThirdOfTheViewBeyondTheMap) {
    map.ScrollMap(0, 20, 20); // would reach -110
    // A step that would pass the limit is refused entirely, not shortened to reach it.
    EXPECT_EQ(map.XWind(), -90);
    map.ScrollMap(0, 10, 10); // reaches -100 exactly
    EXPECT_EQ(map.XWind(), -100);
    map.ScrollMap(0, 1, 1);
    EXPECT_EQ(map.XWind(), -100);
    // Only the step that landed on -100 scrolled. Refused steps report nothing.
    EXPECT_EQ(map.scrolls.size(), 1u);
    map.SetXWind(700 + 90);
    // From 790 the view's right edge is at 1090.
    map.ScrollMap(2, 20, 20); // the right edge would reach 1110
    EXPECT_EQ(map.XWind(), 790);
}

// Directions 4 and 7 both include a step left, which is refused. The free vertical part does not
// move either.
TEST_F(LockedScroll, ADiagonalStepAtTheBorderDoesNotMoveAtAll) {
    map.ScrollMap(4, 20, 20);
    map.ScrollMap(7, 20, 20);
    EXPECT_EQ(map.XWind(), -90);
    EXPECT_EQ(map.YWind(), 500);
    map.ScrollMap(1, 20, 20); // up alone is free
    EXPECT_EQ(map.YWind(), 480);
    // Without the lock the same diagonal step goes past the map.
    map.Options().LockScrollOutMap = false;
    map.ScrollMap(4, 20, 20);
    EXPECT_EQ(map.XWind(), -110);
}

// ---- The tool and the cursor ----

TEST(PlentorView, ChangingTheToolDropsItsPathAndTellsTheHost) {
    RecordingCore map;
    std::vector<TInstrument> told;
    map.OnChangeInstrument = [&](TPlentorCore* s) { told.push_back(s->Instrument()); };
    // The handler fires for this first change as well. told is not reset by forget, so iMeasure
    // stays in the list.
    map.SetInstrument(iMeasure);
    map.MeasurePath = {{1, 1}, {2, 2}};
    map.RegionPath = {{1, 1}};
    map.forget();
    // Leaving the measuring tool clears only MeasurePath. The view is repainted, not rendered.
    map.SetInstrument(iRegion);
    EXPECT_TRUE(map.MeasurePath.empty());
    EXPECT_EQ(map.RegionPath.size(), 1u); // only the old tool's path goes
    EXPECT_EQ(map.repaints, 1);
    EXPECT_EQ(map.fullRenders, 0);
    // Leaving the region tool clears RegionPath.
    map.SetInstrument(iLinza);
    EXPECT_TRUE(map.RegionPath.empty());
    map.SetInstrument(iPick);
    // The cursors shown for iRegion, iLinza and iPick, in that order. Those from before forget are
    // gone.
    EXPECT_EQ(map.cursors, (std::vector<int>{crDefault, crLinza, crDefault}));
    EXPECT_EQ(told, (std::vector<TInstrument>{iMeasure, iRegion, iLinza, iPick}));
}

// Without node markers the switch to iLine renders nothing. With them shown, the switch to
// iPolygon renders once.
TEST(PlentorView, WithNodeMarkersShownAToolChangeRenders) {
    RecordingCore map;
    map.SetInstrument(iLine);
    EXPECT_EQ(map.fullRenders, 0);
    map.Options().SetShowPointsObject(true);
    map.forget();
    map.SetInstrument(iPolygon);
    EXPECT_EQ(map.fullRenders, 1);
}

struct CursorCase {
    // Whether an OnCursorChange handler is installed.
    bool handler;
    bool active;     // what the handler answers
    int replacement; // the cursor the handler leaves in the variable
    // The cursor passed to ChangeCursor.
    int asked;
    // Every cursor showCursor received, in order.
    std::vector<int> shown;
};

class CursorChange : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorChange, TheHostMayReplaceTheCursor) {
    const CursorCase c = GetParam();
    RecordingCore map;
    if (c.handler) {
        // The handler is always entered with active false. Only when it answers true is its
        // replacement used.
        map.OnCursorChange = [&](int& cursor, bool& active) {
            EXPECT_FALSE(active);
            cursor = c.replacement;
            active = c.active;
        };
    }
    map.ChangeCursor(c.asked);
    EXPECT_EQ(map.cursors, c.shown);
}

// In order: no handler; a handler that declines; a handler that replaces crCross with crHand; a
// handler that answers with crDefault, after which nothing is shown.
INSTANTIATE_TEST_SUITE_P(Cases, CursorChange,
                         ::testing::Values(CursorCase{false, false, 0, crCross, {crCross}},
                                           CursorCase{true, false, crHand, crCross, {crCross}},
                                           CursorCase{true, true, crHand, crCross, {crHand}},
                                           CursorCase{true, true, crDefault, crCross, {}}));

// ---- Options ----

TEST(PlentorView, TheReferenceLineForWallsFollowsTheAngle) {
    // Changing the angle renders once. At 0 degrees the line is vertical, a billion units left of
    // the centre (500, 300), and spans a billion units up and down.
    RecordingCore map;
    map.SetClientSize(200, 100);
    map.CenterAt(500, 300, 100);
    map.forget();
    map.Options().SetView3DAngle(0);
    EXPECT_EQ(map.fullRenders, 1);
    QLineF line = map.ReferenceLine3D();
    EXPECT_NEAR(line.x1(), 500 - 1e9, 1);
    EXPECT_NEAR(line.x2(), 500 - 1e9, 1);
    EXPECT_NEAR(line.y1(), 300 - 1e9, 1);
    EXPECT_NEAR(line.y2(), 300 + 1e9, 1);
    // At 90 degrees the walls lean upwards, so the line lies far below.
    map.Options().SetView3DAngle(90);
    line = map.ReferenceLine3D();
    EXPECT_NEAR(line.y1(), 300 + 1e9, 1);
    EXPECT_NEAR(line.y2(), 300 + 1e9, 1);
    EXPECT_NEAR(line.x1(), 500 - 1e9, 1);
    EXPECT_NEAR(line.x2(), 500 + 1e9, 1);
}

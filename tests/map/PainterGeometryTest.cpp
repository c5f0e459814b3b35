// The painter's geometry, conversions and line stepping.
#include "map/PainterGeometry.h"
#include "map/LineStepper.h"
#include "map/ViewTransform.h"

#include <gtest/gtest.h>

#include <tuple>

TEST(PainterGeometry, EllipseToBezierOnAnUprightFrame) {
    // A 100 × 50 frame gives four cubic arcs, 13 points in all, starting at the top middle and
    // passing the right middle next.
    const auto p = EllipseToBezier({0, 0}, {100, 0}, {100, 50}, {0, 50});
    // The control offsets scale with the half-axes: a/50 equals b/25.
    const double a = 27.61423749154, b = 13.80711874577;
    const QPointF want[13] = {{50, 0},      {50 + a, 0}, {100, 25 - b}, {100, 25},   {100, 25 + b},
                              {50 + a, 50}, {50, 50},    {50 - a, 50},  {0, 25 + b}, {0, 25},
                              {0, 25 - b},  {50 - a, 0}, {50, 0}};
    for (int i = 0; i < 13; ++i) {
        EXPECT_NEAR(p[i].x(), want[i].x(), 1e-6) << i;
        EXPECT_NEAR(p[i].y(), want[i].y(), 1e-6) << i;
    }
}

TEST(PainterGeometry, EllipseOfAFlatFrameStaysOnItsLine) {
    const auto p = EllipseToBezier({0, 0}, {40, 0}, {40, 0}, {0, 0});
    for (const QPointF& q : p) {
        EXPECT_EQ(q.y(), 0);
    }
    // In a frame with no height, the right middle equals the corner, (40, 0).
    EXPECT_EQ(p[2], QPointF(40, 0)); // no length to move along
}

TEST(PainterGeometry, FlattenBezierSamplesTwentyTimesPerSegment) {
    // Seven control points form two cubic segments; 6 is the index of the last point.
    const TQobMapPoint c[7] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}};
    std::vector<TQobMapPoint> out;
    FlattenBezier(c, 6, out);
    // Each segment gives 21 samples, both ends included: 2 × 21 = 42.
    ASSERT_EQ(out.size(), 42u);
    EXPECT_EQ(out[0], c[0]);
    EXPECT_EQ(out[20], c[3]);
    EXPECT_EQ(out[41], c[6]);
    // Sample 10 is t = 0.5: x = (0 + 0 + 30 + 10)/8 = 5, y = (0 + 30 + 30 + 0)/8 = 7.5.
    EXPECT_NEAR(out[10].X, 5, 1e-5); // the middle of the first arc
    EXPECT_NEAR(out[10].Y, 7.5, 1e-5);
}

TEST(PainterGeometry, ContrastColour) {
    EXPECT_EQ(ContrastColor(clWhite), clBlack);
    EXPECT_EQ(ContrastColor(rgbColor(129, 0, 0)), clWhite);
    EXPECT_EQ(ContrastColor(rgbColor(150, 150, 150)), clBlack);
    // One unit less blue flips the answer, so the threshold lies between these two greys.
    EXPECT_EQ(ContrastColor(rgbColor(150, 150, 149)), clWhite);
}

TEST(PainterGeometry, RotationIsCounterClockwiseOnTheScreen) {
    // Rotating (11, 5) by 90 about (10, 5) gives (10, 4), one pixel up on a y-down screen.
    const QPointF up = rotateAbout({11, 5}, {10, 5}, 90);
    EXPECT_NEAR(up.x(), 10, 1e-12);
    EXPECT_NEAR(up.y(), 4, 1e-12);
    // The very long vertical line checks that the perpendicular distance keeps its precision:
    // |−42| = 42.
    EXPECT_NEAR(distanceFromLine({0, -1e9}, {0, 1e9}, {-42, 7}), 42, 1e-6);
}

TEST(ViewTransform, ArraysOfSixOrMoreDropRepeatedPixels) {
    // At scale 100 with origin 0, 3.2 and 4.4 land on pixel (3, 4).
    const ViewTransform v{100, 0, 0, 1};
    std::vector<QPoint> out;
    std::vector<TQobMapPoint> five(5, TQobMapPoint{3.2f, 4.4f});
    EXPECT_EQ(v.toPixels(five, out), 5);
    std::vector<TQobMapPoint> six(6, TQobMapPoint{3.2f, 4.4f});
    // Repeats are dropped only from six points up: five equal points stay five, while six collapse
    // to one.
    EXPECT_EQ(v.toPixels(six, out), 1);
    EXPECT_EQ(out, (std::vector<QPoint>{{3, 4}}));
    // toPixelsExact keeps every point, repeats included.
    v.toPixelsExact(six, out);
    EXPECT_EQ(out.size(), 6u);
}

TEST(ViewTransform, ConversionsAndSaturation) {
    const ViewTransform v{50, 100, 200, 1};
    // ((300 − 100) × 50/100, (400 − 200) × 50/100) gives (100, 100), and toWorld inverts it
    // exactly.
    EXPECT_EQ(v.toPixel({300, 400}), QPoint(100, 100));
    const TQobMapPoint w = v.toWorld(100, 100);
    EXPECT_EQ(w, (TQobMapPoint{300, 400}));
    const ViewTransform far{20000, -1e9f, 0, 1};
    const QPoint p = far.toPixel({1e9f, 0});
    // 2e9 units at scale 20000 overflows an int, and the result is saturated to 1 << 30.
    EXPECT_EQ(p.x(), 1 << 30);
    // 0.004 units at scale 20000 is 0.8 of a pixel, reported as 1.
    EXPECT_EQ(far.pixels(0.004), 1);
}

TEST(LineStepper, WalkVisitsEveryPixelButTheEnd) {
    std::vector<std::pair<int, int>> seen;
    LineStepper::walk(0, 0, 4, 2, [&](int x, int y) { seen.emplace_back(x, y); });
    // Every pixel from the start is visited, but not the end; a zero-length line visits none.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    seen.clear();
    LineStepper::walk(3, 3, 3, 0, [&](int x, int y) { seen.emplace_back(x, y); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{3, 3}, {3, 2}, {3, 1}}));
    seen.clear();
    LineStepper::walk(5, 5, 5, 5, [&](int x, int y) { seen.emplace_back(x, y); });
    EXPECT_TRUE(seen.empty());
}

struct ClipCase {
    // The input end points.
    int X1, Y1, X2, Y2;
    // The expected return value; the clipped ends are checked only when it is true.
    bool Inside;
    int CX1, CY1, CX2, CY2;
};

class LineClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(LineClipping, ToTheTarget) {
    ClipCase t = GetParam();
    // Clips the four coordinates in place to a 100 × 100 target, returning whether any part lies
    // inside.
    const bool inside = LineStepper::ClipLine(t.X1, t.Y1, t.X2, t.Y2, 100, 100);
    EXPECT_EQ(inside, t.Inside);
    if (inside) {
        EXPECT_EQ(std::tie(t.X1, t.Y1, t.X2, t.Y2), std::tie(t.CX1, t.CY1, t.CX2, t.CY2));
    }
}

// Clipped ends may come back in swapped order: (50, −50)–(50, 150) becomes (50, 100)–(50, 0). The
// edge 100 is kept as a coordinate. The diagonal x + y = 70 meets the edges at (70, 0) and (0,
// 70).
INSTANTIATE_TEST_SUITE_P(Table, LineClipping,
                         ::testing::Values(ClipCase{-10, 5, 20, 5, true, 0, 5, 20, 5},
                                           ClipCase{10, 10, 20, 20, true, 10, 10, 20, 20},
                                           ClipCase{-10, -10, -5, 50, false, 0, 0, 0, 0},
                                           ClipCase{50, -50, 50, 150, true, 50, 100, 50, 0},
                                           ClipCase{10, 50, 200, 50, true, 100, 50, 10, 50},
                                           ClipCase{-50, 120, 120, -50, true, 70, 0, 0, 70},
                                           ClipCase{150, 150, 200, 300, false, 0, 0, 0, 0}));

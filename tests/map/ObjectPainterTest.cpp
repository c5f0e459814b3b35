// The object painter through the recording engine: the calls, pens and brushes of each object
// type, double lines, 3D walls, texts, notes, pictures, groups and pixel lines.
#include "PainterFixtures.h"

#include "map/PainterGeometry.h"

// ---- Pens and brushes of each type ----

struct StyleCase {
    // Type, Pen and Brush feed shapeObject. Op is the engine call to look for, and the fields
    // after it are what that call's pen and brush must show.
    const char* Name;
    std::uint8_t Type;
    TQOBMapPen Pen;
    TQOBMapBrush Brush;
    // Smooth goes to the engine. In the table it turns the square-ended line's cap from square to
    // round, while CapMode stays 1.
    bool Smooth;
    const char* Op;
    int PenWidth;
    Qt::PenStyle PenStyle;
    Qt::PenCapStyle Cap;
    Qt::BrushStyle BrushStyle;
    // The cap flag as the recorded call carries it, checked separately from the pen's cap.
    std::uint8_t CapMode;
};

class PainterStyles : public PainterTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(PainterStyles, TypeGivesItsCallPenAndBrush) {
    const StyleCase& t = GetParam();
    engine.Smooth = t.Smooth;
    std::vector<TQobMapPoint> nodes = {{10, 10}, {60, 10}, {60, 40}, {10, 40}};
    TQOBMapObjectMem o = shapeObject(t.Type, nodes, t.Pen, t.Brush);
    draw(o);
    const auto c = calls(t.Op);
    ASSERT_EQ(c.size(), t.Type == cPixel ? nodes.size() : 1u) << t.Name; // a point draws each node
    EXPECT_EQ(c[0].Pen.width(), t.PenWidth) << t.Name;
    EXPECT_EQ(c[0].Pen.style(), t.PenStyle) << t.Name;
    EXPECT_EQ(c[0].Pen.capStyle(), t.Cap) << t.Name;
    EXPECT_EQ(c[0].Pen.joinStyle(), Qt::RoundJoin) << t.Name;
    EXPECT_EQ(c[0].CapMode, t.CapMode) << t.Name;
    // A pen of NoPen style has no colour worth comparing, so the colour is checked only when a pen
    // is drawn.
    if (t.PenStyle != Qt::NoPen) {
        EXPECT_EQ(fromQColor(c[0].Pen.color()), t.Pen.Color) << t.Name;
    }
    // Lines are drawn without a fill, so their brush is not checked.
    if (t.Type != cLine) {
        EXPECT_EQ(c[0].Brush.style(), t.BrushStyle) << t.Name;
        EXPECT_EQ(fromQColor(c[0].Brush.color()), t.Brush.Color) << t.Name;
    }
}

constexpr TColor kPen = rgbColor(10, 20, 30);
constexpr TColor kFill = rgbColor(200, 150, 100);

// In the table the pen's second field picks the dash: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4
// dash-dot-dot, 5 none, 6 solid inside the frame. The third field is the width, with 0 drawn as 1.
// The brush's second field gives solid for 0, none for 1, the hatch patterns for 2 to 7 and none
// for the unknown 9. Cases are named by index because the names hold spaces, which test names
// cannot.
INSTANTIATE_TEST_SUITE_P(Table, PainterStyles,
                         ::testing::Values(StyleCase{"solid polygon",
                                                     cPolygon,
                                                     {kPen, 0, 2, 0},
                                                     {kFill, 0},
                                                     false,
                                                     "Polygon",
                                                     2,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::SolidPattern,
                                                     0},
                                           StyleCase{"thin dashed, clear",
                                                     cPolygon,
                                                     {kPen, 1, 0, 0},
                                                     {kFill, 1},
                                                     false,
                                                     "Polygon",
                                                     1,
                                                     Qt::DashLine,
                                                     Qt::RoundCap,
                                                     Qt::NoBrush,
                                                     0},
                                           StyleCase{"clear pen, horizontal",
                                                     cPolygon,
                                                     {kPen, 5, 1, 0},
                                                     {kFill, 2},
                                                     false,
                                                     "Polygon",
                                                     1,
                                                     Qt::NoPen,
                                                     Qt::RoundCap,
                                                     Qt::HorPattern,
                                                     0},
                                           StyleCase{"vertical",
                                                     cPolygon,
                                                     {kPen, 0, 1, 0},
                                                     {kFill, 3},
                                                     true,
                                                     "Polygon",
                                                     1,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::VerPattern,
                                                     0},
                                           StyleCase{"forward diagonal",
                                                     cPolygon,
                                                     {kPen, 0, 1, 0},
                                                     {kFill, 4},
                                                     false,
                                                     "Polygon",
                                                     1,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::FDiagPattern,
                                                     0},
                                           StyleCase{"backward diagonal",
                                                     cPolygon,
                                                     {kPen, 0, 1, 0},
                                                     {kFill, 5},
                                                     false,
                                                     "Polygon",
                                                     1,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::BDiagPattern,
                                                     0},
                                           StyleCase{"cross",
                                                     cPolygon,
                                                     {kPen, 0, 1, 0},
                                                     {kFill, 6},
                                                     false,
                                                     "Polygon",
                                                     1,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::CrossPattern,
                                                     0},
                                           StyleCase{"diagonal cross",
                                                     cPolygon,
                                                     {kPen, 0, 1, 0},
                                                     {kFill, 7},
                                                     false,
                                                     "Polygon",
                                                     1,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::DiagCrossPattern,
                                                     0},
                                           StyleCase{"unknown brush",
                                                     cPolygon,
                                                     {kPen, 0, 1, 0},
                                                     {kFill, 9},
                                                     false,
                                                     "Polygon",
                                                     1,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::NoBrush,
                                                     0},
                                           StyleCase{"inside frame",
                                                     cPolygon,
                                                     {kPen, 6, 3, 0},
                                                     {kFill, 0},
                                                     false,
                                                     "Polygon",
                                                     3,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::SolidPattern,
                                                     0},
                                           StyleCase{"dashed line",
                                                     cLine,
                                                     {kPen, 1, 3, 0},
                                                     {kFill, 0},
                                                     false,
                                                     "Polyline",
                                                     3,
                                                     Qt::DashLine,
                                                     Qt::RoundCap,
                                                     Qt::SolidPattern,
                                                     0},
                                           StyleCase{"square ends, plain",
                                                     cLine,
                                                     {kPen, 0, 4, 1},
                                                     {kFill, 0},
                                                     false,
                                                     "Polyline",
                                                     4,
                                                     Qt::SolidLine,
                                                     Qt::SquareCap,
                                                     Qt::SolidPattern,
                                                     1},
                                           StyleCase{"square ends, smooth",
                                                     cLine,
                                                     {kPen, 0, 4, 1},
                                                     {kFill, 0},
                                                     true,
                                                     "Polyline",
                                                     4,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::SolidPattern,
                                                     1},
                                           StyleCase{"dotted, smooth",
                                                     cLine,
                                                     {kPen, 2, 2, 0},
                                                     {kFill, 0},
                                                     true,
                                                     "Polyline",
                                                     2,
                                                     Qt::DotLine,
                                                     Qt::RoundCap,
                                                     Qt::SolidPattern,
                                                     0},
                                           StyleCase{"curve",
                                                     cBezier,
                                                     {kPen, 3, 2, 0},
                                                     {kFill, 1},
                                                     false,
                                                     "PolyBezier",
                                                     2,
                                                     Qt::DashDotLine,
                                                     Qt::RoundCap,
                                                     Qt::NoBrush,
                                                     0},
                                           StyleCase{"filled curve",
                                                     cBezierFill,
                                                     {kPen, 4, 2, 0},
                                                     {kFill, 0},
                                                     false,
                                                     "ClosedBezier",
                                                     2,
                                                     Qt::DashDotDotLine,
                                                     Qt::RoundCap,
                                                     Qt::SolidPattern,
                                                     0},
                                           StyleCase{"ellipse",
                                                     cEllipse,
                                                     {kPen, 0, 5, 0},
                                                     {kFill, 6},
                                                     true,
                                                     "ClosedBezier",
                                                     5,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::CrossPattern,
                                                     0},
                                           StyleCase{"point",
                                                     cPixel,
                                                     {kPen, 0, 0, 0},
                                                     {kFill, 1},
                                                     false,
                                                     "Ellipse",
                                                     1,
                                                     Qt::SolidLine,
                                                     Qt::RoundCap,
                                                     Qt::SolidPattern,
                                                     0}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(PainterTest, PenWidthFollowsTheZoom) {
    // At scale 250 widths and coordinates grow by 250 / 100: width 2 becomes 5, and x 20 becomes
    // pixel 50.
    params.View.Scale = 250;
    draw(shapeObject(cLine, {{0, 0}, {20, 0}}, {kPen, 0, 2, 0}));
    EXPECT_EQ(calls("Polyline").at(0).Pen.width(), 5);
    EXPECT_EQ(calls("Polyline").at(0).Points, (std::vector<QPoint>{{0, 0}, {50, 0}}));
}

TEST_F(PainterTest, CurvesAndEllipsesKeepEveryControlPoint) {
    // Four points that land on one pixel: a polygon keeps them (fewer than six), a curve always.
    draw(shapeObject(cBezier, {{1, 1}, {1.1f, 1}, {1.2f, 1}, {1.3f, 1}, {1.4f, 1}, {1.45f, 1}, {1.49f, 1}}));
    // All seven points reach the curve even though they fall on one pixel.
    EXPECT_EQ(calls("PolyBezier").at(0).Points.size(), 7u);
    engine.Calls.clear();
    draw(shapeObject(cEllipse, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
    // A frame of four nodes, 100 by 50, becomes a closed curve of four arcs, 4 x 3 + 1 = 13
    // points, that starts and ends at the top middle, 50, 0. The first control point is 50 + 50 x
    // 0.5523, rounded to 78, and e[3] is the right middle.
    const auto e = calls("ClosedBezier").at(0).Points;
    ASSERT_EQ(e.size(), 13u);
    EXPECT_EQ(e[0], QPoint(50, 0));
    EXPECT_EQ(e[1], QPoint(78, 0));
    EXPECT_EQ(e[3], QPoint(100, 25));
    EXPECT_EQ(e[12], QPoint(50, 0));
}

TEST_F(PainterTest, LinesOfSixPointsOnOnePixelCollapseAndDrawNothing) {
    // Six points within one pixel collapse into one, and the line is dropped; five are drawn as
    // given.
    draw(shapeObject(cLine, {{5, 5}, {5.1f, 5}, {5.2f, 5}, {5.3f, 5}, {5.4f, 5}, {5.45f, 5}}));
    EXPECT_TRUE(calls("Polyline").empty());
    draw(shapeObject(cLine, {{5, 5}, {5.1f, 5}, {5.2f, 5}, {5.3f, 5}, {5.4f, 5}}));
    EXPECT_EQ(calls("Polyline").at(0).Points.size(), 5u);
}

TEST_F(PainterTest, NodeBuffersGrowPastAnyFixedSize) {
    std::vector<TQobMapPoint> nodes;
    for (int i = 0; i < 200000; ++i) {
        // Each point moves a whole unit in x and flips y, so none collapse, and all 200000 must
        // reach the engine.
        nodes.push_back({float(i), float(i % 2)});
    }
    draw(shapeObject(cLine, nodes, {kPen, 0, 0, 0}));
    EXPECT_EQ(calls("Polyline").at(0).Points.size(), 200000u);
}

// ---- Double lines ----

struct DoubleCase {
    bool Smooth;
    float Width;
    double Scale;
    // Casing and Centre are the pixel widths drawn by the first and the second pass.
    int Casing;
    int Centre;
};

class PainterDoubleLines : public PainterTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(PainterDoubleLines, CasingInBrushColourThenLineInPenColour) {
    const DoubleCase& t = GetParam();
    engine.Smooth = t.Smooth;
    params.View.Scale = t.Scale;
    const TQOBMapObjectMem road =
        shapeObject(cLine, {{0, 0}, {50, 0}}, {kPen, 0, t.Width, kPenDoubleLine}, {kFill, 0});
    // The first pass draws the casing and the second the centre line. Both are recorded, casing
    // first.
    draw(road, false);
    draw(road, true);
    const auto lines = calls("Polyline");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Pen.width(), t.Casing);
    EXPECT_EQ(fromQColor(lines[0].Pen.color()), kFill);
    EXPECT_EQ(lines[1].Pen.width(), t.Centre);
    EXPECT_EQ(fromQColor(lines[1].Pen.color()), kPen);
}

// A 6-unit pen at scale 200 gives a 12-pixel centre and a 14-pixel casing, two wider. A zero width
// gives 1 and 1, except a smooth casing, which is 3.
INSTANTIATE_TEST_SUITE_P(Table, PainterDoubleLines,
                         ::testing::Values(DoubleCase{false, 6, 100, 8, 6}, DoubleCase{true, 6, 100, 8, 6},
                                           DoubleCase{false, 0, 100, 1, 1}, DoubleCase{true, 0, 100, 3, 1},
                                           DoubleCase{false, 6, 200, 14, 12}));

TEST_F(PainterTest, HostRecolouringAffectsOnlyTheCentreOfADoubleLine) {
    // The hook's colour and width reach only the centre pass; the casing keeps the brush colour.
    params.OnPaintObject = [](const TQOBMapObjectMem&, std::uint8_t&, QPen& pen, QBrush&) {
        pen.setColor(Qt::yellow);
        pen.setWidth(2);
    };
    const TQOBMapObjectMem road =
        shapeObject(cLine, {{0, 0}, {50, 0}}, {kPen, 0, 6, kPenDoubleLine}, {kFill, 0});
    draw(road, false);
    draw(road, true);
    const auto lines = calls("Polyline");
    EXPECT_EQ(fromQColor(lines[0].Pen.color()), kFill);
    EXPECT_EQ(lines[1].Pen.color(), QColor(Qt::yellow));
    EXPECT_EQ(lines[1].Pen.width(), 2);
}

TEST_F(PainterTest, CurvesTakeTheirPenAfterTheHost) {
    params.OnPaintObject = [](const TQOBMapObjectMem&, std::uint8_t&, QPen& pen, QBrush&) {
        pen.setColor(Qt::yellow);
    };
    draw(shapeObject(cBezier, {{0, 0}, {10, 10}, {20, 10}, {30, 0}}, {kPen, 0, 2, 0}));
    // The curve's pen is set after the hook runs, so the host's yellow does not reach it.
    EXPECT_EQ(fromQColor(calls("PolyBezier").at(0).Pen.color()), kPen);
}

TEST_F(PainterTest, DoubleOutlinedPolygonOutlinesFirstAndFillsSecond) {
    const TQOBMapObjectMem o = squareObject(10, 10, 40, {kPen, 0, 1, kPenDoubleLine}, {kFill, 0});
    draw(o, false);
    draw(o, true);
    const auto p = calls("Polygon");
    ASSERT_EQ(p.size(), 2u);
    // The first pass draws only the outline and the second only the fill.
    EXPECT_EQ(p[0].Brush.style(), Qt::NoBrush);
    EXPECT_NE(p[0].Pen.style(), Qt::NoPen);
    EXPECT_EQ(p[1].Pen.style(), Qt::NoPen);
    EXPECT_EQ(p[1].Brush.style(), Qt::SolidPattern);
}

TEST_F(PainterTest, DoubleOutlinedCurveLikewise) {
    const TQOBMapObjectMem o = shapeObject(cBezierFill, {{0, 0}, {10, 10}, {20, 10}, {30, 0}},
                                           {kPen, 0, 1, kPenDoubleLine}, {kFill, 0});
    draw(o, false);
    draw(o, true);
    const auto p = calls("ClosedBezier");
    EXPECT_EQ(p[0].Brush.style(), Qt::NoBrush);
    EXPECT_EQ(p[1].Pen.style(), Qt::NoPen);
}

// ---- Opacity ----

TEST_F(PainterTest, ObjectOpacityComesFromTheHostAndIsRestored) {
    options.SetAlphaBlending(200);
    // The engine's own alpha is set first, to check that it is put back once the object is drawn.
    engine.Alpha = 77;
    params.OnPaintObject = [](const TQOBMapObjectMem&, std::uint8_t& alpha, QPen&, QBrush&) { alpha = 128; };
    draw(squareObject(0, 0, 20, {kPen, 0, 1, 0}, {kFill, 0}));
    EXPECT_EQ(calls("Polygon").at(0).Alpha, 100); // round(200 x 128 / 255)
    EXPECT_EQ(engine.Alpha, 77);
}

// ---- 3D walls ----

TEST_F(PainterTest, WallsFarthestFirstInADarkerShadeThenTheRoof) {
    useView3D(0);
    TQOBMapObjectMem house = squareObject(100, 100, 20, {kPen, 0, 1, 0}, {rgbColor(200, 100, 40), 0});
    house.Height = 10;
    draw(house);
    const auto p = calls("Polygon");
    // The roof leans right and covers the right wall, which faces away: it is not drawn. The top
    // and bottom walls are seen edge on, farther from the reference line on the left than the
    // left wall.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].Points, (std::vector<QPoint>{{110, 100}, {130, 100}, {120, 100}, {100, 100}}));
    EXPECT_EQ(p[1].Points, (std::vector<QPoint>{{130, 120}, {110, 120}, {100, 120}, {120, 120}}));
    EXPECT_EQ(p[2].Points, (std::vector<QPoint>{{110, 120}, {110, 100}, {100, 100}, {100, 120}}));
    for (int i = 0; i < 3; ++i) {
        // The walls are three quarters of the roof colour: 200, 100, 40 gives 150, 75, 30.
        EXPECT_EQ(p[std::size_t(i)].Brush.color(), QColor(150, 75, 30));
    }
    // The roof is the 100..120 base shifted right by the 10-pixel height at angle 0, drawn last
    // over the walls.
    EXPECT_EQ(p[3].Points, (std::vector<QPoint>{{110, 100}, {130, 100}, {130, 120}, {110, 120}}));
    EXPECT_EQ(p[3].Brush.color(), QColor(200, 100, 40));
}

TEST_F(PainterTest, WallsFacingAwayShowThroughHatchesAndOpacity) {
    useView3D(0);
    TQOBMapObjectMem hatched = squareObject(100, 100, 20, {kPen, 0, 1, 0}, {rgbColor(200, 100, 40), 6});
    hatched.Height = 10;
    draw(hatched);
    // A hatched roof lets the far wall show, so it is drawn too: four walls and the roof.
    ASSERT_EQ(calls("Polygon").size(), 5u);
    // The farthest wall is the right one, drawn first.
    EXPECT_EQ(calls("Polygon")[0].Points,
              (std::vector<QPoint>{{130, 100}, {130, 120}, {120, 120}, {120, 100}}));
    engine.Calls.clear();
    engine.Smooth = true;
    TQOBMapObjectMem glass = squareObject(100, 100, 20, {kPen, 0, 1, 0}, {rgbColor(200, 100, 40), 0});
    glass.Height = 10;
    glass.Alpha = 128;
    draw(glass);
    // A half-transparent roof likewise adds the far wall, giving five polygons.
    EXPECT_EQ(calls("Polygon").size(), 5u);
}

TEST_F(PainterTest, AtNinetyDegreesTheRoofStandsAboveTheBase) {
    useView3D(90);
    TQOBMapObjectMem house = squareObject(100, 100, 20);
    house.Height = 10;
    draw(house);
    // At 90 degrees the roof rises 10 pixels straight up: the base corner 100, 100 becomes 100,
    // 90.
    EXPECT_EQ(calls("Polygon").back().Points.at(0), QPoint(100, 90));
}

TEST_F(PainterTest, ThreeDNeedsScaleHeightAndFewPoints) {
    // The second argument of useView3D is the scale compared with the view's, here above it.
    useView3D(0, 150);
    TQOBMapObjectMem house = squareObject(100, 100, 20);
    house.Height = 10;
    draw(house);
    EXPECT_EQ(calls("Polygon").size(), 1u); // below MinScale3D
    useView3D(0, 10);
    engine.Calls.clear();
    // A ring of 501 points is too many points for walls, even at the lower threshold.
    std::vector<TQobMapPoint> ring;
    for (int i = 0; i < 501; ++i) {
        const double a = 2 * M_PI * i / 501;
        ring.push_back({float(150 + 100 * std::cos(a)), float(150 + 100 * std::sin(a))});
    }
    TQOBMapObjectMem big = shapeObject(cPolygon, ring);
    big.Height = 10;
    draw(big);
    EXPECT_EQ(calls("Polygon").size(), 1u); // drawn flat
}

TEST_F(PainterTest, HostHeightDecidesTheWalls) {
    useView3D(0);
    // The height from the hook replaces the object's own 10; zero leaves no walls.
    params.OnHeightObject = [](const TQOBMapObjectMem&, float& h) { h = 0; };
    TQOBMapObjectMem house = squareObject(100, 100, 20);
    house.Height = 10;
    draw(house);
    EXPECT_EQ(calls("Polygon").size(), 1u);
}

// ---- House numbers ----

TEST_F(PainterTest, HouseNumbersOnlyAboveTheirScale) {
    options.SetmpNumberDom(true);
    options.SetMinScaleAddress(35);
    TQOBMapObjectMem house = squareObject(100, 100, 40, {}, {clWhite, 0});
    giveAddress(house, QStringLiteral("12"), QStringLiteral("2"));
    params.View.Scale = 35;
    draw(house);
    // The number shows only above MinScaleAddress: 35 is not drawn, 35.01 is.
    EXPECT_TRUE(calls("CanvasTextOut").empty());
    params.View.Scale = 35.01;
    draw(house);
    const auto t = calls("CanvasTextOut");
    ASSERT_EQ(t.size(), 1u);
    // The house number and its second part are joined with a slash.
    EXPECT_EQ(t[0].Text, QStringLiteral("12/2"));
    // On a white fill the text is black at 8 points, on a solid white background.
    EXPECT_EQ(t[0].Canvas.Color, clBlack);
    EXPECT_EQ(t[0].Canvas.PointSize, 8);
    EXPECT_EQ(t[0].Brush.style(), Qt::SolidPattern);
    EXPECT_EQ(t[0].Brush.color(), QColor(Qt::white));
}

TEST_F(PainterTest, HouseNumberCentredMovedByTheHostAndUnfilled) {
    options.SetmpNumberDom(true);
    options.SetMinScaleAddress(10);
    options.SetmpNumberDomFill(false);
    // On this dark red fill the text comes out white, and with the fill option off the background
    // brush is none.
    TQOBMapObjectMem house = squareObject(100, 100, 40, {}, {rgbColor(129, 0, 0), 0});
    giveAddress(house, QStringLiteral("7"));
    draw(house);
    auto t = calls("CanvasTextOut");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Points[0], QPoint(120 - 3, 120 - 6)); // 6 x 12 stand-in extent
    EXPECT_EQ(t[0].Canvas.Color, clWhite);
    EXPECT_EQ(t[0].Brush.style(), Qt::NoBrush);
    engine.Calls.clear();
    params.OnPaintAddress = [](int& x, int& y, TColor, TColor& font, TColor&) {
        x += 5;
        y -= 5;
        font = clYellow;
    };
    draw(house);
    t = calls("CanvasTextOut");
    // The hook moves 117, 114 by 5 and -5 to 122, 109 and sets the text colour.
    EXPECT_EQ(t[0].Points[0], QPoint(122, 109));
    EXPECT_EQ(t[0].Canvas.Color, clYellow);
}

TEST_F(PainterTest, HouseNumberSitsOnTheRoof) {
    options.SetmpNumberDom(true);
    options.SetMinScaleAddress(10);
    useView3D(90);
    TQOBMapObjectMem house = squareObject(100, 100, 40);
    house.Height = 10;
    giveAddress(house, QStringLiteral("7"));
    draw(house);
    // On the roof at 90 degrees the label rises by the 10-pixel height: 117, 114 becomes 117, 104.
    EXPECT_EQ(calls("CanvasTextOut").at(0).Points[0], QPoint(117, 104));
}

TEST_F(PainterTest, SmoothHouseNumbersGoThroughTheEngineFont) {
    engine.Smooth = true;
    options.SetmpNumberDom(true);
    options.SetMinScaleAddress(10);
    options.SetmpNumberDomBold(true);
    TQOBMapObjectMem house = squareObject(100, 100, 40);
    giveAddress(house, QStringLiteral("7"));
    draw(house);
    const auto t = calls("TextOut");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Font.Size, 13); // 8 points at 96 dpi: 10.67 rounds to 11, plus 2
    EXPECT_TRUE(t[0].Font.Bold);
    EXPECT_EQ(t[0].Angle, 0);
}

TEST_F(PainterTest, StreetPiecesWithoutAHouseGetNoLabel) {
    options.SetmpNumberDom(true);
    options.SetMinScaleAddress(10);
    TQOBMapObjectMem street = shapeObject(cLine, {{0, 0}, {100, 0}});
    // A street piece whose house number is empty draws no label.
    giveAddress(street, QString());
    draw(street);
    EXPECT_TRUE(calls("CanvasTextOut").empty());
}

TEST_F(PainterTest, LShapedBuildingGetsItsNumberInside) {
    options.SetmpNumberDom(true);
    options.SetMinScaleAddress(10);
    // An L whose frame centre (35, 35) lies in the cut-out corner. The nearest grid points, (30, 20)
    // and (20, 30), lie on its inner edges: with half-open crossings a point on a lower edge is
    // outside and one on a right edge inside, so (20, 30) is taken.
    TQOBMapObjectMem house =
        shapeObject(cPolygon, {{0, 0}, {70, 0}, {70, 20}, {20, 20}, {20, 70}, {0, 70}}, {}, {clWhite, 0});
    giveAddress(house, QStringLiteral("1"));
    float x = 35, y = 35;
    // LabelPoint moves the frame centre onto the chosen grid point.
    LabelPoint(house, x, y);
    EXPECT_FLOAT_EQ(x, 20);
    EXPECT_FLOAT_EQ(y, 30);
    draw(house);
    draw(house); // the second time from the remembered position
    auto t = calls("CanvasTextOut");
    ASSERT_EQ(t.size(), 2u);
    // 20, 30 less the half extent 3, 6 gives pixel 17, 24.
    EXPECT_EQ(t[0].Points[0], QPoint(17, 24));
    EXPECT_EQ(t[1].Points[0], t[0].Points[0]);
    // Moved in place, away from its (stale) frame: no grid point is inside, the centre stays.
    for (TQobMapPoint& p : house.Data->Nodes) {
        p.X += 100;
    }
    draw(house);
    t = calls("CanvasTextOut");
    // The frame centre 35, 35 less 3, 6 gives 32, 29.
    EXPECT_EQ(t.back().Points[0], QPoint(32, 29));
}

// ---- Texts ----

TEST_F(PainterTest, TextsOfFourPixelsOrLessAreNotDrawn) {
    // The fields are the anchor, the angle, the font index, the size and the text. At scale 100
    // the size 4 stays at four pixels and is skipped.
    const TQOBMapObjectMem t = textObject({10, 20, 900, 0, 4, QStringLiteral("Улица")}, rgbColor(1, 2, 3));
    draw(t);
    EXPECT_TRUE(calls("TextOut").empty());
    params.View.Scale = 150;
    draw(t);
    const auto c = calls("TextOut");
    ASSERT_EQ(c.size(), 1u);
    // The size scales with the view: 4 x 150 / 100 = 6, and the anchor 10, 20 becomes 15, 30.
    EXPECT_EQ(c[0].Font.Size, 6);
    EXPECT_EQ(c[0].Angle, 900);
    EXPECT_EQ(c[0].Text, QStringLiteral("Улица"));
    EXPECT_EQ(c[0].Points[0], QPoint(15, 30));
    EXPECT_EQ(c[0].Font.Color, rgbColor(1, 2, 3));
    EXPECT_FALSE(c[0].Font.Bold);
}

TEST_F(PainterTest, TextFontByIndexAndColourFromTheHostPen) {
    options.SetFontSystem1(QStringLiteral("Times New Roman Cyr"));
    params.OnPaintObject = [](const TQOBMapObjectMem&, std::uint8_t&, QPen& pen, QBrush&) {
        pen.setColor(Qt::blue);
    };
    // Index 1 takes FontSystem1; 0 and 2 both come out as the default font.
    for (std::uint8_t font : {0, 1, 2}) {
        draw(textObject({0, 0, 0, font, 12, QStringLiteral("A")}));
    }
    const auto c = calls("TextOut");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].Font.Name, QStringLiteral("Arial Cyr"));
    EXPECT_EQ(c[1].Font.Name, QStringLiteral("Times New Roman Cyr"));
    EXPECT_EQ(c[2].Font.Name, QStringLiteral("Arial Cyr"));
    // The blue pen the hook sets becomes the text colour.
    EXPECT_EQ(c[0].Font.Color, clBlue);
}

// ---- Notes ----

TEST_F(PainterTest, NoteIconCentredOnItsAnchorWhateverTheZoom) {
    params.View.Scale = 400;
    draw(noteObject(10, 10, QStringLiteral("NOWHERE"), QStringLiteral("1")));
    const auto c = calls("StretchDraw");
    ASSERT_EQ(c.size(), 1u);
    // Anchor 10, 10 at scale 400 is pixel 40, 40. The 32-pixel icon keeps its size at every zoom
    // and is centred there, so it starts at 24, 24.
    EXPECT_EQ(c[0].Rect, QRect(24, 24, 32, 32));
    EXPECT_EQ(c[0].ImageSize, QSize(32, 32));
    EXPECT_EQ(c[0].Brush.style(), Qt::NoBrush);
}

// ---- Pictures ----

TEST_F(PainterTest, PictureWithoutBytesShowsThePlaceholder) {
    TQOBMapBitmap b;
    b.Corners[0] = {10, 10};
    b.Corners[1] = {60, 10};
    b.Corners[2] = {60, 40};
    b.Corners[3] = {10, 40};
    draw(bitmapObject(b));
    const auto lines = calls("CanvasPolyline");
    // With no image bytes the placeholder is three polylines, the closed five-point frame and the
    // two diagonals, and no picture is drawn.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Points.size(), 5u);
    EXPECT_EQ(lines[1].Points, (std::vector<QPoint>{{10, 10}, {60, 40}}));
    EXPECT_EQ(lines[0].Pen.style(), Qt::DashDotLine);
    EXPECT_EQ(lines[0].Pen.color(), QColor(Qt::white));
    EXPECT_TRUE(calls("Draw").empty());
}

TEST_F(PainterTest, UnreadablePictureShowsThePlaceholderAndTheErrorPictureAndTheRenderGoesOn) {
    TQOBMapBitmap b;
    b.Corners[0] = {10, 10};
    b.Corners[1] = {110, 10};
    b.Corners[2] = {110, 60};
    b.Corners[3] = {10, 60};
    // Both formats get the same bytes, which neither decoder accepts.
    for (std::uint8_t format : {kBitmapFormatBmp, kBitmapFormatJpeg}) {
        b.Format = format;
        b.Image = QByteArray("BM this is no picture at all");
        draw(bitmapObject(b));
    }
    draw(squareObject(0, 0, 10));
    // Each bad picture draws the three placeholder lines, six in all, plus an error picture
    // centred on the frame's middle, 60, 35, with a 16-pixel half size. The square drawn
    // afterwards shows that rendering goes on.
    EXPECT_EQ(calls("CanvasPolyline").size(), 6u);
    const auto d = calls("Draw");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].Points[0], QPoint(60 - 16, 35 - 16));
    EXPECT_EQ(calls("Polygon").size(), 1u);
}

TEST_F(PainterTest, UnknownPictureFormatDrawsNothing) {
    TQOBMapBitmap b;
    b.Format = 7;
    b.Image = QByteArray("xx");
    b.Corners[2] = {20, 20};
    draw(bitmapObject(b));
    // A format the painter does not know gives no engine call at all, not even the placeholder.
    EXPECT_TRUE(engine.Calls.empty());
}

// ---- Groups ----

TEST_F(PainterTest, GroupDrawsVisibleChildrenThenTheirSecondPass) {
    options.SetObjectView(3);
    TQOBMapObjectMem group;
    group.ObjectType = cGroup;
    group.Data = std::make_shared<TShapeData>();
    TQOBMapObjectMem road =
        shapeObject(cLine, {{0, 0}, {100, 0}, {100, 5}}, {kPen, 0, 2, kPenDoubleLine}, {kFill, 0});
    TQOBMapObjectMem tiny = squareObject(10, 10, 2);
    TQOBMapObjectMem away = squareObject(5000, 5000, 50);
    TQOBMapObjectMem note = noteObject(20, 20, QStringLiteral("X"), QStringLiteral("Y"));
    // Of the four children only the road and the note reach the engine; the square far outside the
    // window and the 2-unit square draw nothing.
    group.Data->Children = {road, tiny, away, note};
    group.Count = 4;
    params.Window = {-10, -10, 500, 400};
    draw(group);
    // The children's first pass runs in order, road casing then note icon, and the second pass
    // adds the road's centre line after them all.
    EXPECT_EQ(engine.ops(), (std::vector<std::string>{"Polyline", "StretchDraw", "Polyline"}));
    // The casing is the 2-unit pen plus two, 4 pixels, and the centre keeps 2.
    EXPECT_EQ(calls("Polyline")[0].Pen.width(), 4);
    EXPECT_EQ(calls("Polyline")[1].Pen.width(), 2);
}

// ---- Pixel lines ----

TEST_F(PainterTest, PixelLinesReportEveryPixelOfEachSegment) {
    // The pixel walk is clipped to the 100 by 100 target.
    params.Target = QSize(100, 100);
    std::vector<std::tuple<int, int, int>> seen;
    params.OnPixelLineEvent = [&](const TQOBMapObjectMem&, int x, int y, int n, double koef, QPainter*) {
        // In this view the factor handed to the hook is 1.
        EXPECT_EQ(koef, 1.0);
        seen.emplace_back(x, y, n);
    };
    draw(shapeObject(cLine, {{-10, 5}, {20, 5}, {20, 8}}, {kPen, 0, 1, kPenPixelEvent}));
    // The first segment is clipped to x = 0 .. 20 and walked without its end point.
    ASSERT_EQ(seen.size(), 23u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(seen[std::size_t(i)], std::make_tuple(i, 5, i));
    }
    // The second segment, 20, 5 to 20, 8, restarts its count at 0 and also stops before its end,
    // so y runs from 5 to 7: three pixels, 23 in all.
    EXPECT_EQ(seen[20], std::make_tuple(20, 5, 0));
    EXPECT_EQ(seen[22], std::make_tuple(20, 7, 2));
    // Pixel lines go only to the hook, never to the engine.
    EXPECT_TRUE(engine.Calls.empty());
}

TEST_F(PainterTest, PixelLinesWithoutAHandlerDrawNothing) {
    options.SetmpNumberDom(true);
    options.SetMinScaleAddress(10);
    TQOBMapObjectMem line = shapeObject(cLine, {{0, 5}, {20, 5}}, {kPen, 0, 1, kPenPixelEvent});
    giveAddress(line, QStringLiteral("3"));
    draw(line);
    // Without a handler nothing is drawn for such a line, not even its address label.
    EXPECT_TRUE(engine.Calls.empty());
}

// ---- Node markers ----

TEST_F(PainterTest, NodeMarkersWhileDrawingLines) {
    options.SetShowPointsObject(true);
    options.SetSizeRect(4);
    // Markers are drawn while the line tool is active; with the pick tool there are none.
    params.Tool = iLine;
    draw(shapeObject(cLine, {{10, 10}, {50, 10}, {500, 10}}));
    const auto m = calls("NodeMarker");
    ASSERT_EQ(m.size(), 2u); // the third point lies outside the picture
    // SizeRect 4 gives an 8-pixel square centred on node 10, 10.
    EXPECT_EQ(m[0].Rect, QRect(6, 6, 8, 8));
    engine.Calls.clear();
    params.Tool = iPick;
    draw(shapeObject(cLine, {{10, 10}, {50, 10}}));
    EXPECT_TRUE(calls("NodeMarker").empty());
}

TEST(PaintParamsFromControl, ViewWindowAndHooksOfTheControl) {
    TPlentorCore map;
    map.SetClientSize(200, 100);
    map.SetScale(50);
    map.SetXWind(10);
    map.SetYWind(20);
    bool called = false;
    map.OnPaintObject = [&](const TQOBMapObjectMem&, std::uint8_t&, QPen&, QBrush&) { called = true; };
    // Builds the paint parameters from the control's view, client size, options and hooks.
    const PaintParams p = makePaintParams(map);
    EXPECT_EQ(p.View.Scale, 50);
    // Map 30, 40 is (30 - 10) x 50 / 100, (40 - 20) x 50 / 100 = pixel 10, 10.
    EXPECT_EQ(p.View.toPixel({30, 40}), QPoint(10, 10));
    EXPECT_EQ(p.Target, QSize(200, 100));
    EXPECT_FLOAT_EQ(p.Window.Left, 7);
    // 200 pixels at scale 50 are 400 units from the left edge at 10, and the window reaches 3
    // units past each side.
    EXPECT_FLOAT_EQ(p.Window.Right, 10 + 400 + 3);
    EXPECT_EQ(p.Options, &map.Options());
    // Walls lean right at angle 0: the reference line is far to the left, upright.
    EXPECT_LT(p.Reference1.x(), -1e8);
    EXPECT_NEAR(p.Reference1.x(), p.Reference2.x(), 1);
    std::uint8_t alpha = 0;
    QPen pen;
    QBrush brush;
    // The params' hook forwards to the control's own OnPaintObject.
    p.OnPaintObject(TQOBMapObjectMem(), alpha, pen, brush);
    EXPECT_TRUE(called);
}

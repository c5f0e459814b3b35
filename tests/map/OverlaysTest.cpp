// The overlays over the shown map, recorded instead of drawn: the measure line and its label,
// the guide grid, the selection frames and handles, the region outline and the lens band.
#include "PainterFixtures.h"
#include "RecordingOverlayCanvas.h"

#include "map/MapHandles.h"
#include "map/MapTestObjects.h"
#include "map/MouseGesture.h"
#include "map/OverlayGeometry.h"
#include "map/Plentor.h"

#include <cmath>
#include <functional>

using namespace maptest;

namespace {

// Every test here reads numbers as an English locale writes them unless it says otherwise.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default is saved before being overridden so TearDown can restore whatever the
        // process had; without this, a test that switches to a Russian default would leak that
        // locale into later suites.
        saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        map.resize(400, 300);
        // At scale 100 one pixel is one map unit, with the window's origin at pixel (0, 0), so
        // object coordinates also serve as the expected pixel positions. At scale 200, as in the
        // guide tests, 50 pixels are 25 units.
        map.SetScale(100);
        map.SetXWind(0);
        map.SetYWind(0);
        map.SetMashtab(1000); // a map unit is a metre
    }
    void TearDown() override { QLocale::setDefault(saved); }

    // Calls is cleared first, so the result holds only the calls of this one draw. The returned
    // reference points into the shared canvas, so a caller must finish reading it before the next
    // record call empties it.
    const std::vector<OverlayCall>& record(const std::function<void(TOverlayCanvas&)>& draw) {
        canvas.Calls.clear();
        draw(canvas);
        return canvas.Calls;
    }

    QLocale saved;
    // The map widget under test; each test reconfigures it after SetUp's defaults.
    TPlentor map;
    RecordingOverlayCanvas canvas;
};

} // namespace

// ---- The measure line ----

struct TurnCase {
    // Input angle in degrees; TextAngle and Direction are what MeasureLabelTurn is expected to
    // return for it.
    double Angle;
    double TextAngle;
    int Direction;
};

class MeasureLabelTurnTable : public ::testing::TestWithParam<TurnCase> {};

// NaN is checked with isnan because it never compares equal to itself, so EXPECT_DOUBLE_EQ would
// always fail for the last case.
TEST_P(MeasureLabelTurnTable, TurnsTheLabelSoItReadsLeftToRight) {
    const TMeasureLabelTurn t = MeasureLabelTurn(GetParam().Angle);
    if (std::isnan(GetParam().Angle)) {
        EXPECT_TRUE(std::isnan(t.TextAngle));
    } else {
        EXPECT_DOUBLE_EQ(t.TextAngle, GetParam().TextAngle);
    }
    EXPECT_EQ(t.Direction, GetParam().Direction);
}

// Angles from 120 to 270 are turned by 180 (120 → 300, 270 → 450) with direction 1. The angles 0,
// 30, 90 and 300 keep their value with direction -1, and NaN gives NaN with direction 0. The name
// lambda numbers the cases so each one gets a valid test name.
INSTANTIATE_TEST_SUITE_P(Angles, MeasureLabelTurnTable,
                         ::testing::Values(TurnCase{30, 30, -1}, TurnCase{120, 300, 1}, TurnCase{270, 450, 1},
                                           TurnCase{300, 300, -1}, TurnCase{0, 0, -1}, TurnCase{90, 90, -1},
                                           TurnCase{std::nan(""), std::nan(""), 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(MeasureLabelText, OneDecimalWithTheLocalesSeparatorAndNoGroups) {
    // The Russian locale writes a comma; 12345.66 shows rounding to one decimal and that no group
    // separator is inserted.
    EXPECT_EQ(MeasureLabelText(12.34, QLocale(QLocale::Russian)), QStringLiteral("L= 12,3 m"));
    EXPECT_EQ(MeasureLabelText(12345.66, QLocale(QLocale::Russian)), QStringLiteral("L= 12345,7 m"));
    EXPECT_EQ(MeasureLabelText(0, QLocale(QLocale::English)), QStringLiteral("L= 0.0 m"));
}

TEST(MeasureLabelPlace, ASegmentFromBeyondTheRightEdgeIsLabelledOnItsVisiblePart) {
    // From (500, 100) outside to (300, 100) inside a 400-pixel client: the visible part is
    // 300..400, its middle 350; pointing left, the label starts half its width further left.
    const TMeasureLabelPlace p = MeasureLabelPlace({500, 100}, {300, 100}, {400, 300}, 1, 60);
    EXPECT_EQ(p.Middle, QPointF(350, 100));
    EXPECT_EQ(p.Anchor, QPointF(320, 100));
    // Inside the client nothing is cut; pointing right the label starts left of the middle.
    const TMeasureLabelPlace q = MeasureLabelPlace({100, 100}, {200, 100}, {400, 300}, -1, 60);
    EXPECT_EQ(q.Middle, QPointF(150, 100));
    EXPECT_EQ(q.Anchor, QPointF(120, 100));
}

TEST_F(OverlayTest, AMeasurePathDrawsItsLastSegmentYellowAndOnePointDrawsNothing) {
    map.SetInstrument(iMeasure);
    // A single point has no segment, so nothing at all is recorded.
    map.MeasurePath = {{10, 10}};
    EXPECT_TRUE(record([&](TOverlayCanvas& c) { map.DrawMeasure(c); }).empty());

    // With the label option off, two points give only the yellow XOR polyline of the one segment.
    map.Options().SetShowMeasure(false);
    map.MeasurePath = {{10, 10}, {110, 10}};
    const auto& two = record([&](TOverlayCanvas& c) { map.DrawMeasure(c); });
    ASSERT_EQ(canvas.ops(), std::vector<std::string>({"Polyline"}));
    EXPECT_EQ(two[0].Pen.color(), QColor(Qt::yellow));
    EXPECT_EQ(two[0].Pen.width(), 3);
    EXPECT_EQ(two[0].Mode, pmXor);
    EXPECT_EQ(two[0].Points, std::vector<QPoint>({{10, 10}, {110, 10}}));

    map.Options().SetShowMeasure(true);
    map.MeasurePath = {{10, 10}, {110, 10}, {110, 60}};
    const auto& three = record([&](TOverlayCanvas& c) { map.DrawMeasure(c); });
    // With three points the earlier segments form a white polyline, the last segment its own
    // polyline, and the label comes last.
    ASSERT_EQ(canvas.ops(), std::vector<std::string>({"Polyline", "Polyline", "OutlinedText"}));
    EXPECT_EQ(three[0].Pen.color(), QColor(Qt::white));
    EXPECT_EQ(three[0].Points, std::vector<QPoint>({{10, 10}, {110, 10}}));
    EXPECT_EQ(three[1].Points, std::vector<QPoint>({{110, 10}, {110, 60}}));
    // The last segment's 50 m, pointing down: turned a quarter over, anchored from the middle
    // (110, 35) half the label's width further down.
    EXPECT_EQ(three[2].Text, QStringLiteral("L= 50.0 m"));
    // The recorded angle is ten times the turned angle: this segment matches the table's 270 →
    // 450, giving 4500.
    EXPECT_EQ(three[2].Angle, 4500);
    EXPECT_EQ(three[2].Mode, pmCopy);
    EXPECT_EQ(three[2].Pen.color(), QColor(Qt::black));
    EXPECT_EQ(three[2].Pen.width(), 3);
    // The expected anchor assumes 6 pixels per character. "L= 50.0 m" has 9 characters, so the
    // anchor is 27 pixels below the middle's y of 35.
    EXPECT_EQ(three[2].Points[0], QPoint(110, 35 + 6 * 9 / 2));
}

TEST_F(OverlayTest, TheMeasureLabelSitsOnTheVisiblePartAndReadsTheLocale) {
    QLocale::setDefault(QLocale(QLocale::Russian));
    map.SetInstrument(iMeasure);
    // From (600, 100) to (300, 100) the length is 300 m and the visible part is 300..400, so the
    // middle is 350. This leftward segment gives 3600 (180 turned to 360).
    map.MeasurePath = {{600, 100}, {300, 100}};
    const auto& calls = record([&](TOverlayCanvas& c) { map.DrawMeasureLabel(c); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, QStringLiteral("L= 300,0 m"));
    EXPECT_EQ(calls[0].Angle, 3600);
    const int width = 6 * int(calls[0].Text.size());
    // "L= 300,0 m" is 10 characters, so width is 60 and the anchor is x 320.
    EXPECT_EQ(calls[0].Points[0], QPoint(350 - width / 2, 100));
}

TEST_F(OverlayTest, TheHostsNumberLocaleWritesTheMeasureAndGuideLabels) {
    // The number locale set on the map overrides the English default from SetUp for both the
    // measure and the guide labels.
    map.SetNumberLocale(QLocale(QLocale::Ukrainian));
    map.SetInstrument(iMeasure);
    map.MeasurePath = {{600, 100}, {300, 100}};
    const auto& measure = record([&](TOverlayCanvas& c) { map.DrawMeasureLabel(c); });
    ASSERT_EQ(measure.size(), 1u);
    EXPECT_EQ(measure[0].Text, QStringLiteral("L= 300,0 m"));
    // The same grid as the guide-label test below, so the values match its 1000, 1025, 1050, 5 and
    // 30.
    map.resize(130, 100);
    map.SetScale(200);
    map.SetXWind(1000);
    map.SetYWind(-20);
    record([&](TOverlayCanvas& c) { map.DrawGuideLines(c); });
    std::vector<QString> labels;
    for (const OverlayCall* c : canvas.only("Text")) {
        labels.push_back(c->Text);
    }
    const QLocale ukrainian(QLocale::Ukrainian);
    // The larger values are formatted through the same locale, so the test does not have to spell
    // out its group separator; 5 and 30 need none and are written literally.
    EXPECT_EQ(labels,
              std::vector<QString>({ukrainian.toString(1000.0, 'f', 2), ukrainian.toString(1025.0, 'f', 2),
                                    ukrainian.toString(1050.0, 'f', 2), QStringLiteral("5,00"),
                                    QStringLiteral("30,00")}));
}

TEST_F(OverlayTest, OtherToolsShowNoMeasureLine) {
    // No instrument is set here, so the default tool draws nothing even for a two-point path.
    map.MeasurePath = {{10, 10}, {110, 10}};
    EXPECT_TRUE(record([&](TOverlayCanvas& c) { map.DrawMeasure(c); }).empty());
}

// ---- The guide grid ----

TEST(GuideLinePositions, EveryStepAcrossTheClientAndNoneBelowOnePixel) {
    // A third argument of 1 drops the position at 0. The case (100, 50, 1) shows that a position
    // equal to the extent is kept.
    EXPECT_EQ(GuideLinePositions(130, 50, 0), std::vector<int>({0, 50, 100}));
    EXPECT_EQ(GuideLinePositions(130, 50, 1), std::vector<int>({50, 100}));
    EXPECT_EQ(GuideLinePositions(100, 50, 1), std::vector<int>({50, 100}));
    // A step of zero or less gives no positions.
    EXPECT_TRUE(GuideLinePositions(130, 0, 0).empty());
    EXPECT_TRUE(GuideLinePositions(130, -5, 0).empty());
}

TEST_F(OverlayTest, TheGuideGridDrawsDottedLinesAndLabelsWithTheWorldCoordinates) {
    // Scale 200 puts a line every 50 pixels, 25 units apart. X labels start at XWind 1000. Y lines
    // at 50 and 100 read −20 + 25 = 5 and −20 + 50 = 30; no horizontal line is drawn at 0.
    map.resize(130, 100);
    map.SetScale(200);
    map.SetXWind(1000);
    map.SetYWind(-20);
    map.SetGuideColor(clRed);
    record([&](TOverlayCanvas& c) { map.DrawGuideLines(c); });
    std::vector<int> xs, ys;
    for (const OverlayCall* c : canvas.only("Polyline")) {
        EXPECT_EQ(c->Pen.style(), Qt::DotLine);
        EXPECT_EQ(c->Pen.color(), QColor(Qt::red));
        EXPECT_EQ(c->Mode, pmCopy);
        // A line whose two ends share x is vertical and is filed by its x; any other line is filed
        // by its y.
        const bool vertical = c->Points[0].x() == c->Points[1].x();
        (vertical ? xs : ys).push_back(vertical ? c->Points[0].x() : c->Points[0].y());
    }
    EXPECT_EQ(xs, std::vector<int>({0, 50, 100}));
    EXPECT_EQ(ys, std::vector<int>({50, 100}));
    std::vector<QString> labels;
    for (const OverlayCall* c : canvas.only("Text")) {
        labels.push_back(c->Text);
    }
    // x 50 at scale 200 is 25 units right of the window's left edge.
    EXPECT_EQ(labels, std::vector<QString>({"1,000.00", "1,025.00", "1,050.00", "5.00", "30.00"}));
    // X labels sit 2 pixels right of their line at y 1; y labels sit at x 2, 2 pixels below their
    // line.
    EXPECT_EQ(canvas.only("Text")[1]->Points[0], QPoint(52, 1));
    EXPECT_EQ(canvas.only("Text")[4]->Points[0], QPoint(2, 102));
}

TEST_F(OverlayTest, GuideLabelsNeedAStepWiderThanTwentyAndAStepBelowOneDrawsNothing) {
    // Counts labels on the top row (y 1, where x labels are placed) separately from all others.
    const auto labelsAt = [&](int stepX, int stepY) {
        map.SetGuideStepX(stepX);
        map.SetGuideStepY(stepY);
        record([&](TOverlayCanvas& c) { map.DrawGuideLines(c); });
        int across = 0, down = 0;
        for (const OverlayCall* c : canvas.only("Text")) {
            (c->Points[0].y() == 1 ? across : down) += 1;
        }
        return std::pair(across, down);
    };
    // A step of 20 or less suppresses the x labels while the 3 y labels remain.
    EXPECT_EQ(labelsAt(20, 100), std::pair(0, 3));
    // A step of 21 over 400 pixels puts lines at 0, 21, …, 399, which is 19 + 1 = 20 labels.
    EXPECT_EQ(labelsAt(21, 100), std::pair(400 / 21 + 1, 3));
    // A step of 0 on one axis leaves that axis bare; the other still has its lines and labels.
    EXPECT_EQ(labelsAt(0, 100), std::pair(0, 3));
    EXPECT_EQ(canvas.only("Polyline").size(), 3u);
    // The step of 0 is stored as given, not clamped.
    EXPECT_EQ(map.GuideStepX(), 0);
    map.Options().SetmpGuideLines(false);
    EXPECT_TRUE(record([&](TOverlayCanvas& c) { map.DrawGuideLines(c); }).empty());
}

TEST_F(OverlayTest, TheScrollAnchorIsDrawnCentredBeforeTheGrid) {
    // Anchor centre at (200, 150): the picture rectangle's top-left is that centre minus half the
    // picture size.
    map.ShowScrollAnchor({200, 150});
    record([&](TOverlayCanvas& c) { map.DrawGuideLines(c); });
    ASSERT_FALSE(canvas.Calls.empty());
    EXPECT_EQ(canvas.Calls[0].Op, "Picture");
    const QSize size = map.ScrollAnchor().size();
    EXPECT_EQ(canvas.Calls[0].Rect, QRect(QPoint(200 - size.width() / 2, 150 - size.height() / 2), size));
    // Both the anchor and the grid must be off before a draw records nothing.
    map.HideScrollAnchor();
    map.Options().SetmpGuideLines(false);
    EXPECT_TRUE(record([&](TOverlayCanvas& c) { map.DrawGuideLines(c); }).empty());
}

// ---- Selection frames and handles ----

namespace {

struct SelectionCase {
    // Used as the test's name.
    const char* Name;
    // Builds objects and selection state on top of the fixture's defaults (edit on, frame on).
    std::function<void(TPlentor&)> Setup;
    // Expected sequence of recorded operation names.
    std::vector<std::string> Ops;
};

// Modes 0, 1 and 2 select resize, node and rotation handles respectively, as the cases below show.
void select(TPlentor& map, int index, int mode) {
    map.EditObject(index);
    map.SetSelectedObject(true);
    map.SelectedObjects = {index};
    map.Gesture().EditMode = mode;
}

std::vector<TQobMapPoint> curve7() {
    // Anchor, two control points, anchor, two control points, anchor: two cubic segments.
    return {{10, 10}, {20, 0}, {30, 0}, {40, 10}, {50, 20}, {60, 20}, {70, 10}};
}

} // namespace

class SelectionTable : public OverlayTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionTable, DrawsTheFramesAndHandlesOfItsCase) {
    // Edit and the frame option are switched on before Setup, so a case can turn them off again.
    map.Options().SetmpEdit(true);
    map.Options().BorderSelectedObject = true;
    GetParam().Setup(map);
    record([&](TOverlayCanvas& c) { map.DrawSelection(c); });
    EXPECT_EQ(canvas.ops(), GetParam().Ops);
}

// Each case ends with one frame polygon, followed by its handles only when editing is allowed: 8
// squares for resize; 7 squares, each control square preceded by its dashed line, for a curve's
// nodes; circles and crosses for rotation. A note gets no node handles and only 4 rotation
// circles.
const SelectionCase kSelectionCases[] = {
    {"ThreeByRegion",
     [](TPlentor& m) {
         // Selecting a first and then widening SelectedObjects to all three with edit off leaves
         // only the region box.
         const int a = addRect(m, 10, 10, 20, 20);
         addRect(m, 100, 50, 120, 60);
         addRect(m, 30, 200, 40, 210);
         select(m, a, 0);
         m.SelectedObjects = {0, 1, 2};
         m.Options().SetmpEdit(false);
     },
     {"Polygon"}},
    {"LockedUnderMpLocked",
     [](TPlentor& m) {
         const int a = addRect(m, 10, 10, 20, 20);
         // A locked object under the locked option keeps its frame but loses its handles.
         m.Objects()[std::size_t(a)].Locked = 1;
         m.Options().SetmpLocked(true);
         select(m, a, 0);
     },
     {"Polygon"}},
    {"EditOff",
     [](TPlentor& m) {
         select(m, addRect(m, 10, 10, 20, 20), 0);
         m.Options().SetmpEdit(false);
     },
     {"Polygon"}},
    {"NotSelected",
     [](TPlentor& m) {
         select(m, addRect(m, 10, 10, 20, 20), 0);
         // Clearing the selected flag removes even the frame.
         m.SetSelectedObject(false);
     },
     {}},
    {"ResizeHandles",
     [](TPlentor& m) { select(m, addRect(m, 10, 10, 20, 20), 0); },
     {"Polygon", "HandleSquare", "HandleSquare", "HandleSquare", "HandleSquare", "HandleSquare",
      "HandleSquare", "HandleSquare", "HandleSquare"}},
    {"NodesOfACurve",
     [](TPlentor& m) { select(m, addShape(m, iBezier, curve7()), 1); },
     {"Polygon", "HandleSquare", "Polyline", "HandleSquare", "Polyline", "HandleSquare", "HandleSquare",
      "Polyline", "HandleSquare", "Polyline", "HandleSquare", "HandleSquare"}},
    {"NodesOfANote", [](TPlentor& m) { select(m, addNote(m, 50, 50), 1); }, {"Polygon"}},
    {"RotateANote",
     [](TPlentor& m) { select(m, addNote(m, 50, 50), 2); },
     {"Polygon", "Ellipse", "Ellipse", "Ellipse", "Ellipse"}},
    {"RotateARectangle",
     [](TPlentor& m) { select(m, addRect(m, 10, 10, 20, 20), 2); },
     {"Polygon", "Ellipse", "Ellipse", "Ellipse", "Ellipse", "Ellipse", "Polyline", "Polyline", "Ellipse",
      "Polyline", "Polyline"}},
};

// The case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionTable, ::testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OverlayTest, ARegionSelectionHasOneDottedXorBoxRoundAllItsObjects) {
    map.SetBackgroundColor(clGreen);
    addRect(map, 10, 10, 20, 20);
    addRect(map, 100, 50, 120, 60);
    addRect(map, 30, 200, 40, 210);
    map.SetSelectedObject(true);
    map.SelectedObjects = {0, 1, 2};
    map.Options().SetmpEdit(false);
    const auto& calls = record([&](TOverlayCanvas& c) { map.DrawSelection(c); });
    ASSERT_EQ(calls.size(), 1u);
    // The box spans the union of the three frames: x from 10 to 120 and y from 10 to 210.
    EXPECT_EQ(calls[0].Points, std::vector<QPoint>({{10, 10}, {120, 10}, {120, 210}, {10, 210}}));
    EXPECT_EQ(calls[0].Mode, pmXor);
    EXPECT_EQ(calls[0].Pen.style(), Qt::DotLine);
    // The dotted XOR pen takes the map's background colour.
    EXPECT_EQ(calls[0].Pen.color(), toQColor(clGreen));
    // Without the option the box is not drawn.
    map.Options().ShowRegion = false;
    EXPECT_TRUE(record([&](TOverlayCanvas& c) { map.DrawSelection(c); }).empty());
}

TEST_F(OverlayTest, ResizeHandlesAreBlackXorSquaresAtTheCornersThenTheEdgeMiddles) {
    map.Options().SetmpEdit(true);
    map.Options().BorderSelectedObject = false;
    select(map, addRect(map, 100, 100, 140, 120), 0);
    // Each handle is a 2s square centred on its point, so its centre is the top-left plus (s, s).
    const int s = map.Options().SizeRect();
    record([&](TOverlayCanvas& c) { map.DrawSelection(c); });
    std::vector<QPoint> centres;
    for (const OverlayCall* c : canvas.only("HandleSquare")) {
        EXPECT_EQ(c->Mode, pmXor);
        EXPECT_EQ(c->Pen.color(), QColor(Qt::white));
        EXPECT_EQ(c->Brush.color(), QColor(Qt::black));
        EXPECT_EQ(c->Rect.size(), QSize(2 * s, 2 * s));
        centres.push_back(c->Rect.topLeft() + QPoint(s, s));
    }
    // The four corners come first, clockwise from the top-left, then the top and bottom middles,
    // then the left and right middles.
    EXPECT_EQ(centres, std::vector<QPoint>({{100, 100},
                                            {140, 100},
                                            {140, 120},
                                            {100, 120},
                                            {120, 100},
                                            {120, 120},
                                            {100, 110},
                                            {140, 110}}));
}

TEST_F(OverlayTest, NodeHandlesOfACurveFollowTheAnchorAndControlPattern) {
    map.Options().SetmpEdit(true);
    map.Options().BorderSelectedObject = false;
    select(map, addShape(map, iBezier, curve7()), 1);
    record([&](TOverlayCanvas& c) { map.DrawSelection(c); });
    const int s = map.Options().SizeRect();
    const std::vector<TQobMapPoint> nodes = curve7();
    std::vector<int> k;
    for (const OverlayCall* c : canvas.only("HandleSquare")) {
        k.push_back(c->Brush.style() == Qt::NoBrush ? 0 : 1);
        EXPECT_EQ(c->Mode, pmXor);
    }
    // Anchors (clear) and control points (blue): k = 0, 1, 2, 3, 1, 2, 3.
    EXPECT_EQ(k, std::vector<int>({0, 1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(canvas.only("HandleSquare")[1]->Brush.color(), QColor(Qt::blue));
    // Handle 4 is node (50, 20), the first control point of the second segment.
    EXPECT_EQ(canvas.only("HandleSquare")[4]->Rect.topLeft(), QPoint(50 - s, 20 - s));
    // Each control point's dashed line runs to its anchor: back for the first, on for the second.
    const auto lines = canvas.only("Polyline");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->Pen.style(), Qt::DashLine);
    // Node 1 (20, 0) runs back to anchor (10, 10), and node 2 (30, 0) runs on to anchor (40, 10).
    EXPECT_EQ(lines[0]->Points, std::vector<QPoint>({{20, 0}, {10, 10}}));
    EXPECT_EQ(lines[1]->Points, std::vector<QPoint>({{30, 0}, {40, 10}}));
    EXPECT_EQ(lines[2]->Points, std::vector<QPoint>({{50, 20}, {40, 10}}));
    EXPECT_EQ(lines[3]->Points, std::vector<QPoint>({{60, 20}, {70, 10}}));
}

TEST_F(OverlayTest, RotationHandlesAreCircleCornersAndACentreMarkInBlackThenWhite) {
    map.Options().SetmpEdit(true);
    map.Options().BorderSelectedObject = false;
    select(map, addRect(map, 100, 100, 140, 120), 2);
    const int s = map.Options().SizeRect();
    record([&](TOverlayCanvas& c) { map.DrawSelection(c); });
    const auto circles = canvas.only("Ellipse");
    // Four corner circles, then the centre circle in black, then the same circle in white.
    ASSERT_EQ(circles.size(), 6u);
    // Corner circles extend s + 2 beyond the corner on every side.
    EXPECT_EQ(circles[0]->Rect, QRect(QPoint(100 - s - 2, 100 - s - 2), QPoint(100 + s + 2, 100 + s + 2)));
    EXPECT_EQ(circles[0]->Mode, pmCopy);
    EXPECT_EQ(circles[0]->Pen.color(), QColor(Qt::black));
    // The frame 100..140 by 100..120 has its centre at (120, 110).
    EXPECT_EQ(circles[4]->Rect, QRect(QPoint(120 - s, 110 - s), QPoint(120 + s + 1, 110 + s + 1)));
    EXPECT_EQ(circles[5]->Pen.color(), QColor(Qt::white));
    // The white copy is shifted one pixel right and down.
    EXPECT_EQ(circles[5]->Rect.topLeft(), QPoint(121 - s, 111 - s));
    const auto lines = canvas.only("Polyline");
    ASSERT_EQ(lines.size(), 4u);
    // The cross reaches s + 3 above or left of the centre and s + 4 below or right of it.
    EXPECT_EQ(lines[0]->Points, std::vector<QPoint>({{120, 110 - s - 3}, {120, 110 + s + 4}}));
    EXPECT_EQ(lines[1]->Points, std::vector<QPoint>({{120 - s - 3, 110}, {120 + s + 4, 110}}));
}

TEST(ObjectHandles, ResizeHandlesAreNumberedRoundTheFrameFromTheTopLeft) {
    TQOBMapObjectMem o = squareObject(0, 0, 10);
    // Only Frame corners 1 and 2 are moved, while the nodes stay 10 wide, yet the expected points
    // follow the 20-wide frame; so the handles are read from Frame.
    o.Frame[1] = {20, 0};
    o.Frame[2] = {20, 10};
    // Index 0 is the top-left; the walk then goes clockwise, alternating corners and edge middles.
    const TQobMapPoint expected[8] = {{0, 0}, {10, 0}, {20, 0}, {20, 5}, {20, 10}, {10, 10}, {0, 10}, {0, 5}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ResizeHandlePoint(o, i), expected[i]) << i;
    }
    // Objects without nodes of their own have no node handles.
    for (const std::uint8_t type : {cText, cBitmap, cEllipse, cZametka, cGroup}) {
        o.ObjectType = type;
        EXPECT_TRUE(ObjectHandles(o, emNodes).empty()) << int(type);
    }
}

// ---- The region outline and the lens band ----

TEST_F(OverlayTest, TheRegionOutlineIsAClosedWhiteXorPolygonWhileARegionToolIsInUse) {
    // The lens band width option also sets the region outline's pen width.
    map.Options().WidthRectLinza = 2;
    for (const TInstrument tool : {iRegion, iRegionRect}) {
        map.SetInstrument(tool);
        map.RegionPath = {{10, 10}, {100, 10}, {100, 80}};
        const auto& calls = record([&](TOverlayCanvas& c) { map.DrawRegionOutline(c); });
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Op, "Polygon");
        EXPECT_EQ(calls[0].Points, std::vector<QPoint>({{10, 10}, {100, 10}, {100, 80}}));
        EXPECT_EQ(calls[0].Mode, pmXor);
        EXPECT_EQ(calls[0].Pen.width(), 2);
        EXPECT_EQ(calls[0].Pen.color(), QColor(Qt::white));
    }
    // A single point draws nothing.
    map.RegionPath = {{10, 10}};
    EXPECT_TRUE(record([&](TOverlayCanvas& c) { map.DrawRegionOutline(c); }).empty());
    map.SetInstrument(iPick);
    map.RegionPath = {{10, 10}, {100, 10}, {100, 80}};
    EXPECT_TRUE(record([&](TOverlayCanvas& c) { map.DrawRegionOutline(c); }).empty());
}

TEST_F(OverlayTest, TheLensBandIsADottedXorRectangleRememberedAsShown) {
    map.Options().WidthRectLinza = 3;
    // With no lens active, nothing is drawn and nothing is remembered.
    EXPECT_TRUE(record([&](TOverlayCanvas& c) { map.DrawLensRect(c); }).empty());
    EXPECT_EQ(map.LensShown(), nullptr);
    TMouseGesture& g = map.Gesture();
    g.LensActive = true;
    g.LensStart = {150, 90};
    // The end lies above and left of the start; the drawn rectangle is still ordered from the
    // smaller corner, clockwise.
    g.LensEnd = {40, 20};
    const auto& calls = record([&](TOverlayCanvas& c) { map.DrawLensRect(c); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Points, std::vector<QPoint>({{40, 20}, {150, 20}, {150, 90}, {40, 90}}));
    EXPECT_EQ(calls[0].Pen.style(), Qt::DotLine);
    EXPECT_EQ(calls[0].Pen.width(), 3);
    EXPECT_EQ(calls[0].Mode, pmXor);
    ASSERT_NE(map.LensShown(), nullptr);
    // DrawLensRect stores the rectangle it drew, which LensShown reads back.
    EXPECT_EQ(*map.LensShown(), QRect(QPoint(40, 20), QPoint(150, 90)));
    // Another tool: the band is no longer taken to be on the screen.
    map.SetInstrument(iPick);
    EXPECT_EQ(map.LensShown(), nullptr);
}

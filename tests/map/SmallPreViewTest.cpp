// The overview: its geometry as a table, the render with a context of its own that leaves the
// map as it was, the frame on a fresh copy, presses and drags that move the map, and the link.
#include "MapTestObjects.h"

#include "map/MapStyle.h"
#include "map/Plentor.h"
#include "map/PreviewGeometry.h"
#include "map/SmallPreView.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each row holds the inputs to previewFit (Extent, Overview) and to previewFrame (XWind, YWind,
// Scale, Client), together with the expected F, OX, OY and Frame. Name becomes the test name.
struct GeometryRow {
    const char* Name;
    TMapExtent Extent;
    QSize Overview;
    double XWind, YWind, Scale;
    QSize Client;
    double F, OX, OY;
    TPreviewFrame Frame;
};

class PreviewGeometryTable : public ::testing::TestWithParam<GeometryRow> {};

TEST_P(PreviewGeometryTable, FitOriginAndFrame) {
    const GeometryRow& r = GetParam();
    const TPreviewFit fit = previewFit(r.Extent, r.Overview);
    EXPECT_DOUBLE_EQ(fit.F, r.F);
    // When the fit is invalid only F is checked, and previewFrame must return the default frame.
    if (!fit.valid()) {
        EXPECT_EQ(previewFrame(fit, r.XWind, r.YWind, r.Scale, r.Client), TPreviewFrame{});
        return;
    }
    EXPECT_DOUBLE_EQ(fit.OX, r.OX);
    EXPECT_DOUBLE_EQ(fit.OY, r.OY);
    EXPECT_EQ(previewFrame(fit, r.XWind, r.YWind, r.Scale, r.Client), r.Frame);
}

// F = min(Pw * 100 / Ew, Ph * 100 / Eh); the extent centred; each side of the frame
// Round(Round(map difference) * F / 100), halves to even.
INSTANTIATE_TEST_SUITE_P(
    Rows, PreviewGeometryTable,
    ::testing::Values(
        GeometryRow{"WideExtent",
                    {0, 0, 1000, 500},
                    {100, 100},
                    100.4,
                    50,
                    50,
                    {200, 100},
                    10,
                    0,
                    -250,
                    {10, 30, 50, 50}},
        // Round(114.6) = 115, 11.5 gives 12; one rounding would give 11.
        GeometryRow{"RoundedTwice",
                    {0, 0, 1000, 500},
                    {100, 100},
                    114.6,
                    50,
                    50,
                    {200, 100},
                    10,
                    0,
                    -250,
                    {12, 30, 52, 50}},
        GeometryRow{"TallOverview",
                    {-200, -100, 200, 100},
                    {300, 100},
                    -100,
                    -50,
                    100,
                    {100, 50},
                    50,
                    -300,
                    -100,
                    {100, 25, 150, 50}},
        GeometryRow{"ViewBeyondTheMap",
                    {0, 0, 400, 400},
                    {200, 200},
                    -400,
                    800,
                    200,
                    {400, 400},
                    50,
                    0,
                    0,
                    {-200, 400, -100, 500}},
        GeometryRow{"EmptyOverviewCountsAsOnePixel",
                    {0, 0, 100, 100},
                    {0, 0},
                    0,
                    0,
                    100,
                    {10, 10},
                    1,
                    0,
                    0,
                    {0, 0, 0, 0}},
        GeometryRow{"ZeroWidthExtent", {5, 0, 5, 100}, {100, 100}, 0, 0, 100, {10, 10}, 0, 0, 0, {}},
        GeometryRow{"ZeroHeightExtent", {0, 7, 100, 7}, {100, 100}, 0, 0, 100, {10, 10}, 0, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A map window with a square city of 1000 x 1000 units and the overview it draws into.
struct Linked {
    // ShowError collects the map's messages for the link test. The red brush and pen make the
    // city's pixels easy to tell from the background.
    Linked() {
        map.resize(200, 200);
        view.setObjectName(QStringLiteral("SmallPreView"));
        view.resize(101, 101);
        map.ShowError = [this](const QString& text) { messages << text; };
        city = maptest::addRect(map, 0, 0, 1000, 1000, 20);
        TQOBMapObjectMem& o = map.Objects()[std::size_t(city)];
        o.Brush = {clRed, 0};
        o.Pen = {clRed, 0, 0, 0};
        map.SetScale(100);
        // The frame and its cross lines stay clear of the overview's top-left corner.
        map.CenterAt(800, 800, 100);
        map.SetSmallView(&view);
        // asked counts how often the overview consults its filter, and the tests use it to count
        // renders. hideAll makes the filter refuse every object.
        view.OnFilteredObject = [this](const TQOBMapObjectMem&, bool& visible) {
            ++asked;
            visible = !hideAll;
        };
    }
    // Reading the picture renders it first when a render is pending, which raises asked.
    QColor at(int x, int y) { return view.RenderedPicture().pixelColor(x, y); }

    TPlentor map;
    TSmallPreView view;
    QStringList messages;
    int city = -1;
    int asked = 0;
    bool hideAll = false;
};

const QColor kRed = drawColor(clRed);
const QColor kGreen = drawColor(clGreen);

// Several update requests made before the overview is shown cost one more render in total, seen as
// asked doubling. Reading the picture again with nothing pending renders nothing.
TEST(SmallPreView, RendersTheWholeMapOnceForRequestsBeforeItIsShown) {
    Linked l;
    EXPECT_EQ(l.at(3, 3), kRed);
    const int once = l.asked;
    EXPECT_GT(once, 0);
    for (int i = 0; i < 3; ++i) {
        l.view.UpdatePreview();
        l.map.RenderPreview();
    }
    l.view.RenderedPicture();
    EXPECT_EQ(l.asked, 2 * once);
    l.view.RenderedPicture();
    EXPECT_EQ(l.asked, 2 * once);
}

TEST(SmallPreView, APressAtTheCentrePixelCentresTheMapOnTheExtentsCentre) {
    Linked l;
    l.map.SetScale(250);
    l.view.RenderedPicture();
    QTest::mousePress(&l.view, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(&l.view, Qt::LeftButton, {}, QPoint(50, 50));
    // The tolerance is one overview pixel expressed in map units, which is 100 / F.
    const double pixel = 100 / previewFit(l.map.MapExtent(), l.view.size()).F;
    const TQobMapPoint c = l.map.GetCenter();
    EXPECT_NEAR(c.X, 500, pixel);
    EXPECT_NEAR(c.Y, 500, pixel);
    EXPECT_DOUBLE_EQ(l.map.Scale(), 250);
}

// While the left button is held, the map's centre follows the world point under the cursor. After
// the release, further moves and a right press leave the centre unchanged.
TEST(SmallPreView, ADragMovesTheMapUntilTheRelease) {
    Linked l;
    l.map.SetScale(250);
    l.view.RenderedPicture();
    const TPreviewFit fit = previewFit(l.map.MapExtent(), l.view.size());
    QTest::mousePress(&l.view, Qt::LeftButton, {}, QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 30), QPointF(70, 30), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&l.view, &move);
    const TQobMapPoint dragged = l.map.GetCenter();
    EXPECT_NEAR(dragged.X, previewWorldPoint(fit, 70, 30).X, 1);
    EXPECT_NEAR(dragged.Y, previewWorldPoint(fit, 70, 30).Y, 1);
    QTest::mouseRelease(&l.view, Qt::LeftButton, {}, QPoint(70, 30));
    QMouseEvent after(QEvent::MouseMove, QPointF(90, 90), QPointF(90, 90), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&l.view, &after);
    EXPECT_EQ(l.map.GetCenter(), dragged);
    // A right press moves nothing.
    QTest::mousePress(&l.view, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(l.map.GetCenter(), dragged);
}

TEST(SmallPreView, AMapOnOneVerticalLineRendersNothingAndIgnoresPresses) {
    TPlentor map;
    map.resize(200, 200);
    TSmallPreView view;
    view.resize(100, 100);
    // Both lines lie on x = 100, so the extent has zero width and the fit is invalid: the picture
    // stays white and the press is ignored.
    maptest::addShape(map, iLine, {{100, 0}, {100, 1000}});
    maptest::addShape(map, iLine, {{100, 200}, {100, 700}});
    map.CalcExtent(); // as a map read ends: the extent of the objects alone
    ASSERT_EQ(map.MapExtent().MaxX, map.MapExtent().MinX);
    map.SetSmallView(&view);
    const TQobMapPoint before = map.GetCenter();
    EXPECT_EQ(view.RenderedPicture().pixelColor(50, 50), QColor(Qt::white));
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 90));
    EXPECT_EQ(map.GetCenter(), before);
}

TEST(SmallPreView, NotesNeverAppearAndTheFilterHidesWhatItRefuses) {
    Linked l;
    l.view.resize(400, 400); // the overview's scale shows icons: only the rule keeps notes out
    const int note = maptest::addNote(l.map, 500, 500);
    std::vector<int> kinds;
    l.view.OnFilteredObject = [&](const TQOBMapObjectMem& o, bool&) { kinds.push_back(o.Kind); };
    l.view.UpdatePreview();
    const QImage picture = l.view.RenderedPicture();
    // No object of kind 65 is offered to the filter, and kind 20 is offered exactly once.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 65), 0);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 20), 1);
    EXPECT_GE(previewFit(l.map.MapExtent(), l.view.size()).F, l.map.Options().MinScaleIcon() * 1);
    // The pixels around the overview's centre, where the note was placed, must be red, showing the
    // city instead of the note.
    for (int y = 170; y < 230; ++y) {
        for (int x = 170; x < 230; ++x) {
            ASSERT_EQ(picture.pixelColor(x, y), kRed) << "the note's place shows the city under it";
        }
    }
    EXPECT_NE(note, -1);
    // When the filter refuses everything, the corner shows the green background.
    l.view.OnFilteredObject = [](const TQOBMapObjectMem&, bool& visible) { visible = false; };
    l.view.UpdatePreview();
    EXPECT_EQ(l.at(3, 3), kGreen);
}

TEST(SmallPreView, TheMapsViewOptionsAndListsAreAsBeforeTheRender) {
    Linked l;
    // The map is given a filter, a hidden kind, 3D, a detail level, a numbering option and a
    // scale, and renders its buffer. The snapshots taken next must all be unchanged after the
    // overview renders.
    maptest::addRect(l.map, 100, 100, 200, 200, 30, 2);
    l.map.SetFilter(true);
    l.map.SetKindVisible(30, false);
    l.map.Options().SetView3D(true);
    l.map.Options().SetObjectView(3);
    l.map.Options().SetmpNumberDom(true);
    l.map.SetScale(140);
    l.map.RenderedBuffer();
    const ViewTransform view = l.map.View();
    const TMapWindow window = l.map.GetMapWindow();
    const auto flat = l.map.LayerLists().Flat;
    // The overview's own detail level of 1 must not leak into the map, which keeps level 3.
    l.view.SetObjectView(1);
    std::vector<int> kinds;
    l.view.OnFilteredObject = [&](const TQOBMapObjectMem& o, bool&) { kinds.push_back(o.Kind); };
    l.view.RenderedPicture();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 30), 0) << "the overview shows what the map shows";
    EXPECT_EQ(l.map.View().Scale, view.Scale);
    EXPECT_EQ(l.map.View().XWind, view.XWind);
    EXPECT_EQ(l.map.View().YWind, view.YWind);
    EXPECT_EQ(l.map.GetMapWindow().Left, window.Left);
    EXPECT_EQ(l.map.GetMapWindow().Top, window.Top);
    EXPECT_EQ(l.map.GetMapWindow().Right, window.Right);
    EXPECT_EQ(l.map.GetMapWindow().Bottom, window.Bottom);
    EXPECT_EQ(l.map.LayerLists().Flat, flat);
    EXPECT_TRUE(l.map.Filter());
    EXPECT_FALSE(l.map.KindVisible(30));
    EXPECT_TRUE(l.map.Options().View3D());
    EXPECT_EQ(l.map.Options().ObjectView(), 3);
    EXPECT_TRUE(l.map.Options().mpNumberDom());
}

TEST(SmallPreView, ShowsTheKindsTheMapShowsAndFollowsTheirSwitches) {
    Linked l;
    const int block = maptest::addRect(l.map, 0, 0, 300, 300, 30, 2);
    l.map.Objects()[std::size_t(block)].Brush = {clBlue, 0};
    l.map.SetFilter(true);
    l.map.SetKindVisible(30, false);
    // Setting RedrawPending before RedrawMap is what makes the map render, and the overview
    // follows that render.
    l.map.RedrawPending = true;
    l.map.RedrawMap();
    EXPECT_EQ(l.at(3, 3), kRed);
    // The host shows the kind again (as a scale rule does) and the map renders: so does the overview.
    l.map.SetKindVisible(30, true);
    l.map.RedrawPending = true;
    l.map.RedrawMap();
    EXPECT_EQ(l.at(3, 3), drawColor(clBlue));
    // The map's host refuses it: the overview leaves it out too.
    l.map.OnFilteredObject = [](const TQOBMapObjectMem& o, bool& visible) { visible = o.Kind != 30; };
    l.view.UpdatePreview();
    EXPECT_EQ(l.at(3, 3), kRed);
}

TEST(SmallPreView, AnObjectDrawnOnTheMapAppearsOnAnOpenOverviewAtOnce) {
    Linked l;
    // The test waits until the overview is exposed, so the check below reads a real paint.
    l.view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l.view));
    EXPECT_EQ(l.at(3, 3), kRed);
    // A route drawn by the host: a wide line across the corner, then the map's render.
    const int route = maptest::addShape(l.map, iLine, {{0, 20}, {300, 20}});
    l.map.EditObject(route);
    l.map.CurrentObject.Pen = {clBlue, 0, 30, 0};
    l.map.PostObject();
    l.map.RedrawPending = true;
    l.map.RedrawMap();
    // processEvents lets the overview repaint before it is grabbed. Pen width 30 makes the route
    // cover pixel (3, 2).
    QCoreApplication::processEvents();
    EXPECT_EQ(l.view.grab().toImage().pixelColor(3, 2), drawColor(clBlue));
    // Another render of the same scene renders no new overview.
    const int asked = l.asked;
    l.map.RedrawPending = true;
    l.map.RedrawMap();
    QCoreApplication::processEvents();
    EXPECT_EQ(l.asked, asked);
}

TEST(SmallPreView, AResizeRendersAgainAtTheNextPaint) {
    Linked l;
    l.view.RenderedPicture();
    const int once = l.asked;
    l.view.resize(150, 120);
    // The resize itself does not render; the paint triggered by grab does, doubling asked and
    // giving a buffer of the new size.
    EXPECT_EQ(l.asked, once) << "not from the resize itself";
    const QImage shown = l.view.grab().toImage();
    EXPECT_EQ(l.asked, 2 * once);
    EXPECT_EQ(l.view.Buffer().size(), QSize(150, 120));
    // The square city is centred: green beside it, red inside.
    EXPECT_EQ(shown.pixelColor(5, 60), kGreen);
    EXPECT_EQ(shown.pixelColor(140, 10), kGreen);
    EXPECT_EQ(shown.pixelColor(75, 10), kRed);
}

TEST(SmallPreView, AColourChangeRedrawsOnlyTheFrame) {
    Linked l;
    l.map.SetScale(400); // a view of 50 x 50 units: a frame of 5 pixels
    l.view.RenderedPicture();
    const TPreviewFrame f = previewFrame(previewFit(l.map.MapExtent(), l.view.size()), l.map.View().XWind,
                                         l.map.View().YWind, 400, l.map.size());
    const int once = l.asked;
    // The frame is white by default. SetColor repaints only the frame in blue, with no new render.
    EXPECT_EQ(l.at(f.Left, f.Top + 2), QColor(Qt::white));
    l.view.SetColor(clBlue);
    EXPECT_EQ(l.at(f.Left, f.Top + 2), drawColor(clBlue));
    EXPECT_EQ(l.asked, once);
    // The same colour again changes nothing; a negative detail level is ignored, another renders.
    l.view.SetColor(clBlue);
    // A negative detail level is rejected and the level stays 0. Level 2 is accepted and renders
    // once more.
    l.view.SetObjectView(-1);
    l.view.RenderedPicture();
    EXPECT_EQ(l.view.ObjectView(), 0);
    EXPECT_EQ(l.asked, once);
    l.view.SetObjectView(2);
    l.view.RenderedPicture();
    EXPECT_EQ(l.asked, 2 * once);
}

TEST(SmallPreView, TheFrameFollowsTheViewOnAFreshCopy) {
    Linked l;
    l.map.SetScale(400);
    l.map.CenterAt(200, 200, 400);
    l.view.RenderedPicture();
    const TPreviewFit fit = previewFit(l.map.MapExtent(), l.view.size());
    const TPreviewFrame first = previewFrame(fit, l.map.View().XWind, l.map.View().YWind, 400, l.map.size());
    EXPECT_EQ(l.at(first.Left, first.Top + 2), QColor(Qt::white));
    const int once = l.asked;
    // Recentring moves the frame to its new place and restores the city under the old one, all
    // without a render.
    l.map.CenterAt(800, 700, 400);
    const TPreviewFrame second = previewFrame(fit, l.map.View().XWind, l.map.View().YWind, 400, l.map.size());
    EXPECT_NE(first, second);
    EXPECT_EQ(l.at(second.Left, second.Top + 2), QColor(Qt::white));
    EXPECT_EQ(l.at(first.Left, first.Top + 2), kRed) << "no frame is left behind";
    EXPECT_EQ(l.asked, once) << "a view change only draws the frame";
}

TEST(SmallPreView, AnOverviewShownByAnotherMapIsRefusedWithAMessage) {
    Linked l;
    TPlentor other;
    QStringList otherMessages;
    other.ShowError = [&](const QString& text) { otherMessages << text; };
    // A second map cannot take an overview that is already linked: it reports the error and stays
    // unlinked, and the first link stays intact.
    other.SetSmallView(&l.view);
    EXPECT_EQ(otherMessages, QStringList{QStringLiteral(
                                 "Ошибка! С компонентом SmallPreView уже связан другой компонент Plentor")});
    EXPECT_EQ(other.SmallView(), nullptr);
    EXPECT_EQ(l.view.Map(), &l.map);
    EXPECT_EQ(l.map.SmallView(), &l.view);
    // Unlinked, it can be linked elsewhere; a removed overview unlinks itself.
    l.map.SetSmallView(nullptr);
    EXPECT_EQ(l.view.Map(), nullptr);
    auto view = std::make_unique<TSmallPreView>();
    other.SetSmallView(view.get());
    EXPECT_EQ(view->Map(), &other);
    // Destroying an overview clears its map's link. Destroying a map clears its overview's link,
    // and a press on the unlinked overview must then go through without a map.
    view.reset();
    EXPECT_EQ(other.SmallView(), nullptr);
    auto map = std::make_unique<TPlentor>();
    map->SetSmallView(&l.view);
    map.reset();
    EXPECT_EQ(l.view.Map(), nullptr);
    QTest::mousePress(&l.view, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

// The overlays on the screen: what the window shows after the lens band moved (no trace of where
// it was), the xor look of the region outline and its going with the tool, and a picture with
// every overlay for a person to look at.
#include "PainterFixtures.h"

#include "map/MapTestObjects.h"
#include "map/MouseGesture.h"
#include "map/Plentor.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

using namespace maptest;

namespace {

constexpr TColor kLight = rgbColor(200, 200, 200);

// A 300 x 200 map at scale 100 with its origin at 0, 0: a light square on black.
void buildMap(TPlentor& map) {
    map.resize(300, 200);
    map.SetScale(100);
    map.SetXWind(0);
    map.SetYWind(0);
    map.SetBackgroundColor(clBlack);
    map.Options().SetmpGuideLines(false);
    map.Objects().push_back(squareObject(100, 50, 100, {kLight, 0, 0, 0}, {kLight, 0}));
    map.CalcExtent();
    map.RedrawSoon();
}

void send(TPlentor& map, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), map.mapToGlobal(QPointF(at)), button, held, {});
    QApplication::sendEvent(&map, &event);
}

// What the window system shows of the window: its backing store, as far as it was painted.
QImage onScreen(TPlentor& map) {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
    return map.screen()->grabWindow(map.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// The pixels where two pictures differ, outside `except`.
int differences(const QImage& a, const QImage& b, const QRegion& except = {}) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            n += !except.contains(QPoint(x, y)) && rgb(a, x, y) != rgb(b, x, y);
        }
    }
    return n;
}

} // namespace

TEST(OverlayPixels, AMovedLensBandLeavesNoTraceOnTheScreen) {
    TPlentor map;
    buildMap(map);
    map.Options().WidthRectLinza = 3;
    map.SetInstrument(iLinza);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    onScreen(map);
    send(map, QEvent::MouseButtonPress, {50, 40}, Qt::LeftButton);
    // Out, further out, then back in: the last band lies inside the earlier ones.
    for (const QPoint p : {QPoint(120, 90), QPoint(180, 140), QPoint(100, 110)}) {
        send(map, QEvent::MouseMove, p, Qt::LeftButton);
        onScreen(map);
    }
    const QImage shown = onScreen(map);
    const QImage& buffer = map.RenderedBuffer();
    ASSERT_EQ(shown.size(), buffer.size());
    // Only the last band differs from the map; on its edge it does.
    const QRect band(QPoint(50, 40), QPoint(100, 110));
    const QRegion ring = QRegion(band.adjusted(-3, -3, 3, 3)) - QRegion(band.adjusted(3, 3, -3, -3));
    EXPECT_EQ(differences(shown, buffer, ring), 0);
    EXPECT_GT(differences(shown, buffer), 0);
    // Released, the view zooms to the band and shows the map alone.
    send(map, QEvent::MouseButtonRelease, {100, 110}, {});
    const QImage after = onScreen(map);
    EXPECT_EQ(differences(after, map.RenderedBuffer()), 0);
}

TEST(OverlayPixels, TheRegionOutlineInvertsWhatLiesUnderItAndGoesWithTheTool) {
    TPlentor map;
    buildMap(map);
    map.Options().WidthRectLinza = 3;
    map.SetInstrument(iRegion);
    // A box of four corners, and the same box with a point in the middle of each long edge: a
    // short outline and a longer one are xor-ed the same.
    const std::vector<std::vector<TQobMapPoint>> paths = {
        {{50, 100}, {250, 100}, {250, 180}, {50, 180}},
        {{50, 100}, {150, 100}, {250, 100}, {250, 180}, {150, 180}, {50, 180}},
    };
    for (const auto& path : paths) {
        map.RegionPath = path;
        const QImage shown = map.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(rgb(shown, 60, 100), 0xFFFFFFu) << path.size();
        EXPECT_EQ(rgb(shown, 150, 100), qRgb(55, 55, 55) & 0xFFFFFF) << path.size();
        EXPECT_EQ(rgb(shown, 50, 140), 0xFFFFFFu) << path.size();
        EXPECT_EQ(rgb(shown, 150, 140), rgb(map.RenderedBuffer(), 150, 140)) << path.size();
    }
    // The buffer never holds it.
    EXPECT_EQ(rgb(map.RenderedBuffer(), 150, 100), toQColor(kLight).rgb() & 0xFFFFFF);
    map.SetInstrument(iPick);
    const QImage after = map.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(differences(after, map.RenderedBuffer()), 0);
}

TEST(OverlayPixels, GuideStepsOfZeroPaintTheMapWithoutLines) {
    TPlentor map;
    buildMap(map);
    map.Options().SetmpGuideLines(true);
    map.SetGuideStepX(0);
    map.SetGuideStepY(0);
    const QImage shown = map.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(differences(shown, map.RenderedBuffer()), 0);
}

// Every overlay at once, written under the build folder for a person to look at.
TEST(OverlayPixels, APictureWithEveryOverlay) {
    TPlentor map;
    map.resize(480, 320);
    map.SetBackgroundColor(rgbColor(200, 220, 200));
    map.SetMashtab(1000);
    map.Options().SetmpEdit(true);
    map.Options().SetmpGuideLines(true);
    map.SetGuideColor(clRed);
    for (int i = 0; i < 4; ++i) {
        addRect(map, 40.0f + i * 90, 60, 100.0f + i * 90, 110);
    }
    const int curve = addShape(
        map, iBezier, {{60, 200}, {100, 150}, {160, 150}, {200, 200}, {240, 250}, {300, 250}, {340, 200}});
    map.SetInstrument(iMeasure);
    map.MeasurePath = {{30, 290}, {60, 250}, {90, 290}, {120, 250}, {150, 290}, {200, 280}, {420, 170}};
    map.EditObject(curve);
    map.SetSelectedObject(true);
    map.SelectedObjects = {0, 1, 2};
    map.Gesture().EditMode = 1;
    map.Gesture().LensActive = true;
    map.Gesture().LensStart = {300, 20};
    map.Gesture().LensEnd = {460, 130};
    const QImage shown = map.grab().toImage();
    // The last measure segment is yellow xor-ed into the map's light green.
    const QColor bg = toQColor(rgbColor(200, 220, 200));
    EXPECT_EQ(shown.pixelColor(310, 225), QColor(bg.red() ^ 255, bg.green() ^ 255, bg.blue() ^ 0));
}

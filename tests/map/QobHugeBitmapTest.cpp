// The raster layer: linking maps, the placement of tiles in a view's picture, when the picture is
// composed again, and its look under and over a map's objects.
#include "map/QobHugeBitmap.h"
#include "MapTestObjects.h"
#include "map/Plentor.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fills every pixel, so any sampled point shows the colour.
QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A map of 200 x 200 pixels at scale 100 on the world window (0, 0)-(200, 200).
void prepare(TPlentor& map) {
    map.resize(200, 200);
    // clGreen reads back from the rendered buffer as (0, 128, 0), which the tests compare against.
    map.SetBackgroundColor(clGreen);
    // At scale 100 a unit is one pixel, so centring on (100, 100) gives the window (0, 0)-(200,
    // 200).
    map.CenterAt(100, 100, 100);
}

// One tile covering the whole view, one tile pixel per world unit.
TQobHugeBitmap::TTile coveringTile(QColor colour) {
    // The fields are left, top, right, bottom, image and pixels per unit on each axis. The tile
    // spans -100 to 400 on both axes: 500 units for a 500-pixel image, reaching 100 units past
    // every side of the view.
    return {-100, -100, 400, 400, filled(QSize(500, 500), colour), 1, 1};
}

// Pixel (100, 100) is the middle of the 200 x 200 buffer. Tests read it without calling RedrawMap
// themselves.
QColor centre(TPlentor& map) {
    return map.RenderedBuffer().pixelColor(100, 100);
}

} // namespace

TEST(QobHugeBitmap, FreshLayerIsDisabledEmptyAndAtTheBack) {
    TQobHugeBitmap layer;
    EXPECT_FALSE(layer.Enabled());
    EXPECT_EQ(layer.LayerType(), qobBack);
    EXPECT_EQ(layer.AlphaBlending(), 255);
    EXPECT_FALSE(layer.UseFile());
    EXPECT_EQ(layer.TileCount(), 0);
}

// Render gives no picture when the layer is enabled but has no tiles, or has tiles but is
// disabled. Both times the map shows its green background.
TEST(QobHugeBitmap, DisabledOrWithoutTilesGivesNoPictureAndTheMapShowsItsBackground) {
    TPlentor map;
    prepare(map);
    TQobHugeBitmap layer;
    map.SetScanMap(&layer);
    layer.SetEnabled(true);
    EXPECT_EQ(layer.Render(QSize(200, 200), QBrush(Qt::white), 0, 0, 200, 200, 1), nullptr);
    EXPECT_EQ(centre(map), QColor(0, 128, 0));
    layer.AddTile(coveringTile(Qt::blue));
    layer.SetEnabled(false);
    EXPECT_EQ(layer.Render(QSize(200, 200), QBrush(Qt::white), 0, 0, 200, 200, 1), nullptr);
    EXPECT_EQ(centre(map), QColor(0, 128, 0));
    layer.SetEnabled(true);
    layer.ClearTiles();
    // Clearing the tiles of an enabled layer brings the background back as well.
    EXPECT_EQ(centre(map), QColor(0, 128, 0));
}

struct PlacementCase {
    // Used as the test's name suffix.
    const char* name;
    TQobHugeBitmap::TTile tile;
    // The view's window in world units.
    QRectF window;
    // Picture pixels per world unit.
    double factor;
    // What PlaceTile must return. The rectangles are only checked when it is true.
    bool placed;
    // The rectangle in the tile's image pixels.
    QRect source;
    // The rectangle in the picture's pixels.
    QRect target;
};

class TilePlacement : public testing::TestWithParam<PlacementCase> {};

// InsideTheWindow: the 50-unit tile at 2 pixels per unit takes its whole 100-pixel image. It lands
// 50 units in from the window's corner (100, 200), which at factor 1 is the target (50, 50, 50,
// 50).
TEST_P(TilePlacement, SourceAndTargetRectangles) {
    const PlacementCase& c = GetParam();
    TQobHugeBitmap::TTilePlacement placement;
    ASSERT_EQ(TQobHugeBitmap::PlaceTile(c.tile, c.window, c.factor, placement), c.placed);
    if (c.placed) {
        EXPECT_EQ(placement.Source, c.source);
        EXPECT_EQ(placement.Target, c.target);
    }
}

// A 1000-unit tile at 0.25 pixels per unit cut by the window (100.4, 200.6)-(300.2, 399.7): the
// window is widened to (95, 196)-(305, 405); the source edges (23.75, 49, 76.25, 101.25) round to
// (24, 49, 76, 101), the target edges (-10.8, -9.2, 409.2, 408.8) at factor 2 to (-11, -9, 409, 409).
INSTANTIATE_TEST_SUITE_P(QobHugeBitmap, TilePlacement,
                         testing::Values(PlacementCase{"CutByTheWindow",
                                                       {0, 0, 1000, 1000, {}, 0.25f, 0.25f},
                                                       QRectF(QPointF(100.4, 200.6), QPointF(300.2, 399.7)),
                                                       2,
                                                       true,
                                                       QRect(24, 49, 52, 52),
                                                       QRect(-11, -9, 420, 418)},
                                         PlacementCase{"InsideTheWindow",
                                                       {150, 250, 200, 300, {}, 2, 2},
                                                       QRectF(QPointF(100, 200), QPointF(300, 400)),
                                                       1,
                                                       true,
                                                       QRect(0, 0, 100, 100),
                                                       QRect(50, 50, 50, 50)},
                                         PlacementCase{"OutsideTheWindow",
                                                       {400, 0, 500, 100, {}, 1, 1},
                                                       QRectF(QPointF(0, 0), QPointF(300, 300)),
                                                       1,
                                                       false,
                                                       {},
                                                       {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture takes the requested size. The factor turns world units into picture pixels: at
// factor 1 the 100-unit tile ends at x = 100, so x = 150 shows the white brush. At factor 2 the
// tile reaches 200.
TEST(QobHugeBitmap, PictureFollowsTheTargetSizeTheFactorAndTheTiles) {
    TQobHugeBitmap layer;
    layer.SetEnabled(true);
    layer.AddTile({0, 0, 100, 100, filled(QSize(100, 100), Qt::red), 1, 1});
    const QImage* small = layer.Render(QSize(100, 50), QBrush(Qt::white), 0, 0, 100, 50, 1);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->size(), QSize(100, 50));
    // The same window after a resize.
    const QImage* large = layer.Render(QSize(200, 80), QBrush(Qt::white), 0, 0, 100, 50, 1);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->size(), QSize(200, 80));
    EXPECT_EQ(large->pixelColor(150, 10), QColor(Qt::white));
    // Another factor with the same window and size: the tile now covers the whole width.
    EXPECT_EQ(layer.Render(QSize(200, 80), QBrush(Qt::white), 0, 0, 100, 50, 2)->pixelColor(150, 10),
              QColor(Qt::red));
    // Replacing the tiles with the same geometry still changes the picture: blue is rendered, not
    // the stale red.
    layer.ClearTiles();
    layer.AddTile({0, 0, 100, 100, filled(QSize(100, 100), Qt::blue), 1, 1});
    EXPECT_EQ(layer.Render(QSize(200, 80), QBrush(Qt::white), 0, 0, 100, 50, 2)->pixelColor(150, 10),
              QColor(Qt::blue));
}

TEST(QobHugeBitmap, FrontLayerAtHalfAlphaMixesWithAFilledPolygon) {
    TPlentor map;
    prepare(map);
    // The rectangle reaches past all sides of the view, so the red fill lies under every pixel.
    const int index = maptest::addRect(map, -50, -50, 250, 250);
    map.EditObject(index);
    map.CurrentObject.Brush = {rgbColor(255, 0, 0), 0};
    map.PostObject();
    TQobHugeBitmap layer;
    layer.SetLayerType(qobFront);
    layer.SetAlphaBlending(128);
    layer.AddTile(coveringTile(Qt::blue));
    map.SetScanMap(&layer);
    layer.SetEnabled(true);
    // Blue at alpha 128 over red gives about half of each channel, with no green.
    const QColor mixed = centre(map);
    EXPECT_NEAR(mixed.red(), 127, 2);
    EXPECT_EQ(mixed.green(), 0);
    EXPECT_NEAR(mixed.blue(), 128, 2);
}

TEST(QobHugeBitmap, BackLayerLiesUnderTheObjects) {
    TPlentor map;
    prepare(map);
    // The red rectangle covers the middle 50 to 150, so (10, 10) lies outside it.
    const int index = maptest::addRect(map, 50, 50, 150, 150);
    map.EditObject(index);
    map.CurrentObject.Brush = {rgbColor(255, 0, 0), 0};
    map.PostObject();
    TQobHugeBitmap layer;
    layer.AddTile(coveringTile(Qt::blue));
    layer.SetEnabled(true);
    map.SetScanMap(&layer);
    // RedrawMap composes only with RedrawPending set.
    map.RedrawPending = true;
    map.RedrawMap();
    // The red object hides the back layer in the middle, while the blue layer shows around it.
    EXPECT_EQ(centre(map), QColor(Qt::red));
    EXPECT_EQ(map.RenderedBuffer().pixelColor(10, 10), QColor(Qt::blue));
}

TEST(QobHugeBitmap, TogglingEnabledShowsAtEveryLinkedMapsNextPaint) {
    TPlentor first;
    TPlentor second;
    prepare(first);
    prepare(second);
    TQobHugeBitmap layer;
    layer.AddTile(coveringTile(Qt::blue));
    first.SetScanMap(&layer);
    second.SetScanMap(&layer);
    // Linking the same map again does not add it twice: MapCount stays 2.
    second.SetScanMap(&layer);
    EXPECT_EQ(layer.MapCount(), 2);
    EXPECT_EQ(centre(first), QColor(0, 128, 0));
    EXPECT_EQ(centre(second), QColor(0, 128, 0));
    // No redraw is asked for here: the next read of either buffer already shows the change.
    layer.SetEnabled(true);
    EXPECT_EQ(centre(first), QColor(Qt::blue));
    EXPECT_EQ(centre(second), QColor(Qt::blue));
    layer.SetEnabled(false);
    EXPECT_EQ(centre(first), QColor(0, 128, 0));
    EXPECT_EQ(centre(second), QColor(0, 128, 0));
}

TEST(QobHugeBitmap, AMapLeavesItsOldLayerForANewOne) {
    TPlentor map;
    TQobHugeBitmap one;
    TQobHugeBitmap other;
    // Linking a new layer unlinks the map from the old one. Passing nullptr unlinks it from the
    // last layer.
    map.SetScanMap(&one);
    map.SetScanMap(&other);
    EXPECT_EQ(one.MapCount(), 0);
    EXPECT_EQ(other.MapCount(), 1);
    map.SetScanMap(nullptr);
    EXPECT_EQ(other.MapCount(), 0);
}

TEST(QobHugeBitmap, DestroyingTheLayerLeavesNoLinkedMapWithIt) {
    TPlentor first;
    TPlentor second;
    auto layer = std::make_unique<TQobHugeBitmap>();
    first.SetScanMap(layer.get());
    second.SetScanMap(layer.get());
    // Destroying the layer clears ScanMap in each map linked to it.
    layer.reset();
    EXPECT_EQ(first.ScanMap(), nullptr);
    EXPECT_EQ(second.ScanMap(), nullptr);
    // A destroyed map is forgotten by its layer as well.
    TQobHugeBitmap kept;
    {
        TPlentor gone;
        gone.SetScanMap(&kept);
    }
    EXPECT_EQ(kept.MapCount(), 0);
    // After its only map was destroyed the layer can still be switched on.
    kept.SetEnabled(true);
}

TEST(QobHugeBitmap, GrassIsTheBackgroundWithTextureOn) {
    TPlentor map;
    prepare(map);
    // The grass image alone changes nothing. Only with the texture option on does it replace the
    // green background.
    map.SetGrass(filled(QSize(8, 8), Qt::yellow));
    EXPECT_EQ(centre(map), QColor(0, 128, 0));
    map.Options().SetTexture(true);
    EXPECT_EQ(centre(map), QColor(Qt::yellow));
}

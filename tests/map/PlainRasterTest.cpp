// The plain path's own pixel writers: polygon fills set exactly the pixels whose centres are
// inside, lines leave out their last pixel, and neither depends on the clip it is drawn through.
#include "map/PlainRaster.h"
#include "map/PainterDrawEngine.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QRgb kInk = 0xFF123456;
constexpr QRgb kPaper = 0xFFFFFFFF;

QImage paper(int w = 60, int h = 50) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kPaper);
    return img;
}

// Even-odd test of a pixel centre, in whole numbers: an edge crossing the centre's row at or
// left of the centre counts.
bool centreInside(const std::vector<QPoint>& poly, int x, int y) {
    bool inside = false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        QPoint a = poly[i], b = poly[(i + 1) % poly.size()];
        if (a.y() == b.y()) {
            continue;
        }
        if (a.y() > b.y()) {
            std::swap(a, b);
        }
        if (2 * y + 1 < 2 * a.y() || 2 * y + 1 >= 2 * b.y()) {
            continue;
        }
        const std::int64_t h = b.y() - a.y();
        const std::int64_t crossing =
            2 * std::int64_t(a.x()) * h + (2 * y + 1 - 2 * a.y()) * std::int64_t(b.x() - a.x());
        if (crossing <= (2 * std::int64_t(x) + 1) * h) {
            inside = !inside;
        }
    }
    return inside;
}

std::vector<std::vector<QPoint>> polygons() {
    return {
        {{10, 10}, {30, 10}, {30, 25}, {10, 25}},                 // rectangle
        {{5, 40}, {25, 3}, {50, 45}},                             // triangle
        {{30, 5}, {45, 20}, {30, 35}, {15, 20}},                  // 45 degree diamond: edges through centres
        {{5, 5}, {40, 5}, {40, 20}, {22, 20}, {22, 40}, {5, 40}}, // L
        {{30, 2}, {40, 45}, {5, 15}, {55, 15}, {20, 45}},         // star, crossing itself
        {{3, 3}, {57, 4}, {3, 5}},                                // sliver
        {{-20, -10}, {35, -5}, {70, 60}, {-5, 30}},               // partly outside
        {{10, 10}, {10, 10}, {20, 30}},                           // repeated point
    };
}

} // namespace

TEST(PlainRaster, FillsExactlyThePixelsWhoseCentresAreInside) {
    PlainRaster raster;
    for (const auto& poly : polygons()) {
        QImage img = paper();
        raster.fillPolygon(img, img.rect(), poly, kInk);
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                ASSERT_EQ(img.pixel(x, y) == kInk, centreInside(poly, x, y))
                    << "polygon " << poly.size() << " at " << x << "," << y;
            }
        }
    }
}

TEST(PlainRaster, FillsAnAxisRectangleAsQtDoes) {
    QImage ours = paper(), qts = paper();
    const std::vector<QPoint> rect{{7, 9}, {31, 9}, {31, 22}, {7, 22}};
    PlainRaster().fillPolygon(ours, ours.rect(), rect, kInk);
    QPainter p(&qts);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kInk));
    p.drawPolygon(rect.data(), int(rect.size()));
    p.end();
    EXPECT_EQ(ours, qts);
}

TEST(PlainRaster, PiecesDrawnThroughClipsFitTogether) {
    PlainRaster raster;
    for (const auto& poly : polygons()) {
        QImage whole = paper();
        raster.fillPolygon(whole, whole.rect(), poly, kInk);
        raster.polyline(whole, whole.rect(), poly, true, 0xFF00FF00);
        QImage pieces = paper();
        for (const QRect clip :
             {QRect(0, 0, 17, 50), QRect(17, 0, 1, 50), QRect(18, 0, 42, 13), QRect(18, 13, 42, 37)}) {
            raster.fillPolygon(pieces, clip, poly, kInk);
            raster.polyline(pieces, clip, poly, true, 0xFF00FF00);
        }
        EXPECT_EQ(pieces, whole) << "polygon " << poly.size();
    }
}

TEST(PlainRaster, ASegmentLeavesOutItsLastPixelAndAnOutlineClosesOnItsCorners) {
    PlainRaster raster;
    QImage img = paper();
    const std::vector<QPoint> line{{2, 3}, {7, 3}};
    raster.polyline(img, img.rect(), line, false, kInk);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(img.pixel(x, 3) == kInk, x >= 2 && x <= 6) << x;
    }
    img = paper();
    const std::vector<QPoint> box{{10, 10}, {20, 10}, {20, 18}, {10, 18}};
    raster.polyline(img, img.rect(), box, true, kInk);
    int ink = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            ink += img.pixel(x, y) == kInk;
        }
    }
    EXPECT_EQ(ink, 2 * 10 + 2 * 8);
    for (const QPoint& corner : box) {
        EXPECT_EQ(img.pixel(corner), kInk);
    }
    // A diagonal steps one pixel per column.
    img = paper();
    const std::vector<QPoint> diagonal{{0, 0}, {10, 5}};
    raster.polyline(img, img.rect(), diagonal, false, kInk);
    for (int x = 0; x < 10; ++x) {
        int inColumn = 0;
        for (int y = 0; y < 6; ++y) {
            inColumn += img.pixel(x, y) == kInk;
        }
        EXPECT_EQ(inColumn, 1) << x;
    }
}

TEST(PlainRaster, AFarLineIsClippedWithoutWalkingToThePicture) {
    PlainRaster raster;
    QImage img = paper();
    const std::vector<QPoint> far{{-200000000, 7}, {200000000, 7}};
    raster.polyline(img, img.rect(), far, false, kInk);
    for (int x = 0; x < img.width(); ++x) {
        EXPECT_EQ(img.pixel(x, 7), kInk);
        EXPECT_EQ(img.pixel(x, 8), kPaper);
    }
    const std::vector<QPoint> huge{{-200000000, -200000000}, {200000000, -200000000}, {0, 200000000}};
    raster.fillPolygon(img, img.rect(), huge, kInk);
    EXPECT_EQ(img.pixel(30, 25), kInk);
}

// Through the engine: the plain path writes outlines and fills itself, the smooth path leaves
// them to QPainter; both honour the clip of the painter.
TEST(PlainRaster, ThePlainEngineDrawsThroughThePaintersClip) {
    QImage img = paper();
    QPainter p(&img);
    PainterDrawEngine e(96);
    e.SetCanvas(&p);
    e.Pen = QPen(QColor(Qt::black), 1);
    e.Brush = QBrush(QColor(Qt::red));
    p.setClipRect(QRect(0, 0, 20, 50));
    const std::vector<QPoint> rect{{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    e.Polygon(rect);
    p.end();
    EXPECT_EQ(img.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(12, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(25, 15), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(25, 10), QColor(Qt::white));
}

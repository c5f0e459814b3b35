// The plain path's own pixel writers: polygon fills set exactly the pixels whose centres are
// inside, lines leave out their last pixel, and neither depends on the clip it is drawn through.
#include "map/PlainRaster.h"
#include "map/MapFonts.h"
#include "map/PainterDrawEngine.h"

#include <QPainter>
#include <QPainterPath>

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

namespace {

// Pixels that differ by more than `tolerance` in a channel.
int differing(const QImage& a, const QImage& b, int tolerance = 0) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                 std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    }
    return n;
}

int inked(const QImage& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            n += a.pixel(x, y) != kPaper;
        }
    }
    return n;
}

// Every ink pixel of `a` has an ink pixel of `b` at most one pixel away.
bool withinAPixel(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == kPaper) {
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const QPoint q(x + dx, y + dy);
                    near = b.rect().contains(q) && b.pixel(q) != kPaper;
                }
            }
            if (!near) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Wide lines as a geometric pen draws them: the band of Qt's aliased wide line, give or take
// a pixel where an edge passes through pixel centres.
TEST(PlainRaster, WideLinesCoverTheBandQtCovers) {
    PlainRaster raster;
    const std::vector<std::vector<QPoint>> lines{
        {{5, 25}, {55, 25}}, {{30, 3}, {30, 47}}, {{5, 5}, {50, 40}}, {{5, 40}, {25, 10}, {55, 30}}};
    for (const int width : {2, 3, 8}) {
        for (const Qt::PenCapStyle cap : {Qt::RoundCap, Qt::SquareCap}) {
            for (const auto& line : lines) {
                QImage ours = paper(), qts = paper();
                raster.widePolyline(ours, ours.rect(), line, width, cap, kInk);
                QPainter p(&qts);
                p.setPen(QPen(QColor::fromRgb(kInk), width, Qt::SolidLine, cap, Qt::RoundJoin));
                p.drawPolyline(line.data(), int(line.size()));
                p.end();
                // Edges may round the other way where they cross pixel centres.
                EXPECT_TRUE(withinAPixel(ours, qts) && withinAPixel(qts, ours))
                    << "width " << width << " cap " << cap << " points " << line.size();
                EXPECT_LE(std::abs(inked(ours) - inked(qts)), inked(qts) / 8 + 4) << "width " << width;
            }
        }
    }
    // A horizontal band of even width covers as many rows above its points as from them down.
    QImage band = paper();
    raster.widePolyline(band, band.rect(), std::vector<QPoint>{{10, 25}, {50, 25}}, 8, Qt::SquareCap, kInk);
    for (int y = 15; y < 35; ++y) {
        EXPECT_EQ(band.pixel(30, y) == kInk, y >= 21 && y <= 28) << y;
    }
}

TEST(PlainRaster, WideLinePiecesFitTogether) {
    PlainRaster raster;
    // Shallow and steep segments; thin steep bands are written by columns, the rest by rows.
    const std::vector<QPoint> line{{-30, 40}, {25, 8}, {90, 45}, {31, 2}, {29, 49}};
    for (const int width : {2, 3, 7}) {
        QImage whole = paper();
        raster.widePolyline(whole, whole.rect(), line, width, Qt::RoundCap, kInk);
        QImage pieces = paper();
        for (const QRect clip : {QRect(0, 0, 23, 50), QRect(23, 0, 37, 19), QRect(23, 19, 37, 31)}) {
            raster.widePolyline(pieces, clip, line, width, Qt::RoundCap, kInk);
        }
        EXPECT_EQ(pieces, whole) << "width " << width;
    }
}

// The convex fill skips the general fill's bookkeeping and must still set the same pixels
// wherever no centre lies exactly on an edge.
TEST(PlainRaster, TheConvexFillMatchesTheGeneralOne) {
    PlainRaster raster;
    const std::vector<std::vector<QPointF>> shapes{
        {{10.3, 4.1}, {40.7, 9.9}, {33.2, 30.6}, {12.1, 21.4}},               // quadrilateral
        {{30.2, 1.3}, {31.9, 1.7}, {29.4, 48.6}, {27.7, 48.2}},               // steep thin band
        {{-12.6, 20.2}, {70.3, 17.9}, {70.1, 19.8}, {-12.8, 22.1}},           // shallow, past both sides
        {{20.2, 5.3}, {35.7, 9.1}, {41.4, 22.8}, {30.3, 38.2}, {14.6, 26.1}}, // pentagon
        {{5.5, 5.25}, {25.25, 5.25}, {25.25, 15.75}, {5.5, 15.75}},           // on the half pixels
    };
    for (const auto& shape : shapes) {
        for (const QRect clip : {QRect(0, 0, 60, 50), QRect(15, 8, 20, 19)}) {
            QImage convex = paper(), general = paper();
            raster.fillConvexF(convex, clip, shape, kInk);
            raster.fillPolygonF(general, clip, shape, kInk);
            EXPECT_EQ(convex, general) << "corners " << shape.size() << " clip " << clip.width();
        }
    }
}

// A highlighted house is outlined two pixels wide on the plain path: each side covers as many
// pixels outside its corners' line as inside it, over the fill, and the band is the one Qt
// strokes give or take a pixel.
TEST(PlainRaster, AWideOutlineCoversItsSidesEvenly) {
    const std::vector<QPoint> rect{{10, 10}, {30, 10}, {30, 25}, {10, 25}};
    QImage img = paper();
    {
        QPainter p(&img);
        PainterDrawEngine e(96);
        e.SetCanvas(&p);
        e.Pen = QPen(QColor::fromRgb(kInk), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        e.Brush = QBrush(QColor(Qt::red));
        e.Polygon(rect);
    }
    const auto ink = [&](int x, int y) { return img.pixel(x, y) == kInk; };
    for (int d = -3; d <= 3; ++d) {
        EXPECT_EQ(ink(20, 10 + d), d == -1 || d == 0) << "top " << d;
        EXPECT_EQ(ink(20, 25 + d), d == -1 || d == 0) << "bottom " << d;
        EXPECT_EQ(ink(10 + d, 17), d == -1 || d == 0) << "left " << d;
        EXPECT_EQ(ink(30 + d, 17), d == -1 || d == 0) << "right " << d;
    }
    EXPECT_EQ(img.pixelColor(20, 17), QColor(Qt::red));

    const std::vector<std::vector<QPoint>> outlines{
        rect, {{30, 3}, {52, 26}, {28, 46}, {8, 22}}, {{5, 45}, {27, 4}, {50, 40}}};
    for (const auto& outline : outlines) {
        QImage ours = paper(), qts = paper();
        {
            QPainter p(&ours);
            PainterDrawEngine e(96);
            e.SetCanvas(&p);
            e.Pen = QPen(QColor::fromRgb(kInk), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            e.Brush = QBrush(Qt::NoBrush);
            e.Polygon(outline);
        }
        QPainter p(&qts);
        p.setPen(QPen(QColor::fromRgb(kInk), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(outline.data(), int(outline.size()));
        p.end();
        EXPECT_TRUE(withinAPixel(ours, qts) && withinAPixel(qts, ours)) << "corners " << outline.size();
        EXPECT_LE(std::abs(inked(ours) - inked(qts)), inked(qts) / 8 + 4) << "corners " << outline.size();
    }
}

// Turned labels are filled once and blended after: the same pixels as filling in place.
TEST(PlainRaster, ATurnedLabelLooksTheSameFromItsKeptPicture) {
    for (const bool smooth : {false, true}) {
        PainterDrawEngine engine(96);
        engine.SetUseGDIPlus(smooth);
        engine.SetSmoothingMode(4);
        engine.Font = {QStringLiteral("Arial Cyr"), 14, rgbColor(20, 30, 120), false};
        engine.Brush = QBrush(Qt::NoBrush);
        QImage first(120, 120, QImage::Format_RGB32), second(120, 120, QImage::Format_RGB32);
        first.fill(Qt::white);
        second.fill(Qt::white);
        for (QImage* img : {&first, &second}) {
            QPainter p(img);
            engine.SetCanvas(&p);
            engine.TextOut(30, 80, QStringLiteral("ул. Ленина"), 450);
            engine.SetCanvas(nullptr);
        }
        // What filling the outline in place gives.
        QImage direct(120, 120, QImage::Format_RGB32);
        direct.fill(Qt::white);
        {
            QPainter p(&direct);
            p.setRenderHint(QPainter::Antialiasing, smooth);
            const MapFont& f = engine.Fonts().font(
                QStringLiteral("Arial Cyr"),
                smooth ? MapFonts::emForSmoothSize(14, 96)
                       : engine.Fonts().emForCellHeight(QStringLiteral("Arial Cyr"), 14, false),
                false, smooth);
            p.translate(30, 80);
            p.rotate(-45);
            p.translate(0, (smooth ? f.Descent : 0) + f.Ascent);
            p.fillPath(engine.Fonts().textPath(f, QStringLiteral("ул. Ленина")), QColor(20, 30, 120));
        }
        EXPECT_EQ(first, second) << smooth;
        EXPECT_GT(inked(first), 30) << smooth;
        // Blending rounds a premultiplied colour once more: at most one step per channel.
        int far = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                const QColor a = first.pixelColor(x, y), b = direct.pixelColor(x, y);
                far += std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                       std::abs(a.blue() - b.blue()) > 2;
            }
        }
        EXPECT_EQ(far, 0) << smooth;
    }
}

// A curve that runs far beyond the picture is stroked where it is seen just as before.
TEST(PlainRaster, AFarCurveLooksTheSameWhereItIsSeen) {
    const std::vector<QPoint> river{{-200000, 30}, {-50000, -9000}, {-20000, 9000}, {10, 25},
                                    {30, 28},      {50, 20},        {70000, 6000}};
    for (const bool smooth : {false, true}) {
        PainterDrawEngine engine(96);
        engine.SetUseGDIPlus(smooth);
        engine.SetSmoothingMode(4);
        engine.Pen = QPen(QColor(Qt::blue), 6);
        QImage ours = paper();
        {
            QPainter p(&ours);
            engine.SetCanvas(&p);
            engine.PolyBezier(river);
            engine.SetCanvas(nullptr);
        }
        QImage qts = paper();
        {
            QPainter p(&qts);
            p.setRenderHint(QPainter::Antialiasing, smooth);
            if (smooth) {
                p.translate(0.5, 0.5);
            }
            QPainterPath path(river[0]);
            path.cubicTo(river[1], river[2], river[3]);
            path.cubicTo(river[4], river[5], river[6]);
            p.strokePath(path, QPen(QColor(Qt::blue), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        EXPECT_GT(inked(ours), 100) << smooth;
        // Straight pieces a quarter pixel from the curve: edges shade a little differently.
        EXPECT_LE(differing(ours, qts, 60), inked(qts) / 20) << smooth;
    }
}

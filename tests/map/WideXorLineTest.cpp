// Wide xor lines written as runs of pixels: the runs against a plain per-pixel drawing of the
// same round-pen line for a table of angles and for paths that leave the clip, the xor itself,
// and the overlay canvas that takes this road for the measure line and draws its label from a
// kept picture.
#include "map/WideXorLine.h"
#include "map/MapFonts.h"
#include "map/PainterOverlayCanvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The reference drawing: a pixel is the line's when its centre lies within half the width of
// some segment, tried pixel by pixel.
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    // The point is projected onto the segment and the parameter t clamped to 0..1, so beyond an
    // end the distance is to that end, which gives round caps and joins.
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    // A zero-length segment takes t 0: the distance to its one point, a round dot.
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
    // E.g. p (5,3), a (0,0), b (10,0): t is 0.5, q is (0,-3), distance 3.
    const QPointF q = a + t * d - p;
    return std::sqrt(QPointF::dotProduct(q, q));
}

QImage referenceMask(const std::vector<QPoint>& path, int width, bool closed, const QRect& clip) {
    // The mask covers only the clip, with its top-left pixel at the clip's top-left; 255 marks a
    // line pixel.
    QImage mask(clip.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    const std::size_t n = path.size();
    // A closed path of more than two points adds the segment from the last point back to the
    // first; two points closed stay one segment, so the line is not doubled.
    const std::size_t segments = closed && n > 2 ? n : n - 1;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        for (int x = clip.left(); x <= clip.right(); ++x) {
            for (std::size_t i = 0; i < segments; ++i) {
                // Pixel centres sit at integer coordinates and the test is inclusive: width 3
                // takes every centre within 1.5 of a segment.
                if (distanceToSegment(QPointF(x, y), path[i], path[(i + 1) % n]) <= width / 2.0) {
                    mask.setPixel(x - clip.left(), y - clip.top(), 255);
                    break;
                }
            }
        }
    }
    return mask;
}

// Paints each run from X0 through X1 inclusive on row Y, failing when a run leaves the clip or
// paints a pixel a second time.
QImage runsMask(const std::vector<TPixelRun>& runs, const QRect& clip) {
    QImage mask(clip.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    for (const TPixelRun& r : runs) {
        for (int x = r.X0; x <= r.X1; ++x) {
            EXPECT_TRUE(clip.contains(x, r.Y)) << x << "," << r.Y;
            EXPECT_EQ(mask.pixelColor(x - clip.left(), r.Y - clip.top()).value(), 0)
                << "twice " << x << "," << r.Y;
            mask.setPixel(x - clip.left(), r.Y - clip.top(), 255);
        }
    }
    return mask;
}

// Runs in order that neither overlap nor touch: each pixel is flipped once.
void expectSeparateRuns(const std::vector<TPixelRun>& runs) {
    // Each run must lie on a later row than the one before, or on the same row at least one free
    // pixel to its right.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const TPixelRun& a = runs[i - 1];
        const TPixelRun& b = runs[i];
        // X1 + 1 < X0 rejects touching runs too, not only overlapping ones.
        EXPECT_TRUE(a.Y < b.Y || (a.Y == b.Y && a.X1 + 1 < b.X0)) << i;
    }
}

// Counts pixels whose values differ; both pictures must be of the same size.
int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            n += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return n;
}

// Angles go counterclockwise from the x axis as seen on screen, hence the minus on the y part,
// since y grows downward; e.g. from (80,60) at 90 degrees and length 40 gives (80,20).
QPoint along(QPoint from, double degrees, double length) {
    const double a = degrees * std::numbers::pi / 180;
    return from + QPoint(int(std::lround(length * std::cos(a))), int(std::lround(-length * std::sin(a))));
}

} // namespace

struct AngleCase {
    double Degrees;
    double Length;
    int Width;
};

class WideLineAngles : public ::testing::TestWithParam<AngleCase> {};

// Each angle is tried on three paths against the pixel-by-pixel reference, which must match
// exactly.
TEST_P(WideLineAngles, RunsAreThePixelsOfTheReferenceDrawing) {
    const AngleCase& c = GetParam();
    // The middle point lies at the clip's centre.
    const QRect clip(0, 0, 160, 120);
    const QPoint middle(80, 60);
    // A segment from the middle, one through the whole clip with both ends beyond its edges, and
    // one that starts outside and ends inside.
    const std::vector<std::vector<QPoint>> paths = {
        {middle, along(middle, c.Degrees, c.Length)},
        {along(middle, c.Degrees, 400), along(middle, c.Degrees + 180, 400)},
        {along(middle, c.Degrees, 300), middle},
    };
    for (const std::vector<QPoint>& path : paths) {
        // false: an open path, no closing segment.
        const std::vector<TPixelRun> runs = WideLineRuns(path, c.Width, false, clip);
        expectSeparateRuns(runs);
        EXPECT_EQ(differingPixels(runsMask(runs, clip), referenceMask(path, c.Width, false, clip)), 0)
            << path[0].x() << "," << path[0].y() << " to " << path[1].x() << "," << path[1].y();
    }
}

// Angles on both sides of every axis and diagonal, width 5 besides 3, a 3-pixel segment, and a
// zero-length one, whose two equal points make a round dot.
INSTANTIATE_TEST_SUITE_P(Table, WideLineAngles,
                         ::testing::Values(AngleCase{0, 50, 3}, AngleCase{7, 45, 3}, AngleCase{30, 50, 3},
                                           AngleCase{45, 40, 3}, AngleCase{60, 50, 3}, AngleCase{90, 40, 3},
                                           AngleCase{120, 50, 3}, AngleCase{135, 33, 3},
                                           AngleCase{180, 50, 3}, AngleCase{200, 3, 3}, AngleCase{270, 40, 3},
                                           AngleCase{300, 50, 3}, AngleCase{333, 47, 3}, AngleCase{30, 50, 5},
                                           AngleCase{100, 0, 3}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Open and closed, a zigzag whose ends and corners lie outside the clip on several sides and a
// four-cornered outline crossing its top and right edges must match the reference.
TEST(WideLineRuns, AZigzagAndAClosedOutlineCrossingTheEdgesMatchTheReference) {
    const QRect clip(10, 5, 150, 100);
    const std::vector<QPoint> zigzag = {{-40, 20}, {30, 90},  {60, 10},  {61, 95},
                                        {120, 50}, {200, 60}, {150, 200}};
    const std::vector<QPoint> outline = {{20, -30}, {140, 20}, {170, 110}, {40, 80}};
    for (const bool closed : {false, true}) {
        for (const auto* path : {&zigzag, &outline}) {
            const std::vector<TPixelRun> runs = WideLineRuns(*path, 3, closed, clip);
            expectSeparateRuns(runs);
            EXPECT_EQ(differingPixels(runsMask(runs, clip), referenceMask(*path, 3, closed, clip)), 0)
                << closed << " " << path->size();
        }
    }
    // A single point has no segment, so no runs.
    const std::vector<QPoint> one = {{50, 50}};
    EXPECT_TRUE(WideLineRuns(one, 3, false, clip).empty());
    // A clip far from every segment gives no runs.
    EXPECT_TRUE(WideLineRuns(zigzag, 3, false, QRect(1000, 1000, 10, 10)).empty());
}

TEST(WideLineRuns, FarPointsAreDecidedExactly) {
    // A nearly level line from far left to far right: the pixels where it passes the clip are
    // those the exact test gives, however long the segment.
    const QPoint a(-kWideLineReach, 40), b(kWideLineReach, 47);
    const std::vector<QPoint> path = {a, b};
    const QRect clip(0, 30, 64, 30);
    for (const TPixelRun& r : WideLineRuns(path, 3, false, clip)) {
        // The pixel left of a run is uncovered unless the run starts at the clip's left edge, so
        // every run begins exactly where coverage begins.
        EXPECT_FALSE(WideSegmentCovers(a, b, 3, {r.X0 - 1, r.Y}) && r.X0 > clip.left());
        for (int x = r.X0; x <= r.X1; ++x) {
            // Every pixel in a run is covered by the exact test.
            EXPECT_TRUE(WideSegmentCovers(a, b, 3, {x, r.Y}));
        }
    }
    int covered = 0;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        // Near the middle of the clip the line lies close to y 43.5 and a band of width 3 crosses
        // column 32 in exactly three rows.
        covered += WideSegmentCovers(a, b, 3, {32, y});
    }
    EXPECT_EQ(covered, 3);
}

TEST(XorWideLine, FlipsColourButNotAlphaOncePerPixelAndTwiceGivesThePictureBack) {
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(10, 200, 30, 255));
    const QImage before = image.copy();
    // The path meets itself at its middle point and leaves the picture at the right.
    const std::vector<QPoint> path = {{5, 5}, {30, 20}, {5, 25}, {60, 12}};
    const QImage mask = referenceMask(path, 3, false, image.rect());
    // A clip far larger than the picture: the runs must still keep to the picture; xor with
    // (255,255,0) flips red and green and leaves blue, as blue is 0 in that colour.
    XorWideLine(image, path, 3, false, QRect(-100, -100, 400, 400), qRgb(255, 255, 0));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool on = mask.pixelColor(x, y).value() != 0;
            // E.g. red 10 becomes 245 and green 200 becomes 55; where the path meets itself a
            // pixel is still flipped only once.
            ASSERT_EQ(image.pixel(x, y), on ? qRgba(10 ^ 255, 200 ^ 255, 30, 255) : before.pixel(x, y))
                << x << "," << y;
        }
    }
    // The same pixels flipped a second time give the first picture back.
    XorWideLine(image, path, 3, false, image.rect(), qRgb(255, 255, 0));
    EXPECT_EQ(image, before);
}

// ---- Through the overlay canvas ----

namespace {

QImage grey(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(90, 140, 200));
    return image;
}

} // namespace

// A measure line through a translated painter with an L-shaped clip region must flip exactly the
// reference pixels, moved by the shift and kept within the moved clip.
TEST(OverlayCanvasWideXor, AMeasureLineGoesOnceIntoThePictureShiftedAndClippedAsThePainterSays) {
    const std::vector<QPoint> path = {{-20, 30}, {50, 90}, {90, 20}, {91, 110}, {200, 70}};
    const QPoint shift(7, -4);
    // Two rectangles make a clip that is not rectangular.
    const QRegion clip = QRegion(0, 0, 120, 60) + QRegion(60, 60, 100, 70);
    QImage image = grey({180, 130});
    {
        QPainter painter(&image);
        painter.translate(shift);
        painter.setClipRegion(clip);
        PainterOverlayCanvas canvas(painter);
        canvas.Mode = pmXor;
        canvas.Pen = QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        canvas.Polyline(path);
    }
    std::vector<QPoint> onImage;
    for (const QPoint& p : path) {
        // The path's points in picture pixels, as the translation puts them.
        onImage.push_back(p + shift);
    }
    const QImage mask = referenceMask(onImage, 3, false, image.rect());
    const QImage original = grey(image.size());
    // The clip region is set after the translation, so in the picture it is moved by the shift as
    // well.
    const QRegion deviceClip = clip.translated(shift);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool flipped = mask.pixelColor(x, y).value() != 0 && deviceClip.contains(QPoint(x, y));
            // Xor with white flips the low 24 bits, the three colour channels, and keeps alpha.
            ASSERT_EQ(image.pixel(x, y), flipped ? original.pixel(x, y) ^ 0xFFFFFFu : original.pixel(x, y))
                << x << "," << y;
        }
    }
}

TEST(OverlayCanvasWideXor, TheLineCoversWhatQtsStrokeCoversButForItsOutline) {
    // Qt's aliased stroke of the same path lies half a pixel up and left; the two differ only
    // in pixels on the outline, one to two pixels from the path.
    const std::vector<QPoint> path = {{10, 100}, {60, 20}, {110, 130}, {200, 60}, {230, 61}};
    // direct draws through the canvas; otherwise QPainter strokes the path plainly, without
    // antialiasing.
    const auto draw = [&](bool direct) {
        QImage image(260, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        if (direct) {
            PainterOverlayCanvas canvas(painter);
            canvas.Mode = pmXor;
            canvas.Pen = QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            canvas.Polyline(path);
        } else {
            painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(path.data(), int(path.size()));
        }
        painter.end();
        return image;
    };
    const QImage ours = draw(true);
    const QImage qt = draw(false);
    int oursCount = 0, qtCount = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            // On black, a white xor or a white stroke both leave white, so each picture's line
            // pixels are the white ones.
            const bool a = ours.pixel(x, y) == qRgb(255, 255, 255);
            const bool b = qt.pixel(x, y) == qRgb(255, 255, 255);
            oursCount += a;
            qtCount += b;
            if (a != b) {
                // Pixels where the two disagree must lie 0.7 to 2.3 from the path, about a pixel
                // either side of the 1.5 border of a width-3 line.
                double d = 1e9;
                for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                    d = std::min(d, distanceToSegment(QPointF(x, y), path[i], path[i + 1]));
                }
                EXPECT_GE(d, 0.7) << x << "," << y;
                EXPECT_LE(d, 2.3) << x << "," << y;
            }
        }
    }
    // The two lines must cover the same count of pixels within 5 percent.
    EXPECT_NEAR(oursCount, qtCount, qtCount / 20);
}

TEST(OverlayCanvasWideXor, ADashedOrThinXorLineIsLeftToQt) {
    const std::vector<QPoint> path = {{10, 10}, {90, 10}};
    // A dotted pen and widths 1 and 2: the canvas must give exactly what QPainter gives with a
    // cosmetic pen of that kind drawn in xor.
    for (const QPen& pen : {QPen(Qt::white, 3, Qt::DotLine), QPen(Qt::white, 1), QPen(Qt::white, 2)}) {
        QImage ours = grey({100, 30});
        QImage qt = ours.copy();
        {
            QPainter painter(&ours);
            PainterOverlayCanvas canvas(painter);
            canvas.Mode = pmXor;
            canvas.Pen = pen;
            canvas.Polyline(path);
        }
        {
            QPainter painter(&qt);
            QPen cosmetic = pen;
            cosmetic.setCosmetic(true);
            painter.setPen(cosmetic);
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.drawPolyline(path.data(), int(path.size()));
        }
        EXPECT_EQ(differingPixels(ours, qt), 0) << pen.style() << " " << pen.width();
    }
}

TEST(OverlayCanvasLabel, AKeptLabelPictureGivesThePixelsOfADirectDrawing) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    const QString text = QStringLiteral("L= 1234,5 m");
    // Several angles, level as well as turned.
    for (const int angle : {0, 300, 450, 1234, 3000}) {
        const QPoint at(70, 80);
        QImage direct = grey({200, 180});
        QImage kept = direct.copy();
        {
            QPainter painter(&direct);
            // The direct drawing is aliased, and the canvas's label must reproduce it pixel for
            // pixel.
            painter.setRenderHint(QPainter::Antialiasing, false);
            drawOutlinedText(painter, at.x(), at.y(), angle, font, text, Qt::black, 3, Qt::white);
        }
        // Twice: the second is drawn from the picture the first kept.
        for (int i = 0; i < 2; ++i) {
            QImage shown = kept.copy();
            QPainter painter(&shown);
            // The translation and the point moved back by (3,2) put the label where the direct
            // drawing put it, so the kept picture must follow the painter's transform.
            painter.translate(3, 2);
            PainterOverlayCanvas canvas(painter);
            // The pen gives the outline black and 3 wide, as the direct drawing's arguments do;
            // the text itself is white.
            canvas.Pen = QPen(Qt::black, 3);
            canvas.OutlinedText(at - QPoint(3, 2), angle, font, text, Qt::white);
            painter.end();
            // Both the first drawing and the one from the kept picture must match.
            EXPECT_EQ(differingPixels(shown, direct), 0) << angle << " " << i;
        }
    }
}

struct DottedCase {
    QRect Band;
    int Width;
};

class DottedBands : public ::testing::TestWithParam<DottedCase> {};

TEST_P(DottedBands, ADottedBandHasQtsPixelsButWhereADotTurnsACorner) {
    const DottedCase& c = GetParam();
    const QRect& r = c.Band;
    // In order around the band, so drawing them as a polygon closes the rectangle.
    const std::array<QPoint, 4> corners = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    QImage qt = grey({140, 90});
    QImage ours = qt.copy();
    {
        QPainter painter(&qt);
        QPen pen(Qt::white, c.Width, Qt::DotLine);
        // QPainter's own dotted xor outline, to compare against.
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawPolygon(corners.data(), 4);
    }
    {
        // Through the canvas, clipped to a part of the picture that cuts the band.
        QPainter painter(&ours);
        // The clip stops at x 120; the second band reaches past it.
        painter.setClipRect(QRect(0, 0, 120, 90));
        PainterOverlayCanvas canvas(painter);
        canvas.Mode = pmXor;
        canvas.Pen = QPen(Qt::white, c.Width, Qt::DotLine);
        canvas.Polygon(corners);
    }
    int far = 0, shown = 0;
    for (int y = 0; y < qt.height(); ++y) {
        for (int x = 0; x < qt.width(); ++x) {
            // A 1 by 1 grey picture's pixel is the untouched background colour.
            shown += ours.pixel(x, y) != grey({1, 1}).pixel(0, 0);
            if (x >= 120) {
                // Nothing right of the clip may change.
                EXPECT_EQ(ours.pixel(x, y), grey({1, 1}).pixel(0, 0)) << x << "," << y;
                continue;
            }
            const bool nearCorner = std::any_of(corners.begin(), corners.end(), [&](QPoint k) {
                return std::abs(k.x() - x) <= c.Width && std::abs(k.y() - y) <= c.Width;
            });
            far += !nearCorner && ours.pixel(x, y) != qt.pixel(x, y);
        }
    }
    EXPECT_EQ(far, 0);
    // Some pixels must have changed, so the comparison is not passed by drawing nothing.
    EXPECT_GT(shown, r.width() / 2);
}

INSTANTIATE_TEST_SUITE_P(Table, DottedBands,
                         ::testing::Values(DottedCase{QRect(QPoint(3, 3), QPoint(33, 15)), 3},
                                           DottedCase{QRect(QPoint(10, 7), QPoint(137, 64)), 3},
                                           DottedCase{QRect(QPoint(20, 20), QPoint(21, 60)), 3},
                                           DottedCase{QRect(QPoint(5, 9), QPoint(85, 50)), 2},
                                           DottedCase{QRect(QPoint(5, 9), QPoint(85, 50)), 5}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(OverlayCanvasWideXor, ASlantedDottedOutlineIsLeftToQt) {
    const std::vector<QPoint> slanted = {{10, 10}, {80, 30}, {40, 70}};
    // The slanted outline does not run along the axes, so the canvas must give exactly QPainter's
    // cosmetic dotted xor drawing.
    EXPECT_FALSE(AlongTheAxes(slanted, true));
    QImage ours = grey({100, 90});
    QImage qt = ours.copy();
    {
        QPainter painter(&ours);
        PainterOverlayCanvas canvas(painter);
        canvas.Mode = pmXor;
        canvas.Pen = QPen(Qt::white, 3, Qt::DotLine);
        canvas.Polygon(slanted);
    }
    {
        QPainter painter(&qt);
        QPen pen(Qt::white, 3, Qt::DotLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawPolygon(slanted.data(), int(slanted.size()));
    }
    EXPECT_EQ(differingPixels(ours, qt), 0);
}

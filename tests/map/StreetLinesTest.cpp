// Street pieces laid from masks and wide lines stroked only where they can be seen: the very
// pixels QPainter draws for them, over any background, partly outside the picture and through a
// clip; and what the masks leave to QPainter.
#include "map/LineMasks.h"
#include "map/PainterDrawEngine.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

QImage noise(std::mt19937& rng, QImage::Format format = QImage::Format_RGB32) {
    QImage img(300, 200, format);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            img.setPixel(x, y, qRgb(int(rng() % 256), int(rng() % 256), int(rng() % 256)));
        }
    }
    return img;
}

QColor anyColour(std::mt19937& rng) {
    return QColor(int(rng() % 256), int(rng() % 256), int(rng() % 256));
}

// The line as QPainter draws it, antialiased, through the clip and under the translation.
QImage painted(const QImage& ground, const QRect& clip, const QPoint (&line)[2], const QPen& pen,
               QPointF shift) {
    QImage img = ground;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(clip);
    p.setTransform(QTransform::fromTranslate(shift.x(), shift.y()));
    p.setPen(pen);
    p.drawPolyline(line, 2);
    return img;
}

struct PenCase {
    int Width;
    Qt::PenCapStyle Cap;
    Qt::PenJoinStyle Join;
};

} // namespace

TEST(LineMasks, LayQPaintersOwnPixelsForLinesAlongAnAxis) {
    const PenCase pens[] = {{0, Qt::RoundCap, Qt::RoundJoin},  {1, Qt::RoundCap, Qt::RoundJoin},
                            {3, Qt::RoundCap, Qt::RoundJoin},  {4, Qt::RoundCap, Qt::RoundJoin},
                            {7, Qt::RoundCap, Qt::RoundJoin},  {20, Qt::RoundCap, Qt::RoundJoin},
                            {61, Qt::RoundCap, Qt::RoundJoin}, {2, Qt::SquareCap, Qt::MiterJoin},
                            {4, Qt::SquareCap, Qt::MiterJoin}, {9, Qt::SquareCap, Qt::MiterJoin},
                            {2, Qt::FlatCap, Qt::RoundJoin},   {5, Qt::FlatCap, Qt::RoundJoin}};
    const QPointF shifts[] = {{0.5, 0.5}, {10.5, -3.5}, {0, 0}, {0.25, 0.75}};
    const int lengths[] = {1, 2, 5, 11, 12, 13, 40, 350};
    const QPoint directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::mt19937 rng(7);
    const QImage ground = noise(rng);
    LineMasks masks;
    int compared = 0;
    for (const PenCase& c : pens) {
        for (const QPointF shift : shifts) {
            for (const int length : lengths) {
                for (const QPoint direction : directions) {
                    for (int k = 0; k < 2; ++k) {
                        QPen pen(anyColour(rng), c.Width);
                        pen.setCapStyle(c.Cap);
                        pen.setJoinStyle(c.Join);
                        const QPoint a(int(rng() % 340) - 20, int(rng() % 240) - 20);
                        const QPoint line[2] = {a, a + direction * length};
                        const QRect clip =
                            k == 0 ? ground.rect() : QRect(int(rng() % 150), int(rng() % 100), 120, 80);
                        const QImage expected = painted(ground, clip, line, pen, shift);
                        QImage laid = ground;
                        ASSERT_TRUE(masks.draw(laid, clip, line[0], line[1], pen, shift))
                            << c.Width << " " << c.Cap;
                        ASSERT_EQ(laid, expected)
                            << "width " << c.Width << ", cap " << c.Cap << ", length " << length << ", from "
                            << a.x() << "," << a.y() << ", shift " << shift.x() << "," << shift.y()
                            << ", clipped " << k;
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_EQ(compared, 12 * 4 * 8 * 4 * 2);
    // One mask per pen, shift, direction and short length; long lines share theirs.
    EXPECT_GT(masks.bytes(), 0);
}

TEST(LineMasks, LeaveToQPainterWhatTheyCannotLayExactly) {
    std::mt19937 rng(3);
    const QImage ground = noise(rng);
    QPen dashed(Qt::red, 4, Qt::DashLine);
    QPen translucent(QColor(255, 0, 0, 128), 4);
    QPen solid(Qt::red, 4);
    struct Refused {
        QPoint A, B;
        QPen Pen;
        QImage::Format Format;
    };
    const Refused refused[] = {
        {{10, 10}, {160, 40}, solid, QImage::Format_RGB32},      // long and slanted
        {{10, 10}, {10, 10}, solid, QImage::Format_RGB32},       // a dot
        {{10, 10}, {60, 10}, dashed, QImage::Format_RGB32},      // dashes
        {{10, 10}, {60, 10}, translucent, QImage::Format_RGB32}, // blended by its alpha
        {{10, 10}, {60, 10}, solid, QImage::Format_ARGB32},      // not premultiplied
    };
    LineMasks masks;
    for (const Refused& r : refused) {
        QImage img = ground.convertToFormat(r.Format);
        const QImage before = img;
        EXPECT_FALSE(masks.draw(img, img.rect(), r.A, r.B, r.Pen, {0.5, 0.5}));
        EXPECT_EQ(img, before);
    }
    // A premultiplied picture is laid as an opaque one.
    QImage img = ground.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(masks.draw(img, img.rect(), {10, 10}, {60, 10}, solid, {0.5, 0.5}));
}

// Wide lines with their pieces far outside the picture left out, on the smooth and the plain path:
// the picture of the same lines drawn whole.
TEST(PainterDrawEngine, WideLinesRunningFarBeyondThePictureLookAsWhenDrawnWhole) {
    std::mt19937 rng(11);
    const QImage ground = noise(rng);
    for (int k = 0; k < 60; ++k) {
        const bool smooth = k % 3 != 0;
        const int width = 3 + int(rng() % 28);
        // Plain solid lines are written by the plain path itself; a translucent one is QPainter's.
        const QColor colour = smooth ? anyColour(rng) : QColor(int(rng() % 256), 0, 0, 140);
        std::vector<QPoint> route;
        for (int i = 0; i < 24; ++i) {
            const bool near = rng() % 4 == 0;
            route.emplace_back(near ? int(rng() % 300) : int(rng() % 8000) - 4000,
                               near ? int(rng() % 200) : int(rng() % 8000) - 4000);
        }
        if (k % 5 == 0) {
            // Round the picture, never across it.
            route = {{-900, -900}, {1200, -900}, {1200, 1100}, {-900, 1100}, {-900, -800}};
        }
        const auto draw = [&](bool shortcuts, const QRect& clip) {
            QImage img = ground;
            QPainter p(&img);
            if (!clip.isNull()) {
                p.setClipRect(clip);
            }
            PainterDrawEngine e(96);
            e.SetUseGDIPlus(smooth);
            e.SetSmoothingMode(2);
            e.SetLineShortcuts(shortcuts);
            e.SetCanvas(&p);
            e.Pen = QPen(colour, width);
            e.CapMode = std::uint8_t(k % 2);
            e.Polyline(route);
            p.end();
            return img;
        };
        const QRect clip = k % 4 == 1 ? QRect(40, 30, 150, 100) : QRect();
        EXPECT_EQ(draw(true, clip), draw(false, clip)) << "line " << k << ", width " << width;
    }
}

// Two-pixel round ends and slanted lines come out a little differently by where they lie: their
// masks are kept where they were drawn, and give QPainter's pixels there the first time and after.
TEST(LineMasks, KeepTheMaskOfALineWhosePixelsDependOnWhereItLies) {
    std::mt19937 rng(5);
    const QImage ground = noise(rng);
    LineMasks masks;
    int laid = 0;
    for (int k = 0; k < 400; ++k) {
        const bool roundEnds = k % 2 == 0;
        QPen pen(anyColour(rng), roundEnds ? 2 : int(rng() % 6));
        pen.setCapStyle(roundEnds || k % 3 ? Qt::RoundCap : Qt::SquareCap);
        const QPoint a(int(rng() % 340) - 20, int(rng() % 240) - 20);
        const int along = int(rng() % 41) - 20;
        const QPoint d = roundEnds ? (k % 4 == 0 ? QPoint(along, 0) : QPoint(0, along))
                                   : QPoint(int(rng() % 121) - 60, int(rng() % 121) - 60);
        if (d.isNull()) {
            continue;
        }
        const QPoint line[2] = {a, a + d};
        const QPointF shift = k % 7 == 0 ? QPointF(10.5, -3.5) : QPointF(0.5, 0.5);
        const QRect clip = k % 5 == 1 ? QRect(int(rng() % 150), int(rng() % 100), 120, 80) : ground.rect();
        const QImage expected = painted(ground, clip, line, pen, shift);
        for (int pass = 0; pass < 2; ++pass) {
            QImage img = ground;
            if (!masks.draw(img, clip, line[0], line[1], pen, shift)) {
                // Only a thin line that the clip cuts is QPainter's.
                EXPECT_TRUE(pen.widthF() <= 1 && clip != ground.rect()) << k;
                EXPECT_EQ(img, ground);
                break;
            }
            ASSERT_EQ(img, expected) << "line " << k << ", width " << pen.widthF() << ", pass " << pass;
            ++laid;
        }
    }
    masks.finish();
    EXPECT_GT(laid, 600);
}

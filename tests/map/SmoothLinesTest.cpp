// The smooth path's own thin antialiased outlines: they look as QPainter's do, stay inside their
// clip and the picture, and blend onto premultiplied pictures.
#include "map/SmoothLines.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Red and blue are zero, so black ink shows only as a drop in green: 128 minus a pixel's green
// measures how much ink it got.
const QColor kGround(0, 128, 0);
// A slanted four-cornered outline with no edge along an axis, kept well inside the 60 by 60
// picture.
const QPoint kHouse[4] = {{12, 5}, {52, 17}, {43, 50}, {4, 38}};

QImage ground(QImage::Format format = QImage::Format_RGB32) {
    QImage img(60, 60, format);
    img.fill(kGround);
    return img;
}

// Largest of the three channel differences, with alpha ignored; e.g. (0,128,0) against (0,100,10)
// gives 28.
int difference(QColor a, QColor b) {
    return std::max(
        {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

TEST(SmoothLines, AnOutlineLooksAsTheSmoothingEngineDrawsIt) {
    QImage expected = ground();
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel shift makes QPainter stroke through pixel centres, the frame polyline
        // must match for the comparison to hold.
        p.translate(0.5, 0.5);
        p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(kHouse, 4);
    }
    QImage img = ground();
    // true closes the outline back to its first point, as drawPolygon does.
    SmoothLines::polyline(img, img.rect(), kHouse, true, qRgb(0, 0, 0));
    // Corners may differ a little; everywhere else the two agree to a few levels.
    int corners = 0;
    long inkExpected = 0, ink = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const int d = difference(img.pixelColor(x, y), expected.pixelColor(x, y));
            EXPECT_LE(d, 48) << x << "," << y;
            corners += d > 6;
            inkExpected += 128 - expected.pixelColor(x, y).green();
            ink += 128 - img.pixelColor(x, y).green();
        }
    }
    EXPECT_LE(corners, 4);
    EXPECT_NEAR(double(ink), double(inkExpected), 0.03 * double(inkExpected));
}

TEST(SmoothLines, SegmentsFromFarOutsideAreCutToTheClip) {
    // The first segment runs from far up-left into (30,30), the second from there to far right,
    // nearly level; both cross the clip, so clipping them must keep the pixels the unclipped
    // drawing gives.
    const QPoint far[3] = {{-200000, -90000}, {30, 30}, {250000, 41}};
    QImage whole = ground();
    SmoothLines::polyline(whole, whole.rect(), far, false, qRgb(255, 255, 255));
    QImage clipped = ground();
    // Covers x 10..39 and y 20..34, so it holds (30,30) where the two segments meet.
    const QRect clip(10, 20, 30, 15);
    SmoothLines::polyline(clipped, clip, far, false, qRgb(255, 255, 255));
    bool inked = false;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QColor c = clipped.pixelColor(x, y);
            if (clip.contains(x, y)) {
                EXPECT_LE(difference(c, whole.pixelColor(x, y)), 2) << x << "," << y;
                // Requires some ink inside the clip, so the test cannot pass by drawing nothing.
                inked = inked || c != kGround;
            } else {
                EXPECT_EQ(c, kGround) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(inked);
}

TEST(SmoothLines, OnATransparentPictureCoverageBecomesOpacity) {
    QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
    // With alpha zero everywhere, a pixel's alpha afterwards is its coverage alone.
    img.fill(Qt::transparent);
    const QPoint level[2] = {{2, 4}, {18, 4}};
    const QPoint slanted[2] = {{2, 10}, {18, 18}};
    SmoothLines::polyline(img, img.rect(), level, false, qRgb(0, 0, 255));
    SmoothLines::polyline(img, img.rect(), slanted, false, qRgb(0, 0, 255));
    // The level line covers row 4 fully, so an inner pixel is opaque blue.
    EXPECT_EQ(img.pixel(9, 4), qRgba(0, 0, 255, 255));
    EXPECT_EQ(img.pixel(18, 4), 0u); // the last point belongs to the next segment
    // A step of half a pixel shares the colour between two pixels.
    const QRgb upper = img.pixel(3, 10), lower = img.pixel(3, 11);
    EXPECT_NEAR(qAlpha(upper), 128, 2);
    EXPECT_NEAR(qAlpha(upper) + qAlpha(lower), 255, 2);
    // Blue at full strength times coverage equals the coverage, so premultiplied blue must equal
    // alpha.
    EXPECT_EQ(qBlue(upper), qAlpha(upper)); // premultiplied
}

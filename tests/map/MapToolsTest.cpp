// The free geometry helpers.
#include "map/MapTools.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Both points are offsets from the centre of rotation; the test adds (100, 200) so the centre is
// not the origin.
struct RotateCase {
    TQobMapPoint from;
    double angle;
    TQobMapPoint to;
};

class RotatePointFTable : public ::testing::TestWithParam<RotateCase> {};

struct AngleCase {
    TQobMapPoint to;
    double angle;
};

class LineAngleTable : public ::testing::TestWithParam<AngleCase> {};

} // namespace

// A positive angle turns counter-clockwise on the screen, whose Y axis points down.
TEST_P(RotatePointFTable, TurnsAboutTheCentre) {
    const RotateCase c = GetParam();
    float x = c.from.X + 100, y = c.from.Y + 200;
    RotatePointF(x, y, c.angle, 100, 200);
    EXPECT_NEAR(x, c.to.X + 100, 1e-4);
    EXPECT_NEAR(y, c.to.Y + 200, 1e-4);
}

// For example (10, 0) turned by 90 becomes (0, -10), which is up on the screen; the origin stays
// put and 0 degrees changes nothing.
INSTANTIATE_TEST_SUITE_P(Quadrants, RotatePointFTable,
                         ::testing::Values(RotateCase{{10, 0}, 90, {0, -10}},
                                           RotateCase{{0, -10}, 90, {-10, 0}},
                                           RotateCase{{-10, 0}, 90, {0, 10}},
                                           RotateCase{{0, 10}, 90, {10, 0}}, RotateCase{{0, 0}, 90, {0, 0}},
                                           RotateCase{{10, 10}, -90, {-10, 10}},
                                           RotateCase{{-3, 4}, 180, {3, -4}}, RotateCase{{5, 0}, 0, {5, 0}}));

TEST(MapTools, RotationsInEveryPrecisionAgree) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-5000, 5000);
    std::uniform_real_distribution<double> angle(-360, 360);
    for (int i = 0; i < 200; ++i) {
        const float x = coord(rng), y = coord(rng), cx = coord(rng), cy = coord(rng);
        const double a = angle(rng);
        float fx = x, fy = y;
        RotatePointF(fx, fy, a, cx, cy);
        long double lx = x, ly = y;
        RotatePointX(lx, ly, a, cx, cy);
        // int() truncates toward zero, and the long double run below starts from the same
        // truncated values, so only the integer rotation's own rounding is compared, with at most
        // half a unit allowed.
        int ix = int(x), iy = int(y);
        RotatePoint(ix, iy, a, int(cx), int(cy));
        long double jx = int(x), jy = int(y);
        RotatePointX(jx, jy, a, int(cx), int(cy));
        EXPECT_NEAR(ix, double(jx), 0.5 + 1e-6);
        EXPECT_NEAR(iy, double(jy), 0.5 + 1e-6);
        EXPECT_NEAR(fx, double(lx), 0.01);
        EXPECT_NEAR(fy, double(ly), 0.01);
        // Turning back restores the point.
        RotatePointF(fx, fy, -a, cx, cy);
        EXPECT_NEAR(fx, x, 0.01);
        EXPECT_NEAR(fy, y, 0.01);
    }
}

TEST_P(LineAngleTable, CountsCounterClockwiseOnTheScreen) {
    EXPECT_DOUBLE_EQ(LineAngle({5, 5}, {5 + GetParam().to.X, 5 + GetParam().to.Y}), GetParam().angle);
}

// Angles are measured from (5, 5) in degrees from 0 up to but not including 360: right is 0, up is
// 90, and a zero-length segment gives 270.
INSTANTIATE_TEST_SUITE_P(Directions, LineAngleTable,
                         ::testing::Values(AngleCase{{10, 0}, 0}, AngleCase{{0, -10}, 90},
                                           AngleCase{{-10, 0}, 180}, AngleCase{{0, 10}, 270},
                                           AngleCase{{0, 0}, 270}, AngleCase{{10, -10}, 45},
                                           AngleCase{{-10, 10}, 225}, AngleCase{{10, 10}, 315}));

TEST(MapTools, SegmentsCrossOnlyStrictlyInsideBoth) {
    TQobMapPoint p{1, 1};
    // p is an output; crossing diagonals of the 10 by 10 square meet at (5, 5).
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}, p));
    EXPECT_FLOAT_EQ(p.X, 5);
    EXPECT_FLOAT_EQ(p.Y, 5);
    // Meeting at an end point, a T on the other's end, parallel and collinear: no crossing.
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {10, 0}, {10, 0}, {10, 10}, p));
    // After a call that finds no crossing, p holds (0, 0), so the earlier (5, 5) does not survive.
    EXPECT_EQ(p, (TQobMapPoint{0, 0}));
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {10, 0}, {5, 0}, {5, 10}, p));
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {10, 0}, {0, 1}, {10, 1}, p));
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {10, 0}, {5, 0}, {15, 0}, p));
}

TEST(MapTools, PointAlongASegmentUsesTheRoundedLength) {
    // The length of (0,0)-(3,4) is 5, so a step of 2.5 goes halfway, to (1.5, 2).
    EXPECT_EQ(PointAlongSegment({0, 0}, {3, 4}, 2.5), (TQobMapPoint{1.5f, 2}));
    EXPECT_EQ(PointAlongSegment({7, 8}, {7, 8}, 3), (TQobMapPoint{7, 8}));
    // A length of 0.4 rounds to 0, and the start point comes back unchanged.
    EXPECT_EQ(PointAlongSegment({7, 8}, {7, 8.4f}, 3), (TQobMapPoint{7, 8})); // rounds to 0
    // 1.4 rounds to 1, so a step of 0.5 goes half of the whole segment.
    EXPECT_NEAR(PointAlongSegment({0, 0}, {0, 1.4f}, 0.5).Y, 0.7, 1e-6);
    EXPECT_FLOAT_EQ(DistanceF({0, 0}, {3, 4}), 5);
}

TEST(MapTools, DistanceToLineIsExactForPointsOnDiagonals) {
    const TMapPointX a{0, 0}, b{3, 7};
    for (const long double t : {1.0L / 3, 0.5L, 0.9L, 0.0L, 1.0L}) {
        // Points on the line through (0,0) and (3,7), end points included, must give exactly 0,
        // not a small residue.
        EXPECT_EQ(DistanceToLine(a, b, {3 * t, 7 * t}), 0);
    }
    EXPECT_EQ(DistanceToLine({0, 0}, {0, 10}, {3, 5}), 3);
    EXPECT_EQ(DistanceToLine({0, 0}, {0, 10}, {-3.6L, 50}), 4); // the line, not the segment
    EXPECT_EQ(DistanceToLine({0, 0}, {0, 0}, {3, 4}), 5);       // a point stands for the line
    // Far reference lines keep their precision.
    EXPECT_EQ(DistanceToLine({-1e9L, -1e9L}, {-1e9L, 1e9L}, {250, 17}), 1000000250);
}

// Bits are 1 for left, 2 for above, 4 for right and 8 for below, and corners combine them, so
// (-1,-1) gives 3; points on the edges 0 and 10 count as inside.
TEST(MapTools, OutCodesCountEdgesAsInside) {
    const TIntRect r{0, 0, 10, 10};
    const std::pair<QPoint, int> cases[] = {{{0, 0}, 0},  {{10, 10}, 0}, {{-1, 5}, 1},  {{5, -1}, 2},
                                            {{11, 5}, 4}, {{5, 11}, 8},  {{-1, -1}, 3}, {{11, 11}, 12}};
    for (const auto& [p, code] : cases) {
        EXPECT_EQ(OutCode(r, p), code) << p.x() << "," << p.y();
        EXPECT_EQ(PointInRect(r, p), code == 0);
    }
    EXPECT_FALSE(SegmentVisible(r, {-1, -5}, {11, -5}));
    EXPECT_TRUE(SegmentVisible(r, {-1, 5}, {11, 5}));
    // The end codes are 3 and 12 with no bit in common, so the quick test cannot reject the
    // segment.
    EXPECT_TRUE(SegmentVisible(r, {-5, -1}, {11, 20})); // no shared side, even if it misses
}

TEST(MapTools, MinMaxAndUnion) {
    float lo = -1, hi = -1;
    // On empty input lo and hi keep their values, and an empty union is a default TIntRect.
    MinMaxSingle({}, lo, hi);
    EXPECT_EQ(lo, -1);
    const float values[] = {3, -2, 8, 0};
    MinMaxSingle(values, lo, hi);
    EXPECT_EQ(lo, -2);
    EXPECT_EQ(hi, 8);
    const TIntRect rects[] = {{0, 5, 10, 20}, {-3, 7, 4, 30}, {2, -1, 3, 2}};
    EXPECT_EQ(UnionRects(rects), (TIntRect{-3, -1, 10, 30}));
    EXPECT_EQ(UnionRects({}), TIntRect());
}

TEST(MapTools, FitBitmapRectCentresAndShrinksOrStretches) {
    const TIntRect r{0, 0, 100, 50};
    const QImage small(20, 10, QImage::Format_RGB32);
    EXPECT_EQ(FitBitmapRect(r, small, false), (TIntRect{40, 20, 60, 30}));
    EXPECT_EQ(FitBitmapRect(r, small, true), (TIntRect{0, 0, 100, 50}));
    // A 200 by 50 image scales by half to 100 by 25 and is centred: the top is 12 because 12.5 is
    // truncated, and the bottom is 37.
    EXPECT_EQ(FitBitmapRect(r, QImage(200, 50, QImage::Format_RGB32), false), (TIntRect{0, 12, 100, 37}));
    EXPECT_EQ(FitBitmapRect(r, QImage(), true), r);
}

TEST(MapTools, BitmapInfoHeaderIsReadFromByteFourteen) {
    // Fourteen filler bytes come before a 44-byte header holding 0 to 43, so the read must start
    // at offset 14.
    QByteArray file(14, 'F');
    for (int i = 0; i < 44; ++i) {
        file.append(char(i));
    }
    QBuffer whole(&file);
    whole.open(QIODevice::ReadOnly);
    QByteArray header;
    EXPECT_TRUE(ReadBitmapInfoHeader(whole, header));
    EXPECT_EQ(header, file.mid(14));

    QByteArray cut = file.left(30);
    QBuffer shortFile(&cut);
    shortFile.open(QIODevice::ReadOnly);
    // Thirty bytes leave only 16 past offset 14; the read fails, yet the header is still 44 bytes
    // long, with those 16 bytes followed by 28 zeros.
    EXPECT_FALSE(ReadBitmapInfoHeader(shortFile, header));
    EXPECT_EQ(header.size(), 44);
    EXPECT_EQ(header.left(16), file.mid(14, 16));
    EXPECT_EQ(header.mid(16), QByteArray(28, '\0'));
}

TEST(MapTools, RotatedFontKeepsTheDescriptionWithTheNewFaceAndHeight) {
    QFont current(QStringLiteral("Liberation Serif"));
    current.setItalic(true);
    current.setBold(true);
    // An angle of 450 yields 45 degrees, so the angle is given in tenths of a degree; italic is
    // kept, but the weight ends up Normal although bold was set.
    const TRotatedFont f = SetRotatedFont(current, QStringLiteral("Liberation Sans"), 24, 450);
    EXPECT_EQ(f.Font.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f.Font.pixelSize(), 24);
    EXPECT_TRUE(f.Font.italic());
    EXPECT_EQ(f.Font.weight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(f.angleDegrees(), 45.0);
}

TEST(MapTools, HashBufferTakesBytesPastTheEndAsZero) {
    const char one[] = {1};
    const char four[] = {1, 2, 3, 4};
    const char five[] = {1, 2, 3, 4, 5};
    // Empty input hashes to 0 and the single byte 1 to 1; the four- and five-byte values pin down
    // the mixing, so any change to the hash breaks them.
    EXPECT_EQ(HashBuffer(QByteArrayView()), 0u);
    EXPECT_EQ(HashBuffer(QByteArrayView(one, 1)), 0x1u);
    EXPECT_EQ(HashBuffer(QByteArrayView(four, 4)), 0x910c0a65u);
    EXPECT_EQ(HashBuffer(QByteArrayView(five, 5)), 0x3581ee37u);
}

TEST(MapTools, QuickSortIntSortsTheGivenRange) {
    std::mt19937 rng(3);
    for (const int n : {0, 1, 2, 7, 100, 1000}) {
        std::vector<std::int32_t> v(static_cast<size_t>(n));
        for (auto& x : v) {
            // Values fall in -25 to 24, so many repeat; for n above 4 the sort starts at index 2
            // and the first two entries must stay where they are, and for n of 0 the last index
            // passed is -1.
            x = std::int32_t(rng() % 50) - 25;
        }
        std::vector<std::int32_t> expected = v;
        const int first = n > 4 ? 2 : 0;
        std::sort(expected.begin() + first, expected.end());
        QuickSortInt(v, first, n - 1);
        EXPECT_EQ(v, expected) << n;
    }
}

TEST(MapTools, OSNameIsUnknownHere) {
    // The test expects the fixed fallback name, not a detected system name.
    EXPECT_EQ(GetOSVersionName(), QStringLiteral("Неизвестная ОС"));
}

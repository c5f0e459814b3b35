// JPEG pictures: the size level for a zoom, scaled decoding, broken bytes, and the painter
// choosing the level from the on-screen width.
#include "PainterFixtures.h"

#include "JpegTestFile.h"
#include "map/JpegDecoder.h"

#include <QBuffer>

using maptest::jpegFile;

TEST(JpegDecoder, LevelForTheShownWidth) {
    const std::pair<double, int> table[] = {{0.6, 1},    {0.5, 2},   {0.3, 2}, {0.25, 4},
                                            {0.1875, 4}, {0.125, 8}, {0.1, 8}, {0, 8}};
    for (auto [ratio, denominator] : table) {
        EXPECT_EQ(JpegDecoder::scaleForRatio(ratio), denominator) << ratio;
    }
}

TEST(JpegDecoder, DecodesAtEachScale) {
    const QByteArray file = jpegFile(800, 600);
    EXPECT_EQ(JpegDecoder::imageSize(file), QSize(800, 600));
    for (int d : {1, 2, 4, 8}) {
        const QImage img = JpegDecoder::decode(file, d);
        ASSERT_EQ(img.size(), QSize(800 / d, 600 / d)) << d;
        const QColor left = img.pixelColor(img.width() / 4, img.height() / 2);
        const QColor right = img.pixelColor(3 * img.width() / 4, img.height() / 2);
        EXPECT_GT(left.red(), 200) << d;
        EXPECT_GT(right.blue(), 200) << d;
    }
    EXPECT_TRUE(JpegDecoder::decode(file, 3).isNull());
}

TEST(JpegDecoder, BrokenBytesGiveNothing) {
    EXPECT_TRUE(JpegDecoder::decode(QByteArray("not a picture")).isNull());
    EXPECT_FALSE(JpegDecoder::imageSize(QByteArray()).isValid());
    QByteArray cut = jpegFile(64, 64);
    cut.truncate(40);
    EXPECT_TRUE(JpegDecoder::decode(cut).isNull());
    // Cut inside the picture data: what is there is shown, nothing crashes.
    QByteArray half = jpegFile(64, 64);
    half.chop(8);
    EXPECT_EQ(JpegDecoder::decode(half).size(), QSize(64, 64));
}

TEST_F(PainterTest, JpegShownSmallIsDecodedSmallAndCached) {
    TQOBMapBitmap b;
    b.Format = kBitmapFormatJpeg;
    b.Image = jpegFile(800, 400);
    b.Corners[0] = {10, 10};
    b.Corners[1] = {160, 10};
    b.Corners[2] = {160, 85};
    b.Corners[3] = {10, 85};
    const TQOBMapObjectMem o = bitmapObject(b);
    draw(o); // 150 of 800 pixels: a quarter
    params.View.Scale = 400;
    draw(o); // 600 of 800: full size
    const auto d = calls("DrawRotated");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].ImageSize, QSize(200, 100));
    EXPECT_EQ(d[0].Points, (std::vector<QPoint>{{10, 10}, {160, 10}, {160, 85}, {10, 85}}));
    EXPECT_EQ(d[1].ImageSize, QSize(800, 400));
    EXPECT_EQ(painter.Pictures().count(), 3); // the header size and two decodings
    draw(o);
    EXPECT_EQ(painter.Pictures().count(), 3);
}

TEST_F(PainterTest, BmpPictureWithItsKey) {
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    TQOBMapBitmap b;
    b.Format = kBitmapFormatBmp;
    b.Transparent = 1;
    b.TransparentColor = clWhite;
    b.Image = bytes;
    b.Corners[1] = {10, 0};
    b.Corners[2] = {10, 10};
    b.Corners[3] = {0, 10};
    draw(bitmapObject(b));
    ASSERT_EQ(calls("DrawRotated").size(), 1u);
    // Every pixel had the key colour: the picture is see-through.
    const auto cached = painter.Pictures().find(PictureCache::keyFor(bytes, 1, true, clWhite));
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(qAlpha(cached->pixel(5, 5)), 0);
}

namespace {

// A small JPEG file whose frame header claims w x h pixels: decoding it reads one block of data
// and makes up the rest, as a damaged or hostile file would have it.
QByteArray jpegClaiming(int w, int h) {
    QByteArray bytes = jpegFile(8, 8);
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    EXPECT_GT(frame, 0);
    bytes[frame + 5] = char(h >> 8);
    bytes[frame + 6] = char(h & 0xFF);
    bytes[frame + 7] = char(w >> 8);
    bytes[frame + 8] = char(w & 0xFF);
    return bytes;
}

TQOBMapBitmap jpegBitmap(const QByteArray& bytes, float w, float h) {
    TQOBMapBitmap b;
    b.Format = kBitmapFormatJpeg;
    b.Image = bytes;
    b.Corners[1] = {w, 0};
    b.Corners[2] = {w, h};
    b.Corners[3] = {0, h};
    return b;
}

} // namespace

TEST_F(PainterTest, HugeJpegHeaderShownSmallIsDecodedAtAnEighthOnce) {
    const QByteArray bytes = jpegClaiming(8192, 8191);
    ASSERT_LT(bytes.size(), 1000);
    ASSERT_EQ(JpegDecoder::imageSize(bytes), QSize(8192, 8191));
    params.View.Scale = 12; // about 983 of 8192 pixels
    const TQOBMapObjectMem o = bitmapObject(jpegBitmap(bytes, 8192, 8191));
    draw(o);
    draw(o);
    const auto d = calls("DrawRotated");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].ImageSize, QSize(1024, 1024));
    EXPECT_EQ(d[1].ImageSize, QSize(1024, 1024));
    EXPECT_EQ(painter.Pictures().count(), 2); // the header size and one decoding
}

TEST_F(PainterTest, JpegTooBigForTheCacheIsKeptAtItsShownSize) {
    const QByteArray bytes = jpegClaiming(4096, 2048);
    params.View.Scale = 52; // about 2130 x 1065 pixels: decoded at full size, 32 MB
    const TQOBMapObjectMem o = bitmapObject(jpegBitmap(bytes, 4096, 2048));
    draw(o);
    const auto first = calls("DrawRotated");
    ASSERT_EQ(first.size(), 1u);
    const QSize shown(first[0].Points[1].x() - first[0].Points[0].x(),
                      first[0].Points[2].y() - first[0].Points[1].y());
    EXPECT_NEAR(shown.width(), 2130, 2);
    EXPECT_EQ(first[0].ImageSize, shown);
    ASSERT_EQ(painter.Pictures().count(), 2);
    EXPECT_LT(painter.Pictures().byteCount(), painter.Pictures().byteLimit() / 2);
    // The next repaint of the same view finds it.
    draw(o);
    const auto d = calls("DrawRotated");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].ImageSize, shown);
    EXPECT_EQ(painter.Pictures().count(), 2);
}

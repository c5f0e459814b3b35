// JPEG pictures: the size level for a zoom, scaled decoding, broken bytes, and the painter
// choosing the level from the on-screen width.
#include "PainterFixtures.h"

#include "map/JpegDecoder.h"

#include <QBuffer>

#include <cstdio>

#include <jpeglib.h>

namespace {

// A JPEG file of a w x h picture: left half red, right half blue.
QByteArray jpegFile(int w, int h) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = unsigned(w);
    info.image_height = unsigned(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        const bool left = x < w / 2;
        row[3 * x] = left ? 255 : 0;
        row[3 * x + 1] = 0;
        row[3 * x + 2] = left ? 0 : 255;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

} // namespace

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

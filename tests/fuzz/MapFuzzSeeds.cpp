// The map and picture seeds, built through the map's edit buffer as a host would build them.
#include "MapFuzzSeeds.h"

#include "map/MapTestObjects.h"

#include <QBuffer>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace fuzzseeds {

QByteArray jpegFile(int width, int height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = unsigned(width);
    info.image_height = unsigned(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<unsigned char>(x * 255 / width);
            row[3 * x + 1] = static_cast<unsigned char>(info.next_scanline * 255 / info.image_height);
            row[3 * x + 2] = 128;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

QByteArray mapFile(bool withPicture) {
    TPlentorCore map;
    maptest::addRect(map, 0, 0, 40, 30);
    maptest::addHouse(map, 50, 10, QStringLiteral("Ленина"), QStringLiteral("12а"), 17,
                      QStringLiteral("Город"), QStringLiteral("Мира"), QStringLiteral("3"));
    maptest::addShape(map, iLine, {{0, 0}, {100, 20}, {120, 60}});
    maptest::addShape(map, iEllipse, {{10, 10}, {30, 10}, {30, 20}, {10, 20}});
    maptest::addText(map, 20, 40, QStringLiteral("Улица Ленина"), 12, 90);
    maptest::addNote(map, 70, 80);
    if (withPicture) {
        map.SetInstrument(iBitmap);
        map.AppendObject();
        TQOBMapBitmap bitmap;
        bitmap.Format = kBitmapFormatJpeg;
        bitmap.Image = jpegFile(16, 8);
        bitmap.Corners[0] = {5, 5};
        map.CalcBitmapFrame(bitmap);
        map.SetBitmapData(bitmap);
        map.PostObject();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    map.SaveToStream(buffer);
    return bytes;
}

} // namespace fuzzseeds

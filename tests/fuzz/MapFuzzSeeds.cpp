// The map and picture seeds, built through the map's edit buffer as a host would build them.
#include "MapFuzzSeeds.h"

#include "map/JpegTestFile.h"
#include "map/MapTestObjects.h"

#include <QBuffer>

namespace fuzzseeds {

QByteArray jpegFile(int width, int height) {
    return maptest::jpegFile(width, height);
}

// Builds a map of a rectangle, an addressed house, a line, an ellipse given by four corners, a
// turned text and a note, then saves it with the map's own writer, so the seed is in the form the
// reader expects.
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
        // A bitmap object goes through the edit buffer in this order: instrument chosen, object
        // appended, picture data set, object posted; only the first corner is set before
        // CalcBitmapFrame is called.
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

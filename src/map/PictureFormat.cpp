// Picture files of bitmap objects: their format from their first bytes, checked by decoding.
#include "map/PictureFormat.h"

#include "map/JpegDecoder.h"
#include "map/MapObject.h"
#include "map/MapPicture.h"

#include <QtEndian>

namespace {

std::int64_t field(QByteArrayView bytes, qsizetype at, int size) {
    if (at + size > bytes.size()) {
        return -1;
    }
    return size == 2 ? qFromLittleEndian<std::uint16_t>(bytes.data() + at)
                     : qFromLittleEndian<std::int32_t>(bytes.data() + at);
}

// Qt reads a cut BMP file as a picture with its missing rows black; the rows the header
// promises must all be there.
bool bmpComplete(QByteArrayView bytes) {
    const std::int64_t offset = field(bytes, 10, 4);
    const std::int64_t width = field(bytes, 18, 4);
    const std::int64_t height = field(bytes, 22, 4);
    const std::int64_t bits = field(bytes, 28, 2);
    const std::int64_t compression = field(bytes, 30, 4);
    const std::int64_t imageSize = field(bytes, 34, 4);
    if (offset < 0 || width <= 0 || bits <= 0 || imageSize < 0) {
        return false;
    }
    const std::int64_t rows = height < 0 ? -height : height;
    // Uncompressed and bit-field pixels have a known size; packed ones the size the header gives.
    const bool plain = compression == 0 || compression == 3;
    const std::int64_t pixels = plain ? (width * bits + 31) / 32 * 4 * rows : imageSize;
    return offset + pixels <= bytes.size();
}

} // namespace

std::optional<std::uint8_t> pictureFormatOf(QByteArrayView bytes) {
    if (bytes.startsWith("BM")) {
        return kBitmapFormatBmp;
    }
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        return kBitmapFormatJpeg;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> readablePictureFormat(QByteArrayView bytes) {
    const std::optional<std::uint8_t> format = pictureFormatOf(bytes);
    if (!format) {
        return std::nullopt;
    }
    // libjpeg fills a cut picture with grey and only warns; a whole one ends with its end marker.
    if (*format == kBitmapFormatJpeg && bytes.lastIndexOf(QByteArrayView("\xFF\xD9")) < 3) {
        return std::nullopt;
    }
    if (*format == kBitmapFormatBmp && !bmpComplete(bytes)) {
        return std::nullopt;
    }
    // An eighth-size decode still reads the whole stream.
    const QImage picture = *format == kBitmapFormatBmp ? decodeBmp(bytes) : JpegDecoder::decode(bytes, 8);
    if (picture.isNull()) {
        return std::nullopt;
    }
    return format;
}

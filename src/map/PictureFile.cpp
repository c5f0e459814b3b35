// Picture files for bitmap objects: the format from the first bytes, then a check that the
// whole picture is there and decodes.
#include "map/PictureFile.h"

#include "map/JpegDecoder.h"
#include "map/MapObject.h"
#include "map/MapPicture.h"
#include "platform/ByteReader.h"

#include <cstdlib>

namespace {

// An uncompressed BMP must hold all its rows: the decoder would fill a cut one up silently.
bool bmpRowsPresent(QByteArrayView bytes) {
    ByteReader r(bytes);
    r.seek(10);
    const std::uint32_t offBits = r.u32();
    r.seek(18);
    const std::int64_t width = r.i32();
    const std::int64_t height = r.i32();
    r.skip(2);
    const std::int64_t bits = r.u16();
    const std::uint32_t compression = r.u32();
    if (!r.ok()) {
        return false;
    }
    constexpr std::uint32_t kRgb = 0;
    constexpr std::uint32_t kBitFields = 3;
    if (compression != kRgb && compression != kBitFields) {
        return true;
    }
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    return std::int64_t(offBits) + stride * std::abs(height) <= bytes.size();
}

} // namespace

std::optional<std::uint8_t> pictureFileFormat(QByteArrayView Bytes) {
    if (Bytes.startsWith("BM")) {
        if (bmpRowsPresent(Bytes) && !decodeBmp(Bytes).isNull()) {
            return kBitmapFormatBmp;
        }
        return std::nullopt;
    }
    // A JPEG stream ends with its end marker; the decoder makes one up for a cut stream.
    if (Bytes.startsWith("\xFF\xD8\xFF") && Bytes.lastIndexOf(QByteArrayView("\xFF\xD9")) > 2 &&
        !JpegDecoder::decode(Bytes, 8).isNull()) {
        return kBitmapFormatJpeg;
    }
    return std::nullopt;
}

// The drawability test of the integrity check.
#include "map/MapObjectCheck.h"

#include "map/JpegDecoder.h"
#include "map/MapPicture.h"
#include "platform/ByteReader.h"

#include <cmath>

namespace {

bool finite(const TQobMapPoint& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// A text or note block: at least its fixed part, and a length field that accounts for the rest.
bool blockFits(const TQOBMapObjectMem& o, int fixed, qsizetype lengthAt) {
    if (!o.Data || o.Count < fixed || o.Data->Block.size() != o.Count) {
        return false;
    }
    ByteReader r(o.Data->Block);
    r.seek(lengthAt);
    return r.i32() == o.Count - fixed && finite(blockAnchor(o.Data->Block));
}

bool pictureDecodes(const TQOBMapObjectMem& o) {
    if (!o.Data || o.Data->Block.size() != kBitmapBlockSize) {
        return false;
    }
    const TQOBMapBitmap bitmap = unpackBitmapBlock(o.Data->Block);
    for (const TQobMapPoint& p : bitmap.Corners) {
        if (!finite(p)) {
            return false;
        }
    }
    // Without bytes the painter draws its placeholder in the picture's place.
    if (o.Data->Image.isEmpty()) {
        return true;
    }
    // The painter's own decoders; the smallest JPEG decoding is enough to tell.
    if (bitmap.Format == kBitmapFormatBmp) {
        return !decodeBmp(o.Data->Image).isNull();
    }
    return bitmap.Format == kBitmapFormatJpeg && !JpegDecoder::decode(o.Data->Image, 8).isNull();
}

} // namespace

bool isDrawableObject(const TQOBMapObjectMem& o) {
    if (o.ObjectType >= kObjectTypeCount) {
        return false;
    }
    for (const TQobMapPoint& p : o.Frame) {
        if (!finite(p)) {
            return false;
        }
    }
    if (o.isNodeType()) {
        const auto nodes = o.nodes();
        const size_t needed = o.ObjectType == cEllipse ? 4 : 1;
        if (nodes.size() < needed || size_t(o.Count) != nodes.size()) {
            return false;
        }
        for (const TQobMapPoint& p : nodes) {
            if (!finite(p)) {
                return false;
            }
        }
        return true;
    }
    switch (o.ObjectType) {
    case cText:
        if (!blockFits(o, kTextBlockFixed, 17)) {
            return false;
        }
        return std::isfinite(unpackTextBlock(o.Data->Block).Size);
    case cZametka:
        return blockFits(o, kNoteBlockFixed, 70);
    case cBitmap:
        return pictureDecodes(o);
    case cGroup: {
        const TQobMapList& children = o.children();
        if (o.Count < 0 || size_t(o.Count) != children.size()) {
            return false;
        }
        for (const TQOBMapObjectMem& child : children) {
            if (!isDrawableObject(child)) {
                return false;
            }
        }
        return true;
    }
    default:
        return true;
    }
}

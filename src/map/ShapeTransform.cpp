// Moving and turning shape data.
#include "map/ShapeTransform.h"

#include "map/MapTools.h"
#include "platform/ByteWriter.h"

namespace {

// A record without shape data is left alone; the switch picks which points the type stores.
template <typename Move> void transformShapeData(TQOBMapObjectMem& object, Move move) {
    if (!object.Data) {
        return;
    }
    TShapeData& data = *object.Data;
    switch (object.ObjectType) {
    case cText:
    case cZametka:
        // The anchor lives in the block's first 8 bytes; a shorter block is left unchanged.
        if (data.Block.size() >= 8) {
            TQobMapPoint anchor = blockAnchor(data.Block);
            move(anchor);
            setBlockAnchor(data.Block, anchor);
        }
        break;
    case cBitmap: {
        // A block too short to hold a picture is left as it is.
        if (data.Block.size() < kBitmapBlockSize) {
            break;
        }
        // Only the corners change; the rest of the block stays byte for byte.
        TQOBMapBitmap bitmap = unpackBitmapBlock(data.Block);
        // Each corner goes back as a 32-bit float X then Y, overwriting only the leading
        // corners.size() bytes.
        ByteWriter corners(32);
        for (TQobMapPoint& p : bitmap.Corners) {
            move(p);
            corners.f32(p.X);
            corners.f32(p.Y);
        }
        data.Block.replace(0, corners.size(), corners.data());
        break;
    }
    // Groups are skipped; their children are the caller's to move.
    case cGroup:
        break;
    default:
        // Every other type moves each of its nodes.
        for (TQobMapPoint& p : object.nodes()) {
            move(p);
        }
        break;
    }
}

} // namespace

void offsetShapeData(TQOBMapObjectMem& object, float dx, float dy) {
    transformShapeData(object, [dx, dy](TQobMapPoint& p) {
        p.X += dx;
        p.Y += dy;
    });
}

void rotateShapeData(TQOBMapObjectMem& object, double angle, float cx, float cy) {
    transformShapeData(object, [angle, cx, cy](TQobMapPoint& p) { RotatePointF(p.X, p.Y, angle, cx, cy); });
}

void moveShapePoints(TQOBMapObjectMem& object, const std::function<void(TQobMapPoint&)>& move) {
    transformShapeData(object, move);
}

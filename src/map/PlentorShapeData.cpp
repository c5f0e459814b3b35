// Accessors of shape data: nodes, texts, notes and pictures, on any record and on the edit buffer.
//
// A record and the edit buffer may share one shape block. Edits that keep the block's size write
// into it, so a node dragged through the buffer shows at once; edits that change the size give
// the edited record a new block and leave the old one to whoever else holds it, so a stored
// object never refers to a block that is gone.
#include "map/PlentorCore.h"

#include "platform/ByteReader.h"

#include <QBuffer>
#include <QImageReader>

namespace {

bool refusesNodes(const TQOBMapObjectMem& object) {
    // Texts, notes, pictures and groups have no node array.
    return !object.isNodeType();
}

// The object's nodes as a fresh block that the object alone holds.
std::vector<TQobMapPoint> nodeCopy(const TQOBMapObjectMem& object) {
    const auto nodes = object.nodes();
    return {nodes.begin(), nodes.end()};
}

void giveNodes(TQOBMapObjectMem& object, std::vector<TQobMapPoint> nodes) {
    object.Count = static_cast<std::int32_t>(nodes.size());
    if (nodes.empty()) {
        object.Data.reset();
        return;
    }
    auto data = std::make_shared<TShapeData>();
    data->Nodes = std::move(nodes);
    object.Data = std::move(data);
}

// Writes a packed block of a text or note: in place when the size is kept, else into a new block.
void giveBlock(TQOBMapObjectMem& object, QByteArray block) {
    const bool sameSize =
        object.Data && object.Data->Block.size() == block.size() && object.Count == block.size();
    object.Count = static_cast<std::int32_t>(block.size());
    if (sameSize) {
        object.Data->Block = std::move(block);
        return;
    }
    auto data = std::make_shared<TShapeData>();
    data->Block = std::move(block);
    object.Data = std::move(data);
}

} // namespace

int TPlentorCore::ShapeDataSize(const TQOBMapObjectMem& Object) {
    switch (Object.ObjectType) {
    case cText:
    case cZametka:
    case cGroup:
        return Object.Count;
    case cBitmap:
        return kBitmapBlockSize;
    default:
        return Object.ObjectType < kObjectTypeCount ? Object.Count * 8 : 0;
    }
}

bool TPlentorCore::GetObjectPixel(const TQOBMapObjectMem& Object, int Index, float& X, float& Y) const {
    const auto nodes = Object.nodes();
    if (refusesNodes(Object) || Index < 0 || Index >= int(nodes.size())) {
        return false;
    }
    X = nodes[size_t(Index)].X;
    Y = nodes[size_t(Index)].Y;
    return true;
}

void TPlentorCore::SetObjectPixel(TQOBMapObjectMem& Object, int Index, float X, float Y) {
    if (refusesNodes(Object) || lockedForEdit(Object) || Index < 0) {
        return;
    }
    auto nodes = Object.nodes();
    if (Index < int(nodes.size()) && Object.Count == int(nodes.size())) {
        nodes[size_t(Index)] = {X, Y};
        return;
    }
    std::vector<TQobMapPoint> grown = nodeCopy(Object);
    grown.push_back({X, Y});
    giveNodes(Object, std::move(grown));
}

void TPlentorCore::InsertObjectPixel(TQOBMapObjectMem& Object, int Index, float X, float Y) {
    if (refusesNodes(Object) || lockedForEdit(Object)) {
        return;
    }
    std::vector<TQobMapPoint> nodes = nodeCopy(Object);
    if (Index < 0 || Index > int(nodes.size())) {
        return;
    }
    nodes.insert(nodes.begin() + Index, {X, Y});
    giveNodes(Object, std::move(nodes));
}

void TPlentorCore::DeleteObjectPixel(TQOBMapObjectMem& Object, int Index) {
    if (refusesNodes(Object) || lockedForEdit(Object)) {
        return;
    }
    std::vector<TQobMapPoint> nodes = nodeCopy(Object);
    if (Index < 0 || Index >= int(nodes.size())) {
        return;
    }
    nodes.erase(nodes.begin() + Index);
    giveNodes(Object, std::move(nodes));
}

bool TPlentorCore::GetObjectText(const TQOBMapObjectMem& Object, TQOBMapText& Text) const {
    if (Object.ObjectType != cText || !Object.Data || Object.Data->Block.isEmpty()) {
        return false;
    }
    Text = unpackTextBlock(Object.Data->Block);
    return true;
}

void TPlentorCore::SetObjectText(TQOBMapObjectMem& Object, const TQOBMapText& Text) {
    if (Object.ObjectType != cText || lockedForEdit(Object)) {
        return;
    }
    giveBlock(Object, packTextBlock(Text));
}

bool TPlentorCore::GetObjectZametka(const TQOBMapObjectMem& Object, TQOBMapZametka& Note) const {
    if (Object.ObjectType != cZametka || !Object.Data || Object.Data->Block.isEmpty()) {
        return false;
    }
    Note = unpackNoteBlock(Object.Data->Block);
    return true;
}

void TPlentorCore::SetObjectZametka(TQOBMapObjectMem& Object, const TQOBMapZametka& Note) {
    if (Object.ObjectType != cZametka || lockedForEdit(Object)) {
        return;
    }
    TQOBMapZametka cut = Note;
    cut.Library = cut.Library.left(kNoteNameCapacity);
    cut.Icon = cut.Icon.left(kNoteNameCapacity);
    giveBlock(Object, packNoteBlock(cut));
}

bool TPlentorCore::GetObjectBitmapData(const TQOBMapObjectMem& Object, TQOBMapBitmap& Bitmap) const {
    if (Object.ObjectType != cBitmap || !Object.Data || Object.Data->Block.size() < kBitmapBlockSize) {
        return false;
    }
    Bitmap = unpackBitmapBlock(Object.Data->Block);
    Bitmap.Image = Object.Data->Image;
    return true;
}

void TPlentorCore::SetObjectBitmapData(TQOBMapObjectMem& Object, const TQOBMapBitmap& Bitmap) {
    if (Object.ObjectType != cBitmap) {
        return;
    }
    if (!Object.Data) {
        Object.Data = std::make_shared<TShapeData>();
    }
    Object.Count = ShapeDataSize(Object);
    Object.Data->Block = packBitmapBlock(Bitmap);
    Object.Data->Image = Bitmap.Image;
}

bool TPlentorCore::CalcBitmapFrame(TQOBMapBitmap& Bitmap) const {
    const TQobMapPoint p0 = Bitmap.Corners[0];
    TQobMapPoint p2;
    if (Bitmap.Format == kBitmapFormatBmp) {
        // The info header follows the 14-byte file header.
        ByteReader r(Bitmap.Image);
        r.seek(18);
        const std::int32_t width = r.i32();
        const std::int32_t height = r.i32();
        r.seek(38);
        const std::int32_t xPerMetre = r.i32();
        const std::int32_t yPerMetre = r.i32();
        if (!r.ok()) {
            return false;
        }
        const double hf = xPerMetre == 0 ? 1.0 : xPerMetre / 1000.0;
        const double vf = yPerMetre == 0 ? 1.0 : yPerMetre / 1000.0;
        // A top-down picture stores its height negative.
        p2 = {float(std::nearbyint(width / hf + p0.X)),
              float(std::nearbyint(std::abs(double(height)) / vf + p0.Y))};
    } else if (Bitmap.Format == kBitmapFormatJpeg) {
        QByteArray bytes = Bitmap.Image;
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "jpeg");
        const QSize size = reader.size();
        if (!size.isValid()) {
            return false;
        }
        p2 = {float(std::nearbyint(size.width() + p0.X)), float(std::nearbyint(size.height() + p0.Y))};
    } else {
        return false;
    }
    Bitmap.Corners[2] = p2;
    Bitmap.Corners[1] = {p2.X, p0.Y};
    Bitmap.Corners[3] = {p0.X, p2.Y};
    return true;
}

// ---- The same on the edit buffer ----

bool TPlentorCore::GetPixel(int Index, float& X, float& Y) const {
    return GetObjectPixel(CurrentObject, Index, X, Y);
}
void TPlentorCore::SetPixel(int Index, float X, float Y) {
    SetObjectPixel(CurrentObject, Index, X, Y);
}
void TPlentorCore::InsertPixel(int Index, float X, float Y) {
    InsertObjectPixel(CurrentObject, Index, X, Y);
}
void TPlentorCore::DeletePixel(int Index) {
    DeleteObjectPixel(CurrentObject, Index);
}
bool TPlentorCore::GetText(TQOBMapText& Text) const {
    return GetObjectText(CurrentObject, Text);
}
void TPlentorCore::SetText(const TQOBMapText& Text) {
    SetObjectText(CurrentObject, Text);
}
bool TPlentorCore::GetZametka(TQOBMapZametka& Note) const {
    return GetObjectZametka(CurrentObject, Note);
}
void TPlentorCore::SetZametka(const TQOBMapZametka& Note) {
    SetObjectZametka(CurrentObject, Note);
}
bool TPlentorCore::GetBitmapData(TQOBMapBitmap& Bitmap) const {
    return GetObjectBitmapData(CurrentObject, Bitmap);
}
void TPlentorCore::SetBitmapData(const TQOBMapBitmap& Bitmap) {
    SetObjectBitmapData(CurrentObject, Bitmap);
}
void TPlentorCore::CalcBufferBounds() {
    CalcBounds(CurrentObject);
}

// Record helpers: node access, copies, packed block forms and the built-in kind names.
#include "map/MapObject.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Cp1251.h"

// Each type value indexes the name table directly, so cBezierFill (9) gives "cBezierFill", and any
// value from 10 up takes the fallback branch.
const char* objectTypeName(std::uint8_t type) {
    // The order must follow the object type enum, cPolygon = 0 through cBezierFill = 9, because
    // the type is used as the index.
    static const char* const names[kObjectTypeCount] = {"cPolygon", "cLine",      "cPixel",   "cText",
                                                        "cBitmap",  "cBezier",    "cEllipse", "cZametka",
                                                        "cGroup",   "cBezierFill"};
    return type < kObjectTypeCount ? names[type] : "";
}

// Both iPolygon and iRectangle give cPolygon, so a rectangle is stored as a polygon. iNone,
// iMeasure, iPick, iLinza, iRegion, iRegionRect and iDragMap reach the default and give 0, the
// same number as cPolygon, so callers tell them apart by the instrument itself.
std::uint8_t objectTypeForTool(TInstrument tool) {
    switch (tool) {
    case iPolygon:
    case iRectangle:
        return cPolygon;
    case iLine:
        return cLine;
    case iPixel:
        return cPixel;
    case iBezier:
        return cBezier;
    case iBezierFill:
        return cBezierFill;
    case iEllipse:
        return cEllipse;
    case iText:
        return cText;
    case iBitmap:
        return cBitmap;
    case iZametka:
        return cZametka;
    default:
        return 0;
    }
}

// Texts, notes, bitmaps, groups and unknown types give false: their shape lives in the packed
// block or in the children, not in Nodes.
bool TQOBMapObjectMem::isNodeType() const {
    switch (ObjectType) {
    case cPolygon:
    case cLine:
    case cPixel:
    case cBezier:
    case cEllipse:
    case cBezierFill:
        return true;
    default:
        return false;
    }
}

// The view covers the first min(Count, Nodes.size()) points. Count 5 with 3 stored nodes gives 3,
// and Count 2 with 4 stored gives 2. The span points into Data->Nodes, so it is valid only while
// that vector keeps its size and Data stays alive.
std::span<const TQobMapPoint> TQOBMapObjectMem::nodes() const {
    if (!Data || !isNodeType() || Count <= 0) {
        return {};
    }
    return std::span<const TQobMapPoint>(Data->Nodes).first(std::min<size_t>(Count, Data->Nodes.size()));
}

// Writes through this span change the shared TShapeData, so every record that shares Data sees
// them.
std::span<TQobMapPoint> TQOBMapObjectMem::nodes() {
    if (!Data || !isNodeType() || Count <= 0) {
        return {};
    }
    return std::span<TQobMapPoint>(Data->Nodes).first(std::min<size_t>(Count, Data->Nodes.size()));
}

const TQobMapList& TQOBMapObjectMem::children() const {
    // A static empty list lets a reference be returned for non-groups and for records without
    // Data.
    static const TQobMapList none;
    return ObjectType == cGroup && Data ? Data->Children : none;
}

TQobMapList* TQOBMapObjectMem::mutableChildren() {
    return ObjectType == cGroup && Data ? &Data->Children : nullptr;
}

// The HasAddress and HasExtra flags are copied unchanged while the blocks are dropped, so
// address() returns nullptr for such a copy even when HasAddress is 1.
TQOBMapObjectMem TQOBMapObjectMem::plainCopy() const {
    TQOBMapObjectMem copy = *this;
    copy.Data.reset();
    copy.Address.reset();
    copy.Extra.reset();
    return copy;
}

TQOBMapObjectMem TQOBMapObjectMem::deepCopy() const {
    TQOBMapObjectMem copy = plainCopy();
    if (Data) {
        auto data = std::make_shared<TShapeData>();
        data->Nodes = Data->Nodes;
        data->Block = Data->Block;
        data->Image = Data->Image;
        // QByteArray shares its buffer implicitly on copy; detaching gives the new record bytes of
        // its own, so later in-place writes do not reach the source's buffer.
        data->Block.detach();
        data->Image.detach();
        data->Children.reserve(Data->Children.size());
        for (const TQOBMapObjectMem& child : Data->Children) {
            // Recursion gives every nested group level its own TShapeData as well.
            data->Children.push_back(child.deepCopy());
        }
        copy.Data = std::move(data);
    }
    // A block is copied only when its flag is 1, so a record holding an Address with HasAddress 0
    // loses it in the copy.
    if (HasAddress == 1 && Address) {
        copy.Address = std::make_shared<TAddressBlock>(*Address);
    }
    if (HasExtra == 1 && Extra) {
        copy.Extra = std::make_shared<TExtraBlock>(*Extra);
    }
    return copy;
}

// TextBlock: X, Y, angle, font, size, length, characters, one spare byte.
QByteArray packTextBlock(const TQOBMapText& text) {
    // The layout is 4+4+4+1+4+4 = 21 fixed bytes plus the spare byte, which makes 22. The length
    // field sits at offset 17, and the text "ab" packs to 24 bytes.
    const QByteArray chars = Cp1251::encode(text.Text);
    ByteWriter w(chars.size() + kTextBlockFixed);
    w.f32(text.X);
    w.f32(text.Y);
    w.i32(text.Angle);
    w.u8(text.Font);
    w.f32(text.Size);
    w.i32(static_cast<std::int32_t>(chars.size()));
    w.bytes(chars);
    w.u8(0);
    return w.take();
}

TQOBMapText unpackTextBlock(QByteArrayView block) {
    ByteReader r(block);
    TQOBMapText text;
    text.X = r.f32();
    text.Y = r.f32();
    text.Angle = r.i32();
    text.Font = r.u8();
    text.Size = r.f32();
    const std::int32_t length = r.i32();
    // The length is clamped to 0..remaining: a negative length reads no characters, and a length
    // of 100 with 5 bytes left reads 5. The spare byte is not read.
    text.Text = Cp1251::decode(r.bytes(std::min<qsizetype>(std::max(length, 0), r.remaining())));
    return text;
}

// NoteBlock: X, Y, library ShortString[30], icon ShortString[30], length, characters, spare byte.
QByteArray packNoteBlock(const TQOBMapZametka& note) {
    // The length field follows the two names at offset 70, so 70 + 4 + the spare byte gives the 75
    // fixed bytes.
    const QByteArray chars = Cp1251::encode(note.Text);
    ByteWriter w(chars.size() + kNoteBlockFixed);
    w.f32(note.X);
    w.f32(note.Y);
    w.shortString(Cp1251::encode(note.Library), kNoteNameCapacity);
    w.shortString(Cp1251::encode(note.Icon), kNoteNameCapacity);
    w.i32(static_cast<std::int32_t>(chars.size()));
    w.bytes(chars);
    w.u8(0);
    return w.take();
}

TQOBMapZametka unpackNoteBlock(QByteArrayView block) {
    ByteReader r(block);
    TQOBMapZametka note;
    note.X = r.f32();
    note.Y = r.f32();
    note.Library = Cp1251::decode(r.shortString(kNoteNameCapacity));
    note.Icon = Cp1251::decode(r.shortString(kNoteNameCapacity));
    const std::int32_t length = r.i32();
    note.Text = Cp1251::decode(r.bytes(std::min<qsizetype>(std::max(length, 0), r.remaining())));
    return note;
}

// BitmapBlock: four corners, format, transparency flag, key colour, and four bytes that the file
// uses for the picture's byte count.
QByteArray packBitmapBlock(const TQOBMapBitmap& bitmap) {
    // Four corners of 8 bytes each, then 1+1+4+4, make 42 bytes. The picture itself stays in
    // Data->Image, and only its size is written here.
    ByteWriter w(kBitmapBlockSize);
    for (const TQobMapPoint& p : bitmap.Corners) {
        w.f32(p.X);
        w.f32(p.Y);
    }
    w.u8(bitmap.Format);
    w.u8(bitmap.Transparent);
    w.i32(bitmap.TransparentColor);
    w.i32(static_cast<std::int32_t>(bitmap.Image.size()));
    return w.take();
}

// The trailing byte count is not read, and Image is left empty for the caller to fill from
// Data->Image.
TQOBMapBitmap unpackBitmapBlock(QByteArrayView block) {
    ByteReader r(block);
    TQOBMapBitmap bitmap;
    for (TQobMapPoint& p : bitmap.Corners) {
        p.X = r.f32();
        p.Y = r.f32();
    }
    bitmap.Format = r.u8();
    bitmap.Transparent = r.u8();
    bitmap.TransparentColor = r.i32();
    return bitmap;
}

// Text and note blocks both begin with X and Y as floats, so their first 8 bytes are the anchor.
// In a bitmap block the same bytes are the first corner.
TQobMapPoint blockAnchor(QByteArrayView block) {
    ByteReader r(block);
    const float x = r.f32();
    const float y = r.f32();
    return {x, y};
}

// Only bytes 0..7 are rewritten in place and the rest stays untouched. ByteWriter encodes them, so
// the byte order matches the packers.
void setBlockAnchor(QByteArray& block, TQobMapPoint anchor) {
    if (block.size() < 8) {
        return;
    }
    ByteWriter w(8);
    w.f32(anchor.X);
    w.f32(anchor.Y);
    block.replace(0, 8, w.data());
}

// The ids are not contiguous (0–21, then 100–116), so look a kind up by Id, not by position. The
// static list is built on the first call.
const NamedIdList& builtInKindList() {
    static const NamedIdList kinds = {
        {"Не определен", 0},
        {"Улица", 1},
        {"Район", 2},
        {"Телекоммуникации", 3},
        {"Энергетика", 4},
        {"Канализация", 5},
        {"Водовод", 6},
        {"Транспорт", 7},
        {"Коммерция", 8},
        {"Предприятия", 9},
        {"Парки, сады", 10},
        {"Власть", 11},
        {"Медицина", 12},
        {"Постройки железобетонные", 13},
        {"Постройки деревянные", 14},
        {"Квартал", 15},
        {"Реки, озера, ручьи", 16},
        {"Событие", 17},
        {"Скалы", 18},
        {"Овраги, лощины", 19},
        {"Канавы", 20},
        {"Холмы", 21},
        {"ТВ, видео, аудио", 100},
        {"Компьютеры и оргтехника", 101},
        {"Автомагазины, автосервис", 102},
        {"Бытовые товары и техника", 103},
        {"Мебель, интерьер", 104},
        {"Аптеки", 105},
        {"Продукты", 106},
        {"Одежда, обувь", 107},
        {"Продукты", 108},
        {"Бытовые услуги", 109},
        {"Рестораны, кафе, бары", 110},
        {"Медицина", 111},
        {"Банки, обмен валюты", 112},
        {"Ремонт техники", 113},
        {"Образование", 114},
        {"Парикмахерские", 115},
        {"Культура и спорт", 116},
    };
    return kinds;
}

// use_count counts every record sharing Data: after s = r both see 2 and give false until one lets
// go. Address and Extra sharing is not checked.
bool TQOBMapObjectMem::holdsShapeAlone() const {
    return !Data || (Data.use_count() == 1 &&
                     std::all_of(Data->Children.begin(), Data->Children.end(),
                                 [](const TQOBMapObjectMem& c) { return c.holdsShapeAlone(); }));
}

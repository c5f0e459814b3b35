// The map file reader: the header and dictionaries of every version, then each object in the
// record, address and shape forms of its version, converted to what memory holds today.
//
// Sizes and counts come from the file and are never trusted: each block is checked against the
// bytes left before it is read, so a short or damaged file ends the read instead of producing
// zeroed objects, and nothing is allocated beyond what the remaining bytes could hold.
#include "map/MapFileReader.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Cp1251.h"
#include "platform/ParallelParts.h"

#include <algorithm>
#include <cmath>

using namespace MapFileFormat;

namespace {

// A negative count from a damaged size field fails here instead of passing as zero bytes; counts
// are 64-bit, so Count * 8 cannot overflow before the test.
bool has(const ByteReader& r, qint64 count) {
    return count >= 0 && r.remaining() >= count;
}

// Trimmed as the old text forms were: control characters and blanks off both ends.
QByteArray trimmedOldText(QByteArray text) {
    // Compared as unsigned bytes, so only control characters and blanks are cut and the high
    // CP1251 letters stay: two spaces, ab and a tab give ab, and a text of blanks only gives
    // empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && std::uint8_t(text[begin]) <= ' ') {
        ++begin;
    }
    while (end > begin && std::uint8_t(text[end - 1]) <= ' ') {
        --end;
    }
    return text.mid(begin, end - begin);
}

// Eight bytes, X then Y as 32-bit floats, which is why node lists are checked as Count * 8 bytes.
TQobMapPoint readPoint(ByteReader& r) {
    const float x = r.f32();
    const float y = r.f32();
    return {x, y};
}

// Old records have no centre: texts and notes turn about their anchor, the rest about the
// middle of the frame.
TQobMapPoint centreFromFrame(const TQOBMapObjectMem& o) {
    // Frame[0] and Frame[2] are taken as opposite corners of the box: corners (10, 20) and (30,
    // 60) give the centre (20, 40).
    if (o.ObjectType == cText || o.ObjectType == cZametka) {
        return o.Frame[0];
    }
    return {o.Frame[0].X + std::abs(o.Frame[0].X - o.Frame[2].X) / 2,
            o.Frame[0].Y + std::abs(o.Frame[0].Y - o.Frame[2].Y) / 2};
}

std::int32_t degreesToTenths(std::int32_t degrees) {
    // Multiplied in 64 bits and clamped, so no stored angle can overflow: 90 degrees gives 900,
    // while 300000000 gives 3000000000 and is held at INT32_MAX.
    const std::int64_t tenths = std::int64_t(degrees) * 10;
    return std::int32_t(std::clamp<std::int64_t>(tenths, INT32_MIN, INT32_MAX));
}

// Reads the 4 bytes at the offset as an integer and writes back a float of the same value (12
// becomes 12.0f), keeping the block length; a block too short for the field is left as it is.
void patchI32AsFloat(QByteArray& block, qsizetype at) {
    if (block.size() < at + 4) {
        return;
    }
    ByteReader r(QByteArrayView(block).sliced(at, 4));
    ByteWriter w(4);
    w.f32(float(r.i32()));
    block.replace(at, 4, w.data());
}

void patchI32(QByteArray& block, qsizetype at, std::int32_t v) {
    if (block.size() < at + 4) {
        return;
    }
    ByteWriter w(4);
    w.i32(v);
    block.replace(at, 4, w.data());
}

} // namespace

// Only a view of the bytes is kept, so the buffer behind data must outlive the reader; the header,
// dictionaries and objects are written into document.
TMapFileReader::TMapFileReader(QByteArrayView data, TMapDocument& document)
    : data_(data)
    , doc_(document) {}

TMapLoadResult TMapFileReader::read() {
    TMapLoadResult result;
    ByteReader r(data_);
    readAll(r, result);
    consumed_ = r.pos();
    result.BytesRead = consumed_;
    return result;
}

void TMapFileReader::readAll(ByteReader& r, TMapLoadResult& result) {
    done_ = 100; // what progress shows for a map without objects
    // The version field lies at 41 to 44, so fewer than 45 bytes cannot even say which layout
    // applies.
    if (data_.size() < kVersionPeekSize) {
        result.Status = TMapLoadStatus::Truncated;
        return;
    }
    r.seek(kVersionOffset);
    version_ = r.i32();
    r.seek(0);
    result.Version = version_;
    layout_ = layoutOf(version_);
    if (!layout_) {
        // Nothing is taken from a stream of a version this program does not know.
        result.Status = TMapLoadStatus::UnknownVersion;
        return;
    }
    if (!readHeader(r)) {
        result.Status = TMapLoadStatus::Truncated;
        return;
    }
    if (objectCount_ == 0) {
        // A map without objects has neither dictionaries nor objects; what follows is not read.
        return;
    }
    // Streets precede towns in the stream, so this call order is the file's order; the first
    // dictionary that runs short stops the load before any object is read.
    if (!readDictionary(r, doc_.Streets, streetCount_) || !readDictionary(r, doc_.Towns, townCount_)) {
        result.Status = TMapLoadStatus::Truncated;
        return;
    }
    done_ = 0;
    readObjects(r, result);
}

// Every field is read before the size is judged: the result only says whether the data reaches the
// header size of its version. Counts go to members for readAll and readObjects, the window to
// view_.
bool TMapFileReader::readHeader(ByteReader& r) {
    TMapHeader& h = doc_.Header;
    const bool current = layout_->HeaderSize == kHeaderSize;
    h.Version = version_;
    r.seek(kNameMapOffset);
    h.NameMap = Cp1251::decode(r.shortString(kMapNameCapacity));
    r.seek(kCreatedByOffset);
    h.CreatedBy = Cp1251::decode(r.shortString(kMapNameCapacity));
    // From here the fields lie back to back: an int at 557, a byte at 561, an int at 562, a double
    // at 566, ints at 574 and 578, so no further seeks are needed.
    r.seek(kCarried557Offset);
    h.Carried557 = r.i32();
    h.Carried561 = r.u8();
    if (!current) {
        h.Carried561 = 0; // old headers give this byte no meaning that survives
    }
    h.Mashtab = r.i32();
    h.Date = r.f64();
    objectCount_ = r.i32();
    h.NextId = r.i32();
    // The current header keeps the scale as a double at 582; older ones leave 582 to 585 unused,
    // so window and street fields sit 4 bytes earlier and the scale is fixed at 100.
    if (current) {
        view_.Scale = r.f64();
        view_.XWind = r.f32();
        view_.YWind = r.f32();
    } else {
        r.skip(4);
        view_.Scale = 100;
        view_.XWind = r.f32();
        view_.YWind = r.f32();
    }
    streetCount_ = r.i32();
    doc_.Streets.NextId = r.i32();
    if (layout_->Towns) {
        townCount_ = r.i32();
        doc_.Towns.NextId = r.i32();
    }
    // Dictionaries start at the header end whatever was read; the seek is clamped so a short
    // stream is never moved past its end.
    r.seek(std::min<qsizetype>(layout_->HeaderSize, r.size()));
    // A view that cannot be shown falls back to the plain one.
    if (!std::isfinite(view_.Scale) || view_.Scale <= 0) {
        view_.Scale = 100;
    }
    if (!std::isfinite(view_.XWind)) {
        view_.XWind = 0;
    }
    if (!std::isfinite(view_.YWind)) {
        view_.YWind = 0;
    }
    return data_.size() >= layout_->HeaderSize;
}

// Each entry is 43 bytes: an int16 id, then a length byte and 40 name bytes. A count of zero or
// below reads nothing and succeeds, and an entry with an empty key still uses up its bytes.
bool TMapFileReader::readDictionary(ByteReader& r, TMapDictionary& dictionary, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (!has(r, kDictionaryEntrySize)) {
            return false;
        }
        const std::int16_t id = r.i16();
        const QByteArray key = TMapDictionary::keyOf(Cp1251::decode(r.shortString(kDictionaryNameCapacity)));
        // A name met twice keeps the id it came with first.
        if (!key.isEmpty()) {
            dictionary.insert(key, id);
        }
    }
    return true;
}

void TMapFileReader::readObjects(ByteReader& r, TMapLoadResult& result) {
    // Only UntilEnd layouts (versions 1 to 3) ignore the count and read until the bytes run out; a
    // negative stored count reads nothing, and maxObjects_ caps the count only in the current
    // version.
    const bool untilEnd = layout_->UntilEnd;
    std::int32_t total = std::max<std::int32_t>(objectCount_, 0);
    if (version_ == kCurrentVersion && maxObjects_ >= 1) {
        total = std::min(total, maxObjects_);
    }
    // Presized once, by what the bytes left could hold at most.
    const qsizetype fits = r.remaining() / layout_->RecordSize;
    // Each object takes at least one record, so fits bounds the count: 5600 bytes left with
    // 56-byte records gives 100, and a header claiming 1000 objects reserves 200 with the
    // headroom.
    doc_.Objects.reserve(size_t(untilEnd ? fits : std::min<qsizetype>(total, fits)) + 100);
    int dropped = 0;
    const std::size_t first = doc_.Objects.size();
    for (std::int32_t i = 0; untilEnd ? !r.atEnd() : i < total; ++i) {
        TQOBMapObjectMem object;
        const Outcome outcome = readObject(r, object, 0, dropped);
        // The first truncated or corrupt object ends the read; objects already pushed stay in the
        // document, and a finished read that dropped any is reported as Damaged.
        if (outcome == Outcome::Truncated || outcome == Outcome::Corrupt) {
            result.Status =
                outcome == Outcome::Truncated ? TMapLoadStatus::Truncated : TMapLoadStatus::Corrupt;
            break;
        }
        if (outcome == Outcome::Read) {
            doc_.Objects.push_back(std::move(object));
        } else {
            ++dropped;
        }
        ++done_;
        // Reported every 100 objects; the total is raised to done_ so the fraction never passes 1,
        // and for UntilEnd layouts the header count is only an estimate.
        if (done_ % 100 == 0 && progress_) {
            progress_(done_, std::max<int>(untilEnd ? objectCount_ : total, done_));
        }
    }
    // Frames are computed only when the layout stores none and a frame_ callback was given, and
    // only for the objects this read appended.
    if (!layout_->StoredFrame && frame_) {
        computeFrames(first);
    }
    result.ObjectsRead = int(doc_.Objects.size());
    result.ObjectsDropped = dropped;
    result.ObjectsExpected = untilEnd ? std::max(done_, result.ObjectsRead) : total;
    if (result.Status == TMapLoadStatus::Ok && dropped > 0) {
        result.Status = TMapLoadStatus::Damaged;
    }
}

// Indices are offset by first, so objects the list held before this read are not measured again.
void TMapFileReader::computeFrames(std::size_t first) {
    // Measuring the texts is most of a load: objects are independent, so it runs on every core.
    TQobMapList& list = doc_.Objects;
    ParallelParts::run(int(list.size() - first), 4096, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            frame_(list[first + std::size_t(i)]);
        }
    });
}

// A negative size makes the object Dropped from version 13 on, so reading goes on after it; in
// older versions it is Corrupt and ends the read.
TMapFileReader::Outcome TMapFileReader::unreadable() const {
    return version_ >= 13 ? Outcome::Dropped : Outcome::Corrupt;
}

// File order is record, address block, extra block, shape data; the record size is checked first
// so readRecord has all its bytes, and only a flag of exactly 1 means a block follows.
TMapFileReader::Outcome TMapFileReader::readObject(ByteReader& r, TQOBMapObjectMem& object, int depth,
                                                   int& dropped) {
    if (!has(r, layout_->RecordSize)) {
        return Outcome::Truncated;
    }
    readRecord(r, object);
    if (object.HasAddress == 1 && !readAddress(r, object)) {
        return Outcome::Truncated;
    }
    if (object.HasExtra == 1) {
        if (!has(r, kExtraBlockSize)) {
            return Outcome::Truncated;
        }
        auto extra = std::make_shared<TExtraBlock>();
        for (std::uint8_t& b : *extra) {
            b = r.u8();
        }
        object.Extra = std::move(extra);
    }
    return readShape(r, object, depth, dropped);
}

// Field widths add up to RecordSize: R51 is ID 4, Aux 4, AuxFlag 1, centre 8, layer 4, kind 4,
// locked 1, type 1, count 4, pen 13, brush 5 and the two flags, 51; R55 adds the 4-byte Height,
// R56 the Alpha byte, R83 the 32-byte frame.
void TMapFileReader::readRecord(ByteReader& r, TQOBMapObjectMem& o) {
    const RecordForm form = layout_->Record;
    if (form == RecordForm::R70) {
        o.ID = r.i32();
        for (TQobMapPoint& p : o.Frame) {
            p = readPoint(r);
        }
        o.Layer = r.i32();
        o.Kind = r.i32();
        o.Locked = r.u8();
        o.ObjectType = r.u8();
        o.Count = r.i32();
        o.Pen.Color = r.i32();
        o.Pen.Style = r.u8();
        o.Pen.Width = float(r.i32());
        o.Pen.Flags = r.i32();
        o.Brush.Color = r.i32();
        o.Brush.Style = r.u8();
        o.HasAddress = r.u8();
        o.HasExtra = r.u8();
        o.Aux = -1;
        o.AuxFlag = 0;
        o.Height = 0;
        o.Alpha = 255;
        o.Center = centreFromFrame(o);
        return;
    }
    o.ID = r.i32();
    o.Aux = r.i32();
    o.AuxFlag = r.u8();
    if (form == RecordForm::R83) {
        for (TQobMapPoint& p : o.Frame) {
            p = readPoint(r);
        }
        // When the layout keeps no frame the stored one is zeroed, and computeFrames fills it
        // after loading.
        if (!layout_->StoredFrame) {
            std::fill(std::begin(o.Frame), std::end(o.Frame), TQobMapPoint{});
        }
    }
    o.Center = readPoint(r);
    o.Layer = r.i32();
    o.Kind = r.i32();
    o.Locked = r.u8();
    o.ObjectType = r.u8();
    o.Count = r.i32();
    o.Alpha = form == RecordForm::R56 ? r.u8() : 255;
    o.Pen.Color = r.i32();
    o.Pen.Style = r.u8();
    o.Pen.Width = layout_->PenWidthFloat ? r.f32() : float(r.i32());
    o.Pen.Flags = r.i32();
    o.Brush.Color = r.i32();
    o.Brush.Style = r.u8();
    o.HasAddress = r.u8();
    o.HasExtra = r.u8();
    o.Height = form == RecordForm::R55 || form == RecordForm::R56 ? r.f32() : 0;
}

// Sizes follow from two-byte ids and houses of HouseCapacity plus a length byte: A20 is 2 + 2 + 7
// + 2 + 7 = 20, A32 is 2 + 2 + 13 + 2 + 13 = 32. Ids a form lacks become -1.
bool TMapFileReader::readAddress(ByteReader& r, TQOBMapObjectMem& o) {
    if (!has(r, layout_->AddressSize)) {
        return false;
    }
    auto a = std::make_shared<TAddressBlock>();
    const int house = layout_->HouseCapacity;
    switch (layout_->Address) {
    case AddressForm::A32:
    case AddressForm::A20:
        a->TownId = r.i16();
        a->StreetId = r.i16();
        a->House.assign(r.shortStringView(house));
        a->Street1Id = r.i16();
        a->House1.assign(r.shortStringView(house));
        break;
    case AddressForm::A18:
        a->TownId = -1;
        a->StreetId = r.i16();
        a->House.assign(r.shortStringView(house));
        a->Street1Id = r.i16();
        a->House1.assign(r.shortStringView(house));
        break;
    case AddressForm::A9:
    case AddressForm::A7:
        a->TownId = -1;
        a->StreetId = r.i16();
        a->House.assign(r.shortStringView(house));
        a->Street1Id = -1;
        break;
    }
    o.Address = std::move(a);
    return true;
}

TMapFileReader::Outcome TMapFileReader::readShape(ByteReader& r, TQOBMapObjectMem& o, int depth,
                                                  int& dropped) {
    switch (o.ObjectType) {
    case cPolygon:
    case cLine:
    case cPixel:
    case cBezier:
    case cEllipse:
    case cBezierFill:
        return readNodes(r, o);
    case cText:
        return readText(r, o);
    case cZametka:
        return readNote(r, o);
    case cBitmap:
        return readBitmap(r, o);
    case cGroup:
        return readGroup(r, o, depth, dropped);
    default:
        return Outcome::Read; // an unknown type has no shape data
    }
}

TMapFileReader::Outcome TMapFileReader::readNodes(ByteReader& r, TQOBMapObjectMem& o) {
    if (o.Count < 0) {
        return unreadable();
    }
    if (!has(r, qint64(o.Count) * 8)) {
        return Outcome::Truncated;
    }
    if (o.Count == 0) {
        return Outcome::Read;
    }
    auto data = std::make_shared<TShapeData>();
    std::vector<TQobMapPoint>& nodes = data->Nodes;
    const bool widen = layout_->EllipseTwoNodes && o.ObjectType == cEllipse && o.Count == 2;
    nodes.resize(size_t(widen ? 4 : o.Count));
    for (std::int32_t i = 0; i < o.Count; ++i) {
        nodes[size_t(i)] = readPoint(r);
    }
    if (widen) {
        // Old files keep an ellipse as two opposite corners of its box.
        const TQobMapPoint p0 = nodes[0];
        const TQobMapPoint p1 = nodes[1];
        // Corners (0, 0) and (10, 5) become (0, 0), (10, 0), (10, 5), (0, 5), in order round the
        // box.
        nodes = {p0, {p1.X, p0.Y}, p1, {p0.X, p1.Y}};
        o.Count = 4;
    }
    o.Data = std::move(data);
    return Outcome::Read;
}

// Both paths end with Count set to the byte length of the block as memory holds it, so the record
// describes the converted data.
TMapFileReader::Outcome TMapFileReader::readText(ByteReader& r, TQOBMapObjectMem& o) {
    auto data = std::make_shared<TShapeData>();
    // Text88 is an 8-byte anchor, 4-byte angle, font byte, 4-byte size and a 71-byte ShortString,
    // 88 in all, repacked into the current text block.
    if (layout_->Text == TextForm::Text88) {
        if (!has(r, kText88Size)) {
            return Outcome::Truncated;
        }
        TQOBMapText text;
        text.X = r.f32();
        text.Y = r.f32();
        text.Angle = r.i32();
        if (layout_->AngleInDegrees) {
            text.Angle = degreesToTenths(text.Angle);
        }
        text.Font = r.u8();
        text.Size = float(r.i32());
        text.Text = Cp1251::decode(trimmedOldText(r.shortString(kText88Capacity)));
        data->Block = packTextBlock(text);
    } else {
        if (o.Count < 0) {
            return unreadable();
        }
        if (!has(r, o.Count)) {
            return Outcome::Truncated;
        }
        data->Block = r.bytes(o.Count);
        if (layout_->Text == TextForm::BlockIntSize) {
            // This form stores the size at offset 13 as an integer; it becomes the float the
            // current block holds.
            patchI32AsFloat(data->Block, 13);
        }
    }
    o.Count = std::int32_t(data->Block.size());
    o.Data = std::move(data);
    return Outcome::Read;
}

// The fixed forms are rebuilt into the current note block: Note272 is an 8-byte anchor, 4-byte
// icon number, 4 bytes passed over and a 256-byte text, 272 in all.
TMapFileReader::Outcome TMapFileReader::readNote(ByteReader& r, TQOBMapObjectMem& o) {
    auto data = std::make_shared<TShapeData>();
    if (layout_->Note == NoteForm::Block) {
        if (o.Count < 0) {
            return unreadable();
        }
        if (!has(r, o.Count)) {
            return Outcome::Truncated;
        }
        data->Block = r.bytes(o.Count);
    } else {
        const bool named = layout_->Note == NoteForm::Note330;
        if (!has(r, named ? kNote330Size : kNote272Size)) {
            return Outcome::Truncated;
        }
        TQOBMapZametka note;
        note.X = r.f32();
        note.Y = r.f32();
        if (named) {
            note.Library = Cp1251::decode(r.shortString(kNoteNameCapacity));
            note.Icon = Cp1251::decode(r.shortString(kNoteNameCapacity));
        } else {
            // The oldest notes name their icon by number in the built-in library.
            note.Library = QStringLiteral("DEFAULT");
            note.Icon = QString::number(r.i32());
        }
        r.skip(4);
        note.Text = Cp1251::decode(r.shortString(kOldNoteTextCapacity));
        data->Block = packNoteBlock(note);
    }
    o.Count = std::int32_t(data->Block.size());
    o.Data = std::move(data);
    return Outcome::Read;
}

// B42 is the current 42-byte block whose int32 at offset 38 counts the picture bytes after it; B37
// is four corners (32 bytes), the format byte and that count, given no transparency and the old
// default colour.
TMapFileReader::Outcome TMapFileReader::readBitmap(ByteReader& r, TQOBMapObjectMem& o) {
    auto data = std::make_shared<TShapeData>();
    switch (layout_->Bitmap) {
    case BitmapForm::B42: {
        if (!has(r, kBitmapBlockSize)) {
            return Outcome::Truncated;
        }
        data->Block = r.bytes(kBitmapBlockSize);
        const std::int32_t size = ByteReader(QByteArrayView(data->Block).sliced(kBitmapSizeOffset)).i32();
        if (size < 0) {
            return unreadable();
        }
        if (!has(r, size)) {
            return Outcome::Truncated;
        }
        data->Image = r.bytes(size);
        break;
    }
    case BitmapForm::B37: {
        if (!has(r, kBitmap37Size)) {
            return Outcome::Truncated;
        }
        TQOBMapBitmap bitmap;
        for (TQobMapPoint& p : bitmap.Corners) {
            p = readPoint(r);
        }
        bitmap.Format = r.u8();
        bitmap.Transparent = 0;
        bitmap.TransparentColor = kOldBitmapTransparentColor;
        const std::int32_t size = r.i32();
        if (size < 0) {
            return unreadable();
        }
        if (!has(r, size)) {
            return Outcome::Truncated;
        }
        bitmap.Image = r.bytes(size);
        data->Block = packBitmapBlock(bitmap);
        data->Image = std::move(bitmap.Image);
        o.Count = kBitmapBlockSize;
        break;
    }
    case BitmapForm::None:
        // No version before 12 stores pictures; the block is taken as it lies, with no picture.
        if (!has(r, kBitmapBlockSize)) {
            return Outcome::Truncated;
        }
        data->Block = r.bytes(kBitmapBlockSize);
        // The count is zeroed so the block never claims picture bytes that were not read.
        patchI32(data->Block, kBitmapSizeOffset, 0);
        o.Count = kBitmapBlockSize;
        break;
    }
    o.Data = std::move(data);
    return Outcome::Read;
}

// A Dropped child only lowers the group's count: a group claiming 5 children with one dropped
// keeps Count 4. A truncated or corrupt child ends the group and, returned upward, the whole read.
TMapFileReader::Outcome TMapFileReader::readGroup(ByteReader& r, TQOBMapObjectMem& o, int depth,
                                                  int& dropped) {
    if (o.Count < 0) {
        return unreadable();
    }
    if (!layout_->Groups) {
        // The oldest versions have no groups; whatever the record claims is skipped.
        if (!has(r, o.Count)) {
            return Outcome::Truncated;
        }
        r.skip(o.Count);
        o.Count = 0;
        return Outcome::Read;
    }
    // The depth limit bounds the recursion through readObject, so damaged nesting ends as Corrupt.
    if (depth + 1 > kMaxGroupDepth) {
        return Outcome::Corrupt;
    }
    auto data = std::make_shared<TShapeData>();
    data->Children.reserve(size_t(std::min<qsizetype>(o.Count, r.remaining() / layout_->RecordSize)));
    for (std::int32_t i = 0; i < o.Count; ++i) {
        TQOBMapObjectMem child;
        const Outcome outcome = readObject(r, child, depth + 1, dropped);
        if (outcome == Outcome::Read) {
            data->Children.push_back(std::move(child));
        } else if (outcome == Outcome::Dropped) {
            ++dropped; // only the child is lost
        } else {
            return outcome;
        }
    }
    o.Count = std::int32_t(data->Children.size());
    o.Data = std::move(data);
    return Outcome::Read;
}

// The map file writer (version 14 only). Counts written are the sizes of what follows them, so a
// record whose Count disagrees with its data in memory still gives a file that reads back.
#include "map/MapFileWriter.h"

#include "map/MapFileFormat.h"
#include "platform/ByteWriter.h"
#include "platform/Cp1251.h"

#include <QBuffer>
#include <QDate>
#include <QIODevice>

using namespace MapFileFormat;

namespace {

// Written out when the buffer grows past this, so a save never holds a second copy of the map.
constexpr qsizetype kChunkSize = qsizetype(1) << 20;

// Node types write their node count, text and notes the length of their data block, and groups
// their child count; any other type keeps its stored Count. A group whose Count says 5 but which
// holds 3 children is written with 3, which matches the three child records that follow.
std::int32_t writtenCount(const TQOBMapObjectMem& o) {
    if (o.isNodeType()) {
        return std::int32_t(o.nodes().size());
    }
    switch (o.ObjectType) {
    case cText:
    case cZametka:
        return o.Data ? std::int32_t(o.Data->Block.size()) : 0;
    case cGroup:
        return std::int32_t(o.children().size());
    default:
        return o.Count;
    }
}

// The record has a fixed size, and objectSize counts it as kRecordSize. A field added or removed
// here must also change that constant, or byteSize will disagree with the bytes actually written.
void writeRecord(ByteWriter& w, const TQOBMapObjectMem& o) {
    w.i32(o.ID);
    w.i32(o.Aux);
    w.u8(o.AuxFlag);
    w.f32(o.Center.X);
    w.f32(o.Center.Y);
    w.i32(o.Layer);
    w.i32(o.Kind);
    w.u8(o.Locked);
    w.u8(o.ObjectType);
    w.i32(writtenCount(o));
    w.u8(o.Alpha);
    w.i32(o.Pen.Color);
    w.u8(o.Pen.Style);
    w.f32(o.Pen.Width);
    w.i32(o.Pen.Flags);
    w.i32(o.Brush.Color);
    w.u8(o.Brush.Style);
    w.u8(o.HasAddress);
    w.u8(o.HasExtra);
    w.f32(o.Height);
}

// An object flagged for an address block but holding no Address gets ids of -1 and empty house
// strings. The block then still has its full length, so the data after it stays aligned.
void writeAddress(ByteWriter& w, const TQOBMapObjectMem& o) {
    TAddressBlock none;
    none.TownId = none.StreetId = none.Street1Id = -1;
    const TAddressBlock& a = o.Address ? *o.Address : none;
    w.i16(a.TownId);
    w.i16(a.StreetId);
    w.shortString(a.House.view(), 12);
    w.i16(a.Street1Id);
    w.shortString(a.House1.view(), 12);
}

// At most kBitmapSizeOffset bytes of the stored block are copied, and a shorter block is padded
// with zeros up to that offset. A 10-byte block is written as its 10 bytes, then zeros to the
// offset, then the size field and the image.
void writeBitmap(ByteWriter& w, const TQOBMapObjectMem& o) {
    const QByteArray none;
    const QByteArray& block = o.Data ? o.Data->Block : none;
    const QByteArray& image = o.Data ? o.Data->Image : none;
    const qsizetype head = std::min<qsizetype>(block.size(), kBitmapSizeOffset);
    w.bytes(QByteArrayView(block).first(head));
    w.zeros(kBitmapSizeOffset - head);
    // The picture's size as it is now, whatever the block last recorded.
    w.i32(std::int32_t(image.size()));
    w.bytes(image);
}

} // namespace

TMapFileWriter::TMapFileWriter(const TMapDocument& document, const TMapFileView& view)
    : doc_(document)
    , view_(view) {}

// Mirrors writeObject branch by branch, with node types tested before the type switch. A node is
// two f32 values, so 8 bytes. A polyline with an address block and 3 nodes takes kRecordSize +
// kAddressBlockSize + 24 bytes. A group adds the full size of each child, recursively.
qint64 TMapFileWriter::objectSize(const TQOBMapObjectMem& o) {
    qint64 size =
        kRecordSize + (o.HasAddress == 1 ? kAddressBlockSize : 0) + (o.HasExtra == 1 ? kExtraBlockSize : 0);
    if (o.isNodeType()) {
        return size + qint64(o.nodes().size()) * 8;
    }
    switch (o.ObjectType) {
    case cText:
    case cZametka:
        return size + (o.Data ? o.Data->Block.size() : 0);
    case cBitmap:
        return size + kBitmapBlockSize + (o.Data ? o.Data->Image.size() : 0);
    case cGroup:
        for (const TQOBMapObjectMem& child : o.children()) {
            size += objectSize(child);
        }
        return size;
    default:
        return size;
    }
}

// The header, a fixed-size entry for every street and town, and then every top-level object with
// its children. toByteArray uses this length to size its buffer up front.
qint64 TMapFileWriter::byteSize() const {
    qint64 size = kHeaderSize + qint64(doc_.Streets.size() + doc_.Towns.size()) * kDictionaryEntrySize;
    for (const TQOBMapObjectMem& object : doc_.Objects) {
        size += objectSize(object);
    }
    return size;
}

// The year comes from today's date, and left() cuts the Latin-1 text to kCopyrightCapacity bytes.
QByteArray TMapFileWriter::copyrightLine() {
    return QStringLiteral("Quelto map (c) %1 Quelto")
        .arg(QDate::currentDate().year())
        .toLatin1()
        .left(kCopyrightCapacity);
}

// The flags are compared with exactly 1, the same test objectSize uses, so a block is written only
// when it is also counted. A missing Extra is written as zeros so the block keeps its length.
void TMapFileWriter::writeObject(ByteWriter& w, const TQOBMapObjectMem& o) {
    writeRecord(w, o);
    if (o.HasAddress == 1) {
        writeAddress(w, o);
    }
    if (o.HasExtra == 1) {
        if (o.Extra) {
            w.bytes(QByteArrayView(reinterpret_cast<const char*>(o.Extra->data()), kExtraBlockSize));
        } else {
            w.zeros(kExtraBlockSize);
        }
    }
    // Node types carry only their X,Y pairs, so the function returns before the type switch.
    if (o.isNodeType()) {
        for (const TQobMapPoint& p : o.nodes()) {
            w.f32(p.X);
            w.f32(p.Y);
        }
        return;
    }
    switch (o.ObjectType) {
    case cText:
    case cZametka:
        if (o.Data) {
            w.bytes(o.Data->Block);
        }
        break;
    case cBitmap:
        writeBitmap(w, o);
        break;
    case cGroup:
        for (const TQOBMapObjectMem& child : o.children()) {
            writeObject(w, child);
        }
        break;
    default:
        break; // an unknown type has no shape data
    }
}

// The version written is always kCurrentVersion, whatever the version of the file the document was
// read from. The object and dictionary counts come from the document as it is now.
void TMapFileWriter::writeHeader(ByteWriter& w) const {
    const TMapHeader& h = doc_.Header;
    w.shortString(copyrightLine(), kCopyrightCapacity);
    w.i32(kCurrentVersion);
    w.shortString(Cp1251::encode(h.NameMap), kMapNameCapacity);
    w.shortString(Cp1251::encode(h.CreatedBy), kMapNameCapacity);
    w.i32(h.Carried557);
    w.u8(h.Carried561);
    w.i32(h.Mashtab);
    w.f64(h.Date);
    w.i32(doc_.ObjectCount());
    w.i32(h.NextId);
    w.f64(view_.Scale);
    w.f32(view_.XWind);
    w.f32(view_.YWind);
    w.i32(doc_.Streets.size());
    w.i32(doc_.Streets.NextId);
    w.i32(doc_.Towns.size());
    w.i32(doc_.Towns.NextId);
    w.u8(0);
}

// Progress fires only on multiples of 100, so 250 objects report at 100 and 200 but not at 250.
// The final flush with last set to true always runs, even when the buffer is empty. A flush that
// returns false stops the write at once.
bool TMapFileWriter::writeAll(ByteWriter& w, const Flush& flush) {
    writeHeader(w);
    for (const TMapDictionary* dictionary : {&doc_.Streets, &doc_.Towns}) {
        for (const auto& [key, id] : dictionary->entries()) {
            w.i16(id);
            w.shortString(key, kDictionaryNameCapacity);
        }
    }
    const int total = doc_.ObjectCount();
    int done = 0;
    for (const TQOBMapObjectMem& object : doc_.Objects) {
        writeObject(w, object);
        ++done;
        if (done % 100 == 0 && progress_) {
            progress_(done, total);
        }
        // The size is checked only between top-level objects, so one large group can grow the
        // buffer well past kChunkSize before it is flushed.
        if (w.size() >= kChunkSize && !flush(w, false)) {
            return false;
        }
    }
    return flush(w, true);
}

// The flush never empties the buffer and always returns true. The whole file therefore builds up
// in w and is taken only on the last call, and writeAll's result can be ignored here.
QByteArray TMapFileWriter::toByteArray() {
    ByteWriter w(byteSize());
    QByteArray out;
    writeAll(w, [&](ByteWriter& buffer, bool last) {
        if (last) {
            out = buffer.take();
        }
        return true;
    });
    return out;
}

TMapSaveResult TMapFileWriter::write(QIODevice& device) {
    if (!device.isWritable()) {
        return {false, QStringLiteral("the stream is not open for writing")};
    }
    // A memory stream grows by each piece it is given; told the final size, it grows once.
    if (auto* buffer = qobject_cast<QBuffer*>(&device)) {
        buffer->buffer().reserve(buffer->pos() + byteSize());
    }
    ByteWriter w(kChunkSize + kChunkSize / 4);
    QString error;
    const bool ok = writeAll(w, [&](ByteWriter& buffer, bool) {
        // A short write counts as a failure, and the device's error string is kept for the caller.
        // Clearing the buffer afterwards lets the next chunk start from empty.
        if (device.write(buffer.data()) != buffer.size()) {
            error = device.errorString();
            return false;
        }
        buffer.clear();
        return true;
    });
    return {ok, ok ? QString() : error};
}

// The test map writer: headers, dictionaries, records, address forms and shape forms of each
// version, written out field by field as the format describes them.
#include "MapFixtureWriter.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Cp1251.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

namespace mapfile {

namespace {

// Objects of these types carry their nodes after the record as pairs of floats.
bool isNodeType(std::uint8_t type) {
    return type == cPolygon || type == cLine || type == cPixel || type == cBezier || type == cEllipse ||
           type == cBezierFill;
}

// Old versions keep an ellipse as two opposite corners.
bool twoCornerEllipse(int v, const TQOBMapObjectMem& o) {
    // Only a four-node ellipse at version 11 or below is shortened. Nodes 0 and 2 are written:
    // (1,2),(5,2),(5,9),(1,9) is stored as (1,2),(5,9).
    return v <= 11 && o.ObjectType == cEllipse && o.nodes().size() == 4;
}

template <int N> void writeHouse(ByteWriter& w, const TShortString<N>& s, int capacity) {
    // At full capacity the length byte goes out as held, even one beyond it, so tests can damage it.
    const int length = capacity == N ? s.Length : std::min<int>(s.Length, capacity);
    // A length byte, then exactly capacity bytes padded with zeros. For example, "12а/3к1" at
    // capacity 4 goes out with length 4 and the characters "12а/".
    const int chars = std::min({length, capacity, N});
    w.u8(std::uint8_t(length));
    for (int i = 0; i < capacity; ++i) {
        w.u8(i < chars ? std::uint8_t(s.Chars[size_t(i)]) : 0);
    }
}

// Old fixed forms store their byte size instead of the record's Count. Text up to version 7 is 4 +
// 4 + 4 + 1 + 4 + 71 = 88. A note is 8 + 4 + 4 + 256 = 272 up to version 4, and 8 + 31 + 31 + 4 +
// 256 = 330 through version 7.
std::int32_t storedCount(int v, const TQOBMapObjectMem& o) {
    if (isNodeType(o.ObjectType)) {
        return twoCornerEllipse(v, o) ? 2 : o.Count;
    }
    switch (o.ObjectType) {
    case cText:
        return v <= 7 ? 88 : o.Count;
    case cZametka:
        return v <= 4 ? 272 : v <= 7 ? 330 : o.Count;
    case cGroup:
        return v <= 3 ? 0 : o.Count;
    default:
        return o.Count;
    }
}

void writePen(ByteWriter& w, const TQOBMapPen& pen, bool widthFloat) {
    w.i32(pen.Color);
    w.u8(pen.Style);
    if (widthFloat) {
        w.f32(pen.Width);
    } else {
        // A float width is truncated toward zero here.
        w.i32(std::int32_t(pen.Width));
    }
    w.i32(pen.Flags);
}

void writeRecord(ByteWriter& w, int v, const TQOBMapObjectMem& o) {
    // 4 + 32 + 4 + 4 + 1 + 1 + 4 + 13 pen + 4 + 1 + 1 + 1 = 70.
    if (v <= 3) { // 70 bytes
        w.i32(o.ID);
        for (const TQobMapPoint& p : o.Frame) {
            w.f32(p.X);
            w.f32(p.Y);
        }
        w.i32(o.Layer);
        w.i32(o.Kind);
        w.u8(o.Locked);
        w.u8(o.ObjectType);
        w.i32(storedCount(v, o));
        writePen(w, o.Pen, false);
        w.i32(o.Brush.Color);
        w.u8(o.Brush.Style);
        w.u8(o.HasAddress);
        w.u8(o.HasExtra);
        return;
    }
    w.i32(o.ID);
    w.i32(o.Aux);
    w.u8(o.AuxFlag);
    if (v <= 7) { // 83 bytes, the frame after AuxFlag
        for (const TQobMapPoint& p : o.Frame) {
            w.f32(p.X);
            w.f32(p.Y);
        }
    }
    w.f32(o.Center.X);
    w.f32(o.Center.Y);
    w.i32(o.Layer);
    w.i32(o.Kind);
    w.u8(o.Locked);
    w.u8(o.ObjectType);
    w.i32(storedCount(v, o));
    // Without the frame, the record is 51 bytes from version 8. Height makes it 55 at version 11,
    // and alpha 56 from version 12.
    if (v >= 12) {
        w.u8(o.Alpha);
    }
    writePen(w, o.Pen, v == 7 || v >= 13);
    w.i32(o.Brush.Color);
    w.u8(o.Brush.Style);
    w.u8(o.HasAddress);
    w.u8(o.HasExtra);
    if (v >= 11) {
        w.f32(o.Height);
    }
}

void writeAddress(ByteWriter& w, int v, const TAddressBlock& a) {
    if (v >= 9) {
        w.i16(a.TownId);
    }
    w.i16(a.StreetId);
    // The house capacity is 12 at version 14, 6 from version 4 and 4 before that. Town ids start
    // at version 9 and the second address at version 7.
    const int house = v == 14 ? 12 : v >= 4 ? 6 : 4;
    writeHouse(w, a.House, house);
    if (v >= 7) {
        w.i16(a.Street1Id);
        writeHouse(w, a.House1, house);
    }
}

void writeText(ByteWriter& w, int v, const TQOBMapObjectMem& o) {
    const QByteArray block = o.Data ? o.Data->Block : QByteArray();
    if (v >= 13) {
        w.bytes(block);
    } else if (v >= 8) {
        // The size is an integer before version 13.
        ByteWriter patched;
        patched.bytes(block.left(13));
        patched.i32(std::int32_t(unpackTextBlock(block).Size));
        patched.bytes(block.mid(17));
        w.bytes(patched.data());
    } else {
        const TQOBMapText t = unpackTextBlock(block);
        w.f32(t.X);
        w.f32(t.Y);
        // 90 tenths of a degree are written as 9 whole degrees up to version 5.
        w.i32(v <= 5 ? t.Angle / 10 : t.Angle);
        w.u8(t.Font);
        w.i32(std::int32_t(t.Size));
        w.shortString(Cp1251::encode(t.Text), 70);
    }
}

void writeNote(ByteWriter& w, int v, const TQOBMapObjectMem& o) {
    const QByteArray block = o.Data ? o.Data->Block : QByteArray();
    if (v >= 8) {
        w.bytes(block);
        return;
    }
    const TQOBMapZametka n = unpackNoteBlock(block);
    w.f32(n.X);
    w.f32(n.Y);
    if (v >= 5) {
        w.shortString(Cp1251::encode(n.Library), 30);
        w.shortString(Cp1251::encode(n.Icon), 30);
    } else {
        w.i32(n.Icon.toInt());
    }
    w.zeros(4);
    w.shortString(Cp1251::encode(n.Text), 255);
}

void writeBitmap(ByteWriter& w, int v, const TQOBMapObjectMem& o) {
    // The block is padded or cut to 42 bytes, so a short or missing block still gives a fixed-size
    // form.
    const QByteArray block = o.Data ? o.Data->Block.leftJustified(42, '\0', true) : QByteArray(42, '\0');
    const QByteArray image = o.Data ? o.Data->Image : QByteArray();
    if (v >= 13) {
        // Version 13 writes the first 38 bytes, then the picture's size and the picture itself.
        // Before version 12 the whole 42-byte block goes out with no picture at all.
        w.bytes(block.left(38));
        w.i32(std::int32_t(image.size()));
        w.bytes(image);
    } else if (v == 12) {
        w.bytes(block.left(33)); // corners and format
        w.i32(std::int32_t(image.size()));
        w.bytes(image);
    } else {
        w.bytes(block);
    }
}

void writeObject(ByteWriter& w, int v, const TQOBMapObjectMem& o) {
    // Order matters: record, address, extra bytes, then the shape data. The flags decide whether
    // the blocks in between are written, and only when they equal 1.
    writeRecord(w, v, o);
    if (o.HasAddress == 1) {
        writeAddress(w, v, o.Address ? *o.Address : TAddressBlock());
    }
    if (o.HasExtra == 1) {
        const TExtraBlock extra = o.Extra ? *o.Extra : TExtraBlock{};
        for (std::uint8_t b : extra) {
            w.u8(b);
        }
    }
    if (isNodeType(o.ObjectType)) {
        const auto nodes = o.nodes();
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (twoCornerEllipse(v, o) && (i == 1 || i == 3)) {
                continue;
            }
            w.f32(nodes[i].X);
            w.f32(nodes[i].Y);
        }
        return;
    }
    switch (o.ObjectType) {
    case cText:
        writeText(w, v, o);
        break;
    case cZametka:
        writeNote(w, v, o);
        break;
    case cBitmap:
        writeBitmap(w, v, o);
        break;
    case cGroup:
        // Children are written only from version 4. Earlier, storedCount gives a group a count of
        // 0 and nothing follows it.
        if (v >= 4) {
            for (const TQOBMapObjectMem& child : o.children()) {
                writeObject(w, v, child);
            }
        }
        break;
    default:
        break;
    }
}

void writeHeader(ByteWriter& w, const FixtureMap& m) {
    const int v = m.Version;
    w.shortString(m.Copyright, 40);
    w.i32(v);
    w.shortString(m.NameMap, 255);
    w.shortString(m.CreatedBy, 255);
    w.i32(m.Carried557);
    w.u8(m.Carried561);
    w.i32(m.Mashtab);
    w.f64(m.Date);
    // ObjectCount, StreetCount and TownCount let a test write counts that disagree with the lists.
    w.i32(m.ObjectCount.value_or(std::int32_t(m.Objects.size())));
    w.i32(m.NextId);
    if (v >= 10) {
        w.f64(m.Scale);
    } else {
        // Before version 10, four zero bytes stand where the 8-byte scale goes later.
        w.zeros(4);
    }
    w.f32(m.XWind);
    w.f32(m.YWind);
    w.i32(m.StreetCount.value_or(std::int32_t(m.Streets.size())));
    w.i32(m.NextStreetId);
    if (v >= 9) {
        w.i32(m.TownCount.value_or(std::int32_t(m.Towns.size())));
        w.i32(m.NextTownId);
    }
    if (v >= 10) {
        w.u8(0);
    }
}

} // namespace

QByteArray writeFixtureObject(int version, const TQOBMapObjectMem& object) {
    ByteWriter w;
    writeObject(w, version, object);
    return w.take();
}

QByteArray writeFixture(const FixtureMap& m) {
    ByteWriter w;
    writeHeader(w, m);
    // Dictionaries are written only when the declared object count is nonzero; an old map with a
    // count of 0 therefore ends after its header.
    if (m.ObjectCount.value_or(std::int32_t(m.Objects.size())) != 0) {
        for (const auto& [id, name] : m.Streets) {
            w.i16(id);
            w.shortString(name, 40);
        }
        if (m.Version >= 9) {
            for (const auto& [id, name] : m.Towns) {
                w.i16(id);
                w.shortString(name, 40);
            }
        }
    }
    for (const TQOBMapObjectMem& o : m.Objects) {
        writeObject(w, m.Version, o);
    }
    return w.take();
}

namespace {

QByteArray encodedPicture(const char* format) {
    // A 2×2 red picture is encoded in the given format. An unsupported format leaves the array
    // empty.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

QByteArray tinyBmp() {
    return encodedPicture("BMP");
}

QByteArray tinyJpeg() {
    return encodedPicture("JPEG");
}

} // namespace mapfile

// The ".ops" exchange file: the object stream of the hidden text control, written byte for byte
// as the program always wrote it and read back checking every length against the bytes left.
#include "catalog/OwnDescriptionFile.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Cp1251.h"

#include <QRegularExpression>

#include <limits>

namespace {

// The value types of the stream.
enum : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaLString = 12,
};

const QByteArray kSignature = QByteArrayLiteral("TPF0");
const QByteArray kLinesProperty = QByteArrayLiteral("Lines.Strings");
const QString kEndLine = QStringLiteral("|end|");

void writeName(ByteWriter& w, QByteArrayView name) {
    w.u8(std::uint8_t(name.size()));
    w.bytes(name);
}

// An integer in the smallest type that holds it.
void writeInteger(ByteWriter& w, QByteArrayView name, std::int32_t value) {
    writeName(w, name);
    if (value >= std::numeric_limits<std::int8_t>::min() &&
        value <= std::numeric_limits<std::int8_t>::max()) {
        w.u8(vaInt8);
        w.u8(std::uint8_t(std::int8_t(value)));
    } else if (value >= std::numeric_limits<std::int16_t>::min() &&
               value <= std::numeric_limits<std::int16_t>::max()) {
        w.u8(vaInt16);
        w.i16(std::int16_t(value));
    } else {
        w.u8(vaInt32);
        w.i32(value);
    }
}

void writeString(ByteWriter& w, const QByteArray& text) {
    if (text.size() <= 255) {
        w.u8(vaString);
        w.u8(std::uint8_t(text.size()));
    } else {
        w.u8(vaLString);
        w.u32(std::uint32_t(text.size()));
    }
    w.bytes(text);
}

// Reads a length-prefixed name or short string; false when the length passes the end.
bool readShort(ByteReader& r, QByteArray* out) {
    if (r.remaining() < 1) {
        return false;
    }
    const int length = r.u8();
    if (r.remaining() < length) {
        return false;
    }
    const QByteArray bytes = r.bytes(length);
    if (out) {
        *out = bytes;
    }
    return true;
}

// One value of a listed scalar type; a string's bytes go to `text` when given. False for any
// other type or a length past the end.
bool readScalar(ByteReader& r, std::uint8_t type, QByteArray* text, bool* isString) {
    *isString = false;
    switch (type) {
    case vaInt8:
        r.skip(1);
        return r.ok();
    case vaInt16:
        r.skip(2);
        return r.ok();
    case vaInt32:
        r.skip(4);
        return r.ok();
    case vaFalse:
    case vaTrue:
        return true;
    case vaIdent:
        return readShort(r, nullptr);
    case vaString:
        *isString = true;
        return readShort(r, text);
    case vaLString: {
        if (r.remaining() < 4) {
            return false;
        }
        const std::uint32_t length = r.u32();
        if (std::uint64_t(r.remaining()) < length) {
            return false;
        }
        *isString = true;
        const QByteArray bytes = r.bytes(qsizetype(length));
        if (text) {
            *text = bytes;
        }
        return true;
    }
    default:
        return false;
    }
}

// A list of scalars up to its closing 0 byte; its strings are appended to `lines` when given.
bool readList(ByteReader& r, QStringList* lines) {
    for (;;) {
        if (r.remaining() < 1) {
            return false;
        }
        const std::uint8_t type = r.u8();
        if (type == vaNull) {
            return true;
        }
        QByteArray text;
        bool isString = false;
        if (!readScalar(r, type, &text, &isString)) {
            return false;
        }
        if (lines) {
            if (!isString) {
                return false; // the lines are strings only
            }
            lines->append(Cp1251::decode(text));
        }
    }
}

} // namespace

namespace OwnDescriptionFile {

QStringList Lines(const std::vector<TOwnDescription>& descriptions) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines;
    for (const TOwnDescription& d : descriptions) {
        lines << QString::number(d.IDF);
        lines << d.Text.split(breaks);
        lines << kEndLine;
    }
    return lines;
}

QByteArray Write(const QStringList& lines) {
    ByteWriter w;
    w.bytes(kSignature);
    writeName(w, "TMemo");
    writeName(w, "Memo2");
    writeInteger(w, "Left", 518);
    writeInteger(w, "Top", 549);
    writeInteger(w, "Width", 219);
    writeInteger(w, "Height", 73);
    if (!lines.isEmpty()) {
        writeName(w, kLinesProperty);
        w.u8(vaList);
        for (const QString& line : lines) {
            writeString(w, Cp1251::encode(line));
        }
        w.u8(vaNull);
    }
    writeName(w, "ScrollBars");
    w.u8(vaIdent);
    writeName(w, "ssBoth");
    writeInteger(w, "TabOrder", 2);
    writeName(w, "Visible");
    w.u8(vaFalse);
    w.u8(vaNull); // end of the properties
    w.u8(vaNull); // end of the child objects
    return w.take();
}

std::optional<QStringList> ReadLines(const QByteArray& file) {
    ByteReader r(file);
    if (r.remaining() < kSignature.size() || r.bytes(kSignature.size()) != kSignature) {
        return std::nullopt;
    }
    QByteArray className;
    if (!readShort(r, &className) || className.isEmpty() || !readShort(r, nullptr)) {
        return std::nullopt;
    }
    QStringList lines;
    for (;;) {
        QByteArray name;
        if (!readShort(r, &name)) {
            return std::nullopt;
        }
        if (name.isEmpty()) {
            break; // end of the properties
        }
        if (r.remaining() < 1) {
            return std::nullopt;
        }
        const std::uint8_t type = r.u8();
        const bool isLines = name == kLinesProperty;
        if (type == vaList) {
            if (!readList(r, isLines ? &lines : nullptr)) {
                return std::nullopt;
            }
            continue;
        }
        bool isString = false;
        if (isLines || !readScalar(r, type, nullptr, &isString)) {
            return std::nullopt;
        }
    }
    // The control has no child objects.
    if (r.remaining() < 1 || r.u8() != vaNull) {
        return std::nullopt;
    }
    return lines;
}

std::optional<std::vector<TOwnDescription>> Records(const QStringList& lines) {
    std::vector<TOwnDescription> records;
    qsizetype i = 0;
    while (i < lines.size()) {
        bool ok = false;
        const int id = lines[i].trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
        ++i;
        QStringList text;
        while (i < lines.size() && lines[i] != kEndLine) {
            text << lines[i++];
        }
        if (i == lines.size()) {
            return std::nullopt; // the record lacks its "|end|"
        }
        ++i;
        records.push_back({id, text.join(QStringLiteral("\r\n"))});
    }
    return records;
}

} // namespace OwnDescriptionFile

// The ".ops" exchange file: the object stream of the hidden text control, written byte for byte
// as the program always wrote it and read back only when it has that layout exactly, checking every
// length against the bytes left. A text line that reads as the end line is written as a long
// string, which the reader takes for text.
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

const QRegularExpression& lineBreaks() {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return breaks;
}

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

void writeString(ByteWriter& w, const QByteArray& text, bool asLong = false) {
    if (text.size() <= 255 && !asLong) {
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

} // namespace

namespace OwnDescriptionFile {

QStringList Lines(const std::vector<TOwnDescription>& descriptions) {
    QStringList lines;
    for (const TOwnDescription& d : descriptions) {
        lines << QString::number(d.IDF);
        lines << d.Text.split(lineBreaks());
        lines << kEndLine;
    }
    return lines;
}

namespace {

// The stream for the lines; `textLine` tells a text line from an id or end line.
QByteArray writeStream(const QStringList& lines, const std::vector<bool>& textLine) {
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
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool asText = std::size_t(i) < textLine.size() && textLine[std::size_t(i)];
            writeString(w, Cp1251::encode(lines[i]), asText && lines[i] == kEndLine);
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

} // namespace

QByteArray Write(const QStringList& lines) {
    return writeStream(lines, {});
}

QByteArray Write(const std::vector<TOwnDescription>& descriptions) {
    QStringList lines;
    std::vector<bool> textLine;
    for (const TOwnDescription& d : descriptions) {
        const QStringList text = d.Text.split(lineBreaks());
        lines << QString::number(d.IDF) << text << kEndLine;
        textLine.push_back(false);
        textLine.insert(textLine.end(), std::size_t(text.size()), true);
        textLine.push_back(false);
    }
    return writeStream(lines, textLine);
}

bool CarriesText(const QString& text) {
    return Cp1251::decode(Cp1251::encode(text)) == text && !text.split(lineBreaks()).contains(kEndLine);
}

namespace {

// One property of the layout: its name and the kinds of value it may have.
enum class TValue { Integer, Lines, Ident, False };
struct TProperty {
    QByteArrayView Name;
    TValue Value;
};
constexpr TProperty kLayout[] = {{"Left", TValue::Integer},        {"Top", TValue::Integer},
                                 {"Width", TValue::Integer},       {"Height", TValue::Integer},
                                 {"Lines.Strings", TValue::Lines}, {"ScrollBars", TValue::Ident},
                                 {"TabOrder", TValue::Integer},    {"Visible", TValue::False}};

// The lines of the list, each with whether it was a long string.
bool readLines(ByteReader& r, QStringList& lines, std::vector<bool>& longs) {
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
        if ((type != vaString && type != vaLString) || !readScalar(r, type, &text, &isString)) {
            return false;
        }
        lines.append(Cp1251::decode(text));
        longs.push_back(type == vaLString);
    }
}

std::optional<QStringList> readLayout(const QByteArray& file, std::vector<bool>* longLines) {
    ByteReader r(file);
    QByteArray className;
    QByteArray objectName;
    if (r.remaining() < kSignature.size() || r.bytes(kSignature.size()) != kSignature ||
        !readShort(r, &className) || className != "TMemo" || !readShort(r, &objectName) ||
        objectName != "Memo2") {
        return std::nullopt;
    }
    QStringList lines;
    std::vector<bool> longs;
    QByteArray name;
    if (!readShort(r, &name)) {
        return std::nullopt;
    }
    // The properties in their order; only the lines may be missing (a file without any).
    for (const TProperty& p : kLayout) {
        if (name != p.Name) {
            if (p.Value == TValue::Lines) {
                continue;
            }
            return std::nullopt;
        }
        if (r.remaining() < 1) {
            return std::nullopt;
        }
        const std::uint8_t type = r.u8();
        bool isString = false;
        QByteArray ident;
        switch (p.Value) {
        case TValue::Integer:
            if ((type != vaInt8 && type != vaInt16 && type != vaInt32) ||
                !readScalar(r, type, nullptr, &isString)) {
                return std::nullopt;
            }
            break;
        case TValue::Lines:
            if (type != vaList || !readLines(r, lines, longs)) {
                return std::nullopt;
            }
            break;
        case TValue::Ident:
            if (type != vaIdent || !readShort(r, &ident) || ident != "ssBoth") {
                return std::nullopt;
            }
            break;
        case TValue::False:
            if (type != vaFalse) {
                return std::nullopt;
            }
            break;
        }
        if (!readShort(r, &name)) {
            return std::nullopt;
        }
    }
    // The end of the properties, then of the child objects, then nothing.
    if (!name.isEmpty() || r.remaining() != 1 || r.u8() != vaNull) {
        return std::nullopt;
    }
    if (longLines) {
        *longLines = std::move(longs);
    }
    return lines;
}

} // namespace

std::optional<QStringList> ReadLines(const QByteArray& file) {
    return readLayout(file, nullptr);
}

std::optional<std::vector<TOwnDescription>> Read(const QByteArray& file) {
    std::vector<bool> longLines;
    const std::optional<QStringList> lines = readLayout(file, &longLines);
    return lines ? Records(*lines, longLines) : std::nullopt;
}

std::optional<std::vector<TOwnDescription>> Records(const QStringList& lines,
                                                    const std::vector<bool>& longLines) {
    const auto isEnd = [&](qsizetype i) {
        return lines[i] == kEndLine && (std::size_t(i) >= longLines.size() || !longLines[std::size_t(i)]);
    };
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
        while (i < lines.size() && !isEnd(i)) {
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

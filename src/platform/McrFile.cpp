// Byte layout of "zal.mcr": magic "QMCR", version, the dictionaries, the closed-class words, then the
// form links;
// little-endian, every length explicit, nothing after the last link.
#include "platform/McrFile.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

namespace McrFile {
namespace {

// Only the four letters are written and compared, not the terminating zero of the literal.
constexpr char kMagic[] = "QMCR";
constexpr qsizetype kMagicSize = 4;
// read() refuses any other version number, older or newer.
constexpr std::uint16_t kVersion = 2;

void writeText(ByteWriter& w, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The length is a 16-bit count of UTF-8 bytes, not of characters; readText reads exactly that
    // many back.
    w.u16(static_cast<std::uint16_t>(utf8.size()));
    w.bytes(utf8);
}

std::optional<QString> readText(ByteReader& r) {
    const std::uint16_t size = r.u16();
    const QByteArray utf8 = r.bytes(size);
    // Nothing is returned when the reader reports a failed read, such as a length longer than the
    // bytes left.
    if (!r.ok()) {
        return std::nullopt;
    }
    return QString::fromUtf8(utf8);
}

} // namespace

QByteArray write(const McrContents& contents) {
    ByteWriter w;
    // The layout is the magic, the version, then a 16-bit dictionary count with path and name
    // pairs.
    w.bytes(QByteArrayView(kMagic, kMagicSize));
    w.u16(kVersion);
    w.u16(static_cast<std::uint16_t>(contents.Dictionaries.size()));
    for (const McrDictionary& d : contents.Dictionaries) {
        writeText(w, d.Path);
        writeText(w, d.Name);
    }
    w.u32(static_cast<std::uint32_t>(contents.ClosedWords.size()));
    for (const McrClosedWord& c : contents.ClosedWords) {
        w.u8(c.WordClass);
        w.u8(c.Variant);
        // Closed words and form links store one-byte lengths; read() accepts only 1 to
        // kMaxWordLength.
        w.u8(static_cast<std::uint8_t>(c.Word.size()));
        w.bytes(c.Word);
    }
    w.u32(static_cast<std::uint32_t>(contents.FormLinks.size()));
    for (const McrFormLink& l : contents.FormLinks) {
        w.u8(l.Variant);
        w.u8(static_cast<std::uint8_t>(l.Form.size()));
        w.bytes(l.Form);
        w.u8(static_cast<std::uint8_t>(l.Base.size()));
        w.bytes(l.Base);
    }
    return w.take();
}

std::optional<McrContents> read(QByteArrayView data) {
    ByteReader r(data);
    // A mismatch in the magic or the version rejects the data before anything else is read.
    if (r.bytes(kMagicSize) != QByteArray(kMagic) || r.u16() != kVersion) {
        return std::nullopt;
    }
    McrContents out;
    const int dictionaries = r.u16();
    if (dictionaries > kMaxDictionaries) {
        return std::nullopt;
    }
    for (int i = 0; i < dictionaries; ++i) {
        std::optional<QString> path = readText(r);
        // The name is read only when the path was; an empty path is rejected, an empty name is
        // allowed.
        std::optional<QString> name = path ? readText(r) : std::nullopt;
        if (!name || path->isEmpty()) {
            return std::nullopt;
        }
        out.Dictionaries.push_back({*path, *name});
    }
    const std::uint32_t words = r.u32();
    // Each word takes at least four bytes, so a count beyond that cannot be honest.
    if (!r.ok() || words > static_cast<std::uint32_t>(r.remaining() / 4)) {
        return std::nullopt;
    }
    out.ClosedWords.reserve(words);
    for (std::uint32_t i = 0; i < words; ++i) {
        McrClosedWord c;
        c.WordClass = r.u8();
        c.Variant = r.u8();
        const int size = r.u8();
        c.Word = r.bytes(size);
        // Every check comes after all three reads, and Variant must index a listed dictionary, so
        // data with zero dictionaries admits no words.
        if (!r.ok() || size == 0 || size > kMaxWordLength || c.Variant >= dictionaries) {
            return std::nullopt;
        }
        out.ClosedWords.push_back(std::move(c));
    }
    const std::uint32_t links = r.u32();
    // Each link needs at least five bytes (variant, two lengths, and one byte of each word), which
    // bounds the count before reserve().
    if (!r.ok() || links > static_cast<std::uint32_t>(r.remaining() / 5)) {
        return std::nullopt;
    }
    out.FormLinks.reserve(links);
    // Reads one length-prefixed word into `into` and reports whether it was complete and within 1
    // to kMaxWordLength bytes.
    const auto word = [&r](QByteArray& into) {
        const int size = r.u8();
        into = r.bytes(size);
        return r.ok() && size > 0 && size <= kMaxWordLength;
    };
    for (std::uint32_t i = 0; i < links; ++i) {
        McrFormLink l;
        l.Variant = r.u8();
        // The Form is read before the Base, and the Variant must name a listed dictionary, as for
        // closed words.
        if (!word(l.Form) || !word(l.Base) || l.Variant >= dictionaries) {
            return std::nullopt;
        }
        out.FormLinks.push_back(std::move(l));
    }
    // Bytes left after the last link make the whole file invalid.
    if (!r.atEnd()) {
        return std::nullopt;
    }
    return out;
}

} // namespace McrFile

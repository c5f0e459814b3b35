// Windows-1251 tables: bytes 0x80-0xFF to Unicode, and the case pairs of the code page.
#include "platform/Cp1251.h"

#include <array>

namespace Cp1251 {
namespace {

// 0x98 has no character in the code page; it maps to U+0098 so that every byte round-trips.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

// Lower-case byte -> upper-case byte for the letters above 0x7F that are not in 0xE0-0xFF.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 16> kHighPairs = {{
    {0x90, 0x80},
    {0x83, 0x81},
    {0x9A, 0x8A},
    {0x9C, 0x8C},
    {0x9D, 0x8D},
    {0x9E, 0x8E},
    {0x9F, 0x8F},
    {0xA2, 0xA1},
    {0xBC, 0xA3},
    {0xB4, 0xA5},
    {0xB8, 0xA8},
    {0xBA, 0xAA},
    {0xBF, 0xAF},
    {0xB3, 0xB2},
    {0xBE, 0xBD},
    {0x00, 0x00},
}};

// The derived lookups: `up` and `low` give the case partner of each byte, or the byte itself.
// `cyrillic` gives the byte of each code point below U+0500, or -1.
struct Tables {
    std::array<std::uint8_t, 256> up{};
    std::array<std::uint8_t, 256> low{};
    std::array<std::int16_t, 0x500> cyrillic{}; // U+0000..U+04FF -> byte, -1 when none
};

// The order of steps matters, because later writes override earlier ones. Every byte first maps to
// itself, then a-z pairs with A-Z and 0xE0-0xFF pairs with 0xC0-0xDF (a difference of 32). Last,
// the irregular pairs from kHighPairs are applied. For example, 0xB8 gets 0xA8 as its upper case,
// and 0xA8 gets 0xB8 as its lower case.
Tables makeTables() {
    Tables t;
    for (int b = 0; b < 256; ++b) {
        t.up[b] = t.low[b] = static_cast<std::uint8_t>(b);
    }
    for (int b = 'a'; b <= 'z'; ++b) {
        t.up[b] = static_cast<std::uint8_t>(b - 32);
        t.low[b - 32] = static_cast<std::uint8_t>(b);
    }
    for (int b = 0xE0; b <= 0xFF; ++b) {
        t.up[b] = static_cast<std::uint8_t>(b - 32);
        t.low[b - 32] = static_cast<std::uint8_t>(b);
    }
    // The closing {0x00, 0x00} entry only fills the array's fixed size, so the zero check skips
    // it.
    for (auto [lo, hi] : kHighPairs) {
        if (lo != 0) {
            t.up[lo] = hi;
            t.low[hi] = lo;
        }
    }
    // Filling with -1 first is what lets fromUnicode report "no byte" for unmapped code points.
    // ASCII then maps to itself.
    t.cyrillic.fill(-1);
    for (int b = 0; b < 128; ++b) {
        t.cyrillic[b] = static_cast<std::int16_t>(b);
    }
    // Characters of kHigh at U+0500 or above are not stored here, such as U+2026 at byte 0x85.
    // fromUnicode finds them by its linear search instead.
    for (int b = 128; b < 256; ++b) {
        const char16_t ch = kHigh[b - 128];
        if (ch < t.cyrillic.size()) {
            t.cyrillic[ch] = static_cast<std::int16_t>(b);
        }
    }
    return t;
}

// Built once on first use; C++ guarantees the static's initialisation runs only once even across
// threads.
const Tables& tables() {
    static const Tables t = makeTables();
    return t;
}

} // namespace

char16_t toUnicode(std::uint8_t byte) {
    return byte < 128 ? char16_t(byte) : kHigh[byte - 128];
}

// Two paths: a table lookup, then a scan. U+0410 falls inside the table and yields 0xC0. U+20AC
// misses the table and is found by the scan at index 8, giving 0x88.
int fromUnicode(char16_t ch) {
    if (ch < tables().cyrillic.size()) {
        return tables().cyrillic[ch];
    }
    // The punctuation of 0x82-0x9B and the number sign live above U+04FF.
    for (int i = 0; i < 128; ++i) {
        if (kHigh[i] == ch) {
            return 128 + i;
        }
    }
    return -1;
}

// One UTF-16 unit per byte, so the result has exactly the input's length.
QString decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        dst[i] = QChar(toUnicode(static_cast<std::uint8_t>(bytes[i])));
    }
    return out;
}

// Works per UTF-16 unit, so each half of a surrogate pair has no byte and becomes '?'. The output
// length equals the text's length.
QByteArray encode(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = fromUnicode(text[i].unicode());
        out[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

std::uint8_t upperByte(std::uint8_t byte) {
    return tables().up[byte];
}
std::uint8_t lowerByte(std::uint8_t byte) {
    return tables().low[byte];
}

namespace {
template <typename Map> QByteArray mapBytes(QByteArrayView bytes, Map map) {
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out[i] = static_cast<char>(map(static_cast<std::uint8_t>(bytes[i])));
    }
    return out;
}

// A character is round-tripped through its byte. For example, U+0451 becomes byte 0xB8, its upper
// partner is 0xA8, and that decodes to U+0401.
template <typename Map> QString mapText(QStringView text, Map map) {
    QString out = text.toString();
    for (QChar& ch : out) {
        const int b = fromUnicode(ch.unicode());
        if (b >= 0) {
            ch = QChar(toUnicode(map(static_cast<std::uint8_t>(b))));
        }
    }
    return out;
}
} // namespace

QByteArray upper(QByteArrayView bytes) {
    return mapBytes(bytes, upperByte);
}
QByteArray lower(QByteArrayView bytes) {
    return mapBytes(bytes, lowerByte);
}
QString upper(QStringView text) {
    return mapText(text, upperByte);
}
QString lower(QStringView text) {
    return mapText(text, lowerByte);
}

} // namespace Cp1251

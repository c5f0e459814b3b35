// Case folding for SQLite: the collation, LIKE, upper() and lower() registered on each connection.
#include "platform/SqlFolding.h"

#include <QSqlDriver>
#include <QVarLengthArray>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace SqlFolding {
namespace {

// Cyrillic lower-case letters in the order of the alphabets that use them; a letter's place is
// its primary weight. ѐ and ё share е's place, ѝ shares и's: only a tie tells them apart.
constexpr std::array<char16_t, 49> kCyrillicOrder = {
    u'а', u'б', u'в', u'г', u'ґ', u'ѓ', u'д', u'ђ', u'е', u'ѐ', u'ё', u'є', u'ж', u'з', u'ѕ', u'и', u'ѝ',
    u'і', u'ї', u'й', u'ј', u'к', u'ќ', u'л', u'љ', u'м', u'н', u'њ', u'о', u'п', u'р', u'с', u'т', u'ћ',
    u'у', u'ў', u'ф', u'х', u'ц', u'ч', u'џ', u'ш', u'щ', u'ъ', u'ы', u'ь', u'э', u'ю', u'я'};

struct Weight {
    std::uint32_t primary;
    std::uint32_t full;
};

// Weights: code point x 256, except the letters above, which take the places between 'а' - 1
// and 'б' so that Latin stays before Cyrillic and other scripts keep code point order.
struct WeightTable {
    std::array<Weight, 0x60> cyrillic{}; // for U+0430..U+048F, folded
    Weight ghe{};                        // ґ U+0491
    WeightTable() {
        for (char32_t c = 0x430; c < 0x490; ++c) {
            cyrillic[c - 0x430] = {std::uint32_t(c) << 8, std::uint32_t(c) << 8};
        }
        std::uint32_t rank = 0;
        std::uint32_t primary = 0;
        for (char16_t c : kCyrillicOrder) {
            const std::uint32_t full = (0x42Fu << 8) + 0x10 + rank++;
            const bool variant = c == u'ѐ' || c == u'ё' || c == u'ѝ';
            primary = variant ? primary : full;
            (c == u'ґ' ? ghe : cyrillic[c - 0x430]) = {primary, full};
        }
    }
};

const WeightTable& weights() {
    static const WeightTable table;
    return table;
}

Weight foldedWeight(char32_t c) {
    const char32_t f = QChar::toCaseFolded(c);
    if (f >= 0x430 && f < 0x490) {
        return weights().cyrillic[f - 0x430];
    }
    if (f == 0x491) {
        return weights().ghe;
    }
    return {std::uint32_t(f) << 8, std::uint32_t(f) << 8};
}

// The Latin, Greek and Cyrillic blocks that names are made of, folded once: a sort of a long
// list compares letters millions of times.
constexpr char32_t kTabled = 0x500;

struct TabledWeights {
    std::array<Weight, kTabled> of{};
    TabledWeights() {
        for (char32_t c = 0; c < kTabled; ++c) {
            of[c] = foldedWeight(c);
        }
    }
};

const TabledWeights kTabledWeights;

Weight weightOf(char32_t c) {
    return c < kTabled ? kTabledWeights.of[c] : foldedWeight(c);
}

// Next code point of UTF-8 text; a byte that starts no valid sequence stands for itself in the
// low surrogate range, so that any bytes still have one fixed order.
char32_t nextUtf8(const unsigned char*& p, const unsigned char* end) {
    const unsigned char b = *p++;
    if (b < 0x80) {
        return b;
    }
    int extra = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        return 0xDC00 + b;
    }
    if (end - p < extra) {
        return 0xDC00 + b;
    }
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0xDC00 + b;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return c;
}

template <typename Next> int compareWith(Next nextA, Next nextB) {
    int tie = 0;
    for (;;) {
        char32_t ca = 0;
        char32_t cb = 0;
        const bool hasA = nextA(ca);
        const bool hasB = nextB(cb);
        if (!hasA || !hasB) {
            return hasA ? 1 : hasB ? -1 : tie;
        }
        if (ca == cb) {
            continue;
        }
        const Weight wa = weightOf(ca);
        const Weight wb = weightOf(cb);
        if (wa.primary != wb.primary) {
            return wa.primary < wb.primary ? -1 : 1;
        }
        if (tie == 0 && wa.full != wb.full) {
            tie = wa.full < wb.full ? -1 : 1;
        }
    }
}

using Folded = QVarLengthArray<char16_t, 256>;

void fold(QStringView s, Folded& out) {
    out.resize(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        out[i] = QChar::toCaseFolded(s[i].unicode());
    }
}

struct Token {
    enum Kind : std::uint8_t { Char, One, Run } kind;
    char16_t ch;
};

bool matchTokens(const QVarLengthArray<Token, 64>& tok, const Folded& text) {
    qsizetype p = 0;
    qsizetype i = 0;
    qsizetype runP = -1;
    qsizetype runI = 0;
    const qsizetype np = tok.size();
    const qsizetype n = text.size();
    while (i < n) {
        if (p < np && (tok[p].kind == Token::One || (tok[p].kind == Token::Char && tok[p].ch == text[i]))) {
            ++p;
            ++i;
        } else if (p < np && tok[p].kind == Token::Run) {
            runP = p++;
            runI = i;
        } else if (runP >= 0) {
            // Let the last "%" take one more character and try again.
            p = runP + 1;
            i = ++runI;
        } else {
            return false;
        }
    }
    while (p < np && tok[p].kind == Token::Run) {
        ++p;
    }
    return p == np;
}

QStringView textOf(sqlite3_value* v) {
    const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return data ? QStringView(data, bytes / 2) : QStringView();
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    char16_t escape = 0;
    if (argc == 3) {
        const QStringView e = textOf(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0].unicode();
    }
    // like(X, Y) is the function form of "Y LIKE X".
    sqlite3_result_int(ctx, like(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

template <bool Upper> void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QStringView s = textOf(argv[0]);
    const QString r = Upper ? s.toString().toUpper() : s.toString().toLower();
    sqlite3_result_text16(ctx, r.utf16(), int(r.size() * 2), SQLITE_TRANSIENT);
}

void phoneDigitsFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString r = phoneDigits(textOf(argv[0]));
    sqlite3_result_text16(ctx, r.utf16(), int(r.size() * 2), SQLITE_TRANSIENT);
}

// The folded code points of a text, each written as UTF-8 whatever it is (a byte that starts no
// sequence as its stand-in): two texts the collation finds equal have the same key, and only they.
void keyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = static_cast<const unsigned char*>(sqlite3_value_text(argv[0]));
    const auto* end = p + sqlite3_value_bytes(argv[0]);
    QVarLengthArray<unsigned char, 256> out;
    const auto put = [&out](char32_t b) { out.append(static_cast<unsigned char>(b)); };
    while (p && p < end) {
        const char32_t c = QChar::toCaseFolded(nextUtf8(p, end));
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    sqlite3_result_blob(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

int collate(void*, int na, const void* a, int nb, const void* b) {
    return compareUtf8(QByteArrayView(static_cast<const char*>(a), na),
                       QByteArrayView(static_cast<const char*>(b), nb));
}

} // namespace

int compareUtf8(QByteArrayView a, QByteArrayView b) {
    // Equal leading characters decide nothing: skip the bytes both share (sorted names share long
    // beginnings), eight at a time, back to the start of the character they end in.
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype same = 0;
    for (std::uint64_t wa = 0, wb = 0; same + 8 <= shorter; same += 8) {
        std::memcpy(&wa, a.data() + same, 8);
        std::memcpy(&wb, b.data() + same, 8);
        if (wa != wb) {
            break;
        }
    }
    while (same < shorter && a[same] == b[same]) {
        ++same;
    }
    const auto continuation = [](QByteArrayView s, qsizetype i) {
        return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
    };
    while (same > 0 && (continuation(a, same) || continuation(b, same))) {
        --same;
    }
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data()) + same;
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data()) + same;
    const auto* ea = reinterpret_cast<const unsigned char*>(a.data()) + a.size();
    const auto* eb = reinterpret_cast<const unsigned char*>(b.data()) + b.size();
    // Letters of one and two bytes (Latin, Cyrillic) are read here; the rest as nextUtf8 says.
    const auto next = [](const unsigned char*& p, const unsigned char* e) {
        return [&p, e](char32_t& c) {
            if (p >= e) {
                return false;
            }
            const unsigned char b0 = *p;
            if (b0 < 0x80) {
                ++p;
                c = b0;
            } else if ((b0 & 0xE0) == 0xC0 && e - p >= 2 && (p[1] & 0xC0) == 0x80) {
                c = (char32_t(b0 & 0x1F) << 6) | (p[1] & 0x3F);
                p += 2;
            } else {
                c = nextUtf8(p, e);
            }
            return true;
        };
    };
    return compareWith(next(pa, ea), next(pb, eb));
}

int compare(QStringView a, QStringView b) {
    qsizetype ia = 0;
    qsizetype ib = 0;
    auto next = [](QStringView s, qsizetype& i) {
        return [s, &i](char32_t& c) {
            if (i >= s.size()) {
                return false;
            }
            const QChar hi = s[i++];
            if (hi.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(hi, s[i++]);
            } else {
                c = hi.unicode();
            }
            return true;
        };
    };
    return compareWith(next(a, ia), next(b, ib));
}

QString phoneDigits(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const bool ignored =
            c.isSpace() || c == u'(' || c == u')' || c == u'+' || c.category() == QChar::Punctuation_Dash;
        if (!ignored) {
            out += c;
        }
    }
    return out;
}

bool like(QStringView pattern, QStringView text, char16_t escape) {
    Folded p;
    Folded t;
    fold(pattern, p);
    fold(text, t);
    const char16_t esc = escape ? QChar::toCaseFolded(escape) : 0;
    QVarLengthArray<Token, 64> tokens;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char16_t c = p[i];
        if (esc && c == esc) {
            if (++i == p.size()) {
                return false; // an escape with nothing to escape matches nothing
            }
            tokens.append({Token::Char, p[i]});
        } else if (c == u'%') {
            if (tokens.isEmpty() || tokens.back().kind != Token::Run) {
                tokens.append({Token::Run, 0});
            }
        } else if (c == u'_') {
            tokens.append({Token::One, 0});
        } else {
            tokens.append({Token::Char, c});
        }
    }
    return matchTokens(tokens, t);
}

bool install(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) {
        return false;
    }
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) {
        return false;
    }
    sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
    if (!h) {
        return false;
    }
    constexpr int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation_v2(h, kCollation, SQLITE_UTF8, nullptr, collate, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(h, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(h, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(h, "upper", 1, flags, nullptr, caseFunction<true>, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, caseFunction<false>, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(h, kKeyFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      keyFunction, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(h, kPhoneDigitsFunction, 1, flags, nullptr, phoneDigitsFunction,
                                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace SqlFolding

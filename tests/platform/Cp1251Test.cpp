// Windows-1251 codec and case tables.
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

// Decoding all 256 bytes must yield exactly 256 characters, one per byte. Encoding them again must
// give the same bytes back, so no two bytes may share a character and no byte may be left without
// one.
TEST(Cp1251, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(char(b));
    }
    const QString text = Cp1251::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1251::encode(text), all);
}

TEST(Cp1251, DecodesCyrillicAndPunctuation) {
    EXPECT_EQ(Cp1251::decode("\xCA\xE2\xE5\xEB\xF2\xEE"), QStringLiteral("Квелто"));
    EXPECT_EQ(Cp1251::decode("\xA8\xB8\xB9\x96"), QStringLiteral("Ёё№–"));
    EXPECT_EQ(Cp1251::decode("\xAF\xBF\xB2\xB3\xAA\xBA\xA5\xB4\xA1\xA2"), QStringLiteral("ЇїІіЄєҐґЎў"));
}

// The character between the two letters has no byte in the code page, so it is written as '?'. The
// letters around it keep their own bytes.
TEST(Cp1251, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Cp1251::encode(QStringLiteral("a\u4E2Dб")), QByteArray("a?\xE1"));
}

struct CasePair {
    const char16_t* lower;
    const char16_t* upper;
};

// Each pair is checked both ways on QString and once more on the encoded bytes. The string case
// rules and the byte case tables must therefore agree for every listed letter.
class Cp1251Case : public ::testing::TestWithParam<CasePair> {};

TEST_P(Cp1251Case, UpperAndLowerAreInverse) {
    const QString lo = QString::fromUtf16(GetParam().lower);
    const QString up = QString::fromUtf16(GetParam().upper);
    EXPECT_EQ(Cp1251::upper(lo), up);
    EXPECT_EQ(Cp1251::lower(up), lo);
    EXPECT_EQ(Cp1251::upper(Cp1251::encode(lo)), Cp1251::encode(up));
}

INSTANTIATE_TEST_SUITE_P(
    Letters, Cp1251Case,
    ::testing::Values(CasePair{u"abcxyz", u"ABCXYZ"},
                      CasePair{u"абвгдежзийклмнопрстуфхцчшщъыьэюя", u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
                      CasePair{u"ёіїєґў", u"ЁІЇЄҐЎ"}, CasePair{u"ђѓљњќћџјѕ", u"ЂЃЉЊЌЋЏЈЅ"}));

TEST(Cp1251, NonLettersKeepTheirCase) {
    // µ has a Unicode upper case but none in the code page.
    EXPECT_EQ(Cp1251::upper(QStringLiteral("µ№12а-б")), QStringLiteral("µ№12А-Б"));
    // All 256 bytes are checked. Upper-casing twice must equal upper-casing once, and any byte
    // that upperByte changes must come back to itself through lowerByte.
    for (int b = 0; b < 256; ++b) {
        const auto u = Cp1251::upperByte(std::uint8_t(b));
        // Upper-casing is idempotent and only ever maps a letter to a letter.
        EXPECT_EQ(Cp1251::upperByte(u), u) << b;
        if (u != b) {
            EXPECT_EQ(Cp1251::lowerByte(u), b) << b;
        }
    }
}

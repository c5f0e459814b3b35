// The "zal.mcr" file format: round trip and refusal of damaged files.
#include "platform/McrFile.h"

#include <gtest/gtest.h>

namespace {

// Builds contents with two dictionary entries, three closed words and two form links. Each word
// and link carries a Variant of 0 or 1, which the limits test below pushes out of range. The byte
// strings are raw single-byte text.
McrContents sample() {
    McrContents c;
    c.Dictionaries = {{QStringLiteral("/usr/share/hunspell/ru_RU"), QStringLiteral("ru_RU")},
                      {QStringLiteral("uk_UA"), QStringLiteral("uk_UA")}};
    c.ClosedWords = {{"\xE4\xEB\xFF", 31, 0}, {"\xE8", 32, 0}, {"\xF2\xE0", 32, 1}};
    c.FormLinks = {{"\xEE\xF7\xEA\xEE\xE2", "\xEE\xF7\xEA\xE8", 0}, {"\xE2", "\xE2\xE0", 1}};
    return c;
}

} // namespace

TEST(McrFile, RoundTrips) {
    const std::optional<McrContents> back = McrFile::read(McrFile::write(sample()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sample());
}

// Every strict prefix, from zero bytes up to one byte short of the whole file, must be refused. So
// the reader can accept no file that ends early at any point.
TEST(McrFile, EveryTruncationIsRefused) {
    const QByteArray data = McrFile::write(sample());
    for (qsizetype n = 0; n < data.size(); ++n) {
        EXPECT_FALSE(McrFile::read(data.left(n)).has_value()) << n;
    }
}

TEST(McrFile, TrailingBytesAndOtherKindsAreRefused) {
    QByteArray data = McrFile::write(sample());
    // One extra zero byte after a complete file is enough to refuse it.
    EXPECT_FALSE(McrFile::read(data + '\0').has_value());
    // Only the first byte changes, so that byte takes part in recognising the format.
    data[0] = 'X';
    EXPECT_FALSE(McrFile::read(data).has_value());
    EXPECT_FALSE(McrFile::read(QByteArray(64, '\xFF')).has_value());
}

TEST(McrFile, WordsOutsideTheLimitsAreRefused) {
    McrContents badVariant = sample();
    badVariant.ClosedWords[0].Variant = 2; // only two dictionaries
    EXPECT_FALSE(McrFile::read(McrFile::write(badVariant)).has_value());

    McrContents longWord = sample();
    // One byte over kMaxWordLength is refused. After chop(1) the word has exactly the limit and is
    // accepted, so the limit is inclusive.
    longWord.ClosedWords[0].Word = QByteArray(McrFile::kMaxWordLength + 1, '\xE0');
    EXPECT_FALSE(McrFile::read(McrFile::write(longWord)).has_value());
    longWord.ClosedWords[0].Word.chop(1);
    EXPECT_TRUE(McrFile::read(McrFile::write(longWord)).has_value());

    McrContents emptyWord = sample();
    // An empty word is refused, as is an empty Base in a form link further down.
    emptyWord.ClosedWords[1].Word.clear();
    EXPECT_FALSE(McrFile::read(McrFile::write(emptyWord)).has_value());

    McrContents badLink = sample();
    badLink.FormLinks[1].Variant = 2;
    EXPECT_FALSE(McrFile::read(McrFile::write(badLink)).has_value());
    badLink = sample();
    badLink.FormLinks[0].Base.clear();
    EXPECT_FALSE(McrFile::read(McrFile::write(badLink)).has_value());
}

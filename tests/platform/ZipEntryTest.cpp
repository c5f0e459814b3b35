// The zip entry reader: the right entry out of several, and every damaged or lying archive
// going to the error path.
#include "platform/ZipEntry.h"
#include "ZipFixture.h"

#include <gtest/gtest.h>

using ZipEntry::TZipError;

namespace {

// The limit of 1 << 20 = 1048576 bytes lies far above the entries built here, so only the
// size-limit test reaches TooLarge.
constexpr qint64 kLimit = 1 << 20;

// Yields 5000 numbers from 0 to 96, each followed by a comma: 51 full cycles of 97 give 51 × 281
// bytes and the last 53 values give 149 more, 14480 bytes in all, repetitive enough for deflate to
// shrink.
QByteArray mapBytes() {
    QByteArray data;
    for (int i = 0; i < 5000; ++i) {
        data += QByteArray::number(i % 97) + ',';
    }
    return data;
}

// Surrounds the wanted entry with a prefix of its name, a longer name that starts with it and the
// same name in another case, so a match by prefix or without regard to case would pick a wrong
// entry; deflateMap sets the method of the wanted entry only.
QList<TZipFixtureEntry> mixedEntries(bool deflateMap) {
    return {{"readme.txt", "not the map", false, {}, {}},
            {"Dummy", "a prefix of the name", true, {}, {}},
            {"DummyFileName", mapBytes(), deflateMap, {}, {}},
            {"DummyFileName2", "a longer name", false, {}, {}},
            {"dummyfilename", "another case", true, {}, {}}};
}

} // namespace

TEST(ZipEntry, FindsExactlyTheNamedEntry) {
    for (bool deflate : {false, true}) {
        const QByteArray archive = ZipFixture::build(mixedEntries(deflate));
        const ZipEntry::TZipResult r = ZipEntry::extract(archive, "DummyFileName", kLimit);
        ASSERT_TRUE(r.ok()) << "deflate " << deflate;
        EXPECT_EQ(*r.data, mapBytes());
    }
}

TEST(ZipEntry, EmptyEntryIsRead) {
    const QByteArray archive = ZipFixture::build({{"DummyFileName", {}, false, {}, {}}});
    const ZipEntry::TZipResult r = ZipEntry::extract(archive, "DummyFileName", kLimit);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.data->isEmpty());
}

TEST(ZipEntry, MissingEntry) {
    const QByteArray archive = ZipFixture::build({{"readme.txt", "x", false, {}, {}}});
    const ZipEntry::TZipResult r = ZipEntry::extract(archive, "DummyFileName", kLimit);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, TZipError::NoEntry);
}

TEST(ZipEntry, NotAnArchive) {
    EXPECT_EQ(ZipEntry::extract(QByteArray(), "DummyFileName", kLimit).error, TZipError::NotAnArchive);
    EXPECT_EQ(ZipEntry::extract(QByteArray(4000, '\x5A'), "DummyFileName", kLimit).error,
              TZipError::NotAnArchive);
}

// The end record that build writes is 22 bytes, so cutting 1 or 21 bytes leaves part of it, 22
// removes it whole, and the larger cuts reach into the central directory and the entry data; each
// cut must fail.
TEST(ZipEntry, TruncatedArchiveNeverReads) {
    const QByteArray archive = ZipFixture::build(mixedEntries(true));
    for (qsizetype cut :
         {qsizetype(1), qsizetype(21), qsizetype(22), archive.size() / 2, archive.size() - 1}) {
        const ZipEntry::TZipResult r =
            ZipEntry::extract(archive.left(archive.size() - cut), "DummyFileName", kLimit);
        EXPECT_FALSE(r.ok()) << "cut " << cut;
    }
}

TEST(ZipEntry, DamagedDataFailsTheChecksum) {
    for (bool deflate : {false, true}) {
        QByteArray archive = ZipFixture::build({{"DummyFileName", mapBytes(), deflate, {}, {}}});
        // The local header has 30 fixed bytes and the name 13, so offset 83 is byte 40 of the
        // body; the XOR changes it while the stored CRC still belongs to the true data.
        archive[30 + 13 + 40] = char(archive[30 + 13 + 40] ^ 0x55); // inside the entry's data
        EXPECT_FALSE(ZipEntry::extract(archive, "DummyFileName", kLimit).ok()) << "deflate " << deflate;
    }
}

struct LyingSize {
    bool deflate;
    qint64 sizeDelta;       // added to the true size in the size fields
    qint64 compressedDelta; // added to the true compressed size
};

class ZipEntryLyingSizes : public ::testing::TestWithParam<LyingSize> {};

TEST_P(ZipEntryLyingSizes, GoToTheErrorPath) {
    const LyingSize& c = GetParam();
    const QByteArray data = mapBytes();
    const QByteArray body = c.deflate ? ZipFixture::rawDeflate(data) : data;
    TZipFixtureEntry entry{"DummyFileName", data, c.deflate, {}, {}};
    // build writes these stated sizes into both headers but keeps the CRC of the true data, so
    // only the sizes disagree with the body.
    entry.statedSize = std::uint32_t(data.size() + c.sizeDelta);
    entry.statedCompressedSize = std::uint32_t(body.size() + c.compressedDelta);
    const QByteArray archive = ZipFixture::build({entry, {"other", "x", false, {}, {}}});
    const ZipEntry::TZipResult r = ZipEntry::extract(archive, "DummyFileName", kLimit);
    EXPECT_FALSE(r.ok());
}

// Stored entries with the size or both sizes off by one, and deflated entries whose uncompressed
// size is one or a hundred off or whose compressed size is five short.
INSTANTIATE_TEST_SUITE_P(Cases, ZipEntryLyingSizes,
                         ::testing::Values(LyingSize{false, -1, 0}, LyingSize{false, 1, 0},
                                           LyingSize{false, -1, -1}, LyingSize{false, 1, 1},
                                           LyingSize{true, -1, 0}, LyingSize{true, 1, 0},
                                           LyingSize{true, -100, 0}, LyingSize{true, 0, -5}));

TEST(ZipEntry, SizeAboveTheLimitIsRefusedBeforeInflating) {
    TZipFixtureEntry bomb{"DummyFileName", QByteArray(1000, 'a'), true, {}, {}};
    // 0xFFFFFFF0 is 4294967280 bytes, far above kLimit, while the true data is 1000 bytes, so
    // TooLarge must come from the stated size before any inflating.
    bomb.statedSize = 0xFFFFFFF0u;
    const ZipEntry::TZipResult r = ZipEntry::extract(ZipFixture::build({bomb}), "DummyFileName", kLimit);
    EXPECT_EQ(r.error, TZipError::TooLarge);

    const QByteArray honest = ZipFixture::build({{"DummyFileName", QByteArray(2000, 'b'), true, {}, {}}});
    // The limit is inclusive: 2000 bytes pass a limit of 2000 and fail one of 1999.
    EXPECT_EQ(ZipEntry::extract(honest, "DummyFileName", 1999).error, TZipError::TooLarge);
    EXPECT_TRUE(ZipEntry::extract(honest, "DummyFileName", 2000).ok());
}

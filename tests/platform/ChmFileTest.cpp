// The compiled help reader over files written by the test: entries by path, the start page from
// the system entry or by name, and damaged or foreign files, among them the damaged files that
// once hung chmlib, made it grow without end or ask for gigabytes.
#include "ChmFixture.h"

#include "platform/ChmFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        return {};
    }
    return path;
}

const ChmFixture::TEntries kHelp{
    {"/#SYSTEM", ChmFixture::systemEntry("start.htm")},
    {"/index.html", "<html><body>index</body></html>"},
    {"/start.htm", "<html><body><a href=\"pics/more.htm\">more</a></body></html>"},
    {"/pics/more.htm", "<html><body><img src=\"dot.png\"></body></html>"},
    {"/pics/dot.png", QByteArray("\x89PNG", 4)},
};

TEST(ChmFile, ReadsEveryEntryByItsPathWithoutRegardToCase) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "help.chm", ChmFixture::build(kHelp));
    TChmFile chm(path);
    ASSERT_TRUE(chm.isOpen());
    for (const auto& [name, bytes] : kHelp) {
        const std::optional<QByteArray> got = chm.read(name);
        ASSERT_TRUE(got.has_value()) << name.toStdString();
        EXPECT_EQ(*got, bytes);
    }
    EXPECT_EQ(chm.read("/PICS/More.HTM"), kHelp[3].second);
    EXPECT_EQ(chm.read("pics/dot.png"), kHelp[4].second); // a leading '/' is implied
    EXPECT_FALSE(chm.read("/missing.htm").has_value());
    EXPECT_TRUE(chm.files().contains("/pics/more.htm"));
}

struct StartCase {
    const char* name;
    ChmFixture::TEntries entries;
    const char* start;
};

class ChmStartPage : public ::testing::TestWithParam<StartCase> {};

TEST_P(ChmStartPage, IsTheDefaultTopicElseAnIndexElseTheFirstPage) {
    QTemporaryDir dir;
    TChmFile chm(writeFile(dir, "p.chm", ChmFixture::build(GetParam().entries)));
    ASSERT_TRUE(chm.isOpen());
    EXPECT_EQ(chm.startPage(), QString::fromLatin1(GetParam().start));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChmStartPage,
    ::testing::Values(StartCase{"Topic", kHelp, "/start.htm"},
                      StartCase{"TopicMissing",
                                {{"/#SYSTEM", ChmFixture::systemEntry("gone.htm")}, {"/index.html", "i"}},
                                "/index.html"},
                      StartCase{"Default", {{"/a.css", "x"}, {"/default.htm", "d"}}, "/default.htm"},
                      StartCase{
                          "FirstPage", {{"/a.css", "x"}, {"/firm.html", "f"}, {"/z.htm", "z"}}, "/firm.html"},
                      StartCase{"NoPage", {{"/a.css", "x"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChmFile, AForeignTruncatedOrMissingFileIsNotOpen) {
    QTemporaryDir dir;
    const QByteArray whole = ChmFixture::build(kHelp);
    for (const QByteArray& bytes :
         {QByteArray("<html>page</html>"), whole.left(0x58), whole.left(0x40), QByteArray("ITSF")}) {
        TChmFile chm(writeFile(dir, "bad.chm", bytes));
        if (chm.isOpen()) {
            // What chmlib takes for a file must still give no page it cannot read.
            EXPECT_FALSE(chm.read("/start.htm").has_value());
        }
    }
    EXPECT_FALSE(TChmFile(dir.filePath("none.chm")).isOpen());
    EXPECT_TRUE(TChmFile::isCompiledHelp(whole));
    EXPECT_FALSE(TChmFile::isCompiledHelp("<html>"));
}

// The fixture's file with one field of its header, directory header or first chunk changed.
constexpr qsizetype kItsp = 0x58;
constexpr qsizetype kChunk0 = kItsp + 0x54;
constexpr qsizetype kBlock = 4096;

void setU32(QByteArray& b, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = char((v >> (8 * i)) & 0xFF);
    }
}

// The fixture's file with a second directory chunk, an index chunk whose one entry points to
// `Child`, made the index root.
QByteArray withIndexChunk(quint32 Child) {
    QByteArray b = ChmFixture::build(kHelp);
    QByteArray entry;
    ChmFixture::putEncInt(entry, 1);
    entry.append('/');
    ChmFixture::putEncInt(entry, Child);
    QByteArray chunk("PMGI");
    ChmFixture::putU32(chunk, quint32(kBlock - 8 - entry.size()));
    chunk.append(entry);
    chunk.append(QByteArray(kBlock - chunk.size(), '\0'));
    b.insert(kChunk0 + kBlock, chunk);
    setU32(b, 0x50, quint32(0x54 + 2 * kBlock)); // the directory's length
    setU32(b, kItsp + 0x1C, 1);                  // the index root
    setU32(b, kItsp + 0x28, 2);                  // chunks
    return b;
}

struct DamageCase {
    const char* name;
    std::function<QByteArray()> bytes;
};

QByteArray damagedFixture(const char* Name) {
    QFile f(QStringLiteral(QUELTO_SOURCE_DIR "/tests/data/") + QLatin1String(Name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Name;
    return f.readAll();
}

QByteArray patched(qsizetype At, quint32 Value) {
    QByteArray b = ChmFixture::build(kHelp);
    setU32(b, At, Value);
    return b;
}

class ChmDamaged : public ::testing::TestWithParam<DamageCase> {};

// Each is refused before chmlib walks it: not open, damaged, no entry listed or read.
TEST_P(ChmDamaged, IsRefusedBeforeChmlibReadsIt) {
    QTemporaryDir dir;
    TChmFile chm(writeFile(dir, "quelto_help.chm", GetParam().bytes()));
    EXPECT_FALSE(chm.isOpen());
    EXPECT_TRUE(chm.isDamaged());
    EXPECT_FALSE(chm.problem().isEmpty());
    EXPECT_TRUE(chm.files().isEmpty());
    EXPECT_TRUE(chm.startPage().isEmpty());
    EXPECT_FALSE(chm.read("/start.htm").has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChmDamaged,
    ::testing::Values(DamageCase{"ListingThatLoops", [] { return damagedFixture("chm-enumerate-hang.chm"); }},
                      DamageCase{"ListingThatGrows", [] { return damagedFixture("chm-enumerate-oom.chm"); }},
                      DamageCase{"HugeChunks", [] { return damagedFixture("chm-resolve-hugealloc.chm"); }},
                      DamageCase{"ChunkIsItsOwnNext", [] { return patched(kChunk0 + 0x10, 0); }},
                      DamageCase{"NextChunkOutside", [] { return patched(kChunk0 + 0x10, 7); }},
                      DamageCase{"FreeSpaceLargerThanChunk", [] { return patched(kChunk0 + 4, 0xFFFF); }},
                      DamageCase{"EntryRunsPastItsChunk", [] { return patched(kChunk0 + 4, 0); }},
                      DamageCase{"ChunksLargerThanTheFile", [] { return patched(kItsp + 0x10, 0x7FFFFFF0); }},
                      DamageCase{"DirectoryPastTheEnd", [] { return patched(0x50, 0x00FFFFFF); }},
                      DamageCase{"IndexRootOutside", [] { return patched(kItsp + 0x1C, 5); }},
                      DamageCase{"IndexChunkPointsToItself", [] { return withIndexChunk(1); }},
                      DamageCase{"IndexChunkPointsOutside", [] { return withIndexChunk(9); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChmFile, AnIndexChunkOverTheListingFindsEveryEntry) {
    QTemporaryDir dir;
    TChmFile chm(writeFile(dir, "i.chm", withIndexChunk(0)));
    ASSERT_TRUE(chm.isOpen()) << chm.problem().toStdString();
    EXPECT_EQ(chm.read("/start.htm"), kHelp[2].second);
    EXPECT_EQ(chm.files().size(), qsizetype(kHelp.size()) - 1); // all but the system entry
}

TEST(ChmFile, ACompressedEntryWithoutACompressedSectionIsNotRead) {
    // The first entry's section made 1: chmlib would decompress it with nothing to do it with.
    ChmFixture::TEntries entries{{"/a.htm", "<html>a</html>"}};
    QByteArray b = ChmFixture::build(entries);
    const qsizetype section = kChunk0 + 0x14 + 1 + 6;
    ASSERT_EQ(b[section], '\0');
    b[section] = 1;
    QTemporaryDir dir;
    TChmFile chm(writeFile(dir, "c.chm", b));
    ASSERT_TRUE(chm.isOpen());
    EXPECT_FALSE(chm.read("/a.htm").has_value());
}

} // namespace

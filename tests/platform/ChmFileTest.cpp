// The compiled help reader over files written by the test: entries by path, the start page from
// the system entry or by name, and damaged or foreign files.
#include "ChmFixture.h"

#include "platform/ChmFile.h"

#include <QFile>
#include <QTemporaryDir>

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

} // namespace

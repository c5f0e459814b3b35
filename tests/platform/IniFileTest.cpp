// INI files: lookup rules of the Windows profile functions, editing that keeps the other lines,
// Windows-1251 on disk and the write that never leaves half a file.
#include "platform/IniFile.h"
#include "platform/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes raw bytes into the temporary folder and returns the path. Truncate replaces any earlier
// file of the same name. A failed open is recorded as a test failure rather than an exception.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes, const QString& name = "t.ini") {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

// Returns the whole file as bytes, so tests compare exactly what is on disk, line ends and
// encoding included.
QByteArray readFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Windows-1251 bytes of a text written in the source as UTF-8.
QByteArray cp(const char* utf8) {
    // The literal is first decoded from UTF-8 and then encoded to Windows-1251. Any character with
    // no byte in that code page becomes '?'.
    return Cp1251::encode(QString::fromUtf8(utf8));
}

struct ReadCase {
    const char* name;
    const char* file; // UTF-8 here, Windows-1251 on disk
    const char* section;
    const char* key;
    const char* expected;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

// Each case is read twice, once from a file on disk and once from the same bytes given with a
// name. Both reads must give the expected text, or "<default>" when nothing is found.
TEST_P(IniRead, FindsValueAsProfileFunctionsDo) {
    const ReadCase& c = GetParam();
    QTemporaryDir dir;
    const IniFile ini(writeFile(dir, cp(c.file)));
    EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), "<default>"),
              QString::fromUtf8(c.expected));
    // The same bytes given in memory read the same.
    const IniFile fromBytes(QStringLiteral("t.ini"), cp(c.file));
    EXPECT_EQ(fromBytes.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), "<default>"),
              QString::fromUtf8(c.expected));
}

// The cases fix the lookup rules. Section and key names match regardless of case, Cyrillic
// included, and surrounding spaces are trimmed. One matching pair of quotes is removed, but an
// unmatched or lone quote stays. The first matching key wins, and so does the first matching
// section, even when that section lacks the key. A line starting with ';' is not a key. Keys
// written before any section header cannot be reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        ReadCase{"Plain", "[opt]\r\nautoload=1\r\n", "opt", "autoload", "1"},
        ReadCase{"SectionCase", "[Messages]\r\nkind_act=x\r\n", "messages", "kind_act", "x"},
        ReadCase{"KeyCase", "[opt]\r\nShowNaprav=1\r\n", "OPT", "shownaprav", "1"},
        ReadCase{"CyrillicKeyCase", "[Раздел]\r\nКлюч=значение\r\n", "раздел", "КЛЮЧ", "значение"},
        ReadCase{"MissingKey", "[opt]\r\nautoload=1\r\n", "opt", "monitors", "<default>"},
        ReadCase{"MissingSection", "[opt]\r\nautoload=1\r\n", "language", "language", "<default>"},
        ReadCase{"MissingFileIsEmpty", "", "opt", "autoload", "<default>"},
        ReadCase{"EmptyValueIsAValue", "[opt]\r\nautoload=\r\n", "opt", "autoload", ""},
        ReadCase{"SpacesTrimmed", "  [ opt ]  \r\n  key  =  a b  \r\n", "opt", "key", "a b"},
        ReadCase{"DoubleQuotesStripped", "[s]\r\nk=\" a \"\r\n", "s", "k", " a "},
        ReadCase{"SingleQuotesStripped", "[s]\r\nk='x'\r\n", "s", "k", "x"},
        ReadCase{"UnmatchedQuotesKept", "[s]\r\nk=\"x'\r\n", "s", "k", "\"x'"},
        ReadCase{"LoneQuoteKept", "[s]\r\nk=\"\r\n", "s", "k", "\""},
        ReadCase{"FirstKeyWins", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
        ReadCase{"FirstSectionWins", "[s]\r\na=1\r\n[S]\r\nk=2\r\n", "s", "k", "<default>"},
        ReadCase{"KeysStayInTheirSection", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "b", "k", "<default>"},
        ReadCase{"ValueMayHoldEquals", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
        ReadCase{"CommentIsNoKey", "[s]\r\n;k=1\r\n", "s", ";k", "<default>"},
        ReadCase{"LfLineEnds", "[s]\nk=v\n", "s", "k", "v"},
        ReadCase{"NoLastLineEnd", "[s]\r\nk=v", "s", "k", "v"},
        ReadCase{"KeysBeforeAnySectionUnreachable", "k=v\r\n[s]\r\n", "s", "k", "<default>"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* value;
    int defaultValue;
    int expected;
};

class IniInteger : public ::testing::TestWithParam<NumberCase> {};

// Each value is written after "k=" in section s. The default of 7 comes back whenever parsing
// fails.
TEST_P(IniInteger, ParsesAsTheClassLibraryDoes) {
    const NumberCase& c = GetParam();
    QTemporaryDir dir;
    const IniFile ini(writeFile(dir, QByteArray("[s]\r\nk=") + c.value + "\r\n"));
    EXPECT_EQ(ini.readInteger(u"s", u"k", c.defaultValue), c.expected) << c.value;
}

// Accepted forms are an optional sign, a '$' or "0x" hex prefix, and quotes stripped as for
// strings. "$FFFFFFFF" wraps to -1 as a 32-bit value. Decimal 2147483648 is one past the int range
// and yields the default, as do trailing letters, fractions, words and empty values.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniInteger,
    ::testing::Values(NumberCase{"42", 7, 42}, NumberCase{"-5", 7, -5}, NumberCase{"+5", 7, 5},
                      NumberCase{"$1F", 7, 31}, NumberCase{"0x10", 7, 16}, NumberCase{"$FFFFFFFF", 7, -1},
                      NumberCase{"2147483647", 7, 2147483647}, NumberCase{"-2147483648", 7, -2147483647 - 1},
                      NumberCase{"2147483648", 7, 7}, NumberCase{"12a", 7, 7}, NumberCase{"", 7, 7},
                      NumberCase{"yes", 7, 7}, NumberCase{"1.5", 7, 7}, NumberCase{"\"3\"", 7, 3}));

// readBool goes through integer parsing, so 0 is false and any other number is true, as c=2 shows.
// "yes" and "true" are not numbers, so d and e return whichever default is passed.
TEST(IniBool, NonZeroIsTrueAndNonNumbersKeepTheDefault) {
    QTemporaryDir dir;
    const IniFile ini(writeFile(dir, "[opt]\r\na=1\r\nb=0\r\nc=2\r\nd=yes\r\ne=true\r\n"));
    EXPECT_TRUE(ini.readBool(u"opt", u"a", false));
    EXPECT_FALSE(ini.readBool(u"opt", u"b", true));
    EXPECT_TRUE(ini.readBool(u"opt", u"c", false));
    EXPECT_FALSE(ini.readBool(u"opt", u"d", false));
    EXPECT_TRUE(ini.readBool(u"opt", u"d", true));
    EXPECT_FALSE(ini.readBool(u"opt", u"e", false));
    EXPECT_TRUE(ini.readBool(u"opt", u"missing", true));
}

// The later [A] section adds nothing, so w is never found. The duplicate X in [a] is listed once
// under the first spelling. The comment line is skipped, and sectionValues shows y with its quotes
// stripped.
TEST(IniSections, ListsKeysOfTheFirstSectionOnce) {
    QTemporaryDir dir;
    const IniFile ini(writeFile(dir, "[a]\r\nx=1\r\n;c=0\r\nX=2\r\ny=\"q\"\r\n[b]\r\nz=3\r\n[A]\r\nw=4\r\n"));
    EXPECT_EQ(ini.sections(), QStringList({"a", "b"}));
    EXPECT_EQ(ini.sectionKeys(u"A"), QStringList({"x", "y"}));
    EXPECT_EQ(ini.sectionValues(u"a"), QStringList({"x=1", "y=q"}));
    EXPECT_TRUE(ini.hasSection(u"B"));
    EXPECT_TRUE(ini.hasKey(u"b", u"Z"));
    EXPECT_FALSE(ini.hasKey(u"a", u"w"));
}

// Only the first match in the first matching section changes. It keeps the spelling found in the
// file, AutoLoad, and loses the spaces around '='. The second autoload, the blank line, the
// leading comment and the later [OPT] section stay byte for byte.
TEST(IniWrite, ReplacesOnlyTheFirstMatchAndKeepsEveryOtherLine) {
    QTemporaryDir dir;
    const QByteArray before = "; settings\r\n[opt]\r\nAutoLoad = 0\r\nautoload=9\r\nother=x\r\n\r\n"
                              "[language]\r\nlanguage=rus\r\n[OPT]\r\nautoload=8\r\n";
    const QString path = writeFile(dir, before);
    IniFile ini(path);
    ini.writeBool(u"opt", u"autoload", true);
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readFile(path), QByteArray("; settings\r\n[opt]\r\nAutoLoad=1\r\nautoload=9\r\nother=x\r\n\r\n"
                                         "[language]\r\nlanguage=rus\r\n[OPT]\r\nautoload=8\r\n"));
}

// A new key goes after the section's last key and before the blank line that separates sections. A
// new section is added at the end after a blank line, spelled as the caller gave it. Rereading the
// file finds both with other letter cases.
TEST(IniWrite, AddsKeyAtSectionEndAndSectionAtFileEnd) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[opt]\r\na=1\r\n\r\n[language]\r\nlanguage=rus\r\n");
    IniFile ini(path);
    ini.writeInteger(u"OPT", u"b", -3);
    ini.writeString(u"Opt2", u"c", "v");
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readFile(path),
              QByteArray("[opt]\r\na=1\r\nb=-3\r\n\r\n[language]\r\nlanguage=rus\r\n\r\n[Opt2]\r\nc=v\r\n"));
    const IniFile again(path);
    EXPECT_EQ(again.readInteger(u"opt", u"b", 0), -3);
    EXPECT_EQ(again.readString(u"opt2", u"C", ""), "v");
}

// The line-end style follows the existing file. A new file gets CRLF, and a file already written
// with LF keeps LF.
TEST(IniWrite, NewFileUsesWindowsLineEndsAndLfFilesStayLf) {
    QTemporaryDir dir;
    IniFile fresh(dir.filePath("new.ini"));
    fresh.writeBool(u"opt", u"ShowInetDlg", false);
    ASSERT_TRUE(fresh.updateFile());
    EXPECT_EQ(readFile(dir.filePath("new.ini")), QByteArray("[opt]\r\nShowInetDlg=0\r\n"));

    const QString path = writeFile(dir, "[s]\nk=1\n", "lf.ini");
    IniFile lf(path);
    lf.writeString(u"s", u"k", "2");
    ASSERT_TRUE(lf.updateFile());
    EXPECT_EQ(readFile(path), QByteArray("[s]\nk=2\n"));
}

// Each CR and each LF in a value becomes one space, as the two spaces in the expected bytes show.
// The value therefore cannot start a new line, and hasKey confirms that no key k appears.
TEST(IniWrite, Cp1251OnDiskAndValuesStayOnOneLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("c.ini");
    IniFile ini(path);
    ini.writeString(u"Раздел", u"ключ", QStringLiteral("Квелто\r\nk=evil"));
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readFile(path), cp("[Раздел]\r\nключ=Квелто  k=evil\r\n"));
    const IniFile again(path);
    EXPECT_EQ(again.readString(u"РАЗДЕЛ", u"КЛЮЧ", ""), QStringLiteral("Квелто  k=evil"));
    EXPECT_FALSE(again.hasKey(u"Раздел", u"k"));
}

// deleteKey drops one line, and eraseSection drops a header together with all its keys. The empty
// [c] section after them is kept.
TEST(IniWrite, DeleteKeyAndEraseSection) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n[c]\r\n");
    IniFile ini(path);
    ini.deleteKey(u"A", u"X");
    ini.eraseSection(u"B");
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readFile(path), QByteArray("[a]\r\ny=2\r\n[c]\r\n"));
}

// With nothing changed, updateFile reports success and creates no file.
TEST(IniWrite, NothingChangedWritesNothing) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath("none.ini"));
    EXPECT_FALSE(ini.modified());
    EXPECT_TRUE(ini.updateFile());
    EXPECT_FALSE(QFile::exists(dir.filePath("none.ini")));
}

// A failed write keeps modified() true, so a later updateFile can try again, and it leaves a
// reason in errorString.
TEST(IniWrite, MissingFolderIsReported) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath("gone/set.ini"));
    ini.writeBool(u"opt", u"autoload", true);
    EXPECT_FALSE(ini.updateFile());
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_TRUE(ini.modified());
}

// The folder is made read-only so the file cannot be replaced. Write rights are restored before
// any check, so the temporary folder can still be removed. If the write succeeds anyway the test
// is skipped; otherwise the old bytes must be intact.
TEST(IniWrite, FailureIsReportedAndTheOldFileStaysWhole) {
    QTemporaryDir dir;
    const QString sub = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + "/set.ini";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[opt]\r\nautoload=0\r\n");
    }
    ASSERT_TRUE(QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    IniFile ini(path);
    ini.writeBool(u"opt", u"autoload", true);
    const bool written = ini.updateFile();
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (written) {
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_TRUE(ini.modified());
    EXPECT_EQ(readFile(path), QByteArray("[opt]\r\nautoload=0\r\n"));
}

// The file is unreadable only while IniFile loads it, then made readable again so the test can
// check it. Since IniFile saw none of the old content, updateFile must refuse and leave the file
// as it was.
TEST(IniWrite, AnUnreadableFileIsNeverReplaced) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[opt]\r\nkeep=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    IniFile ini(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (ini.readable()) {
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    ini.writeBool(u"opt", u"autoload", true);
    EXPECT_FALSE(ini.updateFile());
    EXPECT_EQ(readFile(path), QByteArray("[opt]\r\nkeep=1\r\n"));
}

} // namespace

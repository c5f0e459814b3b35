// The module list: its line format both ways, the file round trip and the module states.
#include "app/CityList.h"

#include "app/AppSettings.h"
#include "platform/Cp1251.h"
#include "platform/DataCipher.h"
#include "platform/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a record from a six-bit mask, one bit per flag in line order: 1 Remembered, 2
// HasTransport, 4 HasNetworks, 8 Installed, 16 Flag5, 32 Flag6. For example, 1 | 8 | 32 = 41 sets
// Remembered, Installed and Flag6. The two later dates have defaults, so most tests only pass the
// data date.
TCity city(const QString& name, const QString& parent, int flags, QDate d1, QDate d2 = QDate(2001, 2, 3),
           QDate d3 = QDate(1999, 12, 31)) {
    TCity c;
    c.Name = name;
    c.Parent = parent;
    c.Remembered = flags & 1;
    c.HasTransport = flags & 2;
    c.HasNetworks = flags & 4;
    c.Installed = flags & 8;
    c.Flag5 = flags & 16;
    c.Flag6 = flags & 32;
    c.DataDate = d1;
    c.Date2 = d2;
    c.Date3 = d3;
    return c;
}

} // namespace

// Traces the fixed layout of a line. First come six flag digits, here "010110", in the same order
// as the mask bits. Then come three dates as YYYYMMDD: 20040109, 20231231 and 19990909. These 30
// characters are followed by the name and the parent, split at a star.
TEST(CityList, ReadsEveryFieldByPosition) {
    const auto cities = ParseCityList(u"010110200401092023123119990909Красноярск*Красноярский край\r\n");
    ASSERT_TRUE(cities);
    ASSERT_EQ(cities->size(), 1u);
    const TCity& c = cities->front();
    EXPECT_FALSE(c.Remembered);
    EXPECT_TRUE(c.HasTransport);
    EXPECT_FALSE(c.HasNetworks);
    EXPECT_TRUE(c.Installed);
    EXPECT_TRUE(c.Flag5);
    EXPECT_FALSE(c.Flag6);
    EXPECT_EQ(c.DataDate, QDate(2004, 1, 9));
    EXPECT_EQ(c.Date2, QDate(2023, 12, 31));
    EXPECT_EQ(c.Date3, QDate(1999, 9, 9));
    EXPECT_EQ(c.Name, QStringLiteral("Красноярск"));
    EXPECT_EQ(c.Parent, QStringLiteral("Красноярский край"));
}

// Flags are written as 1 or 0 in mask order, so mask 41 gives "100101". Month and day are padded
// to two digits, so March 7 becomes "0307". Each record ends in CR LF, and a star joins the name
// and the parent.
TEST(CityList, WritesDatesWithLeadingZerosAndFlagsInOrder) {
    const TCity c = city(QStringLiteral("Канск"), QStringLiteral("Красноярский край"), 1 | 8 | 32,
                         QDate(2024, 3, 7), QDate(2010, 10, 1), QDate(1998, 1, 30));
    EXPECT_EQ(FormatCityList({c}),
              QStringLiteral("100101202403072010100119980130Канск*Красноярский край\r\n"));
}

// The flag digit 9 reads as true, so any nonzero digit counts as set, not only "1". This text also
// has no line end, so the last line needs none.
TEST(CityList, AnyDigitButZeroIsTrue) {
    const auto cities = ParseCityList(u"090000200001012000010120000101A*none");
    ASSERT_TRUE(cities);
    EXPECT_TRUE(cities->front().HasTransport);
    EXPECT_FALSE(cities->front().Remembered);
}

// The 64 masks cover every flag combination. The dates vary month over 1..12 and day over 1..28,
// so single digits must be padded, and years run from 1000 up to 9999. Equality after formatting
// and parsing proves the two directions agree on every field.
TEST(CityList, RoundTripOverAllFlagCombinations) {
    std::vector<TCity> cities;
    for (int flags = 0; flags < 64; ++flags) {
        // One-digit months and days, and the ends of the calendar.
        const QDate d(2000 + flags, 1 + flags % 12, 1 + flags % 28);
        cities.push_back(city(QStringLiteral("Город %1").arg(flags), QStringLiteral("Край"), flags, d,
                              QDate(1000 + flags, 12, 31), QDate(9999, 2, 1 + flags % 9)));
    }
    // A record with an empty name, dated on a leap day, must come back with the same empty name
    // and the same parent.
    cities.push_back(city(QString(), QStringLiteral("rest without a star"), 0, QDate(2020, 2, 29)));
    const auto back = ParseCityList(FormatCityList(cities));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, cities);
}

// With no star, the whole rest of the line after the 30 fixed characters is the parent, and the
// name stays empty.
TEST(CityList, LineWithoutStarHasAnEmptyName) {
    const auto cities = ParseCityList(u"000100202001012020010120200101Регион без родителя");
    ASSERT_TRUE(cities);
    EXPECT_EQ(cities->front().Name, QString());
    EXPECT_EQ(cities->front().Parent, QStringLiteral("Регион без родителя"));
}

// Only the first star splits the line; any later star stays inside the parent.
TEST(CityList, NameIsSplitAtTheFirstStar) {
    const auto cities = ParseCityList(u"000100202001012020010120200101A*B*C");
    ASSERT_TRUE(cities);
    EXPECT_EQ(cities->front().Name, QStringLiteral("A"));
    EXPECT_EQ(cities->front().Parent, QStringLiteral("B*C"));
}

// Each parameter is a whole text of three records, written with a different mix of line ends.
class CityListLineEnds : public ::testing::TestWithParam<const char16_t*> {};

// The cases are CR LF, lone CR with no final end, lone LF, and a mix of all three. Every case must
// give exactly A, B and C in order, so no line end may create an extra empty line or merge two
// lines.
TEST_P(CityListLineEnds, AreAllAccepted) {
    const QString text = QString::fromUtf16(GetParam());
    const auto cities = ParseCityList(text);
    ASSERT_TRUE(cities);
    ASSERT_EQ(cities->size(), 3u);
    EXPECT_EQ((*cities)[0].Name, QStringLiteral("A"));
    EXPECT_EQ((*cities)[1].Name, QStringLiteral("B"));
    EXPECT_EQ((*cities)[2].Name, QStringLiteral("C"));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CityListLineEnds,
    ::testing::Values(u"000100202001012020010120200101A*none\r\n000100202001012020010120200101B*A\r\n"
                      u"000100202001012020010120200101C*B\r\n",
                      u"000100202001012020010120200101A*none\r000100202001012020010120200101B*A\r"
                      u"000100202001012020010120200101C*B",
                      u"000100202001012020010120200101A*none\n000100202001012020010120200101B*A\n"
                      u"000100202001012020010120200101C*B\n",
                      u"000100202001012020010120200101A*none\r\n000100202001012020010120200101B*A\n"
                      u"000100202001012020010120200101C*B\r"));

// Each parameter is a text that the strict parser must reject as a whole.
class CityListBadLine : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(CityListBadLine, IsAFormatError) {
    // The strict parser returns an empty optional on the first bad line, not a partial list.
    EXPECT_FALSE(ParseCityList(QString::fromUtf16(GetParam())));
}

// The cases are a flag that is not a digit or is blank, a date with a letter, and impossible
// dates: February 30, month 13, year 0 and day 0. They also cover a line shorter than the 30 fixed
// characters, and an empty line between two good records, which strict parsing also rejects.
INSTANTIATE_TEST_SUITE_P(
    Lines, CityListBadLine,
    ::testing::Values(u"x00100202001012020010120200101A*none", // flag not a digit
                      u"00010 202001012020010120200101A*none", // flag a blank
                      u"0001002020a1012020010120200101A*none", // date not numeric
                      u"000100202002302020010120200101A*none", // 30 February
                      u"000100202013012020010120200101A*none", // month 13
                      u"000100000001012020010120200101A*none", // year 0
                      u"000100202001012020010120200100A*none", // day 0
                      u"0001002020010120200101",               // cut short
                      u"000100202001012020010120200101A*none\r\n\r\n000100202001012020010120200101B*A"));

// Empty text is a valid list with no records, not an error.
TEST(CityList, EmptyTextIsAnEmptyList) {
    const auto cities = ParseCityList(u"");
    ASSERT_TRUE(cities);
    EXPECT_TRUE(cities->empty());
}

// 300 records are written, but only kMaxCityModules come back, and the last one is named "255". So
// reading stops after 256 records, and the extra lines do not make the parse fail.
TEST(CityList, ReadsAtMost256Lines) {
    std::vector<TCity> many;
    for (int i = 0; i < 300; ++i) {
        many.push_back(city(QString::number(i), QStringLiteral("none"), 8, QDate(2020, 1, 1)));
    }
    const auto back = ParseCityList(FormatCityList(many));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), std::size_t(kMaxCityModules));
    EXPECT_EQ(back->back().Name, QStringLiteral("255"));
}

// One state case gives whether the module is installed, the seconds from midnight of the data date
// to "now", and the expected state.
struct StateCase {
    bool installed;
    qint64 ageSeconds;
    int state;
};

class CityState : public ::testing::TestWithParam<StateCase> {};

TEST_P(CityState, FollowsTheAgeOfTheData) {
    const StateCase& c = GetParam();
    TCity m = city(QStringLiteral("M"), QStringLiteral("R"), c.installed ? 8 : 0, QDate(2024, 1, 30));
    // "now" is the data date at midnight plus the age, so a negative age puts "now" before the
    // data date.
    const QDateTime now = QDateTime(m.DataDate, QTime(0, 0)).addSecs(c.ageSeconds);
    EXPECT_EQ(GetCityState(m, now), c.state);
}

constexpr qint64 kDay = 86400;

// Traced: a module that is not installed is NotInstalled at any age. An installed one is Current
// for a future date, at 31 days minus one second, and at exactly 31 days. It is Old at 31 days and
// one hour, and at 365 days.
INSTANTIATE_TEST_SUITE_P(Ages, CityState,
                         ::testing::Values(StateCase{false, 0, kCityStateNotInstalled},
                                           StateCase{false, 400 * kDay, kCityStateNotInstalled},
                                           StateCase{true, 0, kCityStateCurrent},
                                           StateCase{true, -5 * kDay, kCityStateCurrent},
                                           StateCase{true, 31 * kDay, kCityStateCurrent},
                                           StateCase{true, 31 * kDay + 3600, kCityStateOld},
                                           StateCase{true, 31 * kDay - 1, kCityStateCurrent},
                                           StateCase{true, 365 * kDay, kCityStateOld}));

// Three records go through the file and back to equal records, with the raw bytes checked in
// between.
TEST(CityListFile, RoundTripThroughTheEncipheredFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("datalist.edf"));
    const std::vector<TCity> cities = {
        city(QStringLiteral("Россия"), QStringLiteral("none"), 0, QDate(2024, 1, 1)),
        city(QStringLiteral("Красноярский край"), QStringLiteral("Россия"), 8 | 1, QDate(2024, 5, 9)),
        city(QStringLiteral("Красноярск"), QStringLiteral("Красноярский край"), 8 | 2 | 4,
             QDate(2023, 11, 20)),
    };
    ASSERT_TRUE(WriteCityFile(path, AppSettings::kModuleListPhrase, cities));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray stored = f.readAll();
    // Enciphered on disk, Windows-1251 with CR LF inside.
    EXPECT_EQ(DataCipher::crypt(stored, AppSettings::kModuleListPhrase),
              Cp1251::encode(FormatCityList(cities)));

    std::vector<TCity> back;
    ASSERT_EQ(ReadCityFile(path, AppSettings::kModuleListPhrase, back), TCityFileResult::Ok);
    EXPECT_EQ(back, cities);
}

// Failed reads must not touch the vector the caller passes in.
TEST(CityListFile, ErrorsKeepTheCallersTable) {
    QTemporaryDir dir;
    std::vector<TCity> kept = {city(QStringLiteral("A"), QStringLiteral("none"), 0, QDate(2020, 1, 1))};
    // A file that does not exist gives ReadError, and the caller's single record stays.
    EXPECT_EQ(ReadCityFile(dir.filePath(QStringLiteral("missing.edf")), AppSettings::kModuleListPhrase, kept),
              TCityFileResult::ReadError);
    EXPECT_EQ(kept.size(), 1u);

    // A wrong phrase deciphers to bytes that are no list.
    const QString path = dir.filePath(QStringLiteral("datalist.edf"));
    // The file is written with a different phrase. Reading it with the module-list phrase
    // deciphers to bytes that do not parse, so the result is FormatError and the caller's record
    // is kept.
    ASSERT_TRUE(WriteCityFile(path, QStringLiteral("other"), kept));
    EXPECT_EQ(ReadCityFile(path, AppSettings::kModuleListPhrase, kept), TCityFileResult::FormatError);
    EXPECT_EQ(kept.size(), 1u);
}

// A plain file named DataA stands where the target folder should be, so the path cannot be
// created. WriteCityFile must return false and fill the error text. The listing, hidden files
// included, must still show only the blocker, so no temporary file is left behind.
TEST(CityListFile, WriteFailureIsReportedAndLeavesNoPartialFile) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("DataA"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // a file where the folder should be
    f.close();
    QString error;
    EXPECT_FALSE(
        WriteCityFile(blocker + QStringLiteral("/datalist.edf"), AppSettings::kModuleListPhrase, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("DataA")});
}

// A valid one-record list is written first, and then a longer list is written while a TFullDisk is
// alive.
TEST(CityListFile, AFullDiskKeepsTheOldList) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("datalist.edf"));
    const std::vector<TCity> old = {
        city(QStringLiteral("Россия"), QStringLiteral("none"), 0, QDate(2024, 1, 1))};
    ASSERT_TRUE(WriteCityFile(path, AppSettings::kModuleListPhrase, old));
    QString error;
    bool written = true;
    {
        // The object must report active for the test to mean anything. It lives only inside this
        // block, so the reads after the block run without it.
        const TFullDisk disk(8);
        ASSERT_TRUE(disk.active());
        const std::vector<TCity> fresh = {
            city(QStringLiteral("Россия"), QStringLiteral("none"), 0, QDate(2024, 1, 1)),
            city(QStringLiteral("Абакан"), QStringLiteral("Россия"), 8 | 2, QDate(2024, 2, 1))};
        written = WriteCityFile(path, AppSettings::kModuleListPhrase, fresh, &error);
    }
    // The failed write must return false with an error text. The file must still read as the old
    // list, and it must be the only file in the folder.
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    std::vector<TCity> back;
    ASSERT_EQ(ReadCityFile(path, AppSettings::kModuleListPhrase, back), TCityFileResult::Ok);
    EXPECT_EQ(back, old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("datalist.edf")});
}

namespace {

// These are 30 fixed characters: flags 100101 and the dates 20240307, 20101001 and 19980130. Each
// case appends a name, a star and a parent to them.
const QString kGood = QStringLiteral("100101202403072010100119980130");

// One case of the lenient reading: a label, the input text, the names expected in order, and the
// 1-based numbers of the lines expected to be skipped.
struct ListCase {
    const char* description;
    QString text;
    QStringList names;      // the records read, in order
    std::vector<int> lines; // the lines skipped
};

class CityListLines : public ::testing::TestWithParam<ListCase> {};

// ReadCityListText keeps every line it can read. It reports each other line by number, with a
// reason that is not empty.
TEST_P(CityListLines, LinesThatCannotBeReadAreSkippedByNumber) {
    const ListCase& c = GetParam();
    const TCityListText read = ReadCityListText(c.text);
    QStringList names;
    for (const TCity& city : read.Cities) {
        names << city.Name;
    }
    EXPECT_EQ(names, c.names) << c.description;
    std::vector<int> lines;
    for (const TCityListSkip& skip : read.Skipped) {
        lines.push_back(skip.Line);
        EXPECT_FALSE(skip.Reason.isEmpty()) << c.description;
    }
    EXPECT_EQ(lines, c.lines) << c.description;
    // The strict reading takes the list only when every line was read.
    EXPECT_EQ(ParseCityList(c.text).has_value(), c.lines.empty()) << c.description;
}

// Lines that are short, garbled, or carry bad flags or dates are skipped by number, and their
// neighbours are kept. Empty and all-blank lines count as numbered lines and are skipped, but a
// final CR LF opens no further line. Names with "..", a backslash or a drive colon are refused,
// and so is a control character in the parent. A semicolon and an empty name without a star are
// both accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, CityListLines,
    ::testing::Values(
        ListCase{"a short line", kGood + "A*none\r\n1001\r\n" + kGood + "B*A\r\n", {"A", "B"}, {2}},
        ListCase{"a line cut inside a date", kGood.left(20) + "\r\n" + kGood + "A*none", {"A"}, {1}},
        ListCase{"garbled bytes",
                 kGood + "A*none\r\n" + Cp1251::decode(QByteArray("\x01\x98\xff\x00zz", 6)) + "\r\n",
                 {"A"},
                 {2}},
        ListCase{
            "a letter for a flag", "1x0100202001012020010120200101A*none\r\n" + kGood + "B*none", {"B"}, {1}},
        ListCase{"a month 13", "000100202013012020010120200101A*none", {}, {1}},
        ListCase{"empty", QString(), {}, {}},
        ListCase{"blank lines", "\r\n" + kGood + "A*none\r\n  \r\n", {"A"}, {1, 3}},
        ListCase{"a step out of the program folder",
                 kGood + "../../home/user/x*none\r\n" + kGood + "B*none",
                 {"B"},
                 {1}},
        ListCase{"a backslash path", kGood + "..\\x*none", {}, {1}},
        ListCase{"a Windows drive", kGood + "C:x*none", {}, {1}},
        ListCase{"a control character in the parent", kGood + "A*no\x07ne", {}, {1}},
        ListCase{"a semicolon is a name like any other",
                 kGood + "Город;Data Source=x*none",
                 {"Город;Data Source=x"},
                 {}},
        ListCase{"a line without a star keeps its empty name", kGood + "rest", {""}, {}}));

} // namespace

TEST(CityList, AtMost256RecordsAndTheRestIsSkipped) {
    QString text;
    for (int i = 0; i < 1000; ++i) {
        text += kGood + QStringLiteral("Город %1*none\r\n").arg(i);
    }
    const TCityListText read = ReadCityListText(text);
    ASSERT_EQ(read.Cities.size(), std::size_t(kMaxCityModules));
    EXPECT_EQ(read.Cities.back().Name, QStringLiteral("Город 255"));
    ASSERT_EQ(read.Skipped.size(), 744u);
    EXPECT_EQ(read.Skipped.front().Line, 257);
    EXPECT_EQ(read.Skipped.front().Text, kGood + QStringLiteral("Город 256*none"));
}

// The file is enciphered by hand with one good line and one line whose name holds "../x".
TEST(CityListFile, SkippedLinesAreGivenWithTheirTextAndWrittenBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("datalist.edf"));
    const QString bad = kGood + QStringLiteral("../x*none");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(DataCipher::crypt(Cp1251::encode(kGood + "A*none\r\n" + bad + "\r\n"),
                              AppSettings::kModuleListPhrase));
    f.close();

    std::vector<TCity> cities;
    std::vector<TCityListSkip> skipped;
    ASSERT_EQ(ReadCityFile(path, AppSettings::kModuleListPhrase, cities, &skipped), TCityFileResult::Ok);
    ASSERT_EQ(cities.size(), 1u);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].Line, 2);
    EXPECT_EQ(skipped[0].Text, bad);
    EXPECT_TRUE(skipped[0].Reason.contains("..")) << skipped[0].Reason.toStdString();

    // What could not be read is not lost when the list is written.
    ASSERT_TRUE(WriteCityFile(path, AppSettings::kModuleListPhrase, cities, nullptr, {skipped[0].Text}));
    std::vector<TCityListSkip> again;
    ASSERT_EQ(ReadCityFile(path, AppSettings::kModuleListPhrase, cities, &again), TCityFileResult::Ok);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Text, bad);
}

// For Ok with nothing skipped there are no notes. Otherwise there is one note per skipped line,
// naming the line, the file in native separators and the reason.
TEST(CityListNotes, NameTheFileAndTheLines) {
    const QString file = QStringLiteral("/p/DataA/datalist.edf");
    std::vector<TCityListSkip> skipped;
    EXPECT_TRUE(CityListNotes(file, TCityFileResult::Ok, skipped).isEmpty());
    skipped.push_back({3, QStringLiteral("в строке меньше 30 знаков"), QStringLiteral("1")});
    EXPECT_EQ(CityListNotes(file, TCityFileResult::Ok, skipped),
              QStringList{"Строка 3 файла " + QDir::toNativeSeparators(file) +
                          " пропущена: в строке меньше 30 знаков."});
    for (int line = 4; line < 10; ++line) {
        skipped.push_back({line, QStringLiteral("x"), QString()});
    }
    // Seven skipped lines give six notes: five named lines and a closing count of the remaining 2.
    const QStringList many = CityListNotes(file, TCityFileResult::Ok, skipped);
    ASSERT_EQ(many.size(), 6);
    EXPECT_EQ(many.last(), QStringLiteral("Пропущено ещё строк: 2."));
    // FormatError gives a single note, naming the file as damaged, whatever the skipped lines
    // hold.
    const QStringList damaged = CityListNotes(file, TCityFileResult::FormatError, skipped);
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_TRUE(damaged[0].contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(damaged[0].contains(QStringLiteral("повреждён")));
}

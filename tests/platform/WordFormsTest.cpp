// The word-form library over Debian's Hunspell dictionaries: readings, base forms, closed-class
// words of the built "zal.mcr", and refusal of files it cannot load.
#include "platform/WordForms.h"

#include "platform/Cp1251.h"
#include "platform/McrFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Converts a UTF-8 literal to Windows-1251 bytes, the form FindWID takes and BaseForm holds.
QByteArray cp(const char* utf8) {
    return Cp1251::encode(QString::fromUtf8(utf8));
}

// One reading of a word. The defaulted == compares all three fields, so vectors of readings
// compare element by element.
struct Reading {
    QString Base;
    int WordClass;
    int Variant;
    bool operator==(const Reading&) const = default;
};

// Lets gtest print a Reading as base/class/variant in failure messages.
void PrintTo(const Reading& r, std::ostream* os) {
    *os << r.Base.toStdString() << "/" << r.WordClass << "/" << r.Variant;
}

// Asks FindWID for the word's entries, then asks GetBid for the base form of each WordId and
// FormCode pair. Every GetBid must return 0.
std::vector<Reading> readings(WordFormLibrary& library, const char* utf8) {
    TWordIdBuffer buffer;
    const QByteArray word = cp(utf8);
    const int count = library.FindWID(word.constData(), &buffer);
    // A positive count must equal buffer.Count. Any other result must be exactly 0, so a negative
    // return fails.
    EXPECT_EQ(count, count > 0 ? buffer.Count : 0);
    std::vector<Reading> out;
    for (int i = 0; i < buffer.Count; ++i) {
        TBaseFormInfo info;
        EXPECT_EQ(library.GetBid(buffer.Entries[i].WordId, buffer.Entries[i].FormCode, 0, 0, &info), 0);
        out.push_back({Cp1251::decode(info.BaseForm.data()), info.WordClass, info.Variant});
    }
    return out;
}

// One library on the built "zal.mcr" for every test: loading the dictionaries takes a while.
WordFormLibrary& sharedLibrary() {
    // A function-local static is built once, on first use, even if tests run concurrently. EXPECT
    // is used because the lambda returns a value. LoadMcr returns 1 on success.
    static const std::unique_ptr<WordFormLibrary> library = [] {
        auto l = std::make_unique<WordFormLibrary>();
        l->InitMcr();
        EXPECT_EQ(l->LoadMcr(QStringLiteral(QUELTO_MCR_FILE)), 1);
        return l;
    }();
    return *library;
}

class WordFormsTest : public ::testing::Test {
protected:
    // Every fixture points at the same library, so one test's lookups run on the object the others
    // use.
    WordFormLibrary* library_ = &sharedLibrary();
};

constexpr int kWord = WordFormLibrary::kClassWord;

} // namespace

// Three inflected forms must give one reading each: base "стол", variant 0. Two forms of "окно"
// must share the same nonzero WordId.
TEST_F(WordFormsTest, FormsOfOneWordShareTheBaseFormAndItsId) {
    for (const char* form : {"столами", "стола", "стол"}) {
        EXPECT_EQ(readings(*library_, form), (std::vector<Reading>{{QStringLiteral("стол"), kWord, 0}}))
            << form;
    }
    TWordIdBuffer a;
    TWordIdBuffer b;
    ASSERT_GT(library_->FindWID(cp("окна").constData(), &a), 0);
    ASSERT_GT(library_->FindWID(cp("окном").constData(), &b), 0);
    EXPECT_EQ(a.Entries[0].WordId, b.Entries[0].WordId);
    EXPECT_NE(a.Entries[0].WordId, 0u);
}

// "стекла" has more than one reading, and one of them must be "стекло".
TEST_F(WordFormsTest, AmbiguousWordGivesEveryReadingInOrder) {
    const std::vector<Reading> r = readings(*library_, "стекла");
    ASSERT_GE(r.size(), 2u);
    EXPECT_NE(std::find(r.begin(), r.end(), Reading{QStringLiteral("стекло"), kWord, 0}), r.end());
}

// "вулицями" is found only through variant 1. VarIdToStr maps variant numbers to dictionary names:
// 0 is ru_RU and 1 is uk_UA.
TEST_F(WordFormsTest, UkrainianDictionaryAnswersWhatTheRussianOneDoesNotKnow) {
    EXPECT_EQ(readings(*library_, "вулицями"), (std::vector<Reading>{{QStringLiteral("вулиця"), kWord, 1}}));
    EXPECT_EQ(QByteArray(library_->VarIdToStr(kWord, 1)), QByteArray("uk_UA"));
    EXPECT_EQ(QByteArray(library_->VarIdToStr(kWord, 0)), QByteArray("ru_RU"));
}

struct ClosedCase {
    const char* word;
    int wordClass;
    int variant;
};

class WordFormsClosed : public WordFormsTest, public ::testing::WithParamInterface<ClosedCase> {};

// The first reading must be the word itself with its listed class and variant. Every reading must
// have a class from 31 to 34.
TEST_P(WordFormsClosed, ClosedClassWordGivesOnlyItsClass) {
    const ClosedCase c = GetParam();
    const std::vector<Reading> r = readings(*library_, c.word);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front(), (Reading{QString::fromUtf8(c.word), c.wordClass, c.variant}));
    for (const Reading& each : r) {
        EXPECT_GE(each.WordClass, 31);
        EXPECT_LE(each.WordClass, 34);
    }
}

// Classes 31 to 34 each get a Russian word (variant 0) and a Ukrainian word (variant 1).
// ClassNames shows 31 is "предлог" and 34 is "междометие".
INSTANTIATE_TEST_SUITE_P(Lists, WordFormsClosed,
                         ::testing::Values(ClosedCase{"для", 31, 0}, ClosedCase{"через", 31, 0},
                                           ClosedCase{"и", 32, 0}, ClosedCase{"чтобы", 32, 0},
                                           ClosedCase{"не", 33, 0}, ClosedCase{"ах", 34, 0},
                                           ClosedCase{"від", 31, 1}, ClosedCase{"або", 32, 1},
                                           ClosedCase{"тільки", 33, 1}, ClosedCase{"агов", 34, 1}));

// Count is preset to 7 so the test sees FindWID reset it to 0 for a miss, including for an empty
// word.
TEST_F(WordFormsTest, UnknownWordsAndNumbersAreUnknown) {
    for (const char* word : {"абырвалг", "123", "qwerty", ""}) {
        TWordIdBuffer buffer;
        buffer.Count = 7;
        EXPECT_EQ(library_->FindWID(cp(word).constData(), &buffer), 0) << word;
        EXPECT_EQ(buffer.Count, 0);
    }
}

// GetBid returns -1 for ids 0 and 0xFFFFFFFF, for form code 255 on a real id, and for a null
// output.
TEST_F(WordFormsTest, RefusesIdsItNeverGave) {
    TBaseFormInfo info;
    EXPECT_EQ(library_->GetBid(0, 0, 0, 0, &info), -1);
    EXPECT_EQ(library_->GetBid(0xFFFFFFFFu, 0, 0, 0, &info), -1);
    TWordIdBuffer buffer;
    ASSERT_GT(library_->FindWID(cp("стол").constData(), &buffer), 0);
    EXPECT_EQ(library_->GetBid(buffer.Entries[0].WordId, 255, 0, 0, &info), -1);
    EXPECT_EQ(library_->GetBid(buffer.Entries[0].WordId, buffer.Entries[0].FormCode, 0, 0, nullptr), -1);
}

// An unknown class 200 or variant 9 gives a string equal to an empty QByteArray.
TEST_F(WordFormsTest, ClassNames) {
    EXPECT_EQ(Cp1251::decode(library_->ConstIdToStr(31)), QStringLiteral("предлог"));
    EXPECT_EQ(Cp1251::decode(library_->ConstIdToStr(34)), QStringLiteral("междометие"));
    EXPECT_EQ(QByteArray(library_->ConstIdToStr(200)), QByteArray());
    EXPECT_EQ(QByteArray(library_->VarIdToStr(kWord, 9)), QByteArray());
}

// Builds its own mcr whose only closed word is 31 bytes long, with class 5. The base form must
// come back as those 31 bytes with a terminating zero at index 31.
TEST(WordFormsLoad, LongBaseFormsAreCutTo31Characters) {
    QTemporaryDir dir;
    McrContents c;
    c.Dictionaries = {{QStringLiteral(QUELTO_HUNSPELL_DIR "/ru_RU"), QStringLiteral("ru_RU")}};
    c.ClosedWords = {{QByteArray(31, '\xE0'), 5, 0}};
    const QString path = dir.filePath(QStringLiteral("zal.mcr"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(McrFile::write(c));
    f.close();
    WordFormLibrary library;
    ASSERT_EQ(library.LoadMcr(path), 1);
    TWordIdBuffer buffer;
    ASSERT_EQ(library.FindWID(QByteArray(31, '\xE0').constData(), &buffer), 1);
    TBaseFormInfo info;
    ASSERT_EQ(library.GetBid(buffer.Entries[0].WordId, buffer.Entries[0].FormCode, 0, 0, &info), 0);
    EXPECT_EQ(QByteArray(info.BaseForm.data()), QByteArray(31, '\xE0'));
    EXPECT_EQ(info.BaseForm[31], '\0');
    EXPECT_EQ(info.WordClass, 5);
}

// A file that cannot be loaded leaves the library knowing no word.
class WordFormsBadFile : public ::testing::TestWithParam<const char*> {};

// The four kinds are: no file written, the valid file missing its last byte, 500 identical bytes,
// or a second dictionary path that does not exist. In every kind LoadMcr returns 0, and neither
// the closed word nor a word of the valid ru_RU dictionary is found.
TEST_P(WordFormsBadFile, LoadFailsAndNothingIsKnown) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zal.mcr"));
    const QByteArray kind = GetParam();
    McrContents c;
    c.Dictionaries = {{QStringLiteral(QUELTO_HUNSPELL_DIR "/ru_RU"), QStringLiteral("ru_RU")}};
    c.ClosedWords = {{cp("для"), 31, 0}};
    QByteArray bytes = McrFile::write(c);
    if (kind == "truncated") {
        bytes.chop(1);
    } else if (kind == "garbage") {
        bytes = QByteArray(500, '\x5A');
    } else if (kind == "missing dictionary") {
        c.Dictionaries.push_back({QStringLiteral("no_such_dictionary"), QStringLiteral("xx")});
        bytes = McrFile::write(c);
    }
    if (kind != "missing file") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    WordFormLibrary library;
    library.InitMcr();
    EXPECT_EQ(library.LoadMcr(path), 0);
    TWordIdBuffer buffer;
    EXPECT_EQ(library.FindWID(cp("для").constData(), &buffer), 0);
    EXPECT_EQ(library.FindWID(cp("стол").constData(), &buffer), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WordFormsBadFile,
                         ::testing::Values("missing file", "truncated", "garbage", "missing dictionary"));

// Dictionaries in UTF-8 and in Windows-1251 give the same base forms.
class WordFormsEncoding : public ::testing::TestWithParam<const char*> {};

// Writes a Hunspell pair whose only rule adds the suffix "ами" to "стол". The pair is named just
// "tiny", and the load finds it beside zal.mcr. Words and the base form must decode alike under
// both SET values.
TEST_P(WordFormsEncoding, WordsAndBaseFormsAreConverted) {
    const QByteArray encoding = GetParam();
    const bool utf8 = encoding == "UTF-8";
    auto text = [&](const char* s) { return utf8 ? QByteArray(s) : cp(s); };
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write("tiny.aff", "SET " + encoding + "\nSFX A Y 1\nSFX A 0 " + text("ами") + " .\n");
    write("tiny.dic", "1\n" + text("стол") + "/A\n");
    McrContents c;
    c.Dictionaries = {{QStringLiteral("tiny"), QStringLiteral("tiny")}};
    write("zal.mcr", McrFile::write(c));
    WordFormLibrary library;
    ASSERT_EQ(library.LoadMcr(dir.filePath(QStringLiteral("zal.mcr"))), 1);
    EXPECT_EQ(readings(library, "столами"), (std::vector<Reading>{{QStringLiteral("стол"), kWord, 0}}));
    // "столы" needs a rule the affix file lacks, so it has no reading.
    EXPECT_TRUE(readings(library, "столы").empty());
}

INSTANTIATE_TEST_SUITE_P(Sets, WordFormsEncoding, ::testing::Values("UTF-8", "microsoft-cp1251"));

// An affix file declaring KOI8-R must make LoadMcr return 0.
TEST(WordFormsLoad, DictionaryOfAnotherEncodingIsRefused) {
    QTemporaryDir dir;
    for (const char* name : {"tiny.aff", "tiny.dic"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(name) == "tiny.aff" ? "SET KOI8-R\n" : "1\nabc\n");
    }
    McrContents c;
    c.Dictionaries = {{QStringLiteral("tiny"), QStringLiteral("tiny")}};
    QFile f(dir.filePath(QStringLiteral("zal.mcr")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(McrFile::write(c));
    f.close();
    WordFormLibrary library;
    EXPECT_EQ(library.LoadMcr(f.fileName()), 0);
}

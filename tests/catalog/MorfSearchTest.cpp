// The word search on real Russian words through the Hunspell dictionaries of "zal.mcr": forms of
// one base, AND and OR, closed-class words, stems of unknown words, case, ё and hit positions.
#include "SearchFixture.h"

#include "platform/Cp1251.h"

#include <cstring>

namespace {

// Holds one document, one query and whether that document, record 0, must be found.
struct FormCase {
    const char* document;
    const char* query;
    bool found;
};

// gtest calls this to print a failing parameter, so the failure shows both texts.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.document << " / " << c.query;
}

class SearchForms : public SearchTest, public ::testing::WithParamInterface<FormCase> {};

} // namespace

TEST_P(SearchForms, AnotherFormOfTheSameBaseMatches) {
    const FormCase c = GetParam();
    index({c.document});
    // find returns the record numbers of the hits; with one document that is {0} or nothing.
    EXPECT_EQ(find(c.query), c.found ? std::vector<int>{0} : std::vector<int>{});
}

// In the last two cases, "одежда" shares no form with the document, and "автомобильные" has a base
// other than that of "автомобиль".
INSTANTIATE_TEST_SUITE_P(
    Russian, SearchForms,
    ::testing::Values(FormCase{"Ремонт автомобилей", "автомобиль", true},
                      FormCase{"Продажа окна", "окно", true}, FormCase{"изготовление ключей", "ключи", true},
                      FormCase{"Шины, диски", "шин", true}, FormCase{"ремонт обуви", "ремонтом", true},
                      FormCase{"мебель на заказ", "мебели", true},
                      // The query takes every reading, the firm its first.
                      FormCase{"стекло", "стекла", true}, FormCase{"ремонт обуви", "одежда", false},
                      FormCase{"автомобильные шины", "автомобиль", false}));

// Forms that the dictionaries list as entries of their own, beside the word they belong to: each
// finds what the other finds, whichever of the two the firm's text holds.
class SearchListedForms : public SearchTest,
                          public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// The third document shares no form with either word, so each search must give records 0 and 1 and
// no more.
TEST_P(SearchListedForms, EachFormFindsTheOther) {
    const auto [form, other] = GetParam();
    index({form, other, "ремонт обуви"});
    EXPECT_EQ(find(form), (std::vector<int>{0, 1})) << form;
    EXPECT_EQ(find(other), (std::vector<int>{0, 1})) << other;
}

INSTANTIATE_TEST_SUITE_P(FromTheDictionaries, SearchListedForms,
                         ::testing::Values(std::pair{"очков", "очки"}, std::pair{"очков", "очками"},
                                           std::pair{"людей", "люди"}, std::pair{"детей", "детям"},
                                           std::pair{"стульев", "стулья"}, std::pair{"окон", "окнами"},
                                           std::pair{"денег", "деньги"}, std::pair{"брюк", "брюках"},
                                           std::pair{"ножниц", "ножницы"}, std::pair{"детишек", "детишки"},
                                           std::pair{"саней", "сани"}, std::pair{"джинсов", "джинсы"},
                                           // Ukrainian
                                           std::pair{"дітей", "діти"}, std::pair{"окулярів", "окуляри"},
                                           std::pair{"альковів", "алькови"}, std::pair{"вікон", "вікно"}));

TEST_F(SearchTest, AndNeedsEveryWordInAnyOrderAndForm) {
    index({"Продажа автомобилей", "Ремонт автомобилей", "Автомобильные шины", "Автомобиль в продаже",
           "продажа мебели"});
    // "Автомобильные шины", record 2, is found by neither search because its base is not that of
    // "автомобиль". Records 1 and 4 hold only one of the two words, so they come in only under OR.
    EXPECT_EQ(find("автомобили продажа"), (std::vector<int>{0, 3}));
    EXPECT_EQ(find("продажи автомобиля"), (std::vector<int>{0, 3}));
    EXPECT_EQ(find("автомобили продажа", "OR"), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(find("автомобили одежда"), std::vector<int>{});
}

TEST_F(SearchTest, ClosedClassWordsNeverMatchAndDropOutOfTheQuery) {
    index({"Товары для дома и сада", "дома"});
    // A firm's text keeps no entry for "для" and "и".
    ASSERT_EQ(engine.Documents()[0].Words.size(), 3u);
    EXPECT_EQ(engine.WordText(engine.Documents()[0].Words[1]), QStringLiteral("дом"));
    // Number is the 1-based character position: "Товары" fills 1 to 6, a space is 7, "для" fills 8
    // to 10 and a space is 11, so "дома" starts at 12.
    EXPECT_EQ(engine.Documents()[0].Words[1].Number, 12);

    // A query of closed-class words alone has no words left, so nothing is found, even under OR.
    EXPECT_EQ(find("для"), std::vector<int>{});
    EXPECT_EQ(engine.FoundCount(), 0);
    EXPECT_EQ(find("и для", "OR"), std::vector<int>{});
    // With AND the closed-class words do not have to be found.
    EXPECT_EQ(find("для дома"), (std::vector<int>{0, 1}));
    // "и" drops out, and "товары" and "сад" are both in record 0 only.
    EXPECT_EQ(find("товары и сад"), std::vector<int>{0});
}

// Holds an unknown word and the stem the ending rule should leave.
struct StemCase {
    const char* word;
    const char* stem;
};

void PrintTo(const StemCase& c, std::ostream* os) {
    *os << c.word << " -> " << c.stem;
}

class SearchStems : public SearchTest, public ::testing::WithParamInterface<StemCase> {};

TEST_P(SearchStems, UnknownWordIsCutAtItsEndingLetters) {
    // The words are in no dictionary, so their one form is the stem.
    const std::vector<TWordEntry> q = engine.ParseText(QString::fromUtf8(GetParam().word), TParseMode::Query);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].Forms, QList<QByteArray>{Cp1251::encode(QString::fromUtf8(GetParam().stem))});
}

INSTANTIATE_TEST_SUITE_P(Rule, SearchStems,
                         ::testing::Values(StemCase{"абырвалгами", "абырвал"}, // а, м, и, then г
                                           StemCase{"крякозябрами", "крякозябр"},
                                           StemCase{"абырвалгою", "абырвал"},
                                           StemCase{"зуами", "зуами"}, // "зу" is too short
                                           StemCase{"ооо", "ооо"},     // nothing would be left
                                           StemCase{"абвгд", "абвгд"}, // no ending letter at the end
                                           StemCase{"xyz123", "xyz123"}, StemCase{"a1", "a1"}));

TEST_F(SearchTest, StemsOfUnknownWordsMatchEachOther) {
    index({"Абырвалгами торгуем", "абырвалг"});
    // "АБЫРВАЛГУ", "Абырвалгами" and "абырвалг" meet on one form.
    EXPECT_EQ(find("АБЫРВАЛГУ"), (std::vector<int>{0, 1}));
    // "абырв" gives a different form and matches neither document, so forms are compared whole,
    // not as prefixes.
    EXPECT_EQ(find("абырв"), std::vector<int>{});
}

TEST_F(SearchTest, HitReportsTheLastMatchingWord) {
    index({"Ремонт окна, ремонт дверей, окно"});
    engine.Search(QStringLiteral("ремонт"), QStringLiteral("AND"));
    // "Ремонт" is at 1 and "окна" at 8, then after ", " the second "ремонт" is at 14, "дверей" at
    // 21 and "окно" at 29. Each hit gives the last matching word: 14 for "ремонт", 21 for "двери
    // ремонта", 29 for "окна".
    EXPECT_EQ(hitsOf(engine), (std::vector<TSearchHit>{{0, 1000, 14}}));
    engine.Search(QStringLiteral("двери ремонта"), QStringLiteral("AND"));
    EXPECT_EQ(hitsOf(engine), (std::vector<TSearchHit>{{0, 1000, 21}}));
    engine.Search(QStringLiteral("окна"), QStringLiteral("OR"));
    EXPECT_EQ(hitsOf(engine), (std::vector<TSearchHit>{{0, 1000, 29}}));
}

TEST_F(SearchTest, UpperAndLowerCaseGiveTheSameHits) {
    index({"РЕМОНТ Автомобилей", "ремонт автомобилей", "Ремонт обуви"});
    const std::vector<int> expected{0, 1};
    // Three spellings of one query in different case must find the same two records.
    for (const char* query : {"ремонт автомобиля", "РЕМОНТ АВТОМОБИЛЯ", "РеМоНт АвТоМоБиЛя"}) {
        EXPECT_EQ(find(query), expected) << query;
    }
}

// і ї є ґ are letters of words, in either case; the Ukrainian dictionary sees the whole word.
TEST_F(SearchTest, UkrainianLettersKeepAWordWhole) {
    for (const char* word : {"вікно", "ВІКНО", "їжак", "Ґанок", "сім'я"}) {
        // The apostrophe in "сім'я" splits it into two entries; the other words stay one entry
        // each.
        EXPECT_EQ(engine.ParseText(QString::fromUtf8(word), TParseMode::Query).size(),
                  std::strchr(word, '\'') != nullptr ? 2u : 1u)
            << word;
    }
    index({"Ремонт вікон", "ремонт ВІКНА", "ремонт вітрин"});
    // "вікон" and "ВІКНА" are forms of "вікно", and "вітрин" is not.
    EXPECT_EQ(find("вікно"), (std::vector<int>{0, 1}));
}

TEST_F(SearchTest, YoSplitsAWord) {
    const std::vector<TWordEntry> words = engine.ParseText(QStringLiteral("Щётки"), TParseMode::Query);
    ASSERT_EQ(words.size(), 2u);
    // ё splits "Щётки" into "Щ" at 1 and "тки" at 3; the ё at 2 is left out.
    EXPECT_EQ(words[0].Number, 1);
    EXPECT_EQ(words[1].Number, 3);
    index({"Щётки", "щетки", "Ёлка"});
    // So "щетка" finds only the е spelling, and the parts after ё find the words they came from.
    EXPECT_EQ(find("щетка"), std::vector<int>{1});
    EXPECT_EQ(find("тки"), std::vector<int>{0});
    EXPECT_EQ(find("лка"), std::vector<int>{2});
}

TEST_F(SearchTest, QueryWithoutWordCharactersGivesNoHits) {
    index({"ремонт"});
    engine.Search(QStringLiteral("ремонт"), QStringLiteral("AND"));
    ASSERT_EQ(engine.FoundCount(), 1);
    engine.Search(QStringLiteral(" -- !!! ,.; "), QStringLiteral("AND"));
    EXPECT_EQ(engine.FoundCount(), 0);
    int record = -1, position = -1, idf = -1;
    EXPECT_FALSE(engine.GetResult(0, record, position, idf));
    // A failed GetResult leaves its out-parameters as they were, so record stays -1.
    EXPECT_EQ(record, -1);
}

TEST_F(SearchTest, HitsComeInDocumentOrderWithTheirRecordAndFirm) {
    engine.AddDocument(QStringLiteral("продажа мебели"), 7, 501);
    engine.AddDocument(QStringLiteral("ремонт обуви"), 3, 502);
    engine.AddDocument(QStringLiteral("Мебель"), 12, 77);
    engine.Search(QStringLiteral("мебель"), QStringLiteral("OR"));
    // "мебели" starts at 9 after "продажа ", and "Мебель" starts at 1. The hits carry the record
    // numbers and firm ids given to AddDocument, and record 3 is skipped.
    EXPECT_EQ(hitsOf(engine), (std::vector<TSearchHit>{{7, 501, 9}, {12, 77, 1}}));
    EXPECT_EQ(engine.Results(), hitsOf(engine));
    int record = 0, position = 0, idf = 0;
    // Index 2 is one past the two hits, and -1 is before them; both are refused.
    EXPECT_FALSE(engine.GetResult(2, record, position, idf));
    EXPECT_FALSE(engine.GetResult(-1, record, position, idf));
}

TEST_F(SearchTest, ClearDocumentsEmptiesTheIndex) {
    index({"ремонт обуви", "ремонт мебели"});
    ASSERT_EQ(find("ремонт"), (std::vector<int>{0, 1}));
    engine.ClearDocuments();
    EXPECT_TRUE(engine.Documents().empty());
    EXPECT_EQ(find("ремонт"), std::vector<int>{});
    engine.AddDocument(QStringLiteral("Ремонт часов"), 40, 9);
    // The new document counts on its own, and find returns its record number 40.
    EXPECT_EQ(find("ремонт"), std::vector<int>{40});
}

// Two query words with a common form are both found by one firm word.
TEST_F(SearchTest, RepeatedQueryWordIsFoundByOneFirmWord) {
    index({"стол", "стекло", "стул"});
    // "стол" and "столы" share the form "стол", so record 0 satisfies both AND words with one
    // word; "стул" is a different word.
    EXPECT_EQ(find("стол столы"), std::vector<int>{0});
    EXPECT_EQ(find("стекла стекло"), std::vector<int>{1});
}

TEST_F(SearchTest, OnlyTheFirst21QueryWordsTakePart) {
    QStringList words;
    for (int i = 0; i < 21; ++i) {
        // Word i is "абв", then the digit i % 10, then i / 10 + 1 letters z: "абв0z" for 0,
        // "абв0zz" for 10 and "абв0zzz" for 20, giving 21 distinct words.
        words << QStringLiteral("абв%1").arg(QChar(u'0' + i % 10)) + QString(i / 10 + 1, u'z');
    }
    engine.AddDocument(words.join(u' '), 0, 1);
    engine.Search(words.join(u' '), QStringLiteral("AND"));
    EXPECT_EQ(engine.FoundCount(), 1);
    // Words past the 21st are left out, even when the firm lacks them.
    engine.Search((words + QStringList{QStringLiteral("нет"), QStringLiteral("такого")}).join(u' '),
                  QStringLiteral("AND"));
    EXPECT_EQ(engine.FoundCount(), 1);
    QStringList missingEarly = words;
    // Inserted at index 3, the unknown word is within the first 21 and pushes the last original
    // word to 22nd place, so AND fails on the unknown word.
    missingEarly.insert(3, QStringLiteral("крякозябр"));
    engine.Search(missingEarly.join(u' '), QStringLiteral("AND"));
    EXPECT_EQ(engine.FoundCount(), 0);
}

TEST_F(SearchTest, FirmWordTakesOnlyItsFirstReading) {
    index({"стекла"});
    ASSERT_EQ(engine.Documents()[0].Words.size(), 1u);
    const std::vector<TWordEntry> q = engine.ParseText(QStringLiteral("стекла"), TParseMode::Query);
    ASSERT_EQ(q.size(), 1u);
    ASSERT_GE(q[0].Forms.size(), 2);
    // The indexed form of the firm word is the first of the query's forms, decoded back from
    // CP1251.
    EXPECT_EQ(engine.WordText(engine.Documents()[0].Words[0]), Cp1251::decode(q[0].Forms[0]));
}

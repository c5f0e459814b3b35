// The word search on dictionaries made for the test: a missing or damaged "zal.mcr", readings of
// classes that are never indexed, repeated word ids, and the index against a plain scan.
#include "SearchFixture.h"

#include "platform/Cp1251.h"
#include "platform/McrFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// An ASSERT here returns only from this helper; the test goes on with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A one-word Hunspell dictionary ("кот", plural "коты") and a "zal.mcr" naming it with the
// given closed-class words.
QString writeDictionary(const QTemporaryDir& dir, const std::vector<McrClosedWord>& closed) {
    // The affix file declares UTF-8 and one suffix rule under flag A. The word list has its count
    // line and one entry carrying that flag.
    writeFile(dir.filePath(QStringLiteral("tiny.aff")), "SET UTF-8\nSFX A Y 1\nSFX A 0 \xD1\x8B .\n");
    writeFile(dir.filePath(QStringLiteral("tiny.dic")), "1\n\xD0\xBA\xD0\xBE\xD1\x82/A\n");
    McrContents c;
    c.Dictionaries = {{QStringLiteral("tiny"), QStringLiteral("tiny")}};
    c.ClosedWords = closed;
    const QString path = dir.filePath(QStringLiteral("zal.mcr"));
    // The serialized contents go to "zal.mcr", and that path is what SearchEngine is given.
    writeFile(path, McrFile::write(c));
    return path;
}

// Closed-class words and query forms are held as CP1251 bytes, so expected values are encoded the
// same way.
QByteArray cp(const char* utf8) {
    return Cp1251::encode(QString::fromUtf8(utf8));
}

} // namespace

// Each parameter is the content of "zal.mcr": "missing" writes no file, "" writes an empty one,
// and the other two write a file that does not load.
class SearchWithoutDictionary : public ::testing::TestWithParam<const char*> {};

TEST_P(SearchWithoutDictionary, ReportsOnceAndStemsEveryWord) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zal.mcr"));
    // For "" this writes zero bytes, which is a different case from no file at all.
    if (QByteArray(GetParam()) != "missing") {
        writeFile(path, GetParam());
    }
    QStringList messages;
    SearchEngine engine(path, [&](const QString& text) { messages << text; });
    // The load failure is reported through the callback exactly once, when the engine is made.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Ошибка загрузки словаря.")});

    // Without dictionaries every word takes the ending rule: "Столами" is cut to "стол", and
    // "для", not marked closed-class, stays, so all three words are indexed.
    engine.AddDocument(QStringLiteral("Столами для кухни"), 0, 5);
    ASSERT_EQ(engine.Documents()[0].Words.size(), 3u);
    EXPECT_EQ(engine.WordText(engine.Documents()[0].Words[0]), QStringLiteral("стол"));
    EXPECT_EQ(engine.WordText(engine.Documents()[0].Words[1]), QStringLiteral("для"));
    // "стола" is cut to "стол" as well, so the AND search finds the one document.
    engine.Search(QStringLiteral("стола для"), QStringLiteral("AND"));
    EXPECT_EQ(engine.FoundCount(), 1);
    // The dictionary is not asked again: no further message.
    engine.Search(QStringLiteral("кухня"), QStringLiteral("AND"));
    EXPECT_EQ(messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, SearchWithoutDictionary,
                         ::testing::Values("missing", "", "QMCR\x01", "garbage"));

TEST(SearchDictionary, FormsOfNeverIndexedClassesAreDropped) {
    QTemporaryDir dir;
    std::vector<McrClosedWord> closed;
    // Makes eight closed words, "w30" to "w82", each carrying its own class number; the class is
    // the only thing that differs between them.
    for (int wordClass : {30, 31, 34, 35, 77, 78, 81, 82}) {
        closed.push_back({"w" + QByteArray::number(wordClass), static_cast<std::uint8_t>(wordClass), 0});
    }
    SearchEngine engine(writeDictionary(dir, closed),
                        [](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    engine.AddDocument(QStringLiteral("w30 w31 w34 w35 w77 w78 w81 w82 коты"), 0, 1);
    QStringList indexed;
    for (const TSearchWord& w : engine.Documents()[0].Words) {
        indexed << engine.WordText(w);
    }
    // Classes 30, 35, 77 and 82 are indexed and 31, 34, 78 and 81 are not. "коты" is found in the
    // tiny dictionary and indexed as "кот".
    EXPECT_EQ(indexed, (QStringList{"w30", "w35", "w77", "w82", QStringLiteral("кот")}));
    for (const char* query : {"w31", "w34", "w78", "w81"}) {
        engine.Search(QString::fromLatin1(query), QStringLiteral("OR"));
        EXPECT_EQ(engine.FoundCount(), 0) << query;
    }
    // The kept closed-class word and the dictionary word are found together under AND.
    engine.Search(QStringLiteral("w35 кот"), QStringLiteral("AND"));
    EXPECT_EQ(engine.FoundCount(), 1);
}

TEST(SearchDictionary, ConsecutiveReadingsOfOneWordIdGiveOneForm) {
    QTemporaryDir dir;
    // Two readings of "ток" with the same base form (so the same word id), then a stop class.
    SearchEngine engine(writeDictionary(dir, {{cp("ток"), 5, 0}, {cp("ток"), 6, 0}, {cp("ток"), 31, 0}}),
                        [](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    // In query mode the first two readings share one word id and collapse into one entry with one
    // form; the class-31 reading adds nothing.
    const std::vector<TWordEntry> q = engine.ParseText(QStringLiteral("ток"), TParseMode::Query);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].Forms, QList<QByteArray>{cp("ток")});
}

// The index must give exactly the hits of a plain scan of every document word against every
// query form: the same firms, in document order, each with the position of its last match.
TEST_F(SearchTest, IndexGivesTheHitsOfAPlainScan) {
    const std::vector<const char*> pool = {
        "ремонт",   "ремонта",     "автомобилей", "автомобиль", "продажа", "продаже", "окна",   "окно",
        "стекла",   "стекло",      "для",         "и",          "дома",    "дом",     "мебель", "мебели",
        "абырвалг", "абырвалгами", "123",         "ООО",        "шины",    "шин",     "ёлка",   "щётки"};
    // A fixed seed keeps the 300 documents and 200 queries the same on every run.
    QRandomGenerator random(20240611);
    auto pick = [&] { return QString::fromUtf8(pool[random.bounded(static_cast<int>(pool.size()))]); };
    for (int d = 0; d < 300; ++d) {
        QStringList words;
        // Each document gets 1 to 7 words, and each query below gets 1 to 3. The pool is small, so
        // a query can name a word twice.
        for (int n = random.bounded(1, 8); n > 0; --n) {
            words << pick();
        }
        // Document d is record d with firm id 5000 + d.
        engine.AddDocument(words.join(QStringLiteral(", ")), d, 5000 + d);
    }
    for (int t = 0; t < 200; ++t) {
        QStringList words;
        for (int n = random.bounded(1, 4); n > 0; --n) {
            words << pick();
        }
        const QString query = words.join(u' ');
        const bool all = random.bounded(2) == 0;
        const std::vector<TWordEntry> q = engine.ParseText(query, TParseMode::Query);
        std::vector<TSearchHit> expected;
        for (const TSearchDocument& doc : engine.Documents()) {
            std::uint32_t flags = 0;
            int last = 0;
            for (const TSearchWord& w : doc.Words) {
                const QByteArray form = Cp1251::encode(engine.WordText(w));
                // Query word j sets bit j, and only the first 21 query words take part, as in the
                // engine. last keeps the Number of the latest matching word in document order.
                for (std::size_t j = 0; j < q.size() && j < 21; ++j) {
                    if (q[j].Forms.contains(form)) {
                        flags |= 1u << j;
                        last = w.Number;
                    }
                }
            }
            // With three query words, every is (1 << 3) - 1 = 7, all three bits; with 21 or more
            // it is 2^21 - 1.
            const std::uint32_t every = (1u << std::min<std::size_t>(q.size(), 21)) - 1;
            // An empty query expects no hits; AND needs every bit, and OR needs any bit.
            if (!q.empty() && (all ? flags == every : flags != 0)) {
                expected.push_back({doc.RecordNo, doc.IDF, last});
            }
        }
        engine.Search(query, all ? QStringLiteral("AND") : QStringLiteral("OR"));
        EXPECT_EQ(hitsOf(engine), expected) << query.toStdString() << (all ? " AND" : " OR");
    }
}

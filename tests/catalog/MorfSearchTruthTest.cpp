// The word search against the truth worked out over the documents themselves, word by word as the
// rules say, on the demo city's firm texts and a table of AND and OR queries: the same firms in
// the same order, each with the position of its last matching word.
#include "SearchFixture.h"

#include "platform/Cp1251.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <set>

namespace {

// Every document of the index against every query word's forms, as texts.
std::vector<TSearchHit> truth(SearchEngine& engine, const QString& query, bool all) {
    std::vector<std::vector<QString>> words;
    for (const TWordEntry& w : engine.ParseText(query, TParseMode::Query)) {
        if (words.size() == SearchEngine::kQueryFlags) {
            break;
        }
        std::vector<QString> forms;
        for (const QByteArray& f : w.Forms) {
            forms.push_back(Cp1251::decode(f));
        }
        words.push_back(forms);
    }
    std::vector<TSearchHit> hits;
    if (words.empty()) {
        return hits;
    }
    for (const TSearchDocument& d : engine.Documents()) {
        std::vector<bool> found(words.size(), false);
        int position = 0;
        for (const TSearchWord& w : d.Words) {
            const QString text = engine.WordText(w);
            bool matched = false;
            for (std::size_t j = 0; j < words.size(); ++j) {
                if (std::find(words[j].begin(), words[j].end(), text) != words[j].end()) {
                    found[j] = true;
                    matched = true;
                }
            }
            if (matched) {
                position = w.Number;
            }
        }
        const auto some = std::count(found.begin(), found.end(), true);
        if (all ? some == std::ssize(found) : some > 0) {
            hits.push_back({d.RecordNo, d.IDF, position});
        }
    }
    return hits;
}

class SearchTruth : public SearchTest {
protected:
    // The demo city's firms as the loader indexes them; their texts for making queries.
    QStringList indexDemoCity() {
        const QString file = QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/Красноярск.dat");
        EXPECT_TRUE(QFile::exists(file)) << "the build writes the demo city";
        SqlConnection db;
        db.setConnectionString(QString(), file);
        db.setReadOnly(true);
        EXPECT_TRUE(db.open()) << db.errorString().toStdString();
        SqlQuery q(db);
        q.setSql(QStringLiteral("SELECT IDF, keywords, DopInfo FROM baseFirm"));
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        QStringList texts;
        for (int n = 0; !q.eof(); q.next(), ++n) {
            QString text = q.fieldByName(u"keywords").asString();
            if (const QString info = q.fieldByName(u"DopInfo").asString(); !info.isEmpty()) {
                text += QLatin1Char(' ') + info;
            }
            engine.AddDocument(text, n, q.fieldByName(u"IDF").asInteger());
            texts << text;
        }
        return texts;
    }
};

TEST_F(SearchTruth, AndAndOrFindWhatTheWordsOfEveryFirmSay) {
    const QStringList texts = indexDemoCity();
    ASSERT_GT(texts.size(), 100);
    QStringList queries = {QStringLiteral("ремонт автомобилей"), QStringLiteral("продажа мебели"),
                           QStringLiteral("шины диски"), QStringLiteral("окна двери"),
                           QStringLiteral("РЕМОНТ Обуви"), QStringLiteral("стекла стекло"),
                           QStringLiteral("стол столы"), QStringLiteral("ремонт"), QStringLiteral("и в на"),
                           QStringLiteral("ремонт и"), QStringLiteral("крякозябр ремонт"),
                           QStringLiteral("ремонт крякозябр"), QStringLiteral("услуги доставка товары"),
                           QStringLiteral("ремонт ремонт ремонта"), QStringLiteral("!!! ???"), QString(),
                           // More words than flags: the words after the 21st take no part.
                           QStringLiteral("ремонт ").repeated(21) + QStringLiteral("крякозябр")};
    // Words of the firms' own texts, one to three of them, from one firm or from two.
    QRandomGenerator random(59);
    const auto wordOf = [&](const QString& text) {
        static const QRegularExpression gap(QStringLiteral("\\W+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
        const QStringList words = text.split(gap, Qt::SkipEmptyParts);
        return words.isEmpty() ? QString() : words[random.bounded(int(words.size()))];
    };
    for (int i = 0; i < 150; ++i) {
        const QString& a = texts[random.bounded(int(texts.size()))];
        const QString& b = i % 2 ? a : texts[random.bounded(int(texts.size()))];
        queries << wordOf(a) + QLatin1Char(' ') + wordOf(b) +
                       (i % 5 == 0 ? QLatin1Char(' ') + wordOf(b) : QString());
    }
    std::set<std::size_t> kinds; // how many firms the queries find: the table covers the range
    for (const QString& query : queries) {
        for (const char* op : {"AND", "OR", "and"}) {
            SCOPED_TRACE(query.toStdString() + " " + op);
            engine.Search(query, QString::fromLatin1(op));
            const std::vector<TSearchHit> expected = truth(engine, query, QByteArrayView(op) != "OR");
            EXPECT_EQ(hitsOf(engine), expected);
            kinds.insert(std::min<std::size_t>(expected.size(), 2) + (expected.size() > 20 ? 1 : 0));
        }
    }
    // Queries that find nothing, one firm, a few and many.
    EXPECT_EQ(kinds.size(), 4u);
}

// A kept index read back searches as the one it was built from.
TEST_F(SearchTruth, AKeptIndexSearchesAsTheBuiltOne) {
    indexDemoCity();
    const TWordIndexData kept = engine.IndexData();
    std::vector<std::vector<TSearchHit>> built;
    const QStringList queries = {QStringLiteral("ремонт автомобилей"), QStringLiteral("продажа мебели"),
                                 QStringLiteral("услуги доставка")};
    for (const QString& query : queries) {
        for (const char* op : {"AND", "OR"}) {
            engine.Search(query, QString::fromLatin1(op));
            built.push_back(hitsOf(engine));
        }
    }
    engine.ClearDocuments();
    ASSERT_TRUE(engine.LoadIndex(kept));
    std::size_t n = 0;
    for (const QString& query : queries) {
        for (const char* op : {"AND", "OR"}) {
            engine.Search(query, QString::fromLatin1(op));
            EXPECT_EQ(hitsOf(engine), built[n++]) << query.toStdString() << " " << op;
        }
    }
}

} // namespace

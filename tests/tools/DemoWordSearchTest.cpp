// The demo's keywords and additional information are real Russian words: the catalogue's word
// index, filled from the written catalogue as the module loader fills it, finds firms by other
// forms of their words.
#include "DemoFixture.h"

#include "catalog/MorfSearch.h"

#include <gtest/gtest.h>

#include <set>

TEST(DemoWordSearch, FindsFirmsByAnotherFormOfTheirKeywords) {
    const BuiltDemo& d = builtDemo();
    ASSERT_TRUE(d.Error.isEmpty());
    auto db = openDatabase(d.modulePath(d.City) + QStringLiteral(".dat"));
    ASSERT_TRUE(db);
    SearchEngine engine(QStringLiteral(QUELTO_MCR_FILE),
                        [](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    QSqlQuery q(db->database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT IDF, Keywords, DopInfo FROM baseFirm ORDER BY rowid")));
    std::set<int> withWord;
    for (int n = 0; q.next(); ++n) {
        const QString keywords = q.value(1).toString();
        const QString info = q.value(2).toString();
        engine.AddDocument(info.isEmpty() ? keywords : keywords + u' ' + info, n, q.value(0).toInt());
        if ((keywords + u' ' + info).contains(QString::fromUtf8("лекарств"))) {
            withWord.insert(q.value(0).toInt());
        }
    }
    ASSERT_FALSE(withWord.empty());
    // The catalogue says "лекарства"; the user asks for "лекарство".
    engine.Search(QString::fromUtf8("лекарство"), QStringLiteral("AND"));
    std::set<int> found;
    for (int i = 0; i < engine.FoundCount(); ++i) {
        int record = 0;
        int position = 0;
        int idf = 0;
        ASSERT_TRUE(engine.GetResult(i, record, position, idf));
        found.insert(idf);
    }
    EXPECT_EQ(found, withWord);
    engine.Search(QString::fromUtf8("ремонтом телефонов"), QStringLiteral("AND"));
    EXPECT_GT(engine.FoundCount(), 0);
}

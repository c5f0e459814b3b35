// Case folding of the module databases: the collation's order, LIKE, and both registered on a
// real SQLite connection so that =, LIKE, DISTINCT, GROUP BY and ORDER BY fold Cyrillic case.
#include "platform/SqlFolding.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Collapses a comparison result to -1, 0 or 1, so the tests check only its direction; a result of
// 37 counts as 1 and one of -2 as -1.
int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// One ordering case: two UTF-8 texts and the sign that compare(a, b) must give.
struct OrderCase {
    const char* a;
    const char* b;
    int expected;
};

class FoldingOrder : public ::testing::TestWithParam<OrderCase> {};

// Each case is checked three ways. It checks the given order, then the swapped order, which must
// give the opposite sign. It also checks compareUtf8 on the encoded bytes, which must agree with
// compare on the QStrings.
TEST_P(FoldingOrder, ComparesWithoutCaseInAlphabetOrder) {
    const OrderCase& c = GetParam();
    const QString a = QString::fromUtf8(c.a);
    const QString b = QString::fromUtf8(c.b);
    EXPECT_EQ(sign(SqlFolding::compare(a, b)), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(sign(SqlFolding::compare(b, a)), -c.expected);
    EXPECT_EQ(sign(SqlFolding::compareUtf8(a.toUtf8(), b.toUtf8())), c.expected);
}

// Texts that differ only in case must give 0. A shorter text that is a prefix comes first ("Кот"
// before "котик", and "" before "а"). Digits come before Latin letters, and Latin letters before
// Cyrillic ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoldingOrder,
    ::testing::Values(OrderCase{"Москва", "МОСКВА", 0}, OrderCase{"ёлка", "ЁЛКА", 0},
                      OrderCase{"abc", "ABC", 0}, OrderCase{"а", "б", -1}, OrderCase{"Я", "а", 1},
                      OrderCase{"z", "а", -1}, OrderCase{"1", "a", -1}, OrderCase{"Кот", "котик", -1},
                      OrderCase{"", "а", -1},
                      // ё sorts with е; only a tie puts it after е
                      OrderCase{"е", "ё", -1}, OrderCase{"ёж", "ея", -1}, OrderCase{"еж", "ёж", -1},
                      OrderCase{"Ёж", "ежа", -1}, OrderCase{"ё", "ж", -1},
                      // Ukrainian letters in their places
                      OrderCase{"г", "ґ", -1}, OrderCase{"Ґ", "д", -1}, OrderCase{"ё", "є", -1},
                      OrderCase{"Є", "ж", -1}, OrderCase{"и", "і", -1}, OrderCase{"І", "ї", -1},
                      OrderCase{"ї", "й", -1}, OrderCase{"у", "ў", -1}, OrderCase{"Ў", "ф", -1},
                      OrderCase{"я", "ѣ", -1}));

// Bytes both texts share are skipped before comparing: a shared first byte of two different
// letters must not decide anything.
TEST(FoldingOrder, SharedBeginningsCompareAsTheWholeTexts) {
    // Every text starts with the same bytes and some are prefixes of others. The letters after the
    // shared part are two-byte UTF-8, and several of them share a lead byte. So once the common
    // prefix is skipped, the comparison must still see whole letters.
    const char* texts[] = {"ООО Ёж", "ООО ежа", "ООО ЕЖ", "ООО ёж", "ООО аб", "ООО АБ", "ООО",
                           "ООО я",  "ООО Я",   "ООО ѣ",  "ООО ґ",  "ООО г",  "ООО z"};
    // Every ordered pair is checked, including each text against itself, so both directions and
    // equality are covered: 13 texts give 169 pairs.
    for (const char* a : texts) {
        for (const char* b : texts) {
            const QString qa = QString::fromUtf8(a);
            const QString qb = QString::fromUtf8(b);
            EXPECT_EQ(sign(SqlFolding::compareUtf8(qa.toUtf8(), qb.toUtf8())),
                      sign(SqlFolding::compare(qa, qb)))
                << a << " / " << b;
        }
    }
}

// The bytes of the database and the text in memory compare alike for letters of every length of
// UTF-8: ASCII, Latin, Greek and Cyrillic, the scripts after them and beyond the first plane.
TEST(FoldingOrder, Utf8ComparesAsTheTextItEncodes) {
    std::vector<char32_t> letters;
    // Code points from 0x20 below 0x600 in steps of 7 sample the one- and two-byte UTF-8 ranges:
    // 0x20, 0x27, 0x2E and so on, 215 values in all.
    for (char32_t c = 0x20; c < 0x600; c += 7) {
        letters.push_back(c);
    }
    // Adds Cyrillic letters the step may miss, three-byte letters, and U+1F600. That last one lies
    // beyond the first plane, so it is four bytes in UTF-8 and a surrogate pair in a QString.
    for (char32_t c :
         {U'ё', U'Ё', U'ґ', U'Ґ', U'і', U'ї', U'ѐ', U'ѝ', U'\u0800', U'\u4E2D', U'\uFFFD', U'\U0001F600'}) {
        letters.push_back(c);
    }
    for (const char32_t a : letters) {
        for (const char32_t b : letters) {
            // The extra 'x' makes a two-letter text meet a one-letter one. When the two letters
            // fold equal, the extra letter decides: "ёx" against "Ё" must be positive in both
            // functions.
            const QString qa = QString::fromUcs4(&a, 1) + u'x';
            const QString qb = QString::fromUcs4(&b, 1);
            // ASSERT ends the test at the first mismatch instead of reporting thousands of them
            // across the 227 × 227 pairs. The message prints code points.
            ASSERT_EQ(sign(SqlFolding::compareUtf8(qa.toUtf8(), qb.toUtf8())),
                      sign(SqlFolding::compare(qa, qb)))
                << std::uint32_t(a) << " / " << std::uint32_t(b);
        }
    }
}

// The bytes FF FE are not valid UTF-8. compareUtf8 must still equal them to themselves, tell them
// from FE FF, and place the valid "a" before them.
TEST(FoldingOrder, InvalidUtf8HasAFixedOrder) {
    const QByteArray bad("\xff\xfe", 2);
    EXPECT_EQ(SqlFolding::compareUtf8(bad, bad), 0);
    EXPECT_NE(SqlFolding::compareUtf8(bad, QByteArray("\xfe\xff", 2)), 0);
    EXPECT_EQ(sign(SqlFolding::compareUtf8("a", bad)), -1);
}

// A LIKE case. escape is 0 in every case whose pattern has no escape character.
struct LikeCase {
    const char* pattern;
    const char* text;
    char16_t escape;
    bool expected;
};

class FoldingLike : public ::testing::TestWithParam<LikeCase> {};

TEST_P(FoldingLike, MatchesWithoutCase) {
    const LikeCase& c = GetParam();
    EXPECT_EQ(SqlFolding::like(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), c.escape), c.expected)
        << c.pattern << " ~ " << c.text;
}

// "_" needs exactly one character, so it fails on "". "%а%б" must end in б, so "абвг" fails. ё and
// е stay different under LIKE. A pattern ending in its escape character ("a\") matches nothing,
// not even "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, FoldingLike,
    ::testing::Values(LikeCase{"%мир%", "проспект МИРА", 0, true},
                      LikeCase{"ПРОСПЕКТ%", "проспект Мира", 0, true}, LikeCase{"кот", "КОТ", 0, true},
                      LikeCase{"кот", "коты", 0, false}, LikeCase{"_о_", "Кот", 0, true},
                      LikeCase{"_о_", "Ко", 0, false}, LikeCase{"ко%", "окно", 0, false},
                      LikeCase{"%", "", 0, true}, LikeCase{"_", "", 0, false},
                      LikeCase{"%%а%%", "А", 0, true}, LikeCase{"%а%б", "абвб", 0, true},
                      LikeCase{"%а%б", "абвг", 0, false}, LikeCase{"ёлка", "елка", 0, false},
                      LikeCase{"ЇЖАК", "їжак", 0, true}, LikeCase{"100\\%", "100%", u'\\', true},
                      LikeCase{"100\\%", "1000", u'\\', false}, LikeCase{"a\\_b", "a_b", u'\\', true},
                      LikeCase{"a\\_b", "axb", u'\\', false}, LikeCase{"a\\", "a", u'\\', false}));

// A database with one folded text column, as the module schema declares them.
class FoldingSql : public ::testing::Test {
protected:
    // Creates an empty database file, then opens a connection to it. The column is declared
    // COLLATE UNOCASE, so comparisons on name use the folding collation. The eight names get ids 1
    // to 8 in array order, and the tests rely on that: 1 Мира, 2 МИРА, 3 ленина, 4 Ленина, 5
    // абакан, 6 Ёлочная, 7 елочная, 8 Жукова.
    void SetUp() override {
        const QString path = dir.filePath("f.db");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        conn.setConnectionString("Data Source=" + path + ";");
        ASSERT_TRUE(conn.open()) << conn.errorString().toStdString();
        exec("CREATE TABLE t (id INTEGER, name TEXT COLLATE UNOCASE)");
        const char* names[] = {"Мира", "МИРА", "ленина", "Ленина", "абакан", "Ёлочная", "елочная", "Жукова"};
        int id = 0;
        for (const char* n : names) {
            SqlQuery ins(conn);
            ins.setSql("INSERT INTO t VALUES (:id, :name)");
            ins.setParam("id", ++id);
            ins.setParam("name", QString::fromUtf8(n));
            ASSERT_TRUE(ins.execSql()) << ins.errorString().toStdString();
        }
    }
    void exec(const QString& sql) {
        SqlQuery q(conn);
        q.setSql(sql);
        ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
    }
    // Reads one field of every row as text until eof. It uses EXPECT because gtest allows ASSERT
    // only in functions returning void. If the open fails, the list holds no rows.
    QStringList column(const QString& sql, const QString& field = "name") {
        SqlQuery q(conn);
        q.setSql(sql);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        QStringList out;
        for (; !q.eof(); q.next()) {
            out << q.fieldByName(field).asString();
        }
        return out;
    }

    // dir is declared before conn, so conn is destroyed first and dir removes the directory
    // afterwards.
    QTemporaryDir dir;
    SqlConnection conn;
};

TEST_F(FoldingSql, EqualityAndInFoldCyrillicCase) {
    // SQLite applies the collation of a column operand whichever side it is on. So 'ЛЕНИНА' = name
    // on the next line folds too.
    EXPECT_EQ(column("SELECT id FROM t WHERE name = 'мира' ORDER BY id", "id"), QStringList({"1", "2"}));
    EXPECT_EQ(column("SELECT id FROM t WHERE 'ЛЕНИНА' = name ORDER BY id", "id"), QStringList({"3", "4"}));
    // IN folds each listed value, matching rows 5 and 8.
    EXPECT_EQ(column("SELECT id FROM t WHERE name IN ('АБАКАН', 'жукова') ORDER BY id", "id"),
              QStringList({"5", "8"}));
    // ё and е stay different letters.
    EXPECT_EQ(column("SELECT id FROM t WHERE name = 'ёлочная'", "id"), QStringList({"6"}));
}

TEST_F(FoldingSql, LikeFoldsCyrillicCaseAndKeepsEscape) {
    // '%ИР%' matches only rows 1 and 2. In SQL the next-but-one pattern is Ж\%, where the escape
    // makes % literal, and no name equals "Ж%". NULL LIKE name is NULL, so no row counts.
    EXPECT_EQ(column("SELECT id FROM t WHERE name LIKE '%ИР%' ORDER BY id", "id"), QStringList({"1", "2"}));
    EXPECT_EQ(column("SELECT id FROM t WHERE name LIKE 'ЛЕН_НА' ORDER BY id", "id"), QStringList({"3", "4"}));
    EXPECT_EQ(column("SELECT id FROM t WHERE name LIKE 'Ж\\%' ESCAPE '\\'", "id"), QStringList());
    EXPECT_EQ(column("SELECT count(*) AS n FROM t WHERE NULL LIKE name", "n"), QStringList({"0"}));
}

TEST_F(FoldingSql, DistinctGroupByAndOrderByFoldCase) {
    // Folding merges Мира with МИРА and ленина with Ленина, while Ёлочная and елочная stay apart,
    // which leaves 6 names. Where two spellings merged, either may be returned, so those entries
    // are compared lowercased. The expected order is абакан, елочная, Ёлочная, Жукова, ленина,
    // мира.
    const QStringList distinct = column("SELECT DISTINCT name FROM t ORDER BY name");
    ASSERT_EQ(distinct.size(), 6);
    EXPECT_EQ(distinct[0], "абакан");
    EXPECT_EQ(distinct[1].toLower(), QString::fromUtf8("елочная"));
    EXPECT_EQ(distinct[2], QString::fromUtf8("Ёлочная"));
    EXPECT_EQ(distinct[3], QString::fromUtf8("Жукова"));
    EXPECT_EQ(distinct[4].toLower(), QString::fromUtf8("ленина"));
    EXPECT_EQ(distinct[5].toLower(), QString::fromUtf8("мира"));
    // Group sizes follow that same name order: the merged pairs ленина and мира come last with 2
    // rows each.
    EXPECT_EQ(column("SELECT count(*) AS n FROM t GROUP BY name ORDER BY name", "n"),
              QStringList({"1", "1", "1", "1", "2", "2"}));
}

TEST_F(FoldingSql, UpperAndLowerFoldCyrillic) {
    // upper and lower must convert Cyrillic, including ё to Ё and back. Both sides of upper(name)
    // = upper('мИрА') become МИРА, matching rows 1 and 2.
    EXPECT_EQ(column("SELECT upper(name) AS u FROM t WHERE id = 3", "u"), QStringList({"ЛЕНИНА"}));
    EXPECT_EQ(column("SELECT lower(name) AS l FROM t WHERE id = 6", "l"), QStringList({"ёлочная"}));
    EXPECT_EQ(column("SELECT count(*) AS n FROM t WHERE upper(name) = upper('мИрА')", "n"),
              QStringList({"2"}));
    EXPECT_EQ(column("SELECT upper(NULL) IS NULL AS n", "n"), QStringList({"1"}));
}

// Two texts share a key exactly when the collation finds them equal, invalid bytes included.
TEST_F(FoldingSql, KeysAreEqualExactlyWhenTheCollationSaysSo) {
    // Includes near misses, such as "мирa" ending in a Latin letter, and ß against SS. It also has
    // byte sequences that are not valid text, and three case forms of one letter. The equality of
    // each pair is left to compareUtf8 to decide.
    const QList<QByteArray> texts = {"мира",
                                     "МИРА",
                                     "Мира",
                                     "мирa",
                                     "ёлка",
                                     "елка",
                                     "ЁЛКА",
                                     "Straße",
                                     "STRASSE",
                                     "ґанок",
                                     "Ґанок",
                                     "ганок",
                                     "abc",
                                     "ABC",
                                     "ab",
                                     "",
                                     QByteArray("\xff\xfe", 2),
                                     QByteArray("\xfe\xff", 2),
                                     QByteArray("\xed\xb3\xbf", 3),
                                     "Ǆ",
                                     "ǆ",
                                     "ǅ"};
    for (const QByteArray& a : texts) {
        for (const QByteArray& b : texts) {
            SqlQuery q(conn);
            // CAST makes each bound value text before unocase_key sees it.
            q.setSql(QStringLiteral(
                "SELECT unocase_key(CAST(:a AS TEXT)) = unocase_key(CAST(:b AS TEXT)) AS same"));
            q.setParam(QStringLiteral("a"), a);
            q.setParam(QStringLiteral("b"), b);
            ASSERT_TRUE(q.open()) << q.errorString().toStdString();
            // Equal keys must mean compareUtf8 returns 0, and unequal keys must mean it does not.
            // The 22 texts give 484 pairs.
            EXPECT_EQ(q.fieldAt(0).asInteger() == 1, SqlFolding::compareUtf8(a, b) == 0)
                << a.toHex().toStdString() << " / " << b.toHex().toStdString();
        }
    }
    EXPECT_EQ(column("SELECT unocase_key(NULL) IS NULL AS n", "n"), QStringList({"1"}));
}

} // namespace

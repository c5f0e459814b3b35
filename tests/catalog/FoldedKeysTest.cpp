// Address lookups through folded keys find exactly the rows the collation's scan finds, leave the
// module's file as it was, work on a read-only module and fall back to the scan where keys
// cannot be kept.
#include "catalog/FoldedKeys.h"
#include "catalog/QuickSearchQueries.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Each test gets a fresh file in its own temporary directory, holding 600 address rows. The street
// list mixes case variants, ё and е, ґ and г, Latin names and an empty street, so every lookup
// below meets rows that only a case-folding match would join.
class FoldedKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath("m.dat");
        // The empty file is written first so that the connection has a file at this path to open.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        open(false);
        exec("CREATE TABLE baseAdress (IDF INTEGER, Ulica VARCHAR(40), Dom VARCHAR(6))");
        // The index is part of the schema that schema() reads, so a lookup that added or dropped
        // an index or table would show there.
        exec("CREATE INDEX ix_baseAdress_Ulica ON baseAdress (Ulica, Dom)");
        const char* streets[] = {"Мира",  "МИРА",  "мира", "Ленина", "ЛЕНИНА", "Ёлочная", "елочная",
                                 "Ґанок", "ганок", "Abc",  "ABC",    "abd",    ""};
        const char* houses[] = {"1", "1а", "1А", "2", "10/2", "ё"};
        // A fixed seed gives the same rows on every run, so a failing street and house pair can be
        // traced again.
        std::mt19937 rng(7);
        exec("BEGIN");
        for (int i = 0; i < 600; ++i) {
            SqlQuery ins(conn);
            ins.setSql("INSERT INTO baseAdress VALUES (:idf, :street, :house)");
            ins.setParam("idf", i);
            // Now and then a row without a street.
            ins.setParam("street",
                         i % 97 == 0 ? QVariant() : QVariant(QString::fromUtf8(streets[rng() % 13])));
            ins.setParam("house", QString::fromUtf8(houses[rng() % 6]));
            ASSERT_TRUE(ins.execSql()) << ins.errorString().toStdString();
        }
        exec("COMMIT");
    }
    // Closes the current connection first, so a call in the middle of a test gives a new
    // connection on the same file.
    void open(bool readOnly) {
        conn.close();
        conn.setReadOnly(readOnly);
        conn.setConnectionString("Data Source=" + path + ";");
        ASSERT_TRUE(conn.open()) << conn.errorString().toStdString();
    }
    void exec(const QString& sql) {
        SqlQuery q(conn);
        q.setSql(sql);
        ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
    }
    // Row ids come back sorted by IDF, so two WHERE clauses can be compared as plain vectors. Both
    // parameters are bound whether or not the clause uses the house.
    std::vector<int> rows(const QString& where, const QString& street, const QString& house) {
        SqlQuery q(conn);
        q.setSql("SELECT a.IDF FROM baseAdress a WHERE " + where + " ORDER BY a.IDF");
        q.setParam("street", street);
        q.setParam("house", house);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        std::vector<int> out;
        for (; !q.eof(); q.next()) {
            out.push_back(q.fieldAt(0).asInteger());
        }
        return out;
    }
    // Lists every sqlite_master entry as "type name", sorted by name, so equal lists before and
    // after mean nothing was created or dropped in the file.
    QStringList schema() {
        SqlQuery q(conn);
        q.setSql("SELECT type || ' ' || name FROM sqlite_master ORDER BY name");
        EXPECT_TRUE(q.open());
        QStringList out;
        for (; !q.eof(); q.next()) {
            out << q.fieldAt(0).asString();
        }
        return out;
    }
    // Eleven streets by seven houses give 77 pairs, including a street no row has and an empty
    // street. The reference is the COLLATE UNOCASE comparison, and an empty house gives
    // addressMatch a null house parameter so that only the street is matched.
    void expectSameAsScan() {
        const char* streets[] = {"мира",  "МиРа", "ленина", "ёлочная", "ЕЛОЧНАЯ",  "ґанок",
                                 "ГАНОК", "abc",  "ABD",    "",        "нет такой"};
        const char* houses[] = {"", "1", "1А", "ё", "Ё", "10/2", "3"};
        for (const char* s : streets) {
            for (const char* h : houses) {
                const QString street = QString::fromUtf8(s);
                const QString house = QString::fromUtf8(h);
                const QString scan =
                    house.isEmpty() ? QStringLiteral("a.Ulica = :street COLLATE UNOCASE")
                                    : QStringLiteral("a.Ulica = :street COLLATE UNOCASE AND a.Dom = :house "
                                                     "COLLATE UNOCASE");
                const QString keyed = TQuickSearchQueries::addressMatch(
                    conn, QStringLiteral(":street"), house.isEmpty() ? QString() : QStringLiteral(":house"));
                EXPECT_EQ(rows(keyed, street, house), rows(scan, street, house)) << s << " / " << h;
            }
        }
    }

    QTemporaryDir dir;
    QString path;
    SqlConnection conn;
};

TEST_F(FoldedKeysTest, FindTheRowsOfTheScanAndLeaveTheFileAlone) {
    const QStringList before = schema();
    // A non-empty result shows the folded keys are in use on this connection, so the comparisons
    // below test them and not the scan.
    EXPECT_FALSE(FoldedKeys::candidates(conn, "baseAdress", "Ulica", "a", ":street").isEmpty());
    expectSameAsScan();
    EXPECT_EQ(schema(), before);
    // A new connection (the next module open) makes its keys again.
    open(false);
    expectSameAsScan();
}

TEST_F(FoldedKeysTest, AReadOnlyModuleGetsKeysToo) {
    // Reopens the same file read-only before asking for keys.
    open(true);
    EXPECT_FALSE(FoldedKeys::candidates(conn, "baseAdress", "Ulica", "a", ":street").isEmpty());
    expectSameAsScan();
}

TEST_F(FoldedKeysTest, AColumnWithOtherThanTextOrAMissingTableKeepsTheScan) {
    // A text column keeps a blob as it is.
    exec("INSERT INTO baseAdress VALUES (1000, x'4d', '1')");
    // Once Ulica holds a blob no keys are offered, yet addressMatch must still give the scan's
    // rows.
    EXPECT_TRUE(FoldedKeys::candidates(conn, "baseAdress", "Ulica", "a", ":street").isEmpty());
    expectSameAsScan();
    // A table that is not in the file gives no candidates either.
    EXPECT_TRUE(FoldedKeys::candidates(conn, "Ind", "street", "i", ":street").isEmpty());
}

} // namespace

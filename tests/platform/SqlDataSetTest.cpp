// Connections and data sets: opening only existing databases, the record cursor, fields by name,
// parameters, filters, locate, and a closed connection leaving no data set open.
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/SqlTable.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Creates a zero-byte file. The connection opens only files that exist, and it treats this empty
// file as an empty database.
QString emptyDb(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    return path;
}

// Each test gets a fresh temporary folder holding a.dat, an open connection to it, and a baseOstan
// table with six rows.
class SqlDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = emptyDb(dir, "a.dat");
        conn.setConnectionString("Provider=X;Data Source=" + path + ";User ID=qel;Password=p");
        ASSERT_TRUE(conn.open()) << conn.errorString().toStdString();
        // The filter cases below match 'МИРА' to 'Мира' on NameOst; that match needs this column's
        // collation.
        run("CREATE TABLE baseOstan (ID INTEGER, NameOst TEXT COLLATE UNOCASE, Parent INTEGER)");
        // Stored out of id order: a table reads in the order rows were stored.
        const std::pair<int, const char*> rows[] = {{5, "Мира"},    {2, "Ленина"},  {9, "Вокзал"},
                                                    {1, "O'Brien"}, {7, "площадь"}, {3, "ПЛОЩАДЬ Победы"}};
        // The parameter names ID and Parent differ in case from :id and :parent, so setParam
        // matches names regardless of case. Parent is id % 2: 2 gets 0, and the five odd ids get
        // 1.
        for (const auto& [id, name] : rows) {
            SqlQuery q(conn);
            q.setSql("INSERT INTO baseOstan VALUES (:id, :name, :parent)");
            q.setParam("ID", id);
            q.setParam("name", QString::fromUtf8(name));
            q.setParam("Parent", id % 2);
            ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
        }
    }
    // Executes one statement. If it fails, the test fails with the error text.
    void run(const QString& sql) {
        SqlQuery q(conn);
        q.setSql(sql);
        ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
    }
    // Reads ID from the first record to eof. This leaves the cursor at eof, with the last record
    // still current.
    static QList<int> ids(SqlDataSet& d) {
        QList<int> out;
        for (d.first(); !d.eof(); d.next()) {
            out << d.fieldByName(u"ID").asInteger();
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
    SqlConnection conn;
};

// A missing file is an error, gives error text and is not created. 4096 'x' bytes are not a
// database, so open fails and the connection stays closed.
TEST(SqlConnection, MissingOrDamagedFileIsAnErrorAndNoFileIsCreated) {
    QTemporaryDir dir;
    SqlConnection conn;
    conn.setConnectionString("Data Source=" + dir.filePath("none.dat") + ";Password=x");
    EXPECT_FALSE(conn.open());
    EXPECT_FALSE(conn.errorString().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("none.dat")));

    QFile bad(dir.filePath("bad.dat"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();
    conn.setConnectionString("Data Source=" + bad.fileName());
    EXPECT_FALSE(conn.open());
    EXPECT_FALSE(conn.isOpen());
}

// The key lookup ignores case. A value runs from the first '=' to the next ';', so "Password=a=b"
// gives "a=b". A key that is not there gives an empty string.
TEST(SqlConnection, DataSourceIsTakenFromTheConnectionString) {
    const QString s =
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/m/Город.dat;"
        "Persist Security Info=False;Jet OLEDB:System database=/m/Город.wat;User ID=qel;Password=a=b";
    EXPECT_EQ(SqlConnection::connectionValue(s, u"data source"), QString::fromUtf8("/m/Город.dat"));
    EXPECT_EQ(SqlConnection::connectionValue(s, u"Password"), "a=b");
    EXPECT_EQ(SqlConnection::connectionValue(s, u"Mode"), "");
}

TEST_F(SqlDataSetTest, AFileGivenByItsPathIsOpenedWhateverTheConnectionStringSays) {
    // Read from the text, this data source would end at the ";" and be "a.dat".
    const QString other = dir.filePath("a.dat;x.dat");
    SqlConnection named;
    // The second argument takes priority over the Data Source in the text.
    named.setConnectionString("Data Source=" + other + ";Password=x", other);
    EXPECT_EQ(named.dataSource(), other);
    // "a.dat;x.dat" does not exist yet, and "a.dat" is not opened in its place.
    EXPECT_FALSE(named.open());
    // Only once this file exists does open succeed. The file is new and empty, so it has no
    // baseOstan.
    emptyDb(dir, QFileInfo(other).fileName());
    ASSERT_TRUE(named.open()) << named.errorString().toStdString();
    EXPECT_FALSE(named.hasTable(u"baseOstan"));
    // A plain connection string names the file again.
    named.setConnectionString("Data Source=" + path);
    EXPECT_FALSE(named.isOpen());
    ASSERT_TRUE(named.open());
    EXPECT_TRUE(named.hasTable(u"baseOstan"));

    SqlQuery own;
    // The named path, which is the empty file, wins over a.dat in the text, so sqlite_master
    // counts 0 entries.
    own.setConnectionString("Data Source=" + path, other);
    own.setSql("SELECT count(*) AS n FROM sqlite_master");
    ASSERT_TRUE(own.open()) << own.errorString().toStdString();
    EXPECT_EQ(own.fieldByName(u"n").asInteger(), 0);
}

// The lower-case table name still opens baseOstan, and record numbers start at 1. setRecNo(99) is
// out of range, so recNo stays 3. prior on the first record keeps bof, and recNo stays 1.
TEST_F(SqlDataSetTest, TableWalksRecordsInStoredOrder) {
    SqlTable t(conn);
    t.setTableName("baseostan");
    ASSERT_TRUE(t.open()) << t.errorString().toStdString();
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.recordCount(), 6);
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(ids(t), QList<int>({5, 2, 9, 1, 7, 3}));
    // Past the last record the last one stays current.
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.fieldByName(u"id").asInteger(), 3);
    t.prior();
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.fieldByName(u"ID").asInteger(), 7);
    t.setRecNo(3);
    EXPECT_EQ(t.fieldByName(u"ID").asInteger(), 9);
    t.setRecNo(99);
    EXPECT_EQ(t.recNo(), 3);
    t.last();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 6);
    t.first();
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recNo(), 1);
}

// A missing field gives an empty optional from findField and a null field from fieldByName, with
// no failure. fieldNames keeps the spelling from the SELECT.
TEST_F(SqlDataSetTest, FieldsByNameWithoutCaseAndMissingFields) {
    SqlQuery q(conn);
    q.setSql("SELECT ID, NameOst FROM baseOstan WHERE ID = 2");
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.fieldByName(u"nameost").asString(), QString::fromUtf8("Ленина"));
    EXPECT_TRUE(q.hasField(u"NAMEOST"));
    EXPECT_FALSE(q.hasField(u"prioritet"));
    EXPECT_FALSE(q.findField(u"prioritet").has_value());
    EXPECT_TRUE(q.fieldByName(u"prioritet").isNull());
    EXPECT_EQ(q.fieldNames(), QStringList({"ID", "NameOst"}));
}

// An empty result has recNo 0 but still lists all three columns of the table.
TEST_F(SqlDataSetTest, EmptyResultIsBofAndEof) {
    SqlQuery q(conn);
    q.setSql("SELECT * FROM baseOstan WHERE ID = -1");
    ASSERT_TRUE(q.open());
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_EQ(q.fieldNames().size(), 3);
    EXPECT_TRUE(q.fieldByName(u"ID").isNull());
}

// :Name and :name are one parameter, listed once under the first spelling seen, so paramNames
// gives Name and min. With O'Brien both equality tests and the LIKE match only id 1. The
// quote-laden text is bound as a value, so it matches nothing.
TEST_F(SqlDataSetTest, ParametersAreBoundByNameAndNeverSpliced) {
    SqlQuery q(conn);
    q.setSql("SELECT ID FROM baseOstan WHERE NameOst = :Name OR (NameOst LIKE :name AND ID > :min) "
             "OR NameOst = :name ORDER BY ID");
    EXPECT_EQ(q.paramNames(), QStringList({"Name", "min"}));
    q.setParam("name", "O'Brien");
    q.setParam("MIN", 0);
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    EXPECT_EQ(ids(q), QList<int>({1}));
    q.close();
    q.setParam("name", "x' OR '1'='1");
    ASSERT_TRUE(q.open());
    EXPECT_TRUE(q.isEmpty());
    // New text, new parameters: an unset parameter is NULL.
    q.setSql("SELECT ID FROM baseOstan WHERE ':x' <> '' AND ID = :id");
    EXPECT_EQ(q.paramNames(), QStringList({"id"}));
    ASSERT_TRUE(q.open());
    EXPECT_TRUE(q.isEmpty());
}

TEST_F(SqlDataSetTest, ExecSqlReportsRowsAndErrors) {
    SqlQuery q(conn);
    q.setSql("UPDATE baseOstan SET Parent = 5 WHERE Parent = 1");
    ASSERT_TRUE(q.execSql());
    // Five rows had Parent 1 (ids 5, 9, 1, 7 and 3), so 5 rows change.
    EXPECT_EQ(q.rowsAffected(), 5);
    q.setSql("SELECT * FROM noSuchTable");
    EXPECT_FALSE(q.open());
    EXPECT_FALSE(q.errorString().isEmpty());
    EXPECT_FALSE(q.isActive());
    // One statement per call: a second one is refused, not run.
    q.setSql("DELETE FROM baseOstan; DROP TABLE baseOstan");
    // The DELETE does not run either: the count below is still 6.
    EXPECT_FALSE(q.execSql());
    EXPECT_TRUE(conn.hasTable(u"BASEOSTAN"));
    q.setSql("SELECT count(*) AS n FROM baseOstan");
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.fieldByName(u"n").asInteger(), 6);
}

// A read-only connection reads 6 rows and refuses an UPDATE with an error that mentions
// "readonly". setReadOnly(false) closes the connection, and it must be opened again before
// writing.
TEST_F(SqlDataSetTest, AReadOnlyConnectionReadsAndRefusesEveryWriteWhoeverRuns) {
    conn.close();
    conn.setReadOnly(true);
    EXPECT_TRUE(conn.isReadOnly());
    ASSERT_TRUE(conn.open()) << conn.errorString().toStdString();
    SqlQuery q(conn);
    q.setSql("SELECT count(*) AS n FROM baseOstan");
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.fieldByName(u"n").asInteger(), 6);
    q.close();
    q.setSql("UPDATE baseOstan SET Parent = 5");
    EXPECT_FALSE(q.execSql());
    EXPECT_TRUE(q.errorString().contains("readonly", Qt::CaseInsensitive)) << q.errorString().toStdString();
    // Back to writing: the change reopens the file as it was always opened.
    conn.setReadOnly(false);
    EXPECT_FALSE(conn.isOpen());
    ASSERT_TRUE(conn.open());
    SqlQuery w(conn);
    w.setSql("UPDATE baseOstan SET Parent = 5");
    EXPECT_TRUE(w.execSql()) << w.errorString().toStdString();
}

// A filter text and the ids it should keep, in stored order.
struct FilterCase {
    const char* filter;
    QList<int> expected;
};

class SqlFilterCases : public SqlDataSetTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SqlFilterCases, KeepsMatchingRecordsInOrder) {
    SqlTable t(conn);
    t.setTableName("baseOstan");
    ASSERT_TRUE(t.setFilter(QString::fromUtf8(GetParam().filter)));
    ASSERT_TRUE(t.setFiltered(true));
    ASSERT_TRUE(t.open()) << t.errorString().toStdString();
    EXPECT_EQ(ids(t), GetParam().expected);
    EXPECT_EQ(t.recordCount(), GetParam().expected.size());
}

// From the stored order 5, 2, 9, 1, 7, 3, "ID>2 AND ID<=7" keeps 5, 7 and 3. The LIKE keeps
// "площадь" (7) and "ПЛОЩАДЬ Победы" (3) regardless of Cyrillic case. [NameOst] in brackets is
// accepted as a field name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlFilterCases,
    ::testing::Values(FilterCase{"Parent=0", {2}}, FilterCase{"ID = 9", {9}},
                      FilterCase{"NameOst='МИРА'", {5}}, FilterCase{"nameost = 'O''Brien'", {1}},
                      FilterCase{"ID>2 AND ID<=7", {5, 7, 3}}, FilterCase{"[NameOst] LIKE 'ПЛОЩ%'", {7, 3}},
                      FilterCase{"ID<>5 and Parent=1", {9, 1, 7, 3}}, FilterCase{"ID=-1", {}}));

// setFilter on an open table changes nothing until setFiltered(true), and setFiltered(false)
// brings back all six rows.
TEST_F(SqlDataSetTest, FilterSwitchesOnAndOffWhileOpenAndRefusesBadText) {
    SqlTable t(conn);
    t.setTableName("baseOstan");
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.setFilter("Parent = 0"));
    EXPECT_EQ(t.recordCount(), 6); // not filtered yet
    ASSERT_TRUE(t.setFiltered(true));
    EXPECT_EQ(ids(t), QList<int>({2}));
    ASSERT_TRUE(t.setFiltered(false));
    EXPECT_EQ(ids(t), QList<int>({5, 2, 9, 1, 7, 3}));
    // setFiltered(true) runs first and succeeds. A filter on an unknown field then fails, and the
    // table ends inactive.
    EXPECT_FALSE(t.setFiltered(true) && t.setFilter("NoField = 1"));
    EXPECT_FALSE(t.isActive());
    // Either the text with a second statement is refused or open fails; in both cases the table
    // stays.
    EXPECT_FALSE(t.setFilter("ID = 1; DROP TABLE baseOstan") && t.open());
    EXPECT_TRUE(conn.hasTable(u"baseOstan"));
}

// From record 2, a case-sensitive "мира" misses "Мира", and the cursor stays at 2. The partial
// case-insensitive key "площадь п" matches "ПЛОЩАДЬ Победы" (id 3), not the shorter "площадь". Id
// 1 sits at stored position 4.
TEST_F(SqlDataSetTest, LocateFindsTheFirstMatchOrStaysPut) {
    SqlTable t(conn);
    t.setTableName("baseOstan");
    ASSERT_TRUE(t.open());
    t.setRecNo(2);
    EXPECT_FALSE(t.locate(u"NameOst", QString::fromUtf8("мира")));
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_TRUE(t.locate(u"NameOst", QString::fromUtf8("мира"), SqlDataSet::CaseInsensitive));
    EXPECT_EQ(t.fieldByName(u"ID").asInteger(), 5);
    EXPECT_TRUE(t.locate(u"nameost", QString::fromUtf8("площадь п"),
                         SqlDataSet::CaseInsensitive | SqlDataSet::PartialKey));
    EXPECT_EQ(t.fieldByName(u"ID").asInteger(), 3);
    EXPECT_TRUE(t.locate(u"ID", 1));
    EXPECT_EQ(t.recNo(), 4);
    EXPECT_FALSE(t.locate(u"ID", 42));
    EXPECT_EQ(t.recNo(), 4);
}

// A forward-only query does not count its records and reports -1. Its walk still gives the ORDER
// BY order.
TEST_F(SqlDataSetTest, ForwardOnlyWalksAheadWithoutCounting) {
    SqlQuery q(conn);
    q.setForwardOnly(true);
    q.setSql("SELECT ID FROM baseOstan ORDER BY ID");
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.recordCount(), -1);
    QList<int> seen;
    for (; !q.eof(); q.next()) {
        seen << q.fieldByName(u"ID").asInteger();
    }
    EXPECT_EQ(seen, QList<int>({1, 2, 3, 5, 7, 9}));
}

// A forward-only walk reads each value as a cached walk does, whatever its storage class, keeps
// the last record after the end and never starts over.
TEST_F(SqlDataSetTest, ForwardOnlyReadsEveryValueAsACachedWalk) {
    run("CREATE TABLE v (n, t TEXT, b BLOB)");
    // The values span an integer above 32 bits, a negative, a real, non-ASCII text, text with an
    // embedded zero, an empty string next to a null string, a blob with zero and 0xFF bytes, an
    // empty blob and a null.
    const QVariantList values = {QVariant(qlonglong(1) << 40),
                                 QVariant(-7),
                                 QVariant(2.5),
                                 QVariant(QString::fromUtf8("Ёлка, ґанок")),
                                 QVariant(QString::fromUtf8("a\0b", 3)),
                                 QVariant(QString::fromUtf8("\xEF\xBF\xBE\xEF\xBF\xBD")),
                                 QVariant(QString("")),
                                 QVariant(QByteArray("\0\xff\x01", 3)),
                                 QVariant(QByteArray()),
                                 QVariant(QString()),
                                 QVariant()};
    for (const QVariant& v : values) {
        SqlQuery q(conn);
        // One :n fills all three columns. Column n has no declared type, so each value keeps its
        // own storage class, while t and b apply TEXT and BLOB affinity.
        q.setSql("INSERT INTO v VALUES (:n, :n, :n)");
        q.setParam("n", v);
        ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
    }
    // Broken UTF-8 as another tool may have stored it.
    run("INSERT INTO v VALUES (CAST(x'80FF41' AS TEXT), CAST(x'C328EDA080' AS TEXT), x'')");
    // For each of the four columns, walk stores the value and whether asString is null, which
    // gives eight entries per row; index 6 is the typeof(n) value. After the loop the last record
    // stays current, and a further next keeps eof.
    const auto walk = [this](bool forwardOnly) {
        SqlQuery q(conn);
        q.setSql("SELECT n, t, b, typeof(n) FROM v ORDER BY rowid");
        q.setForwardOnly(forwardOnly);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        std::vector<std::vector<QVariant>> rows;
        for (; !q.eof(); q.next()) {
            rows.emplace_back();
            for (int i = 0; i < 4; ++i) {
                rows.back().push_back(q.fieldAt(i).value());
                rows.back().push_back(q.fieldAt(i).asString().isNull());
            }
        }
        EXPECT_EQ(q.fieldAt(0).value(), rows.empty() ? QVariant() : rows.back().front());
        q.next();
        EXPECT_TRUE(q.eof());
        EXPECT_EQ(q.fieldAt(3).value(), rows.empty() ? QVariant() : rows.back()[6]);
        return rows;
    };
    const auto cached = walk(false);
    const auto forward = walk(true);
    // Eleven bound rows plus the one raw insert give 12 rows.
    ASSERT_EQ(cached.size(), values.size() + 1);
    ASSERT_EQ(forward.size(), cached.size());
    for (std::size_t r = 0; r < cached.size(); ++r) {
        for (std::size_t c = 0; c < cached[r].size(); ++c) {
            EXPECT_EQ(forward[r][c], cached[r][c]) << "row " << r << " column " << c;
            // The types are compared as well, because equal QVariants can still hold different
            // types.
            EXPECT_EQ(forward[r][c].metaType(), cached[r][c].metaType()) << "row " << r << " column " << c;
            EXPECT_EQ(forward[r][c].isNull(), cached[r][c].isNull()) << "row " << r << " column " << c;
        }
    }
}

// Switching the connection string closes both open data sets. The query opens again on the same
// connection, now reading b.dat, where the new table counts 0 rows.
TEST_F(SqlDataSetTest, ClosingTheConnectionClosesItsDataSetsAndASwitchReadsTheNewFile) {
    SqlTable t(conn);
    t.setTableName("baseOstan");
    SqlQuery q(conn);
    q.setSql("SELECT count(*) AS n FROM baseOstan");
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.fieldByName(u"n").asInteger(), 6);

    const QString other = emptyDb(dir, "b.dat");
    conn.setConnectionString("Data Source=" + other);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(q.isActive());
    ASSERT_TRUE(conn.open());
    run("CREATE TABLE baseOstan (ID INTEGER, NameOst TEXT, Parent INTEGER)");
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.fieldByName(u"n").asInteger(), 0);
}

// A query can open with a connection string of its own. Pointing it at a missing file makes open
// fail with error text.
TEST_F(SqlDataSetTest, DataSetWithItsOwnConnection) {
    SqlQuery q;
    q.setConnectionString("Data Source=" + path);
    q.setSql("SELECT NameOst FROM baseOstan WHERE ID = 9");
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    EXPECT_EQ(q.fieldByName(u"NameOst").asString(), QString::fromUtf8("Вокзал"));
    q.setConnectionString("Data Source=" + dir.filePath("missing.udb"));
    EXPECT_FALSE(q.open());
    EXPECT_FALSE(q.errorString().isEmpty());
}

} // namespace

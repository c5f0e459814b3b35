// The module schema: both databases made from the DDL hold every table and column the program
// uses, optional tables and columns can be told apart, the user tables take rows by position,
// yes/no columns hold 0 and 1, and text compares without regard to Cyrillic case.
#include "ModuleFixture.h"

#include "platform/SqlTable.h"

#include <QFile>

namespace {

class ModuleSchemaTest : public ::testing::Test {
protected:
    // Both connections open the databases just made for the module "Город".
    void SetUp() override {
        module.MakeModule("Город");
        catalogue.setConnectionString("Data Source=" + module.ModulePath("Город") + ".dat");
        user.setConnectionString("Data Source=" + module.ModulePath("Город") + ".udb");
        ASSERT_TRUE(catalogue.open());
        ASSERT_TRUE(user.open());
    }
    // Field names in column order, taken from the table opened whole.
    QStringList fields(SqlConnection& conn, const QString& table) {
        SqlTable t(conn);
        t.setTableName(table);
        EXPECT_TRUE(t.open()) << table.toStdString() << ": " << t.errorString().toStdString();
        return t.fieldNames();
    }
    // One field of each row of `sql` as a string, in the order the query returns them.
    QStringList column(const QString& sql, const QString& field) {
        SqlQuery q(catalogue);
        q.setSql(sql);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        QStringList out;
        for (; !q.eof(); q.next()) {
            out << q.fieldByName(field).asString();
        }
        return out;
    }
    // Each call opens its own connection and transaction through ModuleFixture::Exec, apart from
    // `catalogue`.
    void exec(const QString& sql) { ModuleFixture::Exec(module.ModulePath("Город") + ".dat", {sql}); }

    ModuleFixture module;
    SqlConnection catalogue;
    SqlConnection user;
};

// The catalogue must hold exactly these 44 tables: both lists are sorted, so order doesn't matter,
// but any extra or missing table fails.
TEST_F(ModuleSchemaTest, CatalogueHoldsEveryTable) {
    const QStringList expected = {
        "baseFirm",       "baseAdress",   "baseV",          "baseFv",       "baseMesto",
        "baseSin",        "baseSud",      "baseTGFirm",     "baseTGAdr",    "baseNR_firms",
        "baseNR_obj",     "baseLogo",     "baseFSeti",      "baseAdrSeti",  "baseSetiDom",
        "baseUlica",      "baseDistrict", "baseStolb",      "baseMb",       "basePb",
        "baseGif",        "baseBNGif",    "basePodskaz",    "baseInfo",     "baseDom",
        "metro",          "Ind",          "baseNovostroy",  "baseTrain",    "baseOstan",
        "baseMarsh",      "baseMO",       "AfishaTheatres", "AfishaPredst", "AfishaMerop",
        "AfishaHolydays", "AfishaImen",   "AfishaSeminars", "baseNP",       "baseNPP",
        "baseMMarsh",     "baseMMNP",     "basePoezd",      "basePNPP"};
    QStringList have = catalogue.tableNames();
    have.sort();
    QStringList want = expected;
    want.sort();
    EXPECT_EQ(have, want);
    QStringList userTables = user.tableNames();
    userTables.sort();
    // The user database holds only these three tables.
    EXPECT_EQ(userTables, QStringList({"Group_zametka", "Zametka", "baseOpis"}));
}

struct TableFields {
    const char* table;
    std::vector<const char*> fields;
};

class ModuleSchemaFields : public ModuleSchemaTest, public ::testing::WithParamInterface<TableFields> {};

// The fields that the data module's tables and the features read by name.
TEST_P(ModuleSchemaFields, TableHasTheFieldsReadByName) {
    SqlTable t(catalogue);
    t.setTableName(GetParam().table);
    ASSERT_TRUE(t.open()) << t.errorString().toStdString();
    for (const char* f : GetParam().fields) {
        EXPECT_TRUE(t.hasField(QString::fromUtf8(f))) << GetParam().table << "." << f;
    }
}

// Each case is named after its table, so a failure shows which table is short of a field.
INSTANTIATE_TEST_SUITE_P(
    Tables, ModuleSchemaFields,
    ::testing::Values(
        TableFields{"baseV", {"IDV", "Vid", "Parent", "Level"}},
        TableFields{"baseFirm",
                    {"IDF", "E-mail", "Http", "Start", "Chmbool", "Vvsp", "DopInfo", "Baner", "Page",
                     "Rukovoditel", "Date", "SpecFirm", "Keywords", "Name", "myOpis", "prioritet", "FirmCol",
                     "Alias"}},
        TableFields{"baseAdress", {"IDF", "Ulica", "Dom", "Office", "Phone", "Faks", "DopSved"}},
        TableFields{"baseFv", {"IDF", "IDV", "Level"}}, TableFields{"baseMb", {"ID", "Pict", "Page"}},
        TableFields{"basePb", {"IDF", "Gif"}}, TableFields{"basePodskaz", {"ID", "Title", "Text"}},
        TableFields{"baseLogo", {"IDLogo", "IDF"}}, TableFields{"baseGif", {"ID", "Gif"}},
        TableFields{"baseOstan", {"ID", "NameOst"}},
        TableFields{"baseMarsh", {"ID", "Marshrut", "Vid", "Naprav", "Kol_trans"}},
        TableFields{"baseMO", {"IdMarsh", "IdOst", "Seq"}}, TableFields{"baseMesto", {"IDF", "IdV", "Mesto"}},
        TableFields{"baseFSeti",
                    {"IDF", "Name", "Mesto", "Ulica", "Dom", "Office", "Phone", "Faks", "E-mail", "Http",
                     "DopInfo", "Color", "Page", "Baner"}},
        TableFields{"baseSetiDom", {"IDF", "IDFa", "place"}},
        TableFields{"AfishaPredst", {"thid", "name", "note", "date", "time"}},
        TableFields{"AfishaMerop", {"name", "datein", "dateout", "place", "about", "contact"}},
        TableFields{"baseMMarsh", {"IDM", "Nomer", "PunktOtpr", "PunktNazn", "DniNed", "Otpr", "Prib"}},
        TableFields{"basePNPP", {"IDP", "IDNP", "Mesto", "Time"}}),
    [](const auto& info) { return std::string(info.param.table); });

// The INSERTs below give no column names, so the values land in the columns in the order checked
// here.
TEST_F(ModuleSchemaTest, UserTablesKeepTheirColumnOrderForInsertsByPosition) {
    EXPECT_EQ(fields(user, "Group_zametka"), QStringList({"ID", "Name", "Filter"}));
    EXPECT_EQ(fields(user, "Zametka"),
              QStringList({"ID", "ID_group", "ID_object", "X", "Y", "Title", "Text", "Image", "Scale"}));
    EXPECT_EQ(fields(user, "baseOpis"), QStringList({"IDF", "MyOpis"}));
    ModuleFixture::Exec(
        module.ModulePath("Город") + ".udb",
        {"INSERT INTO Group_zametka VALUES (3, 'Мои', 1)",
         "INSERT INTO Zametka VALUES (7, 3, NULL, -120, 450, 'Дом', 'Текст заметки', 'FLAG', 1)"});
    SqlQuery q(user);
    q.setSql("SELECT * FROM Zametka WHERE ID_group = 3");
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.fieldByName(u"X").asInteger(), -120);
    EXPECT_EQ(q.fieldByName(u"Y").asInteger(), 450);
    EXPECT_TRUE(q.fieldByName(u"ID_object").isNull());
    EXPECT_EQ(q.fieldByName(u"Image").asString(), "FLAG");
    EXPECT_EQ(q.fieldByName(u"Scale").asInteger(), 1);
}

// With the optional tables left out, hasTable must report each of them missing. It finds
// "basefirm" in lower case, while the second check looks for AfishaImen in the plain table list.
TEST(ModuleSchema, OptionalTablesAreFoundFromTheTableList) {
    ModuleFixture module;
    module.MakeModule("Край", ModuleSchema::OptionalCatalogueTables());
    SqlConnection conn;
    conn.setConnectionString("Data Source=" + module.ModulePath("Край") + ".dat");
    ASSERT_TRUE(conn.open());
    for (const QString& t : ModuleSchema::OptionalCatalogueTables()) {
        EXPECT_FALSE(conn.hasTable(t)) << t.toStdString();
    }
    EXPECT_TRUE(conn.hasTable(u"basefirm"));
    EXPECT_FALSE(conn.tableNames().contains("AfishaImen"));
}

TEST_F(ModuleSchemaTest, OptionalColumnsAreFoundFromTheFieldList) {
    // IDF = -1 matches no row, so only the field list of the result is probed.
    const QString probe = "SELECT * FROM baseFirm WHERE IDF = -1";
    SqlQuery q(catalogue);
    q.setSql(probe);
    ASSERT_TRUE(q.open());
    EXPECT_TRUE(q.hasField(u"prioritet"));
    EXPECT_TRUE(q.hasField(u"FirmCol"));
    // The query is closed before the column is dropped through exec's separate connection, then
    // opened again to read the new field list.
    q.close();
    exec("ALTER TABLE baseFirm DROP COLUMN prioritet");
    q.setSql(probe);
    ASSERT_TRUE(q.open());
    EXPECT_FALSE(q.hasField(u"prioritet"));
    EXPECT_TRUE(q.hasField(u"FirmCol"));
}

// Row 3 has no Start, and rows 1 and 3 have no SpecFirm. Both still match SpecFirm = false below,
// so a SpecFirm that is not given reads as 0, not NULL.
TEST_F(ModuleSchemaTest, YesNoColumnsHoldZeroAndOneAndSortAsJetDoes) {
    exec("INSERT INTO baseFirm (IDF, Name, Start) VALUES (1, 'Альфа', 0)");
    exec("INSERT INTO baseFirm (IDF, Name, Start, SpecFirm) VALUES (2, 'Бета', 1, 1)");
    exec("INSERT INTO baseFirm (IDF, Name) VALUES (3, 'Гамма')");
    EXPECT_EQ(column("SELECT IDF FROM baseFirm WHERE start = true", "IDF"), QStringList({"2"}));
    EXPECT_EQ(column("SELECT IDF FROM baseFirm WHERE SpecFirm = false ORDER BY IDF", "IDF"),
              QStringList({"1", "3"}));
    // Jet puts true first; with 0/1 the expression sorts descending to match.
    EXPECT_EQ(column("SELECT IDF FROM baseFirm ORDER BY (IDF = 3) DESC, Name", "IDF"),
              QStringList({"3", "1", "2"}));
    SqlQuery bad(catalogue);
    // Any value other than 0 and 1 is refused, so -1 makes the INSERT fail.
    bad.setSql("INSERT INTO baseFirm (IDF, Start) VALUES (4, -1)");
    EXPECT_FALSE(bad.execSql());
}

// The schema names no collation of ours: a column compares exactly, and a query that names the
// program's collation compares without regard to case, Cyrillic included.
TEST_F(ModuleSchemaTest, TextColumnsCompareWithoutCyrillicCase) {
    exec("INSERT INTO baseAdress (IDF, Ulica, Dom) VALUES (1, 'ЛЕНИНА', '5а')");
    exec("INSERT INTO baseAdress (IDF, Ulica, Dom) VALUES (2, 'Ленина', '5А')");
    exec("INSERT INTO baseAdress (IDF, Ulica, Dom) VALUES (3, 'Мира', '1')");
    exec("INSERT INTO baseFirm (IDF, Name) VALUES (1, 'ёлка')");
    exec("INSERT INTO baseFirm (IDF, Name) VALUES (2, 'Аптека МИР')");
    exec("INSERT INTO baseFirm (IDF, Name) VALUES (3, 'Ель')");
    // Without a collation the comparison is exact, so 'ленина' matches neither ЛЕНИНА nor Ленина.
    EXPECT_EQ(column("SELECT IDF FROM baseAdress WHERE Ulica = 'ленина' ORDER BY IDF", "IDF"), QStringList());
    // This spelling of the house differs from both stored values by more than case, so even
    // UNOCASE finds nothing.
    EXPECT_EQ(
        column("SELECT IDF FROM baseAdress WHERE Ulica = 'ленина' COLLATE UNOCASE AND Dom = '5a' COLLATE "
               "UNOCASE ORDER BY IDF",
               "IDF"),
        QStringList());
    EXPECT_EQ(
        column("SELECT IDF FROM baseAdress WHERE Ulica = 'ленина' COLLATE UNOCASE AND Dom = '5а' COLLATE "
               "UNOCASE ORDER BY IDF",
               "IDF"),
        QStringList({"1", "2"}));
    // Under UNOCASE, ЛЕНИНА/5а and Ленина/5А are one value, so DISTINCT leaves a single row.
    EXPECT_EQ(
        column("SELECT DISTINCT Ulica COLLATE UNOCASE AS Ulica, Dom COLLATE UNOCASE AS Dom FROM baseAdress "
               "WHERE IDF IN (1, 2)",
               "Dom")
            .size(),
        1);
    // Only 'Аптека МИР' contains мир in any case, so LIKE here ignores Cyrillic case.
    EXPECT_EQ(column("SELECT IDF FROM baseFirm WHERE Name LIKE '%мир%'", "IDF"), QStringList({"2"}));
    // ё sorts with е: "ёлка" comes before "Ель".
    EXPECT_EQ(column("SELECT Name FROM baseFirm ORDER BY Name COLLATE UNOCASE", "Name"),
              QStringList({"Аптека МИР", "ёлка", "Ель"}));
}

TEST(ModuleSchema, NamesNoCollationThatOnlyTheProgramKnows) {
    // No statement of either DDL may contain COLLATE in any case.
    for (const QStringList* ddl : {&ModuleSchema::CatalogueDdl(), &ModuleSchema::UserDdl()}) {
        for (const QString& statement : *ddl) {
            EXPECT_FALSE(statement.contains(QStringLiteral("COLLATE"), Qt::CaseInsensitive))
                << statement.toStdString();
        }
    }
}

// The module already exists, so making the catalogue again must fail and set an error text.
TEST(ModuleSchema, NeverCreatesOverAnExistingFile) {
    ModuleFixture module;
    module.MakeModule("Город");
    QString error;
    EXPECT_FALSE(ModuleSchema::CreateDatabase(module.ModulePath("Город") + ".dat",
                                              ModuleSchema::CatalogueDdl(), {}, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

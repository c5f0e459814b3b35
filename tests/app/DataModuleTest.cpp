// The data module: the password's scrambler, the connection strings, and ConnectDB for city and
// region modules, switching modules and failing without leaving anything half open.
#include "ModuleFixture.h"

#include "app/FormMain.h"
#include "catalog/DataModule.h"
#include "catalog/DatabaseSettings.h"
#include "catalog/FeatureQuery.h"
#include "platform/Cp1251.h"

#include <QFile>

namespace {

// The scrambler's inverse, to make scrambled settings.
QByteArray scramble(const QByteArray& plain, TScrambler s) {
    // This reverses the descrambling step byte by byte, modulo 256: subtract Addend, then xor with
    // Mask. DescrambleString xors and then adds, as the worked example below shows.
    QByteArray out = plain;
    for (char& c : out) {
        c = char(std::uint8_t(std::uint8_t(c) - s.Addend) ^ s.Mask);
    }
    return out;
}

// Bytes 0 to 254 are scrambled, decoded from Windows-1251, descrambled and encoded again for each
// scrambler, and every one must come back unchanged.
TEST(DescrambleString, InvertsTheScramblerForEveryByteAndKeepsTheLength) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(char(b));
    }
    for (TScrambler s :
         {TScrambler{}, TScrambler{0x00, 0x00}, TScrambler{0xFF, 0x01}, TScrambler{0x33, 0xF0}}) {
        const QString out = DatabaseSettings::DescrambleString(Cp1251::decode(scramble(all.left(255), s)), s);
        EXPECT_EQ(Cp1251::encode(out), all.left(255));
    }
    // ((0x41 xor 0x5A) + 0x13) mod 256 = 0x2E
    EXPECT_EQ(DatabaseSettings::DescrambleString("A", TScrambler{0x5A, 0x13}), ".");
    // Input longer than 255 characters is cut to 255, and empty input stays empty.
    EXPECT_EQ(DatabaseSettings::DescrambleString(QString(300, u'x')).size(), 255);
    EXPECT_EQ(DatabaseSettings::DescrambleString(QString()), QString());
}

// The stored password must descramble to 12 characters, each of which encodes to exactly one
// Windows-1251 byte.
TEST(DescrambleString, StoredPasswordHasTwelveCharacters) {
    const QString password = DatabaseSettings::DescrambleString(
        Cp1251::decode(DatabaseSettings::kScrambledPassword), DatabaseSettings::kScrambler);
    EXPECT_EQ(password.size(), 12);
    EXPECT_EQ(Cp1251::encode(password).size(), 12);
}

// The module path gets ".dat" for the catalogue and ".udb" for user data. Both strings name the
// same ".wat" system database and end with the descrambled password.
TEST(DataModule, ConnectionStringsAreBuiltAsTheModuleFilesWereAlwaysOpened) {
    TDataModule3 dm;
    const QString password = DatabaseSettings::DescrambleString(
        Cp1251::decode(DatabaseSettings::kScrambledPassword), DatabaseSettings::kScrambler);
    EXPECT_EQ(dm.CatalogueConnectionString("/p/DataA/Город"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/DataA/Город.dat;Persist Security Info=False;"
              "Jet OLEDB:System database=/p/DataA/Город.wat;User ID=qel;Password=" +
                  password);
    EXPECT_EQ(dm.UserConnectionString("/p/DataA/Город"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/DataA/Город.udb;Persist Security Info=False;"
              "Jet OLEDB:System database=/p/DataA/Город.wat;User ID=qel;Password=" +
                  password);
}

// Builds three modules: "Край" with only the listed region tables, and "Город" and "Другой" with
// the fixture's default tables. Rows are added so each test can tell which module is open.
class ConnectDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A region module has only what a region module needs.
        module.MakeModule("Край",
                          {"baseFirm", "baseAdress", "baseFv", "baseV", "baseMarsh", "basePb", "baseOstan"});
        module.MakeModule("Город");
        module.MakeModule("Другой");
        ModuleFixture::Exec(module.ModulePath("Город") + ".dat",
                            {"INSERT INTO baseFirm (IDF, Name) VALUES (1, 'Первая')",
                             "INSERT INTO baseFirm (IDF, Name) VALUES (2, 'Вторая')",
                             "INSERT INTO baseMarsh (ID, Marshrut, Vid) VALUES (10, '5', 0)",
                             "INSERT INTO baseMarsh (ID, Marshrut, Vid) VALUES (11, '5', 0)",
                             "INSERT INTO baseMarsh (ID, Marshrut, Vid) VALUES (12, '7а', 2)",
                             "INSERT INTO baseMO VALUES (10, 1, 1)", "INSERT INTO baseMO VALUES (12, 2, 2)"});
        ModuleFixture::Exec(module.ModulePath("Другой") + ".dat",
                            {"INSERT INTO baseFirm (IDF, Name) VALUES (50, 'Чужая')"});
        ModuleFixture::Exec(module.ModulePath("Город") + ".udb",
                            {"INSERT INTO Group_zametka VALUES (1, 'Все', 0)"});
    }
    // These are the seven catalogue tables that a city module opens and a region module leaves
    // closed.
    std::vector<SqlDataSet*> cityTables() {
        return {&dm.Table_Firm,  &dm.Table_Adress, &dm.Table_FV,   &dm.Table_V,
                &dm.Table_Marsh, &dm.Table_PB,     &dm.Table_Ostan};
    }

    ModuleFixture module;
    TDataModule3 dm;
};

// The city kind opens the seven tables plus Table_gif and Table_Podskaz, but not Table_Start or
// Table_Logo. The notes groups come from the .udb, and Table_Firm holds both rows and sits on the
// first.
TEST_F(ConnectDBTest, CityModuleOpensTheCatalogueTablesAndTheNotesGroups) {
    ASSERT_TRUE(dm.ConnectDB(module.ModulePath("Город"), TModuleKind::City))
        << dm.ErrorString().toStdString();
    for (SqlDataSet* t : cityTables()) {
        EXPECT_TRUE(t->isActive());
    }
    EXPECT_TRUE(dm.Table_gif.isActive());
    EXPECT_TRUE(dm.Table_Podskaz.isActive());
    EXPECT_FALSE(dm.Table_Start.isActive());
    EXPECT_FALSE(dm.Table_Logo.isActive());
    ASSERT_TRUE(dm.QueryZametkaMap.isActive());
    EXPECT_EQ(dm.QueryZametkaMap.fieldByName(u"Name").asString(), "Все");
    EXPECT_EQ(dm.Table_Firm.recordCount(), 2);
    EXPECT_EQ(dm.Table_Firm.fieldByName(u"Name").asString(), "Первая");
}

// The region kind opens none of the seven city tables.
TEST_F(ConnectDBTest, RegionModuleOpensOnlyBannersTipsAndNotes) {
    ASSERT_TRUE(dm.ConnectDB(module.ModulePath("Край"), TModuleKind::Region))
        << dm.ErrorString().toStdString();
    for (SqlDataSet* t : cityTables()) {
        EXPECT_FALSE(t->isActive());
    }
    EXPECT_TRUE(dm.Table_gif.isActive());
    EXPECT_TRUE(dm.Table_Podskaz.isActive());
    EXPECT_TRUE(dm.QueryZametkaMap.isActive());
}

// A feature query opened on the first connection must be closed by the switch. The same query
// object must come back for the new module and count its one firm. Table_Firm, moved to its last
// record before the switch, must reopen at record 1 on the new data.
TEST_F(ConnectDBTest, SwitchingClosesEverythingAndReadsTheNewModule) {
    ASSERT_TRUE(dm.ConnectDB(module.ModulePath("Город"), TModuleKind::City));
    // A feature's own query on the catalogue connection.
    TFeatureQuery feature;
    SqlQuery& query = feature.on(dm);
    query.setSql("SELECT count(*) AS n FROM baseFirm");
    ASSERT_TRUE(query.open());
    dm.Table_Firm.last();
    ASSERT_TRUE(dm.ConnectDB(module.ModulePath("Другой"), TModuleKind::City));
    // Nothing of the first module can still be read.
    EXPECT_FALSE(query.isActive());
    EXPECT_EQ(dm.Table_Firm.recNo(), 1);
    EXPECT_EQ(dm.Table_Firm.fieldByName(u"IDF").asInteger(), 50);
    EXPECT_EQ(&feature.on(dm), &query);
    ASSERT_TRUE(query.open());
    EXPECT_EQ(query.fieldByName(u"n").asInteger(), 1);
    // Switching to a region closes the city tables, and the connection now points at the region's
    // ".dat" file.
    ASSERT_TRUE(dm.ConnectDB(module.ModulePath("Край"), TModuleKind::Region));
    EXPECT_FALSE(dm.Table_Firm.isActive());
    EXPECT_TRUE(dm.ADOConnection1.dataSource().endsWith("Край.dat"));
}

TEST_F(ConnectDBTest, ASemicolonInTheModuleNameCannotPointAtAnotherFile) {
    // Read from the connection string, this name's data source would end at the ";" and be
    // the catalogue of "Город".
    const QString name = QStringLiteral("Город.dat;Mode=x");
    module.MakeModule(name);
    ModuleFixture::Exec(module.ModulePath(name) + ".dat",
                        {"INSERT INTO baseFirm (IDF, Name) VALUES (77, 'Своя')"});
    ModuleFixture::Exec(module.ModulePath(name) + ".udb",
                        {"INSERT INTO Group_zametka VALUES (3, 'Свои', 0)"});
    ASSERT_TRUE(dm.ConnectDB(module.ModulePath(name), TModuleKind::City)) << dm.ErrorString().toStdString();
    // The data source keeps the whole name, including ";Mode=x", so this module's own rows are
    // read.
    EXPECT_EQ(dm.ADOConnection1.dataSource(), module.ModulePath(name) + ".dat");
    EXPECT_EQ(dm.Table_Firm.recordCount(), 1);
    EXPECT_EQ(dm.Table_Firm.fieldByName(u"IDF").asInteger(), 77);
    EXPECT_EQ(dm.QueryZametkaMap.fieldByName(u"Name").asString(), "Свои");
    // The connection string itself is written as it always was.
    EXPECT_EQ(dm.ADOConnection1.connectionString(), dm.CatalogueConnectionString(module.ModulePath(name)));
}

// Removing one module's ".udb" makes its connection fail. The failure must leave the earlier Город
// connection closed as well, with every table and query inactive and an error text set.
TEST_F(ConnectDBTest, MissingDatabaseFailsAndLeavesNothingOpen) {
    ASSERT_TRUE(dm.ConnectDB(module.ModulePath("Город"), TModuleKind::City));
    ASSERT_TRUE(QFile::remove(module.ModulePath("Другой") + ".udb"));
    EXPECT_FALSE(dm.ConnectDB(module.ModulePath("Другой"), TModuleKind::City));
    EXPECT_FALSE(dm.ErrorString().isEmpty());
    EXPECT_FALSE(dm.QueryZametkaMap.isActive());
    EXPECT_FALSE(dm.Table_gif.isActive());
    EXPECT_FALSE(dm.Table_Firm.isActive());
    EXPECT_FALSE(dm.ADOConnection1.isOpen());
    // The failed attempt must not create the missing ".udb".
    EXPECT_FALSE(QFile::exists(module.ModulePath("Другой") + ".udb"));

    // A region catalogue opened as a city lacks the city tables.
    EXPECT_FALSE(dm.ConnectDB(module.ModulePath("Край"), TModuleKind::City));
    EXPECT_FALSE(dm.Table_gif.isActive());
    EXPECT_FALSE(dm.ADOConnection1.isOpen());
    // A module with no files fails too.
    EXPECT_FALSE(dm.ConnectDB(module.ModulePath("Нет"), TModuleKind::Region));
}

} // namespace

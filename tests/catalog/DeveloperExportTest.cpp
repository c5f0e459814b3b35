// The data preparers' tools of the catalogue: the synonym table rebuilt from the aliases, and the
// stops and routes written as XML.
#include "CatalogFixture.h"

#include "catalog/AliasRebuild.h"
#include "catalog/DeveloperExports.h"
#include "catalog/MapKinds.h"
#include "catalog/MarshXml.h"
#include "catalog/ModuleSchema.h"
#include "catalog/TransportData.h"
#include "map/PlentorCore.h"
#include "platform/Cp1251.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using CatalogFixture::exec;

namespace {

// Reads the synonym table back as (IDF, Name) pairs sorted by IDF. A failed open is reported by
// EXPECT but still returns an empty vector, because the loop also checks isActive.
std::vector<std::pair<int, QString>> synonyms(SqlConnection& c) {
    SqlQuery q(c);
    q.setSql(QStringLiteral("SELECT IDF, Name FROM baseSin ORDER BY IDF"));
    EXPECT_TRUE(q.open()) << q.errorString().toStdString();
    std::vector<std::pair<int, QString>> rows;
    for (; q.isActive() && !q.eof(); q.next()) {
        rows.emplace_back(q.fieldByName(u"IDF").asInteger(), q.fieldByName(u"Name").asString());
    }
    return rows;
}

void setAliases(SqlConnection& c, const std::vector<std::pair<int, const char*>>& aliases) {
    // Clears every alias first, so only the firms listed afterwards carry one. A nullptr alias
    // stores NULL, while "" stores an empty string.
    exec(c, QStringLiteral("UPDATE baseFirm SET Alias = NULL"));
    for (const auto& [idf, alias] : aliases) {
        exec(c, QStringLiteral("UPDATE baseFirm SET Alias = :a WHERE IDF = :b"),
             {alias ? QVariant(QString::fromUtf8(alias)) : QVariant(), idf});
    }
}

} // namespace

TEST(AliasRebuild, OnlyAliasesLongerThanTwoCharactersBecomeSynonyms) {
    CatalogFixture::Module module;
    SqlConnection& c = module.Data.ADOConnection1;
    using namespace CatalogFixture;
    // "" and the two-letter "ЕБ" fall below the limit, and kFlowers stays NULL. "abc" and "Сиб"
    // have three characters each and survive, in IDF order 103 then 104. The fixture's own
    // "Ирландский паб" for kCafe is absent from the expected list, so the rebuild replaces the
    // whole table.
    setAliases(c, {{kMoika, ""}, {kBank, "ЕБ"}, {kCafe, "abc"}, {kProvider, "Сиб"}, {kFlowers, nullptr}});
    QString error;
    ASSERT_TRUE(AliasRebuild::Rebuild(c, error)) << error.toStdString();
    const std::vector<std::pair<int, QString>> expected = {{kCafe, QStringLiteral("abc")},
                                                           {kProvider, QStringLiteral("Сиб")}};
    EXPECT_EQ(synonyms(c), expected);
}

TEST(AliasRebuild, AllAliasesShortLeaveNoSynonyms) {
    CatalogFixture::Module module;
    SqlConnection& c = module.Data.ADOConnection1;
    using namespace CatalogFixture;
    // Even the fixture's own synonym must be gone afterwards, because the table is rebuilt from
    // aliases alone.
    setAliases(c, {{kMoika, "ab"}, {kBank, "Я"}, {kCafe, ""}});
    QString error;
    ASSERT_TRUE(AliasRebuild::Rebuild(c, error)) << error.toStdString();
    EXPECT_TRUE(synonyms(c).empty());
}

TEST(AliasRebuild, AFailedInsertKeepsTheOldSynonyms) {
    CatalogFixture::Module module;
    SqlConnection& c = module.Data.ADOConnection1;
    using namespace CatalogFixture;
    // Holds the fixture's synonym row for kCafe, which must survive the failed rebuild unchanged.
    const auto before = synonyms(c);
    ASSERT_FALSE(before.empty());
    setAliases(c, {{kCafe, "good"}, {kBank, "broken"}});
    // The trigger aborts only the insert named 'broken'. The rebuild therefore fails partway, and
    // the test checks that the rows already removed or added are undone as well.
    exec(c, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON baseSin WHEN NEW.Name = 'broken' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QString error;
    EXPECT_FALSE(AliasRebuild::Rebuild(c, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(synonyms(c), before);
}

namespace {

// A catalogue with three stops (one of them not on the map) and two directions, the stops of the
// first stored out of their order, and a map with the stops as pixels and the first route as a line.
class MarshXmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = dir.path() + QStringLiteral("/city.dat");
        QString error;
        ASSERT_TRUE(ModuleSchema::CreateDatabase(path, ModuleSchema::CatalogueDdl(), {}, error))
            << error.toStdString();
        c.setConnectionString(QStringLiteral("Data Source=") + path);
        ASSERT_TRUE(c.open());
        // The quote, ampersand and angle brackets in the names exercise XML escaping. Stop 3 gets
        // no map object.
        for (const auto& [id, name] :
             std::vector<std::pair<int, QString>>{{1, QStringLiteral("Площадь \"Мира\"")},
                                                  {2, QStringLiteral("Кино & <Театр>")},
                                                  {3, QStringLiteral("Нет на карте")}}) {
            exec(c, QStringLiteral("INSERT INTO baseOstan (ID, NameOst) VALUES (:a, :b)"), {id, name});
        }
        exec(c, QStringLiteral("INSERT INTO baseMarsh (ID, Marshrut, Vid, Naprav, Kol_trans) VALUES "
                               "(10, '5', 0, 1, 3), (11, '5а', 0, 0, 3)"));
        // Both Seq values of route 10 are given, so the writer can order its stops by Seq rather
        // than by insertion.
        exec(c, QStringLiteral("INSERT INTO baseMO (IdMarsh, IdOst, Seq) VALUES (10, 2, 2), (10, 1, 1), "
                               "(11, 3, 1)"));
        // The pixel ids equal the stop ids 1 and 2. The line has id 10, the id of the first route,
        // and its ends lie on those two stops.
        addObject(iPixel, 1, {{100.5f, 200.0f}});
        addObject(iPixel, 2, {{300.0f, 400.25f}});
        addObject(iLine, 10, {{100.5f, 200.0f}, {300.0f, 400.25f}});
    }

    // Node i is placed with SetPixel(i, …) in vector order. The ID is set before PostObject stores
    // the object, and Kind is left unset.
    void addObject(TInstrument tool, int id, const std::vector<TQobMapPoint>& nodes) {
        map.SetInstrument(tool);
        map.AppendObject();
        map.CurrentObject.ID = id;
        for (int i = 0; i < int(nodes.size()); ++i) {
            map.SetPixel(i, nodes[std::size_t(i)].X, nodes[std::size_t(i)].Y);
        }
        map.PostObject();
    }

    // Builds a fresh TransportData on each call, so objects added to the map after SetUp show up
    // in the text. Any error message fails the calling test.
    QString text(const QLocale& locale = QLocale::c()) {
        TransportData transport(c);
        QString error;
        const QString t = MarshXml::Text(c, transport, map, QStringLiteral("Красноярск"), locale, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return t;
    }

    QTemporaryDir dir;
    SqlConnection c;
    TPlentorCore map;
};

} // namespace

TEST_F(MarshXmlTest, WritesTheLayoutLineByLine) {
    QFile golden(QStringLiteral(QUELTO_SOURCE_DIR "/tests/catalog/golden/marsh.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(golden.readAll());
    const QString written = text();
    // Every '\n' must belong to a "\r\n" pair. The comparison below then converts CRLF to LF to
    // match the golden file.
    EXPECT_EQ(written.count(QStringLiteral("\r\n")), written.count(u'\n'));
    EXPECT_EQ(QString(written).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString(),
              expected.toStdString());
}

// The locale's decimal sign, never its digit grouping ("6 010" with a no-break space in Russian).
TEST_F(MarshXmlTest, NumbersFollowTheLocaleWithoutDigitGrouping) {
    // Places stop 3 on the map far out. 6010.5 and 1234567 are large enough that any digit
    // grouping would show, for example "6 010,5" in Russian.
    addObject(iPixel, 3, {{6010.5f, 1234567.0f}});
    struct Case {
        QLocale Locale;
        const char* First;
        const char* Large;
    };
    for (const Case& c :
         {Case{QLocale(QLocale::Russian, QLocale::Russia), "<point x = \"100,5\" y = \"200\">",
               "<point x = \"6010,5\" y = \"1234567\">"},
          Case{QLocale::c(), "<point x = \"100.5\" y = \"200\">", "<point x = \"6010.5\" y = \"1234567\">"},
          Case{QLocale(QLocale::English, QLocale::UnitedStates), "<point x = \"100.5\" y = \"200\">",
               "<point x = \"6010.5\" y = \"1234567\">"}}) {
        // Labels any failure inside the loop with the locale's name, such as "ru_RU".
        SCOPED_TRACE(c.Locale.name().toStdString());
        const QString written = text(c.Locale);
        EXPECT_TRUE(written.contains(QString::fromUtf8(c.First))) << written.toStdString();
        EXPECT_TRUE(written.contains(QString::fromUtf8(c.Large))) << written.toStdString();
    }
}

TEST_F(MarshXmlTest, AnXmlReaderReadsTheNamesBack) {
    // Encode turns the text into bytes, and the reader parses them as a real XML document. Only
    // stopka elements contribute names.
    QByteArray bytes = MarshXml::Encode(text());
    QXmlStreamReader reader(bytes);
    QStringList names;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"stopka") {
            names << reader.attributes().value(QStringLiteral("name")).toString();
        }
    }
    // Checked after the loop, so a document that breaks off after the names still fails.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // The escaped characters come back verbatim. Stop 3 is missing because it has no map object in
    // this test.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Площадь \"Мира\""), QStringLiteral("Кино & <Театр>")}));
}

TEST(MarshXml, CharactersOutsideTheCodePageBecomeReferences) {
    const QByteArray bytes = MarshXml::Encode(QStringLiteral("Ё€ 中") + QString::fromUcs4(U"\U0001F68C"));
    // Ё, € and the space encode as code page bytes. 中 is U+4E2D, which is 20013 in decimal. The
    // bus is U+1F68C, 65536 + 63116 = 128652, and it becomes a single reference for the full code
    // point rather than one per surrogate.
    EXPECT_EQ(bytes, Cp1251::encode(QStringLiteral("Ё€ ")) + "&#20013;&#128652;");
}

TEST(FixedBanner, ReplacesTheFirstRecordAndKeepsItWhenTheInsertFails) {
    CatalogFixture::Module module;
    SqlConnection& c = module.Data.ADOConnection1;
    // Two banner records, IDF 1 and 2. The call below is expected to replace the one with IDF 1.
    exec(c, QStringLiteral("INSERT INTO basePb (IDF, Gif) VALUES (1, :a), (2, :b)"),
         {QByteArray("old"), QByteArray("second")});
    const auto rows = [&c] {
        SqlQuery q(c);
        q.setSql(QStringLiteral("SELECT IDF, Gif FROM basePb ORDER BY IDF"));
        EXPECT_TRUE(q.open());
        QStringList out;
        for (; q.isActive() && !q.eof(); q.next()) {
            // Formats each record as "IDF=Gif" so the whole table compares as a list of strings.
            out << q.fieldByName(u"IDF").asString() + u'=' + q.fieldByName(u"Gif").value().toByteArray();
        }
        return out;
    };
    QString error;
    ASSERT_TRUE(DeveloperExports::ReplaceFixedBanner(c, 2551, QByteArray("new"), error))
        << error.toStdString();
    // IDF 1 is gone, 2 is untouched, and the new banner is stored under 2551.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2=second"), QStringLiteral("2551=new")}));
    // This trigger refuses every insert into basePb, so the next replace fails after its delete
    // step.
    exec(c, QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON basePb BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_FALSE(DeveloperExports::ReplaceFixedBanner(c, 2551, QByteArray("newer"), error));
    // The table still holds "new", so the failed replace undid its own delete.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2=second"), QStringLiteral("2551=new")}));
}

TEST(BannerFileName, OnlyAPlainNameFromTheNamesFileIsUsed) {
    // Each line maps a name to an IDF. A name is refused if it climbs up ("..", "../x") or holds
    // "/", "\" or ":".
    const QHash<QString, QString> names = DeveloperExports::BannerNames(QStringLiteral(
        "sibnet=900\r\n../x=901\r\nsub/dir=902\r\nc:evil=903\r\n..=904\r\nback\\slash=905\r\n"));
    const std::vector<std::pair<int, QString>> cases = {
        {900, QStringLiteral("sibnet")}, {901, QStringLiteral("_901")}, {902, QStringLiteral("_902")},
        {903, QStringLiteral("_903")},   {904, QStringLiteral("_904")}, {905, QStringLiteral("_905")},
        {906, QStringLiteral("_906")}};
    // Refused names and IDs missing from the file (906) both fall back to "_" plus the IDF.
    for (const auto& [idf, expected] : cases) {
        EXPECT_EQ(DeveloperExports::BannerFileName(names, idf), expected) << idf;
    }
}

namespace {

// A 10-by-10 square whose corner is (x, y), of the monument kind, with no address of its own.
int addMonument(TPlentorCore& map, int id, float x, float y) {
    map.SetInstrument(iPolygon);
    map.AppendObject();
    map.CurrentObject.ID = id;
    map.CurrentObject.Kind = MapKind::Monument;
    map.SetPixel(0, x, y);
    map.SetPixel(1, x + 10, y);
    map.SetPixel(2, x + 10, y + 10);
    map.SetPixel(3, x, y + 10);
    map.PostObject();
    return map.CurrentIndex;
}

} // namespace

TEST(MonumentLines, AMonumentNearAHouseGetsItsAddressAndOneFarFromAnyIsSkipped) {
    CatalogFixture::Module module;
    SqlConnection& c = module.Data.ADOConnection1;
    TPlentorCore map;
    // The house МИРА 10 covers 980..1020; the first monument's corner lies a few steps from it.
    CatalogFixture::addHouse(map, CatalogFixture::kHouseMira10, 1000, 1000, "МИРА", "10");
    addMonument(map, 7001, 960, 985);
    addMonument(map, 7002, 90000, 90000);
    addMonument(map, 7003, 1030, 1000); // near, but baseDom has no row for it
    // 7002 has an Info row but lies far from any house. 7001 is 10 units from the house edge at
    // 980 in x and overlaps it in y.
    exec(c, QStringLiteral("INSERT INTO baseDom (ID, Info) VALUES (7001, :a), (7002, :b)"),
         {QStringLiteral("Памятник"), QStringLiteral("Далеко")});
    QString error;
    const QStringList lines = DeveloperExports::MonumentLines(c, map, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Only 7001 passes both tests. Its line joins ID, Info and the nearby house's street and
    // number with semicolons.
    EXPECT_EQ(lines, QStringList{QStringLiteral("7001;Памятник;МИРА, 10")});
}

// The demo's files read back with the program's own readers: the module list, the deciphered
// maps, the rubric trees, the databases with their row counts, the favourites and the settings.
#include "DemoFixture.h"

#include "DemoModuleWriter.h"

#include "app/AppSettings.h"
#include "app/CityList.h"
#include "app/ModuleFiles.h"
#include "app/TreeText.h"
#include "catalog/ModuleSchema.h"
#include "map/QobIcon.h"
#include "platform/ByteReader.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"
#include "platform/Pictograms.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

std::string s(const QString& text) {
    return text.toStdString();
}

// Returns the shared demo and records a non-fatal failure with the writer's error when building
// failed. EXPECT is used because ASSERT cannot appear in a function that returns a value. Each
// test still runs and then fails on its own checks of the missing files.
const BuiltDemo& demo() {
    const BuiltDemo& d = builtDemo();
    EXPECT_TRUE(d.Error.isEmpty()) << s(d.Error);
    return d;
}

// A missing or unreadable file gives an empty array, the same as an empty file. The favourites
// check for the region relies on this, since either case passes.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The list must read as exactly three entries in order: the top node, the region, then the city.
// Each entry's Parent is the name of the entry before it, and the top node's Parent is
// kTopNodeParent.
TEST(DemoModuleFiles, ModuleListNamesBothModulesInstalledAndCurrent) {
    const BuiltDemo& d = demo();
    std::vector<TCity> cities;
    ASSERT_EQ(
        ReadCityFile(d.programDir() + AppSettings::kModuleListFile, AppSettings::kModuleListPhrase, cities),
        TCityFileResult::Ok);
    ASSERT_EQ(cities.size(), 3u);
    EXPECT_EQ(cities[0].Name, d.Options.TopName);
    EXPECT_EQ(cities[0].Parent, kTopNodeParent);
    EXPECT_EQ(cities[1].Name, d.Options.RegionName);
    EXPECT_EQ(cities[1].Parent, d.Options.TopName);
    EXPECT_EQ(cities[2].Name, d.Options.CityName);
    EXPECT_EQ(cities[2].Parent, d.Options.RegionName);
    EXPECT_TRUE(cities[2].Remembered);
    EXPECT_TRUE(cities[2].HasTransport);
    EXPECT_TRUE(cities[2].HasNetworks);
    // Noon on the fixed day, so the state is judged against a known moment rather than the clock.
    const QDateTime now(d.Options.Today, QTime(12, 0));
    // The loop starts at 1 because entry 0 is the top node, which has no module files and is not
    // checked for installation. At k == 1 the region's suffixes are asked for, at k == 2 the
    // city's.
    for (size_t k = 1; k < 3; ++k) {
        EXPECT_TRUE(cities[k].Installed);
        EXPECT_EQ(GetCityState(cities[k], now), kCityStateCurrent) << s(cities[k].Name);
        // Each name is the base name of the module's files.
        for (const QString& suffix : Demo::moduleFileSuffixes(k == 1)) {
            EXPECT_TRUE(QFile::exists(d.programDir() + QStringLiteral("DataA/") + cities[k].Name + suffix))
                << s(cities[k].Name + suffix);
        }
    }
}

// The parameter false selects the city module and true the region.
class DemoMapFile : public ::testing::TestWithParam<bool> {};

TEST_P(DemoMapFile, ReadsBackWithEveryPlannedObject) {
    const BuiltDemo& d = demo();
    const Demo::Module& m = GetParam() ? d.Region : d.City;
    QString error;
    const auto map = readMap(d.modulePath(m) + QStringLiteral(".qem"), error);
    ASSERT_TRUE(map) << s(error);
    EXPECT_EQ(map->NameMap(), m.Map.Name);
    // Only top-level objects are counted here, matching the size of the plan's top-level Items.
    // The ASSERT stops the test before the histograms are compared on a map of the wrong size.
    ASSERT_EQ(map->ObjectCount(), int(m.Map.Items.size()));
    std::map<int, int> planned;
    std::map<int, int> read;
    // The set doubles as a duplicate check: a failed insert means an id was stored twice.
    std::set<std::int32_t> ids;
    for (const Demo::MapItem& item : m.Map.Items) {
        ++planned[item.Kind];
    }
    for (const TQOBMapObjectMem& o : map->Objects()) {
        ++read[o.Kind];
        EXPECT_TRUE(ids.insert(o.ID).second) << "id " << o.ID << " twice";
    }
    // Per-kind counts must match exactly, so a missing object of one kind cannot be hidden by an
    // extra object of another.
    EXPECT_EQ(read, planned);
    // The ordered set's last element is the largest stored id, and the header's NextId must lie
    // above it.
    EXPECT_GT(map->Document().Header.NextId, *ids.rbegin());
}

// The name generator yields the test names City and Region instead of the numbers 0 and 1.
INSTANTIATE_TEST_SUITE_P(CityAndRegion, DemoMapFile, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Region" : "City"; });

TEST(DemoModuleFiles, CityMapHoldsEveryKindTheProgramExplains) {
    const BuiltDemo& d = demo();
    QString error;
    const auto map = readMap(d.modulePath(d.City) + QStringLiteral(".qem"), error);
    ASSERT_TRUE(map) << s(error);
    std::map<int, int> kinds;
    int texts = 0;
    int jpegs = 0;
    for (const TQOBMapObjectMem& o : map->Objects()) {
        ++kinds[o.Kind];
        // The bool comparison adds 0 or 1, so this counts the text objects.
        texts += o.ObjectType == cText;
        TQOBMapBitmap picture;
        // Only objects whose bitmap data is in JPEG format are decoded here; each one must load as
        // a non-null image.
        if (map->GetObjectBitmapData(o, picture) && picture.Format == kBitmapFormatJpeg) {
            EXPECT_FALSE(QImage::fromData(picture.Image, "JPEG").isNull());
            ++jpegs;
        }
    }
    // operator[] inserts a zero for a kind that never appeared, so a missing kind fails with the
    // count 0 and its number in the message.
    for (const int kind : {5,  15, 16, 17, 29, 30, 35, 36, 40, 41, 43, 47, 48, 55, 58,
                           61, 63, 64, 67, 68, 73, 76, 84, 85, 86, 87, 88, 89, 90, 91}) {
        EXPECT_GT(kinds[kind], 0) << "kind " << kind;
    }
    EXPECT_GT(texts, 0);
    EXPECT_GT(jpegs, 0);
    std::set<int> types;
    for (const TQOBMapObjectMem& o : map->Objects()) {
        types.insert(o.ObjectType);
    }
    // Every type a map file stores for a city, besides the notes that the program adds.
    EXPECT_EQ(types, (std::set<int>{cPolygon, cLine, cPixel, cText, cBitmap, cBezier, cEllipse, cGroup,
                                    cBezierFill}));
}

// Checks address data by kind. Kinds 67 and 75 must name a town and a street that begins with that
// town followed by " (". Kind 48 needs a town. Kind 16 needs a street and no town.
TEST(DemoModuleFiles, RegionMapHoldsSettlementsStationsAndDistricts) {
    const BuiltDemo& d = demo();
    QString error;
    const auto map = readMap(d.modulePath(d.Region) + QStringLiteral(".qem"), error);
    ASSERT_TRUE(map) << s(error);
    std::map<int, int> kinds;
    for (const TQOBMapObjectMem& o : map->Objects()) {
        ++kinds[o.Kind];
        TAdres a;
        map->GetObjectAddress(o, a);
        if (o.Kind == 67 || o.Kind == 75) {
            // Settlements carry their name as the town and as the street, with the district.
            EXPECT_FALSE(a.Town.isEmpty());
            EXPECT_TRUE(a.Street.startsWith(a.Town + QStringLiteral(" ("))) << s(a.Street);
        }
        if (o.Kind == 48) {
            EXPECT_FALSE(a.Town.isEmpty());
        }
        if (o.Kind == 16) {
            EXPECT_FALSE(a.Street.isEmpty());
            EXPECT_TRUE(a.Town.isEmpty());
        }
    }
    for (const int kind : {5, 14, 15, 16, 48, 63, 67, 68, 75, 84}) {
        EXPECT_GT(kinds[kind], 0) << "kind " << kind;
    }
    // The map must hold as many objects of kind 67 as of kind 75.
    EXPECT_EQ(kinds[67], kinds[75]);
}

// Both tree files are deciphered with the module phrase under the size cap and decoded from
// Windows-1251 before parsing. The two trees must have one line per planned rubric and equal
// lengths.
TEST(DemoModuleFiles, RubricTreesAreTreeTextOfTheRubrics) {
    const BuiltDemo& d = demo();
    const QString base = d.modulePath(d.City);
    const auto names = ReadEncipheredFile(base + QStringLiteral(".qth"), AppSettings::kModuleFilePhrase,
                                          AppSettings::kMaxModuleFileSize);
    const auto withIds = ReadEncipheredFile(base + QStringLiteral(".qtb"), AppSettings::kModuleFilePhrase,
                                            AppSettings::kMaxModuleFileSize);
    ASSERT_TRUE(names && withIds);
    const auto tree1 = ParseTreeText(Cp1251::decode(*names));
    const auto tree2 = ParseTreeText(Cp1251::decode(*withIds));
    ASSERT_TRUE(tree1 && tree2);
    ASSERT_EQ(tree1->size(), d.City.Data.Rubrics.size());
    ASSERT_EQ(tree2->size(), tree1->size());

    auto db = openDatabase(base + QStringLiteral(".dat"));
    ASSERT_TRUE(db);
    // Maps each rubric id to its name and parent, read from baseV.
    std::map<int, std::pair<QString, int>> rubrics; // id: name, parent
    QSqlQuery q(db->database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT IDV, Vid, Parent FROM baseV")));
    while (q.next()) {
        rubrics[q.value(0).toInt()] = {q.value(1).toString(), q.value(2).toInt()};
    }
    // Each line of the second tree is the first tree's name, "#" and an id of baseV with that
    // name, hung under the line of its parent rubric.
    std::vector<int> parents; // the id on each depth
    int deepest = 0;
    for (size_t k = 0; k < tree2->size(); ++k) {
        const TTreeTextNode& node = (*tree2)[k];
        ASSERT_EQ(node.Depth, (*tree1)[k].Depth);
        // Searching for the last '#' keeps a '#' inside a name from splitting the line. Requiring
        // a position above 0 also rejects a line whose name is empty.
        const int hash = int(node.Text.lastIndexOf(u'#'));
        ASSERT_GT(hash, 0) << s(node.Text);
        EXPECT_EQ(node.Text.left(hash), (*tree1)[k].Text);
        bool ok = false;
        const int id = node.Text.mid(hash + 1).toInt(&ok);
        ASSERT_TRUE(ok && rubrics.count(id)) << s(node.Text);
        EXPECT_EQ(rubrics[id].first, (*tree1)[k].Text);
        // Resizing to the node's depth drops the ids of every line at that depth or deeper, so
        // back() is the id of the nearest line one level up. For depths 0,1,2,1 with ids a,b,c,d:
        // b gets parent a, c gets b, then the stack shrinks to [a] and d gets a.
        parents.resize(size_t(node.Depth));
        // Top-level rubrics must store 0 as their parent.
        EXPECT_EQ(rubrics[id].second, node.Depth == 0 ? 0 : parents.back());
        parents.push_back(id);
        deepest = std::max(deepest, node.Depth);
    }
    // The deepest line must sit exactly at depth 2, so the tree has three levels.
    EXPECT_EQ(deepest, 2);
}

// Pairs a table name with a function that derives that table's planned row count from the city
// catalogue.
struct TableCount {
    const char* Table;
    size_t (*Planned)(const Demo::Catalogue&);
};

class DemoCatalogueRows : public ::testing::TestWithParam<TableCount> {};

// The second check keeps an empty plan from passing through a zero-equals-zero match.
TEST_P(DemoCatalogueRows, MatchThePlan) {
    const BuiltDemo& d = demo();
    auto db = openDatabase(d.modulePath(d.City) + QStringLiteral(".dat"));
    ASSERT_TRUE(db);
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(GetParam().Table)),
              int(GetParam().Planned(d.City.Data)));
    EXPECT_GT(GetParam().Planned(d.City.Data), 0u);
}

// baseAdress must hold one row per address of every firm, so its planned count is the sum over all
// firms. For example, firms with 2, 1 and 3 addresses give 6.
size_t addressCount(const Demo::Catalogue& c) {
    size_t n = 0;
    for (const Demo::Firm& f : c.Firms) {
        n += f.Addresses.size();
    }
    return n;
}

INSTANTIATE_TEST_SUITE_P(
    CityTables, DemoCatalogueRows,
    ::testing::Values(TableCount{"baseFirm", [](const Demo::Catalogue& c) { return c.Firms.size(); }},
                      TableCount{"baseAdress", addressCount},
                      TableCount{"baseV", [](const Demo::Catalogue& c) { return c.Rubrics.size(); }},
                      TableCount{"baseOstan", [](const Demo::Catalogue& c) { return c.Stops.size(); }},
                      TableCount{"baseMarsh", [](const Demo::Catalogue& c) { return c.Routes.size(); }},
                      TableCount{"baseMO", [](const Demo::Catalogue& c) { return c.RouteStops.size(); }},
                      TableCount{"baseFSeti", [](const Demo::Catalogue& c) { return c.Networks.size(); }},
                      TableCount{"baseDistrict", [](const Demo::Catalogue& c) { return c.Districts.size(); }},
                      TableCount{"baseLogo", [](const Demo::Catalogue& c) { return c.Logos.size(); }},
                      TableCount{"baseSud", [](const Demo::Catalogue& c) { return c.Courts.size(); }},
                      TableCount{"baseNR_obj", [](const Demo::Catalogue& c) { return c.AdSites.size(); }},
                      TableCount{"Ind", [](const Demo::Catalogue& c) { return c.Postcodes.size(); }},
                      TableCount{"metro", [](const Demo::Catalogue& c) { return c.Metro.size(); }},
                      TableCount{"baseMb", [](const Demo::Catalogue& c) { return c.StartBanners.size(); }},
                      TableCount{"basePodskaz", [](const Demo::Catalogue& c) { return c.Tips.size(); }},
                      TableCount{"AfishaPredst",
                                 [](const Demo::Catalogue& c) { return c.Performances.size(); }},
                      TableCount{"AfishaImen", [](const Demo::Catalogue& c) { return c.NameDays.size(); }}),
    [](const auto& info) { return std::string(info.param.Table); });

// Table names are taken from the schema's DDL by matching "CREATE TABLE name" at the start of each
// statement. Statements of any other form add nothing.
TEST(DemoModuleFiles, DatabasesHaveTheModuleSchema) {
    const BuiltDemo& d = demo();
    static const QRegularExpression table(QStringLiteral(R"(^CREATE TABLE (\w+))"));
    QStringList catalogueTables;
    for (const QString& statement : ModuleSchema::CatalogueDdl()) {
        if (const auto m = table.match(statement); m.hasMatch()) {
            catalogueTables << m.captured(1);
        }
    }
    for (const bool region : {false, true}) {
        const Demo::Module& m = region ? d.Region : d.City;
        auto db = openDatabase(d.modulePath(m) + QStringLiteral(".dat"));
        ASSERT_TRUE(db);
        // The region must lack exactly these three tables and the city only baseTrain. Every other
        // schema table must exist in each database.
        const QStringList absent =
            region ? QStringList{"baseSud", "baseNovostroy", "AfishaSeminars"} : QStringList{"baseTrain"};
        for (const QString& t : catalogueTables) {
            EXPECT_EQ(db->hasTable(t), !absent.contains(t)) << s(m.Map.Name + u' ' + t);
        }
        // Each module's user database must have its three tables, and all of them must be empty in
        // a freshly written demo.
        auto user = openDatabase(d.modulePath(m) + QStringLiteral(".udb"));
        ASSERT_TRUE(user);
        for (const char* t : {"baseOpis", "Group_zametka", "Zametka"}) {
            ASSERT_TRUE(user->hasTable(QString::fromLatin1(t)));
            EXPECT_EQ(countOf(*user, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)), 0);
        }
    }
    auto region = openDatabase(d.modulePath(d.Region) + QStringLiteral(".dat"));
    ASSERT_TRUE(region);
    // The region database may lack some tables, but these must each hold at least one row.
    for (const char* t : {"baseNP", "baseNPP", "baseMMarsh", "baseMMNP", "basePoezd", "basePNPP",
                          "baseDistrict", "baseGif", "basePodskaz", "baseFirm"}) {
        EXPECT_GT(countOf(*region, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)), 0) << t;
    }
}

TEST(DemoModuleFiles, FavouritesAreFirmIdsOfTheCatalogue) {
    const BuiltDemo& d = demo();
    const QByteArray bytes = fileBytes(d.modulePath(d.City) + QStringLiteral(".dmy"));
    // The file must hold one 4-byte integer per favourite. Checking the size first keeps the reads
    // below from running past its end.
    ASSERT_EQ(bytes.size(), qsizetype(4 * d.City.Data.Favourites.size()));
    ByteReader r(bytes);
    auto db = openDatabase(d.modulePath(d.City) + QStringLiteral(".dat"));
    ASSERT_TRUE(db);
    for (const int id : d.City.Data.Favourites) {
        const std::int32_t stored = r.i32();
        EXPECT_EQ(stored, id);
        // Each stored id must name exactly one firm of baseFirm.
        EXPECT_EQ(countOf(*db, QStringLiteral("SELECT COUNT(*) FROM baseFirm WHERE IDF=%1").arg(stored)), 1);
    }
    // The region has no favourites. Because fileBytes cannot tell them apart, an absent file
    // passes as well as an empty one.
    EXPECT_TRUE(fileBytes(d.modulePath(d.Region) + QStringLiteral(".dmy")).isEmpty());
}

TEST(DemoModuleFiles, SettingsFileHoldsFeedbackAddressesAndTransferStops) {
    const BuiltDemo& d = demo();
    const IniFile city(d.modulePath(d.City) + QStringLiteral(".ini"));
    // Each feedback key must hold a value that contains '@'.
    for (const char* key : {"map_error", "db_error", "app_error", "wishes"}) {
        EXPECT_TRUE(city.readString(u"e_mail", QString::fromLatin1(key), {}).contains(u'@')) << key;
    }
    // The planned hubs, in the order the route finder tries them.
    QStringList hubs;
    // Hubs are indices into Stops. The setting must hold their stop ids joined by commas, in hub
    // order.
    for (const int h : d.City.Map.Hubs) {
        hubs << QString::number(d.City.Map.Stops[size_t(h)].Id);
    }
    ASSERT_GE(hubs.size(), 2);
    EXPECT_EQ(city.readString(u"transport", u"TransferStops", {}), hubs.join(u','));
    const IniFile region(d.modulePath(d.Region) + QStringLiteral(".ini"));
    EXPECT_TRUE(region.readString(u"e_mail", u"wishes", {}).contains(u'@'));
    // The region's settings must have no transport section at all.
    EXPECT_FALSE(region.hasSection(u"transport"));
}

TEST(DemoModuleFiles, IconLibraryHoldsTheFirmFlagsAndTheNoteIcons) {
    const BuiltDemo& d = demo();
    const std::vector<NamedIcon> notes = NoteLibraryIcons();
    for (const Demo::Module* m : {&d.City, &d.Region}) {
        TQobIcon icons;
        ASSERT_TRUE(icons.LoadLibrary(d.modulePath(*m) + QStringLiteral(".dll"))) << s(icons.ErrorString());
        // The firm flags of the lists look for the icons "1" to "7" of the library "DEFLIB".
        ASSERT_EQ(icons.IconCount(QStringLiteral("DEFLIB")), 7 + int(notes.size()));
        for (int k = 1; k <= 7; ++k) {
            // The lower-case library name here and the upper-case name below must both find their
            // icons.
            const QImage flag = icons.GetBitmap(QStringLiteral("deflib"), QString::number(k));
            EXPECT_EQ(flag.size(), QSize(32, 32)) << k;
        }
        // Note markers name "DEFLIB" with the icon names of the note library.
        for (const NamedIcon& icon : notes) {
            EXPECT_FALSE(icons.GetBitmap(QStringLiteral("DEFLIB"), icon.Name).isNull()) << s(icon.Name);
        }
    }
}

TEST(DemoModuleFiles, PicturesAndPagesOfTheCatalogueOpen) {
    const BuiltDemo& d = demo();
    auto db = openDatabase(d.modulePath(d.City) + QStringLiteral(".dat"));
    ASSERT_TRUE(db);
    int pictures = 0;
    // Each picture column must hold GIF89a data that decodes, from the banner and picture tables
    // alike.
    for (const char* sql : {"SELECT Pict FROM baseMb", "SELECT Gif FROM basePb", "SELECT Gif FROM baseGif",
                            "SELECT Gif FROM baseBNGif", "SELECT Baner FROM baseFirm WHERE Baner IS NOT NULL",
                            "SELECT Baner FROM baseFSeti"}) {
        QSqlQuery q(db->database());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql)));
        while (q.next()) {
            const QByteArray bytes = q.value(0).toByteArray();
            ASSERT_TRUE(bytes.startsWith("GIF89a")) << sql;
            const QImage image = QImage::fromData(bytes, "GIF");
            ASSERT_FALSE(image.isNull()) << sql;
            // The right half of every banner is lighter than its left: the gradient came through.
            EXPECT_GT(qGray(image.pixel(image.width() - 2, image.height() - 2)),
                      qGray(image.pixel(1, image.height() - 2)))
                << sql;
            ++pictures;
        }
    }
    // More than 10 pictures must be found across all six queries.
    EXPECT_GT(pictures, 10);
    QSqlQuery pages(db->database());
    // UNION ALL keeps duplicate pages, so every firm and banner row with a page is counted and
    // checked.
    ASSERT_TRUE(pages.exec(
        QStringLiteral("SELECT Page FROM baseFirm WHERE Page<>'' UNION ALL SELECT Page FROM baseMb")));
    int count = 0;
    for (; pages.next(); ++count) {
        EXPECT_TRUE(pages.value(0).toByteArray().startsWith("<!DOCTYPE html>"));
    }
    EXPECT_GT(count, 5);
    // The logos of the map are BMP pictures.
    QString error;
    const auto map = readMap(d.modulePath(d.City) + QStringLiteral(".qem"), error);
    ASSERT_TRUE(map) << s(error);
    for (const TQOBMapObjectMem& o : map->Objects()) {
        TQOBMapBitmap logo;
        // Only objects of kind 63 or 64 that carry bitmap data are checked; each must be in BMP
        // format and decode.
        if ((o.Kind == 63 || o.Kind == 64) && map->GetObjectBitmapData(o, logo)) {
            EXPECT_EQ(logo.Format, kBitmapFormatBmp);
            EXPECT_FALSE(QImage::fromData(logo.Image, "BMP").isNull());
        }
    }
}

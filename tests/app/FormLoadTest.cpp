// The load screen: opening a city and a region module step by step, what the load sets for the
// rest of the program, the way back to the menu when a file or table is bad, the banner order and
// the natural order of strings.
#include "app/FormLoad.h"
#include "app/AppSettings.h"
#include "app/CityTree.h"
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "app/MainMenu.h"
#include "catalog/DataModule.h"
#include "catalog/MorfSearch.h"
#include "catalog/NaturalOrder.h"
#include "map/Plentor.h"
#include "platform/Cp1251.h"
#include "platform/DataCipher.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/ZipFixture.h"

#include "ModalAnswerer.h"
#include "ModuleFixture.h"
#include "PlainDatabase.h"
#include "ShownWindow.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Exercises the module loader end to end. The Loader fixture sets up a temporary program folder
// holding a city module and its parent region, and wires a main window, a load screen and a menu
// together. It also swaps the map reader and the message display for recorders. Each test writes a
// module (SQL rows in its .dat database plus ciphered map and rubric files) and runs StartLoad
// until Finished fires. It then checks the session, map, trees, word index and controls the load
// leaves, or on failure the message and the cleared state. DemoModules repeats this on the built
// demo modules with the real map reader, and table tests cover the banner slot order and natural
// string comparison.
const QString kCity = QStringLiteral("Красноярск");
// The region is the city's parent in CityModules; the region itself names "none" as its parent.
const QString kRegion = QStringLiteral("Красноярский край");

class Loader : public ::testing::Test {
protected:
    Loader() {
        // The loader's steps that show the module in the window, wired as the start-up wires them.
        main.ConnectMapSteps(load.Hooks);
        main.ConnectTopBannersStep(load.Hooks);
        // Module paths are resolved under the fixture's folder, so each test loads only the files
        // it wrote there.
        main.ProgramDir = fixture.ProgramDir();
        main.Session.TempDir = work.path() + u'/';
        main.UserDataDir = work.path() + QStringLiteral("/user/");
        // Messages are collected instead of shown, so tests can assert on their text and no
        // message box waits for a click.
        main.ShowMessage = [this](const QString& text) { messages.append(text); };
        main.Session.WordSearch = std::make_unique<SearchEngine>(QString(), [](const QString&) {});
        main.Session.LangMessages.add("iss", "Квелто:");
        main.Session.LangMessages.add("load_failed", "Модуль не удалось открыть:");
        // The map reader keeps the deciphered bytes and adds one polygon instead of parsing them;
        // it always reports success. A load that reaches the map therefore leaves "QOB map" in
        // mapBytes and exactly one map object.
        main.ReadMapStream = [this](const QByteArray& bytes) {
            mapBytes = bytes;
            addSquare();
            return true;
        };
        // The region comes first and the city names it as its parent, the pair that FillCityTree
        // turns into the menu's tree.
        main.CityModules = {city(kRegion, "none"), city(kCity, kRegion)};
        // The menu is created before it is given the load screen, so its double click runs this
        // same load screen.
        menu.FormCreate();
        menu.UseLoadScreen(load);
    }

    // Each module is installed with transport and dated 2024-05-20, the date the city test expects
    // in OpenModule.DataDate.
    static TCity city(const QString& name, const QString& parent) {
        TCity c;
        c.Name = name;
        c.Parent = parent;
        c.Installed = true;
        c.DataDate = QDate(2024, 5, 20);
        c.HasTransport = true;
        return c;
    }

    // A closed polygon of four vertices spanning 1000 by 800, posted as the map's single object.
    void addSquare() {
        TPlentor& map = *main.Map;
        map.SetInstrument(iPolygon);
        map.AppendObject();
        map.SetPixel(0, 0, 0);
        map.SetPixel(1, 1000, 0);
        map.SetPixel(2, 1000, 800);
        map.SetPixel(3, 0, 800);
        map.PostObject();
    }

    // The default phrase is the one module files are read with; any other phrase yields a file the
    // loader cannot decipher, which is the third failure case.
    void writeCiphered(const QString& file, const QByteArray& plain,
                       const QString& phrase = AppSettings::kModuleFilePhrase) {
        QFile f(fixture.ModulePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An ASSERT failure here returns only from this helper, not from the calling test.
        f.write(DataCipher::crypt(plain, phrase));
    }

    // A module with two districts, three firms, a synonym, its map and its rubric trees.
    void makeModule(const QString& name, const QStringList& omit = {}) {
        // Tables named in omit are not created by the fixture, and the rows below skip them as
        // well.
        fixture.MakeModule(name, omit);
        const QString dat = fixture.ModulePath(name) + ".dat";
        // Firm 1 carries "булки" only in DopInfo and firm 3 carries "двери" only in DopInfo, so
        // word searches show that extra information is indexed. Only firm 3 has a Page blob, which
        // holds the bytes "<html>".
        QStringList rows{
            "INSERT INTO baseFirm (IDF, Name, keywords, DopInfo) VALUES (1, 'Хлеб', 'пекарня хлеб', 'булки')",
            "INSERT INTO baseFirm (IDF, Name, keywords, DopInfo) VALUES (2, 'Шины', 'шиномонтаж', '')",
            "INSERT INTO baseFirm (IDF, Name, keywords, DopInfo, Page) VALUES (3, 'Окна', '', 'окна двери', "
            "x'3c68746d6c3e')",
            "INSERT INTO baseSin (Name, IDF) VALUES ('булочная', 1)",
            "INSERT INTO baseV (IDV, Vid, Parent) VALUES (1, 'Еда', 0)",
        };
        // District rows would fail against a table that was left out, so they are added only when
        // it exists.
        if (!omit.contains("baseDistrict")) {
            rows << "INSERT INTO baseDistrict (id, name) VALUES (11, 'Центральный')"
                 << "INSERT INTO baseDistrict (id, name) VALUES (12, 'Советский')";
        }
        ModuleFixture::Exec(dat, rows);
        // The map file is a zip with one entry whose content is "QOB map", the exact bytes the map
        // reader must receive after deciphering and unpacking.
        writeCiphered(name + ".qem", ZipFixture::build({{"DummyFileName", "QOB map", true, {}, {}}}));
        // A leading tab makes a line the child of the line above. "Еда" with child "Хлеб" and
        // "Авто" give two top-level items, in CRLF lines encoded as CP1251.
        writeCiphered(name + ".qth", Cp1251::encode(QStringLiteral("Еда\r\n\tХлеб\r\nАвто\r\n")));
        // One line, so the second tree gets a single top-level item.
        writeCiphered(name + ".qtb", Cp1251::encode(QStringLiteral("Еда #1\r\n")));
    }

    // Runs a load to its end; true when it loaded.
    bool runLoad(const QString& name, TModuleKind kind) {
        // The spy is attached before the start, so a Finished emitted during StartLoad itself is
        // still caught.
        QSignalSpy finished(&load, &TFormLoad::Finished);
        load.StartLoad(name, kind);
        // This waits up to 20 s. The result is the first argument of the first emission, and no
        // emission counts as a failed load.
        EXPECT_TRUE(finished.wait(20000));
        return !finished.isEmpty() && finished.front().front().toBool();
    }

    ModuleFixture fixture;
    QTemporaryDir work;
    TDataModule3 data;
    TFormMain main;
    // The load screen works on the same map, language texts, main window and session as the main
    // window itself.
    TFormLoad load{data, *main.Map, main.Session.LangMessages, main, main.Session};
    TFormMenu menu{main, main.Session.LangMessages};
    ModalAnswerer answerer;
    QStringList messages;
    QByteArray mapBytes;
};

TEST_F(Loader, CityModuleOpensWithEverythingTheOtherPartsRead) {
    makeModule(kCity);
    QList<int> positions;
    // Every value the progress bar takes is recorded, to check its path and not only its end.
    QObject::connect(load.ProgressBar, &QProgressBar::valueChanged, [&](int v) { positions.append(v); });
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // The bar only moves forward, step by step, up to 100.
    ASSERT_GE(positions.size(), 10);
    // Sorted means non-decreasing: a repeated value passes, a step back fails.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(positions.back(), 100);

    EXPECT_EQ(mapBytes, QByteArray("QOB map"));
    EXPECT_EQ(main.Map->ObjectCount(), 1);
    // City limits: 0.5 minimum scale, 4.0 layer switch and 1.0 for icons; the region test expects
    // 0.005, 0.45 and 0.05.
    EXPECT_FLOAT_EQ(main.Session.Loaded.MinMapScale, 0.5f);
    EXPECT_DOUBLE_EQ(main.Session.Loaded.LayerSwitchScale, 4.0);
    EXPECT_DOUBLE_EQ(main.Map->Options().MinScaleIcon(), 1.0);
    EXPECT_EQ(main.Session.CurrentModuleName, kCity);
    EXPECT_EQ(main.Session.OpenModule.Name, kCity);
    EXPECT_TRUE(main.Session.OpenModule.IsCity());
    EXPECT_TRUE(main.Session.OpenModule.Traits.NewBuildings);
    EXPECT_EQ(main.Session.OpenModule.DataDate, QDate(2024, 5, 20));
    EXPECT_TRUE(main.windowTitle().contains(kCity));

    // Two district rows give two districts in insert order, and the id column becomes MapId, so
    // the second is 12.
    ASSERT_EQ(main.Session.DistrictCount(), 2);
    EXPECT_EQ(main.Session.Loaded.Districts[0].Name, "Центральный");
    EXPECT_EQ(main.Session.Loaded.Districts[1].MapId, 12);
    EXPECT_TRUE(main.Session.Loaded.SynonymTableExists);
    // Synonym names are joined each with a trailing comma, and their firm ids are kept in a
    // parallel vector.
    EXPECT_EQ(main.Session.Loaded.SynonymNames, "булочная,");
    EXPECT_EQ(main.Session.Loaded.SynonymFirmIds, std::vector<int>{1});
    EXPECT_FALSE(main.Session.Loaded.CourtDistrictCity);

    // Trees from the module files, collapsed.
    ASSERT_EQ(main.TreeView1->topLevelItemCount(), 2);
    // "Хлеб" is the tab-indented child of "Еда" in the rubric file.
    EXPECT_EQ(main.TreeView1->topLevelItem(0)->child(0)->text(0), "Хлеб");
    EXPECT_FALSE(main.TreeView1->topLevelItem(0)->isExpanded());
    EXPECT_EQ(main.TreeView2->topLevelItemCount(), 1);

    // Every firm in the word index, keywords and extra information together.
    ASSERT_EQ(main.Session.WordSearch->Documents().size(), 3u);
    // Three firms give three documents. "булки" matches only firm 1 through DopInfo, and "двери"
    // only firm 3.
    main.Session.WordSearch->Search("булки", "AND");
    ASSERT_EQ(main.Session.WordSearch->FoundCount(), 1);
    EXPECT_EQ(main.Session.WordSearch->Results()[0].IDF, 1);
    main.Session.WordSearch->Search("двери", "AND");
    ASSERT_EQ(main.Session.WordSearch->FoundCount(), 1);
    EXPECT_EQ(main.Session.WordSearch->Results()[0].IDF, 3);

    // Letters to the developers go to the maker when the module names nobody.
    EXPECT_EQ(main.Session.Loaded.FeedbackAddresses.size(), 4);
    // The first address starts with its key and has nothing after the "=".
    EXPECT_EQ(main.Session.Loaded.FeedbackAddresses[0], QStringLiteral("map_error="));

    // "Поехали:-)" shows the main window and closes the load screen.
    ASSERT_TRUE(load.Button_Next->isVisibleTo(&load));
    // A successful load shows this menu button; the failure test expects it hidden again.
    EXPECT_TRUE(menu.RzBmpButton4->isVisibleTo(&menu));
    load.show();
    QTest::mouseClick(load.Button_Next, Qt::LeftButton);
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(load.isVisible());
}

TEST_F(Loader, RegionModuleOpensWithItsOwnLimits) {
    makeModule(kRegion);
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region)) << messages.join('\n').toStdString();
    // Region limits are far smaller than the city's 0.5, 4.0 and 1.0.
    EXPECT_FLOAT_EQ(main.Session.Loaded.MinMapScale, 0.005f);
    EXPECT_DOUBLE_EQ(main.Session.Loaded.LayerSwitchScale, 0.45);
    EXPECT_DOUBLE_EQ(main.Map->Options().MinScaleIcon(), 0.05);
    EXPECT_EQ(main.Session.OpenModule.Kind, TModuleKind::Region);
    // A region has no rubric trees and no favourites; its firms are still indexed.
    EXPECT_EQ(main.TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(main.Session.WordSearch->Documents().size(), 3u);
}

// The firm ids of a word search on the loaded index.
std::vector<int> foundIds(SearchEngine& index, const char* query) {
    // Runs an AND search and returns the firm ids in result order, or an empty vector when nothing
    // is found.
    index.Search(QString::fromUtf8(query), QStringLiteral("AND"));
    std::vector<int> ids;
    for (const TSearchHit& hit : index.Results()) {
        ids.push_back(hit.IDF);
    }
    return ids;
}

TEST_F(Loader, TheWordIndexIsKeptBetweenLoadsAndBuiltAgainWhenTheFirmsChange) {
    makeModule(kCity);
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    // The index is kept in the user data folder's "wordindex" subfolder, one .qwi file per module.
    const QDir kept(main.UserDataDir + QStringLiteral("wordindex"));
    const QStringList files = kept.entryList({QStringLiteral("*.qwi")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString file = kept.filePath(files.front());
    // The kept file is named after no part of the module's name.
    EXPECT_FALSE(files.front().contains(kCity));

    // A damaged kept file is built again without a word, with the same hits.
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // Halving the file cuts its content short, so the next load must rebuild the index and show no
    // message.
    damaged.resize(damaged.size() / 2);
    damaged.close();
    messages.clear();
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(foundIds(*main.Session.WordSearch, "булки"), std::vector<int>{1});
    EXPECT_EQ(foundIds(*main.Session.WordSearch, "двери"), std::vector<int>{3});
    // The rebuild's write time is kept, so the next load can be shown to read the file rather than
    // write it again.
    const QDateTime written = QFileInfo(file).lastModified();

    // Loaded again, the index comes from the file, which stays as it is.
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(main.Session.WordSearch->Documents().size(), 3u);
    EXPECT_EQ(foundIds(*main.Session.WordSearch, "булки"), std::vector<int>{1});
    EXPECT_EQ(foundIds(*main.Session.WordSearch, "двери"), std::vector<int>{3});

    // A changed catalogue, written while another module is open, gives its new words.
    makeModule(kRegion);
    // The city's catalogue is changed while the region is open. The next city load must notice the
    // change and rebuild, not reuse the kept index.
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region));
    ModuleFixture::Exec(fixture.ModulePath(kCity) + ".dat",
                        {"UPDATE baseFirm SET DopInfo = 'калитки' WHERE IDF = 3"});
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    // Firm 3's DopInfo was replaced, so its old word no longer finds it.
    EXPECT_EQ(foundIds(*main.Session.WordSearch, "двери"), std::vector<int>{});
    EXPECT_EQ(foundIds(*main.Session.WordSearch, "калитки"), std::vector<int>{3});
}

TEST_F(Loader, FirmPageIsWrittenOnFirstUseUnderTheModulesOwnName) {
    makeModule(kCity);
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    // Nothing is written at load time.
    EXPECT_FALSE(QDir(main.Session.TempDir + "temp/pages").exists());
    // Firm 3's Page blob is written out only on this call.
    const QString page = load.FirmPageFile(3);
    ASSERT_FALSE(page.isEmpty());
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<html>"));
    // Firm 1 has no Page, so no file path is returned.
    EXPECT_TRUE(load.FirmPageFile(1).isEmpty()); // no page

    // The same firm id of another module gets a file of its own.
    makeModule(kRegion);
    // The region's firm 3 gets a one-byte page. A path different from the city's shows the file
    // name depends on the module and not only on the firm id.
    ModuleFixture::Exec(fixture.ModulePath(kRegion) + ".dat",
                        {"UPDATE baseFirm SET Page = x'4f' WHERE IDF = 3"});
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region));
    const QString other = load.FirmPageFile(3);
    ASSERT_FALSE(other.isEmpty());
    EXPECT_NE(other, page);
}

TEST_F(Loader, EmptyDistrictTableStillGivesOneDistrict) {
    makeModule(kCity);
    // With no rows at all, the loader still gives one district with an empty name and MapId 0.
    ModuleFixture::Exec(fixture.ModulePath(kCity) + ".dat", {"DELETE FROM baseDistrict"});
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    ASSERT_EQ(main.Session.DistrictCount(), 1);
    EXPECT_EQ(main.Session.Loaded.Districts[0].Name, "");
    EXPECT_EQ(main.Session.Loaded.Districts[0].MapId, 0);
}

// The parameter picks the failure: 0 leaves out the district table, 1 writes 500 bytes that are
// not a zip as the map, and 2 ciphers a good map with a different phrase.
class LoaderFailure : public Loader, public ::testing::WithParamInterface<int> {};

TEST_P(LoaderFailure, TellsWhatFailedAndLeavesNothingHalfOpen) {
    // A module loaded before must not survive a failed load of another.
    makeModule(kRegion);
    // The region is opened first and the menu button forced visible, so the test sees the failed
    // load close it and hide the button again.
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region));
    menu.RzBmpButton4->show();

    const int which = GetParam();
    if (which == 0) {
        makeModule(kCity, {"baseDistrict"});
    } else {
        makeModule(kCity);
    }
    if (which == 1) {
        writeCiphered(kCity + ".qem", QByteArray(500, 'x'));
    }
    if (which == 2) {
        writeCiphered(kCity + ".qem", ZipFixture::build({{"DummyFileName", "QOB map", true, {}, {}}}),
                      "wrong phrase");
    }
    // The region's map objects are cleared first, so the count checked after the failure reflects
    // only what the failed load left.
    main.Map->ClearMap();
    EXPECT_FALSE(runLoad(kCity, TModuleKind::City));
    ASSERT_FALSE(messages.isEmpty());
    // For each parameter, the text the message must name: the missing table for 0, the map file's
    // extension for 1 and 2.
    const char* named[] = {"baseDistrict", ".qem", ".qem"};
    EXPECT_TRUE(messages.back().contains(kCity)) << messages.back().toStdString();
    EXPECT_TRUE(messages.back().contains(QString::fromLatin1(named[which]))) << messages.back().toStdString();
    // What failed in the program's words; the database's own text is for the log.
    EXPECT_FALSE(messages.back().contains("no such table")) << messages.back().toStdString();
    EXPECT_FALSE(main.Session.OpenModule.IsOpen());
    EXPECT_TRUE(main.Session.CurrentModuleName.isEmpty());
    // Besides the session, the catalogue connection must be closed, the map empty, the word index
    // empty and both go-on buttons hidden.
    EXPECT_FALSE(data.ADOConnection1.isOpen());
    EXPECT_EQ(main.Map->ObjectCount(), 0);
    EXPECT_EQ(main.Session.WordSearch->Documents().size(), 0u);
    EXPECT_FALSE(load.Button_Next->isVisibleTo(&load));
    EXPECT_FALSE(menu.RzBmpButton4->isVisibleTo(&menu));
}

INSTANTIATE_TEST_SUITE_P(MissingTableDamagedMapWrongPhrase, LoaderFailure, ::testing::Values(0, 1, 2));

TEST_F(Loader, ANameThatLeadsOutOfTheModuleFolderIsRefused) {
    // The path would reach the very module that loads under its own name.
    makeModule(kCity);
    // The message must speak of the folder separator, and neither the catalogue connection nor the
    // module may stay open.
    EXPECT_FALSE(runLoad("../DataA/" + kCity, TModuleKind::City));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.back().contains(QStringLiteral("разделитель папок")))
        << messages.back().toStdString();
    EXPECT_FALSE(data.ADOConnection1.isOpen());
    EXPECT_FALSE(main.Session.OpenModule.IsOpen());
}

TEST_F(Loader, FailedLoadFromTheMenuLeavesTheMenuOpen) {
    makeModule(kCity, {"baseDistrict"});
    // The menu tree is filled from CityModules, so the city can be found by its name and selected
    // as a user would.
    FillCityTree(*menu.TreeView1, main.CityModules, QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    const QList<QTreeWidgetItem*> nodes = menu.TreeView1->findItems(kCity, Qt::MatchRecursive);
    ASSERT_EQ(nodes.size(), 1);
    menu.TreeView1->setCurrentItem(nodes.front());
    menu.show();
    // A failed load sets LoadFailed and keeps the menu on screen with exactly one message, without
    // showing the load screen.
    menu.TreeView1DblClick();
    EXPECT_TRUE(menu.LoadFailed);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(load.isVisible());
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(Loader, OpenedFromTheMenuThenGoShowsTheMainWindowWithTheCity) {
    makeModule(kCity);
    FillCityTree(*menu.TreeView1, main.CityModules, QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    menu.TreeView1->setCurrentItem(menu.TreeView1->findItems(kCity, Qt::MatchRecursive).value(0));
    // Press "Поехали:-)" as soon as it shows.
    QTimer press;
    // The timer fires while TreeView1DblClick is still running, so the button is pressed as soon
    // as it becomes visible and the call can return.
    QObject::connect(&press, &QTimer::timeout, [this] {
        if (load.Button_Next->isVisible()) {
            QTest::mouseClick(load.Button_Next, Qt::LeftButton);
        }
    });
    press.start(10);
    menu.TreeView1DblClick();
    EXPECT_FALSE(menu.LoadFailed);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.Session.CurrentModuleName, kCity);

    // What the user sees: the small module's map (a background and a house) in its place.
    main.resize(1024, 720);
    QTest::qWait(50);
    // The map is checked only after the window is resized and events have run for 50 ms.
    ExpectShownOnTop(main, *main.Map, 2);
}

// Which controls a city and a region module show, by the kind of module.
TEST_F(Loader, ControlsFollowTheKindOfModule) {
    // isHidden looks at the widget's own flag, so a control counts as shown even when its parent
    // window has not been shown.
    const auto shown = [this](const char* name) {
        QWidget* w = main.findChild<QWidget*>(QString::fromLatin1(name));
        return w && !w->isHidden();
    };
    makeModule(kCity);
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    for (const char* name :
         {"Button_Catal", "Button_Poisk", "Button_Izbran", "Button_Biz", "Button_Transport"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
    EXPECT_FALSE(shown("Button_LAN")); // the module has no networks

    makeModule(kRegion);
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region));
    // The region hides every city control, including the catalogue and search panels.
    for (const char* name : {"Button_Catal", "Button_Poisk", "Button_Izbran", "Button_Biz",
                             "Button_Transport", "Panel_catalog", "Panel_MegaPoisk"}) {
        EXPECT_FALSE(shown(name)) << name;
    }
}

TEST_F(Loader, RubricTreesAreBuiltFromTheRubricTable) {
    makeModule(kCity);
    // Parent 0 marks a top-level rubric. "Шины" is under "Транспорт" and "Зимние" under "Шины",
    // two levels deep.
    ModuleFixture::Exec(fixture.ModulePath(kCity) + ".dat",
                        {"DELETE FROM baseV",
                         "INSERT INTO baseV (IDV, Vid, Parent) VALUES (1, 'Транспорт', 0)",
                         "INSERT INTO baseV (IDV, Vid, Parent) VALUES (2, 'Еда', 0)",
                         "INSERT INTO baseV (IDV, Vid, Parent) VALUES (3, 'Шины', 1)",
                         "INSERT INTO baseV (IDV, Vid, Parent) VALUES (4, 'Автобусы', 1)",
                         "INSERT INTO baseV (IDV, Vid, Parent) VALUES (5, 'Зимние', 3)",
                         // A rubric that is its own parent is listed once, not forever.
                         "INSERT INTO baseV (IDV, Vid, Parent) VALUES (6, 'Петля', 6)"});
    // The load builds the trees once, and they are built again here from the same table, which
    // must give the same shape.
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    load.BuildVidTrees(*main.TreeView1, *main.TreeView2);
    QTreeWidget& tree = *main.TreeView1;
    // Two top-level rubrics, sorted by text: "Еда" comes first although it was inserted after
    // "Транспорт".
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Еда");
    QTreeWidgetItem* transport = tree.topLevelItem(1);
    ASSERT_EQ(transport->childCount(), 2);
    EXPECT_EQ(transport->child(0)->text(0), "Автобусы"); // sorted by text
    ASSERT_EQ(transport->child(1)->childCount(), 1);
    EXPECT_EQ(transport->child(1)->child(0)->text(0), "Зимние");
    // The second tree's items end in "#" and the rubric id: "Шины" has id 3 and sorts after
    // "Автобусы".
    EXPECT_EQ(main.TreeView2->topLevelItem(1)->child(1)->text(0), "Шины#3");
    // The rubric table is left open after the trees are built.
    EXPECT_TRUE(data.Table_FV.isActive());
}

TEST_F(Loader, ShippedNotesAreImportedOnceWhenTheFileStays) {
    makeModule(kCity);
    // The notes file lies in the program's data folder and gets the same fixed time on each write.
    const QString file = fixture.ProgramDir() + "DataA/Sport.zam";
    const QDateTime stamp(QDate(2024, 3, 1), QTime(10, 0));
    const auto ship = [&] {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes");
        // Written out first: a write at closing would move the time on.
        f.flush();
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    };
    int imports = 0;
    // The import hook counts calls, checks that it is handed this file, and reports success.
    load.Hooks.ImportNotesFile = [&](const QString& path) {
        EXPECT_EQ(path, file);
        ++imports;
        return true;
    };
    ship();
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_EQ(imports, 1);
    // The same file again, as when it could not be deleted: not imported twice.
    ship();
    // The same content with the same modification time is not imported again, so the count stays
    // 1.
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_EQ(imports, 1);
}

TEST_F(Loader, ShippedNotesStartWithTheGroupOfAllStartsHiddenAndGoOnTheMapAgain) {
    makeModule(kCity);
    const QString file = fixture.ProgramDir() + "DataA/Sport.zam";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes");
    }
    QStringList calls;
    // The hooks record their order: notes are placed, the file is imported, then placed again.
    load.Hooks.PlaceNotes = [&] { calls << "place"; };
    load.Hooks.ImportNotesFile = [&](const QString&) {
        calls << "import";
        SqlQuery q(*data.QueryZametkaMap.connection());
        // The import adds two note groups; the group "Стартуют ВСЕ" is the one expected to end up
        // with Filter 1.
        q.setSql("INSERT INTO Group_zametka (ID, Name, Filter) VALUES (1, :a, 0), (2, :b, 0)");
        q.setParam("a", QStringLiteral("Стартуют ВСЕ"));
        q.setParam("b", QStringLiteral("Финиш"));
        EXPECT_TRUE(q.execSql()) << q.errorString().toStdString();
        return true;
    };
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_EQ(calls, QStringList({"place", "import", "place"}));
    SqlQuery q(*data.QueryZametkaMap.connection());
    // The inner ORDER BY sets the order group_concat sees, so "1,0" means group 1 hidden and group
    // 2 not.
    q.setSql("SELECT group_concat(Filter, ',') FROM (SELECT Filter FROM Group_zametka ORDER BY ID)");
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.fieldAt(0).asString(), "1,0");
    // After a successful import the shipped file is removed.
    EXPECT_FALSE(QFile::exists(file));
}

// The demo modules that the build writes into the program folder, opened from a copy.
class DemoModules : public Loader {
protected:
    // The real map reader is used here, succeeding only on an Ok status. The demo data and
    // Libzam.dll are copied before LoadCityFile runs, so it finds the copied files.
    DemoModules() {
        main.ReadMapStream = [this](const QByteArray& bytes) {
            const TMapLoadStatus status = main.Map->LoadFromStream(QByteArrayView(bytes)).Status;
            return status == TMapLoadStatus::Ok;
        };
        const QDir source(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA"));
        QDir().mkpath(fixture.ProgramDir() + "DataA");
        for (const QString& file : source.entryList(QDir::Files)) {
            QFile::copy(source.filePath(file), fixture.ProgramDir() + "DataA/" + file);
        }
        QFile::copy(QStringLiteral(QUELTO_PROGRAM_DIR "/Libzam.dll"), fixture.ProgramDir() + "Libzam.dll");
        main.LoadCityFile();
    }
};

TEST_F(DemoModules, DemoCityOpensAndTheMainWindowShowsIt) {
    ASSERT_TRUE(QFile::exists(fixture.ModulePath(kCity) + ".qem"));
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    EXPECT_GT(main.Map->ObjectCount(), 100);
    EXPECT_GT(main.Session.DistrictCount(), 1);
    EXPECT_GT(main.TreeView1->topLevelItemCount(), 0);
    EXPECT_GT(main.Session.WordSearch->Documents().size(), 10u);
    EXPECT_FLOAT_EQ(main.Session.Loaded.MinMapScale, 0.5f);
    load.show();
    QTest::mouseClick(load.Button_Next, Qt::LeftButton);
    ASSERT_TRUE(main.isVisible());
    main.resize(1280, 800);
    QTest::qWait(100);
    ExpectShownOnTop(main, *main.Map);
}

// The loader writes into the catalogue and the user database: a plain SQLite still checks them.
TEST_F(DemoModules, TheirDatabasesStayCheckableByPlainSqliteAfterALoad) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    // Both connections are closed first, so the integrity check opens files no other connection
    // still holds.
    data.ADOConnection1.close();
    data.QueryZametkaMap.close();
    const QDir folder(fixture.ProgramDir() + "DataA");
    const QStringList files = folder.entryList({"*.dat", "*.udb"}, QDir::Files);
    // The demo folder holds at least four catalogue and user databases, and each must pass the
    // integrity check.
    EXPECT_GE(files.size(), 4);
    for (const QString& file : files) {
        EXPECT_EQ(TPlainDatabase::IntegrityCheck(folder.filePath(file)), "ok") << file.toStdString();
    }
}

TEST_F(DemoModules, DemoRegionOpensWithTheRegionLimits) {
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region)) << messages.join('\n').toStdString();
    EXPECT_GT(main.Map->ObjectCount(), 10);
    EXPECT_FLOAT_EQ(main.Session.Loaded.MinMapScale, 0.005f);
    EXPECT_DOUBLE_EQ(main.Session.Loaded.LayerSwitchScale, 0.45);
}

TEST(NextBannerSlot, VisitsTheSlotsInEachOrder) {
    // Row n lists the slots order n visits, starting from slot 0. For example, order 2 gives 1, 4,
    // 2, 3 and then 0.
    const int orders[6][4] = {{1, 2, 3, 4}, {1, 4, 2, 3}, {4, 1, 2, 3},
                              {2, 4, 1, 3}, {3, 2, 4, 1}, {2, 3, 1, 4}};
    for (int order = 1; order <= 6; ++order) {
        int slot = 0;
        for (int expected : orders[order - 1]) {
            slot = TFormLoad::NextBannerSlot(order, slot);
            EXPECT_EQ(slot, expected) << "order " << order;
        }
        // After its fourth slot every order returns 0.
        EXPECT_EQ(TFormLoad::NextBannerSlot(order, slot), 0) << "order " << order;
    }
    // An order outside 1 to 6 gives 0 at once.
    EXPECT_EQ(TFormLoad::NextBannerSlot(7, 0), 0);
}

// Sign is the expected sign of CompareNatural(A, B): -1, 0 or 1.
struct TNaturalCase {
    const char* A;
    const char* B;
    int Sign;
};

class CompareNaturalCases : public ::testing::TestWithParam<TNaturalCase> {};

TEST_P(CompareNaturalCases, OrdersAsPeopleRead) {
    const TNaturalCase c = GetParam();
    const int r = CompareNatural(QString::fromUtf8(c.A), QString::fromUtf8(c.B));
    // Subtracting the two comparisons maps any result to -1, 0 or 1, so only the sign is checked.
    EXPECT_EQ((r > 0) - (r < 0), c.Sign) << c.A << " vs " << c.B;
    // The swapped comparison must give the opposite sign, so each case also checks that the order
    // is symmetric.
    const int back = CompareNatural(QString::fromUtf8(c.B), QString::fromUtf8(c.A));
    EXPECT_EQ((back > 0) - (back < 0), -c.Sign) << c.B << " vs " << c.A;
}

// Digit runs compare as numbers, so "2" comes before "10" and "007" equals "7". Surrounding spaces
// are ignored, and digits sort before letters. In the last case the first 18 digits are equal, so
// the final 9 against 8 decides and the result is 1.
INSTANTIATE_TEST_SUITE_P(Table, CompareNaturalCases,
                         ::testing::Values(TNaturalCase{"2", "10", -1}, TNaturalCase{"10a", "10b", -1},
                                           TNaturalCase{"12", "12b", -1}, TNaturalCase{"1x", "a", -1},
                                           TNaturalCase{" 12 ", "12", 0}, TNaturalCase{"a2", "a10", -1},
                                           TNaturalCase{"", "a", -1}, TNaturalCase{"abc", "abc", 0},
                                           TNaturalCase{"007", "7", 0},
                                           TNaturalCase{"Маршрут 3", "Маршрут 21", -1},
                                           // Only 18 digits make the number; the rest compare on.
                                           TNaturalCase{"1234567890123456789", "1234567890123456788", 1}));

// "2а" ends in a Cyrillic letter and sorts after "2" and before "10".
TEST(TMyStringList, SortsRouteNumbersNaturally) {
    TMyStringList routes{"10", "2", "2а", "1", "100", "21"};
    routes.Sort();
    EXPECT_EQ(routes, (QStringList{"1", "2", "2а", "10", "21", "100"}));
}

// The guide grid switched on from the main menu and a measure line drawn with the mouse, over the
// demo city as the user sees them.
TEST_F(DemoModules, TheGuideGridAndTheMeasureLineShowOverTheDemoCity) {
    // The guide grid is switched on from the menu after the main window is shown, and a measure
    // line is then drawn with the mouse.
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    load.show();
    QTest::mouseClick(load.Button_Next, Qt::LeftButton);
    ASSERT_TRUE(main.isVisible());
    main.resize(1280, 800);
    QTest::qWait(50);
    TPlentor& map = *main.Map;
    ASSERT_TRUE(main.mainMenu().N_MapGuidLine->isEnabled());
    main.mainMenu().N_MapGuidLine->trigger();
    EXPECT_TRUE(map.Options().mpGuideLines());
    EXPECT_TRUE(main.mainMenu().N_MapGuidLine->isChecked());
    map.SetInstrument(iMeasure);
    // A click sets the first point and the mouse move gives the second, so the path holds two
    // points.
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(150, 300));
    QTest::mouseMove(&map, QPoint(450, 380));
    QTest::qWait(50);
    ASSERT_EQ(map.MeasurePath.size(), 2u);
    const QImage shown = map.grab().toImage();
    // The first vertical line of the grid is red where its dots are.
    int red = 0;
    // Each red pixel in the leftmost column adds one to the count, and more than a quarter of the
    // height must be red.
    for (int y = 0; y < shown.height(); ++y) {
        red += shown.pixelColor(0, y) == QColor(Qt::red);
    }
    EXPECT_GT(red, shown.height() / 4);
    // The buffer holds neither the grid nor the line.
    EXPECT_NE(map.RenderedBuffer().pixelColor(0, 10), QColor(Qt::red));
    // And the window shows the map with both over it.
    ExpectShownOnTop(main, map);
}

} // namespace

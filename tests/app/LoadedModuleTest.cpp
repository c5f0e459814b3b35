// The record of a loaded module: what a load of the fixture module gives, read by a load screen
// over a recording host (no main window), and where the main window puts each of its values.
#include "catalog/LoadedModule.h"
#include "app/AppSettings.h"
#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "app/MainFrame.h"
#include "catalog/DataModule.h"
#include "catalog/LangMessages.h"
#include "catalog/MainPage.h"
#include "catalog/MorfSearch.h"
#include "catalog/PageBrowser.h"
#include "catalog/PageWindow.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "map/Plentor.h"
#include "mapui/MapPopup.h"
#include "mapui/MapStatus.h"
#include "mapui/MapToolStrip.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/TransportPage.h"

#include "ModalAnswerer.h"
#include "ModuleFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kCity = QStringLiteral("Красноярск");
const QString kRegion = QStringLiteral("Красноярский край");

// The window as the loader sees it: it records what it was asked and the record it was given.
class TRecordingHost : public TLoadHost {
public:
    // Returned by runFolders(). The fixture constructor sets it to the module fixture's program
    // folder, the temporary work folder and a "user/" folder under it, each ending in a slash.
    TRunFolders Folders;
    // The list the loader finds the module in. The record's Module.DataDate and
    // Module.HasTransport are expected to equal the values set on the matching entry here.
    std::vector<TCity> Modules;
    // The session whose word index the loader fills.
    TModuleSession Session;
    // Each host call and each recording hook adds one short word here. The tests compare the whole
    // list, so both the order and the count of calls matter.
    QStringList Asked;
    // Stays empty after a good load. After the failed load it holds exactly one message, which
    // names the missing table.
    QStringList Messages;
    // Empty until ApplyLoadedModule is called. After that it holds a copy of the last record
    // given, so it can be compared with load.Loaded().
    std::optional<TLoadedModule> Applied;

    TRunFolders runFolders() const override { return Folders; }
    const std::vector<TCity>& moduleList() const override { return Modules; }
    void showMessage(const QString& text) override { Messages << text; }
    void leavePreviousModule() override { Asked << "leave"; }
    void saveModuleSettings() override { Asked << "save settings"; }
    void loadAppearance() override { Asked << "appearance"; }
    // Records only the map file's name and reports progress 40 once. It returns Loaded without
    // reading the file.
    TModuleFileResult readModuleMap(const QString& file, const std::function<void(int)>& progress) override {
        Asked << "map " + QFileInfo(file).fileName();
        progress(40);
        return TModuleFileResult::Loaded;
    }
    // Records the last part of the module path. A region load never calls it, as the region test's
    // expected list shows.
    TModuleFileResult readRubricTrees(const QString& modulePath) override {
        Asked << "trees " + QFileInfo(modulePath).fileName();
        return TModuleFileResult::Loaded;
    }
    void ApplyLoadedModule(const TLoadedModule& module) override {
        Asked << "apply";
        Applied = module;
    }
    // Called only when a load fails, after leavePreviousModule().
    void forgetModule() override { Asked << "forget"; }
    void showMainWindow() override { Asked << "show"; }
};

// Each test gets a fresh module fixture, a work folder, a data module, a map, language messages, a
// host and a load form. Members are built in declaration order, so load is declared last, after
// everything its constructor takes.
class LoadedModuleRecord : public ::testing::Test {
protected:
    LoadedModuleRecord() {
        // The temporary work folder takes the run's files. The banner-page test expects unpacked
        // pages under work/temp/pages.
        host.Folders = {fixture.ProgramDir(), work.path() + u'/', work.path() + QStringLiteral("/user/")};
        TCity city;
        city.Name = kCity;
        city.Parent = kRegion;
        city.Installed = true;
        city.DataDate = QDate(2024, 5, 20);
        city.HasTransport = true;
        // The region is a copy of the city with its own name and parent, so it shares the city's
        // date, install flag and transport flag.
        TCity region = city;
        region.Name = kRegion;
        region.Parent = QStringLiteral("none");
        host.Modules = {region, city};
        // Built with an empty path and a callback that does nothing. After a city load with one
        // firm, it is expected to hold one document.
        host.Session.WordSearch = std::make_unique<SearchEngine>(QString(), [](const QString&) {});
        // Gives text to the load_failed key. The failure test only checks that the shown message
        // contains the missing table's name.
        lang.add("load_failed", "Модуль не удалось открыть:");
        // The steps the window wires to its features, recorded in the same order as the host's.
        load.Hooks.ResetCourtDistricts = [this] { host.Asked << "courts"; };
        // These hooks write into the host's list, so hook steps and host calls show in one order.
        // A city load is expected to call "link mini-map" before "apply" and "top list" after it.
        // "courts" and "show mini-map" appear in no expected list.
        load.Hooks.LinkMiniMap = [this] { host.Asked << "link mini-map"; };
        load.Hooks.ShowTopBanners = [this] { host.Asked << "top list"; };
        load.Hooks.ShowMiniMap = [this] { host.Asked << "show mini-map"; };
    }

    // The catalogue and user databases of a module with districts, a synonym, banners and a
    // picture, its settings file and its favourites.
    void makeModule(const QString& name) {
        // ModulePath gives the module's path without an extension. The .dat, .ini and .dmy files
        // are named from it.
        fixture.MakeModule(name);
        const QString path = fixture.ModulePath(name);
        // Adds one firm with a synonym, two districts with ids 11 and 12, three banners inserted
        // out of id order (4, 3, 5) and one picture. The court table these tests expect comes from
        // MakeModule, since none is inserted here.
        ModuleFixture::Exec(path + ".dat",
                            {
                                "INSERT INTO baseFirm (IDF, Name, keywords) VALUES (1, 'Хлеб', 'хлеб')",
                                "INSERT INTO baseSin (Name, IDF) VALUES ('булочная', 1)",
                                "INSERT INTO baseDistrict (id, name) VALUES (11, 'Центральный')",
                                "INSERT INTO baseDistrict (id, name) VALUES (12, 'Советский')",
                                "INSERT INTO baseMb (ID) VALUES (4)",
                                "INSERT INTO baseMb (ID) VALUES (3)",
                                "INSERT INTO baseMb (ID) VALUES (5)",
                                "INSERT INTO baseGif (Gif) VALUES (x'474946')",
                            });
        // The transfer-stop list has a space, a zero and a non-number. The load is expected to
        // give {5, 7, 9}, so the zero and "x" are dropped and "7" is read despite the space. Only
        // one feedback key is written.
        writeFile(path + ".ini", "[e_mail]\r\nmap_error=map@city.example\r\n"
                                 "[transport]\r\nTransferStops=5, 7,0,x,9\r\n");
        // Three ids and a partial fourth.
        writeFile(path + ".dmy", QByteArray("\x07\0\0\0\x08\0\0\0\xff\xff\xff\xff\x01\x02", 14));
        // The program-wide options file goes in the program folder, not next to the module.
        writeFile(fixture.ProgramDir() + "Opt.ini", "[Opt]\r\nBHP=0\r\n");
    }
    // The ASSERT returns only from this helper. A failed open ends the helper, not the test.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The spy must exist before StartLoad, or an early Finished would be missed. The result is the
    // first argument of the first Finished signal, and false when none came within 20 seconds.
    bool runLoad(const QString& name, TModuleKind kind) {
        QSignalSpy finished(&load, &TFormLoad::Finished);
        load.StartLoad(name, kind);
        EXPECT_TRUE(finished.wait(20000));
        return !finished.isEmpty() && finished.front().front().toBool();
    }

    ModuleFixture fixture;
    QTemporaryDir work;
    TDataModule3 data;
    TPlentor map;
    TLangMessages lang;
    TRecordingHost host;
    // Refers to data, map, lang, host and host.Session, all declared above, so they exist when the
    // form is built.
    TFormLoad load{data, map, lang, host, host.Session};
};

TEST_F(LoadedModuleRecord, AStartBannersPageIsUnpackedAndShownAtItsFirstClick) {
    makeModule(kCity);
    // Only banner 4 gets a page. The test later expects its plain text to read "Banner four".
    ModuleFixture::Exec(fixture.ModulePath(kCity) + ".dat",
                        {"UPDATE baseMb SET Page = x'3c703e42616e6e657220666f75723c2f703e' WHERE ID = 4"});
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    // A load does not unpack banner pages. They are written only when a banner is clicked.
    EXPECT_FALSE(QDir(work.path() + "/temp/pages").exists());
    // Searches slots 1 to 4 for the banner id and returns 0 when no slot holds it. Slot 0 is never
    // used; the city test expects it to hold 0.
    const auto slotOf = [&](int id) {
        for (int slot = 1; slot <= 4; ++slot) {
            if (load.Loaded().StartBannerIds[std::size_t(slot)] == id) {
                return slot;
            }
        }
        return 0;
    };
    // A banner with no page leaves the page window showing no file.
    load.BanerClick(slotOf(3)); // a banner without a page
    EXPECT_TRUE(load.BannerPage->ShownFile().isEmpty());
    // The page is written under the work folder's temp/pages, named by the banner id followed by
    // "a". For example, banner 4 gives ".../temp/pages/4a.html".
    load.BanerClick(slotOf(4));
    EXPECT_TRUE(load.BannerPage->ShownFile().startsWith(work.path() + "/temp/pages/"));
    EXPECT_TRUE(load.BannerPage->ShownFile().endsWith("/4a.html"));
    EXPECT_EQ(load.BannerPage->TextBrowser_Page->toPlainText(), "Banner four");
    EXPECT_TRUE(host.Messages.isEmpty());
}

TEST_F(LoadedModuleRecord, CityLoadGivesItsDistrictsSynonymsLimitsStopsAndBanners) {
    makeModule(kCity);
    // On failure the host's messages are printed with the assertion.
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << host.Messages.join('\n').toStdString();
    EXPECT_TRUE(host.Messages.isEmpty()) << host.Messages.join('\n').toStdString();
    const TLoadedModule& r = load.Loaded();

    EXPECT_EQ(r.Module.Name, kCity);
    EXPECT_TRUE(r.IsCity());
    EXPECT_EQ(r.Module.DataDate, QDate(2024, 5, 20));
    EXPECT_TRUE(r.Module.HasTransport);

    // Districts keep the table's order. MapId comes from the id column, and the box names list the
    // same names in the same order.
    ASSERT_EQ(r.DistrictCount(), 2);
    EXPECT_EQ(r.Districts[0].Name, "Центральный");
    EXPECT_EQ(r.Districts[0].MapId, 11);
    EXPECT_EQ(r.Districts[1].MapId, 12);
    EXPECT_EQ(r.DistrictBoxNames, (QStringList{"Центральный", "Советский"}));

    EXPECT_TRUE(r.SynonymTableExists);
    // Each synonym name is followed by a comma, so one synonym gives "булочная,". SynonymFirmIds
    // lists the firm of each name in the same order.
    EXPECT_EQ(r.SynonymNames, "булочная,");
    EXPECT_EQ(r.SynonymFirmIds, std::vector<int>{1});
    EXPECT_TRUE(r.CourtTableExists);
    EXPECT_FALSE(r.CourtDistrictCity);

    // The city's limits: minimum map scale 0.5 and layer switch at 4.0. The load also sets the
    // map's minimum icon scale to 1.0, while a region gets 0.005, 0.45 and 0.05.
    EXPECT_FLOAT_EQ(r.MinMapScale, 0.5f);
    EXPECT_DOUBLE_EQ(r.LayerSwitchScale, 4.0);
    EXPECT_DOUBLE_EQ(map.Options().MinScaleIcon(), 1.0);

    // From "5, 7,0,x,9" the zero and the non-number are dropped, giving {5, 7, 9}. With stops
    // present, a route finder is offered.
    EXPECT_EQ(r.TransferStops, (std::vector<int>{5, 7, 9}));
    EXPECT_TRUE(r.HasRouteFinder());

    // The banners fill the slots in the visiting order, by id up on odd orders and down on even.
    ASSERT_GE(r.StartBannerOrder, 1);
    // NextBannerSlot, starting from slot 0, walks the slots in the order's sequence. With order 3
    // (odd), ids 3, 4, 5 land in the first three slots of that walk; with order 4, ids 5, 4, 3 do.
    ASSERT_LE(r.StartBannerOrder, 6);
    const std::vector<int> ids =
        r.StartBannerOrder % 2 == 0 ? std::vector<int>{5, 4, 3} : std::vector<int>{3, 4, 5};
    EXPECT_EQ(r.StartBannerIds[0], 0);
    int slot = 0;
    for (int id : ids) {
        slot = TFormLoad::NextBannerSlot(r.StartBannerOrder, slot);
        EXPECT_EQ(r.StartBannerIds[std::size_t(slot)], id) << "slot " << slot;
    }
    // With only three banners, the next slot in the walk stays 0, which marks it as empty.
    EXPECT_EQ(r.StartBannerIds[std::size_t(TFormLoad::NextBannerSlot(r.StartBannerOrder, slot))], 0);

    // All four feedback keys appear in a fixed order as "key=value". Keys missing from the .ini
    // get an empty value.
    EXPECT_EQ(r.FeedbackAddresses,
              (QStringList{"map_error=map@city.example", "db_error=", "app_error=", "wishes="}));
    // Only whole ids from the favourites file are kept. The trailing partial bytes are dropped, so
    // three ids remain.
    EXPECT_EQ(r.FavouriteFirmIds, (std::vector<qint32>{7, 8, -1}));
    EXPECT_EQ(r.LoadPicture, QByteArray("GIF"));
    EXPECT_TRUE(r.BannerPanelPicture.isEmpty());
    EXPECT_EQ(r.HidePanelTag, 1);
    EXPECT_EQ(host.Session.WordSearch->Documents().size(), 1u);

    // The window was asked in this order, and given the record once.
    EXPECT_EQ(host.Asked, (QStringList{"leave", "appearance", "map " + kCity + ".qem", "trees " + kCity,
                                       "link mini-map", "apply", "top list"}));
    // The record given to the window is the same one load.Loaded() returns.
    ASSERT_TRUE(host.Applied);
    EXPECT_EQ(host.Applied->Module.Name, kCity);
    EXPECT_EQ(host.Applied->TransferStops, r.TransferStops);
    EXPECT_EQ(host.Applied->FavouriteFirmIds, r.FavouriteFirmIds);
}

TEST_F(LoadedModuleRecord, RegionLoadGivesTheRegionLimitsAndNoFavourites) {
    makeModule(kCity);
    makeModule(kRegion);
    // A city is loaded first so that loading the region must leave an open module.
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    // Cleared so that only the region load's calls are compared.
    host.Asked.clear();
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region)) << host.Messages.join('\n').toStdString();
    const TLoadedModule& r = load.Loaded();
    EXPECT_EQ(r.Module.Kind, TModuleKind::Region);
    EXPECT_FLOAT_EQ(r.MinMapScale, 0.005f);
    EXPECT_DOUBLE_EQ(r.LayerSwitchScale, 0.45);
    EXPECT_DOUBLE_EQ(map.Options().MinScaleIcon(), 0.05);
    // A region gets no favourites even though makeModule wrote a favourites file for it.
    EXPECT_TRUE(r.FavouriteFirmIds.empty());
    // The city's settings are written before it is left; a region has no rubric trees.
    EXPECT_EQ(host.Asked, (QStringList{"save settings", "leave", "appearance", "map " + kRegion + ".qem",
                                       "link mini-map", "apply"}));
}

// The first load leaves a module open. Then the district table is dropped so the second load
// fails.
TEST_F(LoadedModuleRecord, FailedLoadAsksTheWindowToForgetTheModule) {
    makeModule(kCity);
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    ModuleFixture::Exec(fixture.ModulePath(kCity) + ".dat", {"DROP TABLE baseDistrict"});
    // Created after the first load, so it counts only the second load's signal.
    QSignalSpy open(&load, &TFormLoad::moduleOpenChanged);
    host.Asked.clear();
    EXPECT_FALSE(runLoad(kCity, TModuleKind::City));
    // The module before was left with its settings written.
    EXPECT_EQ(host.Asked, (QStringList{"save settings", "leave", "forget"}));
    // One moduleOpenChanged signal, carrying false, tells listeners that no module is open.
    ASSERT_EQ(open.size(), 1);
    EXPECT_FALSE(open.front().front().toBool());
    ASSERT_EQ(host.Messages.size(), 1);
    EXPECT_TRUE(host.Messages[0].contains("baseDistrict"));
    // After the failure, no page file is given even for firm 1, which existed in the module.
    EXPECT_TRUE(load.FirmPageFile(1).isEmpty());
}

// A record made by hand, as a city and as a region.
TLoadedModule cityRecord(const QString& programDir) {
    // The city values differ from a fixture load in three ways: CourtDistrictCity is true, there
    // are two stops and one feedback address, and there are two favourites.
    TLoadedModule m;
    m.Module = TOpenModule::For(programDir, kCity, TModuleKind::City);
    m.Module.DataDate = QDate(2024, 5, 20);
    m.Module.HasTransport = true;
    m.Districts = {{QStringLiteral("Центральный"), 11}, {QStringLiteral("Советский"), 12}};
    m.SynonymTableExists = true;
    m.SynonymNames = QStringLiteral("булочная,");
    m.SynonymFirmIds = {1};
    m.CourtTableExists = true;
    m.CourtDistrictCity = true;
    m.MinMapScale = 0.5f;
    m.LayerSwitchScale = 4.0;
    m.TransferStops = {5, 7};
    m.FeedbackAddresses = {QStringLiteral("map_error=map@city.example")};
    m.FavouriteFirmIds = {7, 8};
    m.HidePanelTag = 1;
    return m;
}

// A real main window whose program folder is a temporary directory. The "iss" text starts the
// window title, and the "am_firm_list" text starts the status firm count.
class ApplyLoadedModule : public ::testing::Test {
protected:
    ApplyLoadedModule() {
        main.ProgramDir = dir.path() + u'/';
        main.Session.LangMessages.add("iss", "Квелто:");
        main.Session.LangMessages.add("am_firm_list", "Фирм в списке:");
    }
    QTemporaryDir dir;
    TFormMain main;
};

TEST_F(ApplyLoadedModule, PutsEachValueOfACityWhereTheWindowShowsIt) {
    // What the previous module left.
    main.routeFinderPanel().Edit_ost1->setText(QStringLiteral("Остановка: Вокзал"));
    main.routeFinderPanel().Edit_ost1->setProperty("Tag", 55);
    main.routeFinderPanel().Button_ost2->setChecked(true);
    main.QuickSearch().QuickSearch->Edit1->setText(QStringLiteral("Мира"));
    main.QuickSearch().QuickSearch->RadioB_tel->setChecked(true);
    main.frame().Button_LAN->show();
    const TLoadedModule m = cityRecord(main.ProgramDir);
    main.ApplyLoadedModule(m);

    EXPECT_EQ(main.Session.OpenModule.Name, kCity);
    EXPECT_TRUE(main.IsCityModule());
    EXPECT_EQ(main.Session.CurrentModuleName, kCity);
    ASSERT_EQ(main.Session.DistrictCount(), 2);
    EXPECT_EQ(main.Session.Loaded.Districts[1].Name, QStringLiteral("Советский"));
    // Looks a district up by its MapId, so 11 gives the first district's name.
    EXPECT_EQ(main.Session.DistrictNameById(11), QStringLiteral("Центральный"));
    EXPECT_TRUE(main.Session.Loaded.SynonymTableExists);
    EXPECT_EQ(main.Session.Loaded.SynonymNames, QStringLiteral("булочная,"));
    EXPECT_EQ(main.Session.Loaded.SynonymFirmIds, std::vector<int>{1});
    EXPECT_TRUE(main.Session.Loaded.CourtTableExists);
    EXPECT_TRUE(main.Session.Loaded.CourtDistrictCity);
    EXPECT_FLOAT_EQ(main.Session.Loaded.MinMapScale, 0.5f);
    EXPECT_DOUBLE_EQ(main.Session.Loaded.LayerSwitchScale, 4.0);
    EXPECT_EQ(main.Session.Loaded.TransferStops, (std::vector<int>{5, 7}));
    EXPECT_EQ(main.Session.Loaded.FeedbackAddresses, QStringList{"map_error=map@city.example"});
    EXPECT_EQ(main.Session.FavouriteFirmIds, (std::vector<qint32>{7, 8}));

    // The title is the "iss" text, the module name, and the data date as day, month in the
    // genitive and year. For example, 2024-05-20 gives "20 мая 2024".
    EXPECT_EQ(main.windowTitle(), "Квелто: Красноярск (20 мая 2024)");
    // isHidden is checked rather than isVisible, because the main window itself is never shown in
    // this test.
    for (QWidget* w : std::initializer_list<QWidget*>{
             main.frame().Button_Catal, main.frame().Button_Poisk, main.frame().Button_Izbran,
             main.frame().Button_Biz, main.frame().Button_Transport, main.mapTools().Button_Rotate1,
             main.mapTools().Button_Rotate2, main.frame().Panel_Bottom1,
             main.QuickSearch().QuickSearch->Label_dom}) {
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(main.frame().Button_LAN->isHidden()); // the module has no networks
    // N27 is an action, so isVisible reads its own flag. With a court-district city it is shown
    // but disabled.
    EXPECT_TRUE(main.mapPopup().N27->isVisible());    // court districts
    EXPECT_FALSE(main.mapPopup().N27->isEnabled());
    // HidePanelTag is kept as the "Tag" property of the hide-panel button.
    EXPECT_EQ(main.frame().Button_HidePanel->property("Tag").toInt(), 1);

    // The route finder is offered, without stops.
    EXPECT_FALSE(main.routeFinderPanel().GroupBox1->isHidden());
    // A city with stops gets a transport search box 165 high; a region gets 80.
    EXPECT_EQ(main.transportPage().GroupBox_transportPoik->maximumHeight(), 165);
    EXPECT_EQ(main.routeFinderPanel().Edit_ost1->text(), QStringLiteral("<- нажмите и выберите остановку"));
    EXPECT_EQ(main.routeFinderPanel().Edit_ost1->property("Tag").toInt(), 0);
    EXPECT_FALSE(main.routeFinderPanel().Button_ost2->isChecked());

    // The search page in its address mode, its boxes empty.
    EXPECT_TRUE(main.frame().Button_Poisk->isChecked());
    EXPECT_TRUE(main.QuickSearch().QuickSearch->RadioB_adres->isChecked());
    EXPECT_TRUE(main.QuickSearch().QuickSearch->Edit1->text().isEmpty());
    // The count text is the "am_firm_list" text, a space, the count and a trailing space; after a
    // city is applied the count is 0.
    EXPECT_EQ(main.frame().StatusPane_KolvoFirm->text(), QStringLiteral("Фирм в списке: 0 "));
}

TEST_F(ApplyLoadedModule, ARegionHidesTheCityControlsAndOpensItsOwnPage) {
    // A city is applied first, so the region must hide what the city showed. The firm count is set
    // to 12 to show that a region leaves it alone.
    main.ApplyLoadedModule(cityRecord(main.ProgramDir));
    main.frame().StatusPane_KolvoFirm->setText(QStringLiteral("Фирм в списке: 12 "));
    TLoadedModule m;
    m.Module = TOpenModule::For(main.ProgramDir, kRegion, TModuleKind::Region);
    m.MinMapScale = 0.005f;
    m.LayerSwitchScale = 0.45;
    // One nameless district with id 0, so the district count is 1, not 0.
    m.Districts = {TRaion{QString(), 0}};
    main.ApplyLoadedModule(m);

    EXPECT_FALSE(main.IsCityModule());
    EXPECT_EQ(main.Session.OpenModule.Kind, TModuleKind::Region);
    EXPECT_FLOAT_EQ(main.Session.Loaded.MinMapScale, 0.005f);
    EXPECT_DOUBLE_EQ(main.Session.Loaded.LayerSwitchScale, 0.45);
    EXPECT_EQ(main.Session.DistrictCount(), 1);
    // The city's favourites and stops do not carry over to a region record that has none.
    EXPECT_TRUE(main.Session.FavouriteFirmIds.empty());
    EXPECT_TRUE(main.Session.Loaded.TransferStops.empty());
    for (QWidget* w : std::initializer_list<QWidget*>{
             main.frame().Button_Catal, main.frame().Button_Poisk, main.frame().Button_Izbran,
             main.frame().Button_Biz, main.frame().Button_Transport, main.mapTools().Button_Rotate1,
             main.frame().Panel_catalog, main.frame().Panel_MegaPoisk,
             main.QuickSearch().QuickSearch->Edit_poisk_dom}) {
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    }
    EXPECT_FALSE(main.mapPopup().N27->isVisible());
    EXPECT_TRUE(main.routeFinderPanel().GroupBox1->isHidden());
    EXPECT_EQ(main.transportPage().GroupBox_transportPoik->maximumHeight(), 80);
    // A region opens on its region search page, its button shown and down.
    EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), int(PageMFind));
    EXPECT_FALSE(main.frame().Button_MFind->isHidden());
    EXPECT_TRUE(main.frame().Button_MFind->isChecked());
    EXPECT_FALSE(main.frame().Button_Poisk->isChecked());
    // A region's firms are not counted in the status line.
    EXPECT_EQ(main.frame().StatusPane_KolvoFirm->text(), QStringLiteral("Фирм в списке: 12 "));
}

TEST_F(ApplyLoadedModule, LeavingAndForgettingTheModuleTakeItBackOut) {
    main.ApplyLoadedModule(cityRecord(main.ProgramDir));
    main.mapStatus().StatusPane1->setText(QStringLiteral("Улица Мира"));
    main.mapStatus().Image_info->show();
    main.mapPopup().N_PopMap_HideMarsh->setEnabled(true);
    // Leaving closes the module and clears the map status text, info image and hide-route item.
    // The loaded record stays readable.
    main.leavePreviousModule();
    EXPECT_FALSE(main.Session.OpenModule.IsOpen());
    EXPECT_TRUE(main.mapStatus().StatusPane1->text().isEmpty());
    EXPECT_TRUE(main.mapStatus().Image_info->isHidden());
    EXPECT_FALSE(main.mapPopup().N_PopMap_HideMarsh->isEnabled());
    // What the program reads of the module until another loads.
    EXPECT_EQ(main.Session.DistrictCount(), 2);

    // Forgetting clears the current name, the districts and the favourites.
    main.forgetModule();
    EXPECT_TRUE(main.Session.CurrentModuleName.isEmpty());
    EXPECT_EQ(main.Session.DistrictCount(), 0);
    EXPECT_TRUE(main.Session.Loaded.Districts.empty());
    EXPECT_TRUE(main.Session.FavouriteFirmIds.empty());
}

} // namespace

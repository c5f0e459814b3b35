// Every quick search mode on the small demo city, opened by the module loader as the user has it:
// each search is made from what the demo's catalogue holds, so it must find that firm, and a
// house of the map must be found and blink.
#include "app/AppearanceRecord.h"
#include "app/ColorSwatch.h"
#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "app/FormOptions.h"
#include "catalog/CatalogData.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/FoundOnMap.h"
#include "catalog/ListLink.h"
#include "catalog/MorfSearch.h"
#include "catalog/Networks.h"
#include "catalog/NewBuildings.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/RichDocument.h"
#include "catalog/TransportData.h"
#include "map/MapColor.h"
#include "map/Plentor.h"
#include "mapui/MapHighlights.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/TransportPage.h"
#include "platform/IniFile.h"
#include "platform/ShellOpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The module name is used for the DataA/<name>.dat file the suite requires, for the .ini that the
// route test reads, and for the load that StartLoad runs.
const QString kCity = QStringLiteral("Красноярск");

// All tests share one program that is loaded once for the whole suite, so whatever one test leaves
// behind is seen by the next; SetUp resets the blink and the search-in-found box, and the tests
// that change the appearance or show the window undo that themselves.
class DemoCity : public ::testing::Test {
protected:
    // The order is needed here: paths and the message hook are set, then the translation and the
    // city file are loaded, then the load hooks are connected, and only then does StartLoad run,
    // with a local event loop blocking until Finished reports.
    static void SetUpTestSuite() {
        const QString dir = QStringLiteral(QUELTO_PROGRAM_DIR "/");
        ASSERT_TRUE(QFile::exists(dir + "DataA/" + kCity + ".dat")) << "the build writes the demo city";
        shared = new Shared;
        Shared& s = *shared;
        s.main.ProgramDir = dir;
        s.main.Session.TempDir = s.work.path() + "/temp/";
        s.main.UserDataDir = s.work.path() + "/user/";
        // Messages are collected instead of shown, so a test can take an empty list to mean that
        // its step reported no problem.
        s.main.ShowMessage = [](const QString& text) { shared->messages << text; };
        s.main.Session.WordSearch =
            std::make_unique<SearchEngine>(QStringLiteral(QUELTO_MCR_FILE), [](const QString&) {});
        ASSERT_TRUE(s.main.TranslateQuelto(dir + "DataA/rus.ini"));
        s.main.LoadCityFile();
        // These hooks are connected before StartLoad, so the load runs the list, map and
        // top-banner steps.
        s.main.ConnectListSteps(s.load.Hooks);
        s.main.ConnectMapSteps(s.load.Hooks);
        s.main.ConnectTopBannersStep(s.load.Hooks);
        QEventLoop loop;
        // The lambda stores the load's result and quits the loop; SetUp later fails every test on
        // a false result and prints the collected messages.
        QObject::connect(&s.load, &TFormLoad::Finished, &loop, [&loop](bool ok) {
            shared->loaded = ok;
            loop.quit();
        });
        s.load.StartLoad(kCity, TModuleKind::City);
        loop.exec();
        // Gives the map a fixed size before any test asks for found houses or screen rectangles.
        s.main.Map->resize(700, 600);
        const TQuickSearchPage& p = *s.main.QuickSearch().QuickSearch;
        // This is captured right after the load, before any test switches modes, so the first test
        // checks the state the load left behind and does not depend on test order.
        s.addressBoxesAfterLoad = p.RadioB_adres->isChecked() && !p.Edit1->isHidden() &&
                                  !p.Edit_poisk_dom->isHidden() && p.ComboBox_poisk_name->isHidden();
    }
    // Runs once after all tests; Shared's members are destroyed in reverse order, so load goes
    // first and the temporary directory goes last.
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(shared->loaded) << shared->messages.join("; ").toStdString();
        // Each test starts with no messages, and the blinking and search-in-found state that an
        // earlier test may have left are cleared.
        shared->messages.clear();
        main().Map->StopBlink();
        main().QuickSearch().QuickSearch->CheckBox_PvN->setChecked(false);
    }

    static TFormMain& main() { return shared->main; }
    static TQuickSearchPage& page() { return *shared->main.QuickSearch().QuickSearch; }

    // The first row of a catalogue query.
    static QStringList firstRow(const QString& sql) {
        // Runs the query and returns the current row's fields as strings, one per column, so
        // callers index row[0], row[1]; a failed open is only reported, and the test goes on.
        SqlQuery q(shared->data.ADOConnection1);
        q.setSql(sql);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        QStringList out;
        for (int i = 0; i < q.fieldNames().size(); ++i) {
            out << q.fieldAt(i).asString();
        }
        return out;
    }
    static bool listed(int firm) {
        // Checks the catalogue table's firm ids as they stand after the last search or jump.
        const std::vector<int> ids = main().FirmLists().CatalogTable->firmIds();
        return std::find(ids.begin(), ids.end(), firm) != ids.end();
    }

    // A firm address whose house the map holds.
    struct FirmHouse {
        int firm = 0;
        QString street;
        QString house;
    };
    // Walks addresses that have a house number, in rowid order, and returns the first one whose
    // street and house the map can locate (FindAddress gives an index of 0 or more).
    static FirmHouse firmHouse() {
        SqlQuery q(shared->data.ADOConnection1);
        q.setSql("SELECT IDF, Ulica, Dom FROM baseAdress WHERE length(Dom) > 0 ORDER BY rowid");
        EXPECT_TRUE(q.open());
        for (; !q.eof(); q.next()) {
            if (main().Map->FindAddress(-1, QString(), q.fieldAt(1).asString(), q.fieldAt(2).asString()) >=
                0) {
                return {q.fieldAt(0).asInteger(), q.fieldAt(1).asString(), q.fieldAt(2).asString()};
            }
        }
        return {};
    }
    static void findAddress(const FirmHouse& h) {
        page().RadioB_adres->setChecked(true);
        // The street is typed in lower case, so the address search has to match it regardless of
        // case.
        page().Edit1->setText(h.street.toLower());
        page().Edit_poisk_dom->setText(h.house);
        main().QuickSearch().Button_FINDClick();
    }
    // How many pixels of the rectangle show the colour.
    static int pixelsOf(const QImage& picture, const QRect& r, TColor colour) {
        // Counts exact RGB matches; QRect's right and bottom are inclusive, so a 3×2 rectangle at
        // 0,0 visits x 0..2 and y 0..1, six pixels in all.
        const QRgb wanted = toQColor(colour).rgb();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                n += picture.pixel(x, y) == wanted ? 1 : 0;
            }
        }
        return n;
    }

    // Members are built in declaration order: main needs data, and load needs data, main's map and
    // main's session, so this order must be kept.
    struct Shared {
        QTemporaryDir work;
        TDataModule3 data;
        TFormMain main{&data};
        TFormLoad load{data, *main.Map, main.Session.LangMessages, main, main.Session};
        bool loaded = false;
        bool addressBoxesAfterLoad = false;
        QStringList messages;
    };
    // This stays null until SetUpTestSuite runs, and is null again after TearDownTestSuite.
    static inline Shared* shared = nullptr;
};

TEST_F(DemoCity, TheLoadLeavesTheAddressModeWithItsBoxes) {
    EXPECT_TRUE(shared->addressBoxesAfterLoad);
}

// The networks list must have one row for each row of baseFSeti. A Ctrl-left-click opens row 0's
// card as row 1, and jumping to the card's first link must turn on the network display with
// objects highlighted. Hiding that display and removing the card restore the list for later tests.
TEST_F(DemoCity, TheLoadFillsTheNetworksAndTheNewBuildingsAndANetworksHousesShow) {
    TFormMain& main = shared->main;
    SqlQuery q(shared->data.ADOConnection1);
    q.setSql("SELECT COUNT(*) FROM baseFSeti");
    ASSERT_TRUE(q.open());
    const int networks = q.fieldAt(0).asInteger();
    ASSERT_GT(networks, 0);
    TFirmList& list = *main.networks().LanTable;
    EXPECT_EQ(list.count(), networks);
    EXPECT_GT(main.newBuildings().ZastroyTable->count(), 0);
    main.networks().RichView_LanRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(list.cardOpen(0));
    main.networks().RichView_LanJump(list.row(1).Content.links().front());
    EXPECT_TRUE(main.mapHighlights().LanDisplayOn);
    EXPECT_FALSE(main.mapHighlights().HighlightedLanObjects.empty());
    main.mapHighlights().N_PopMap_HideLanClick();
    list.RemoveCard(0);
}

TEST_F(DemoCity, AddressModeListsTheFirmsOfAHouseAndMakesItBlink) {
    const FirmHouse h = firmHouse();
    ASSERT_NE(h.firm, 0);
    findAddress(h);
    EXPECT_TRUE(shared->messages.isEmpty()) << shared->messages.join("; ").toStdString();
    EXPECT_TRUE(listed(h.firm));
    // The first blinking object is checked through its map address; the searched street may be
    // held in either Street or Street1, compared without regard to case.
    const std::vector<int> blinking = main().Map->BlinkObjects();
    ASSERT_FALSE(blinking.empty());
    TAdres address;
    main().Map->GetObjectAddress(main().Map->Objects()[std::size_t(blinking.front())], address);
    EXPECT_TRUE(address.Street.compare(h.street, Qt::CaseInsensitive) == 0 ||
                address.Street1.compare(h.street, Qt::CaseInsensitive) == 0);
}

// The window as the user sees it: the found house takes the found colour on every other tick of
// the map's blink timer, for as long as the blink time says.
TEST_F(DemoCity, AFoundHouseBlinksInTheShownWindowForTheBlinkTime) {
    const FirmHouse h = firmHouse();
    ASSERT_NE(h.firm, 0);
    TPlentor& map = *main().Map;
    main().resize(1024, 700);
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    // Magenta is set as the found colour so the found house's pixels can be counted exactly.
    const TColor found = rgbColor(255, 0, 255);
    main().options().Color_findobj->SetColor(found);
    struct BlinkCase {
        int time;
        bool blinks;
        bool ends; // the window's timer ends it
    };
    // Time 0 gives no blinking. Time 21 blinks, but the window's timer is not running. Time 4
    // blinks and starts the window's timer at 4 × 1000 = 4000 ms. In all three cases the map's own
    // blink timer stays active.
    for (const BlinkCase c :
         {BlinkCase{0, false, false}, BlinkCase{21, true, false}, BlinkCase{4, true, true}}) {
        SCOPED_TRACE(c.time);
        main().Appearance.BlinkTime = c.time;
        findAddress(h);
        // Lets the window handle the events the search queued before the state is checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(map.BlinkObjects().empty(), !c.blinks);
        EXPECT_TRUE(map.BlinkTimer().isActive());
        EXPECT_EQ(main().TimerBlink->isActive(), c.ends);
        if (c.ends) {
            EXPECT_EQ(main().TimerBlink->interval(), c.time * 1000);
        }
        if (!c.blinks) {
            continue;
        }
        const int house = map.BlinkObjects().front();
        EXPECT_TRUE(map.IsBlinking(house));
        // The rectangle is taken while the house is in view; an empty one means it lies off screen
        // and the pixel counts would say nothing.
        const QRect r = map.ObjectScreenRect(map.Objects()[std::size_t(house)]);
        ASSERT_FALSE(r.isEmpty()) << "the found house is in view";
        // The ticks are driven by hand: a loaded machine must not slip a timer tick in between.
        map.BlinkTimer().stop();
        std::vector<int> shown;
        // Four ticks by hand, each painted and grabbed; with a period of two, ticks 0 and 2 should
        // match and so should ticks 1 and 3.
        for (int tick = 0; tick < 4; ++tick) {
            map.BlinkTimerTimer();
            QCoreApplication::processEvents();
            shown.push_back(pixelsOf(map.grab().toImage(), r, found));
        }
        map.BlinkTimer().start();
        // Exactly one of the first two ticks shows the found colour.
        EXPECT_NE(shown[0] > 0, shown[1] > 0) << shown[0] << " " << shown[1];
        EXPECT_EQ(shown[0], shown[2]);
        EXPECT_EQ(shown[1], shown[3]);
    }
    // The window's timer ends the timed blinking and the house shows its own colours again.
    main().TimerBlinkTimer();
    EXPECT_TRUE(map.BlinkObjects().empty());
    EXPECT_FALSE(main().FoundOnMap().FoundBlinking);
    // One more map tick repaints after the blink list is cleared, and then no pixel of the whole
    // map may still show the found colour.
    map.BlinkTimerTimer();
    EXPECT_EQ(pixelsOf(map.grab().toImage(), map.rect(), found), 0);
    // Resets the appearance record that this test changed so later tests see defaults.
    main().Appearance = TAppearance::Defaults();
    main().hide();
}

TEST_F(DemoCity, NameModeFindsAFirmByPartOfItsNameInAnyCase) {
    // Takes the highest IDF with a name longer than 8 characters and searches for 4 of its
    // characters from index 2, upper-cased; for a name "abcdefghij" the search text is "CDEF",
    // which checks both partial and case-insensitive matching.
    const QStringList row =
        firstRow("SELECT IDF, Name FROM baseFirm WHERE length(Name) > 8 ORDER BY IDF DESC");
    const QString part = row[1].mid(2, 4);
    page().RadioB_name->setChecked(true);
    page().ComboBox_poisk_name->setEditText(part.toUpper());
    main().QuickSearch().Button_FINDClick();
    EXPECT_TRUE(listed(row[0].toInt())) << part.toStdString();
}

TEST_F(DemoCity, PhoneModeFindsAFirmByItsDigits) {
    const QStringList row =
        firstRow("SELECT IDF, Phone FROM baseAdress WHERE length(Phone) >= 6 ORDER BY rowid");
    QString digits = row[1];
    // Keeps only the digits and their first five, then types them as "12 3-45" for "12345", so the
    // search must ignore spaces and dashes.
    digits.remove(QRegularExpression("[^0-9]"));
    digits = digits.left(5);
    page().RadioB_tel->setChecked(true);
    page().ComboBox_poisk_tel->setEditText(digits.left(2) + " " + digits.mid(2, 1) + "-" + digits.mid(3));
    main().QuickSearch().Button_FINDClick();
    // The result list holds at most 100 firms.
    EXPECT_LE(main().FirmLists().CatalogTable->count(), 100);
    SqlQuery q(shared->data.ADOConnection1);
    q.setSql("SELECT count(DISTINCT IDF) FROM baseAdress WHERE Phone LIKE :p OR Faks LIKE :p");
    q.setParam("p", "%" + digits + "%");
    ASSERT_TRUE(q.open());
    // The firm is only required in the list when the firms whose phone or fax hold these digits
    // number 100 or fewer, since a larger set may be cut.
    if (q.fieldAt(0).asInteger() <= 100) {
        EXPECT_TRUE(listed(row[0].toInt())) << digits.toStdString();
    }
}

TEST_F(DemoCity, WebModeFindsAFirmByItsAddress) {
    const QStringList row =
        firstRow("SELECT IDF, Http FROM baseFirm WHERE length(Http) > 6 AND substr(Http, 1, 1) <> '*' "
                 "ORDER BY IDF");
    page().RadioB_http->setChecked(true);
    page().ComboBox_poisk_http->setEditText(row[1].mid(4, 8));
    main().QuickSearch().Button_FINDClick();
    EXPECT_TRUE(listed(row[0].toInt())) << row[1].toStdString();
}

TEST_F(DemoCity, GoodsModeFindsAFirmByAKeyword) {
    const QStringList row =
        firstRow("SELECT IDF, Keywords FROM baseFirm WHERE length(Keywords) > 5 ORDER BY IDF");
    // The first word of the keywords, split on whitespace, commas, semicolons and dots; it must be
    // at least 2 characters long for the search.
    const QString word = row[1].split(QRegularExpression("[\\s,;.]+"), Qt::SkipEmptyParts).value(0);
    ASSERT_GE(word.size(), 2);
    page().RadioB_FindDirect->setChecked(true);
    page().ComboBox_poisk_name->setEditText(word);
    main().QuickSearch().Button_FINDClick();
    EXPECT_TRUE(listed(row[0].toInt())) << word.toStdString();
}

TEST_F(DemoCity, SearchInFoundNarrowsTheList) {
    page().RadioB_name->setChecked(true);
    // A wide first search gives the list that the second search, with search-in-found checked,
    // must stay within.
    page().ComboBox_poisk_name->setEditText(QString::fromUtf8("ОО"));
    main().QuickSearch().Button_FINDClick();
    const std::vector<int> before = main().FirmLists().CatalogTable->firmIds();
    ASSERT_FALSE(before.empty());
    page().CheckBox_PvN->setChecked(true);
    // The text goes through "а" before "ан", as a user would type it, before the search is
    // clicked.
    page().ComboBox_poisk_name->setEditText(QString::fromUtf8("а"));
    page().ComboBox_poisk_name->setEditText(QString::fromUtf8("ан"));
    main().QuickSearch().Button_FINDClick();
    for (const int id : main().FirmLists().CatalogTable->firmIds()) {
        EXPECT_NE(std::find(before.begin(), before.end(), id), before.end()) << id;
    }
}

TEST_F(DemoCity, EveryAddressLinkOfTheFirstCardsLocatesItsHouse) {
    page().RadioB_name->setChecked(true);
    page().ComboBox_poisk_name->setEditText(QString::fromUtf8("ро"));
    main().QuickSearch().Button_FINDClick();
    // Links that would open something outside the program go to a no-op handler, which is put back
    // after the loop.
    const TShellOpenHandler previous = SetShellOpenHandler([](const QUrl&) {});
    int located = 0;
    // The bound is read again on each pass because opened cards add rows; a card sits at r + 1 and
    // is not a firm row, so it is skipped.
    for (int r = 0; r < std::min(10, main().FirmLists().CatalogTable->count()); ++r) {
        if (!main().FirmLists().CatalogTable->isFirmRow(r)) {
            continue;
        }
        main().RichView_CatalogRVMouseUp(r, Qt::LeftButton, Qt::ControlModifier);
        ASSERT_TRUE(main().FirmLists().CatalogTable->cardOpen(r));
        for (const TListLink& link : main().FirmLists().CatalogTable->row(r + 1).Content.links()) {
            // Every link of an opened card has to carry the firm id of the row that owns the card.
            EXPECT_EQ(link.FirmId, main().FirmLists().CatalogTable->row(r).FirmId);
            if (link.Action == TLinkAction::Address) {
                shared->messages.clear();
                main().FirmLists().RichView_CatalogJump(link);
                // An address link counts as located when its jump adds no message.
                located += shared->messages.isEmpty() ? 1 : 0;
            }
        }
    }
    SetShellOpenHandler(previous);
    EXPECT_GT(located, 0);
}

// The route finder on the demo city: its transfer stops come from the module's settings, and two
// stops without a direct route meet at one of them.
TEST_F(DemoCity, TheRouteFinderFindsATransferAtAHub) {
    // The stops the module's settings name, in their order.
    const IniFile settings(main().ProgramDir + QStringLiteral("DataA/") + kCity + QStringLiteral(".ini"));
    std::vector<int> named;
    // The TransferStops key holds comma-separated stop ids, which must match the session's list in
    // the same order.
    for (const QString& id : settings.readString(u"transport", u"TransferStops", {}).split(u',')) {
        named.push_back(id.trimmed().toInt());
    }
    ASSERT_GE(named.size(), 2u);
    ASSERT_EQ(main().Session.Loaded.TransferStops, named);
    EXPECT_FALSE(main().routeFinderPanel().GroupBox1->isHidden());
    TransportData data(shared->data.ADOConnection1);
    // True when the two id lists have any element in common.
    auto meets = [](const std::vector<int>& a, const std::vector<int>& b) {
        return std::any_of(a.begin(), a.end(),
                           [&](int x) { return std::find(b.begin(), b.end(), x) != b.end(); });
    };
    // Both directions of a route are one route to the finder: the two stops share none.
    auto routesOf = [&data](const std::vector<int>& ids) {
        // Routes are keyed by Vid and Number, so two route ids that share these count as one
        // route.
        std::set<std::pair<int, QString>> keys;
        for (const TTransportRoute& r : data.RoutesWithStops(ids, TransportData::TOrder::ById)) {
            keys.insert({r.Vid, r.Number});
        }
        return keys;
    };
    auto shareARoute = [](const std::set<std::pair<int, QString>>& a,
                          const std::set<std::pair<int, QString>>& b) {
        // True when the two route sets have any key in common.
        return std::any_of(a.begin(), a.end(), [&](const auto& k) { return b.count(k) != 0; });
    };
    QStringList stops;
    SqlQuery q(shared->data.ADOConnection1);
    q.setSql(QStringLiteral("SELECT ID FROM baseOstan ORDER BY ID"));
    ASSERT_TRUE(q.open());
    for (; !q.eof(); q.next()) {
        stops << q.fieldByName(u"ID").asString();
    }
    int from = 0;
    int to = 0;
    // A hub that two routes pass: a stop of one and a stop of the other meet there.
    for (const int hub : main().Session.Loaded.TransferStops) {
        const std::vector<int> atHub = data.RouteIdsOfStop(hub);
        for (int i = 0; i < stops.size() && to == 0; ++i) {
            const std::vector<int> a = data.RouteIdsOfStop(stops[i].toInt());
            if (!meets(a, atHub)) {
                continue;
            }
            const auto routesA = routesOf(a);
            for (int j = i + 1; j < stops.size() && to == 0; ++j) {
                const std::vector<int> b = data.RouteIdsOfStop(stops[j].toInt());
                if (meets(b, atHub) && !shareARoute(routesA, routesOf(b))) {
                    from = stops[i].toInt();
                    to = stops[j].toInt();
                }
            }
        }
    }
    ASSERT_NE(to, 0);
    // Each stop field gets both the displayed text and the stop id in its Tag property.
    main().routeFinderPanel().Edit_ost1->setText(QStringLiteral("Остановка: ") + data.StopName(from));
    main().routeFinderPanel().Edit_ost1->setProperty("Tag", from);
    main().routeFinderPanel().Edit_ost2->setText(QStringLiteral("Остановка: ") + data.StopName(to));
    main().routeFinderPanel().Edit_ost2->setProperty("Tag", to);
    main().routeFinderPanel().SpeedButton2Click();
    EXPECT_TRUE(shared->messages.isEmpty()) << shared->messages.join("; ").toStdString();
    ASSERT_GE(main().transportPage().TransportRowsList.count(), 1);
    // The first result must be a route with a transfer, and the transfer table must have one row
    // for each listed row.
    EXPECT_TRUE(main().transportPage().TransportRowsList.row(0).plainText().contains(
        QStringLiteral("пересадка на : ")));
    EXPECT_EQ(main().transportPage().TransTable->count(), main().transportPage().TransportRowsList.count());
}

TEST_F(DemoCity, ARouteOfTheDemoIsDrawnInBothDirections) {
    // The first route of Vid 0 by ID; it is searched by its Marshrut text, and the first result's
    // key must be its ID.
    const QStringList route =
        firstRow(QStringLiteral("SELECT ID, Marshrut FROM baseMarsh WHERE Vid = 0 ORDER BY ID"));
    ASSERT_EQ(route.size(), 2);
    main().transportPage().RadioB_Tr_MarshClick();
    main().transportPage().Edit7->setText(route[1]);
    main().transportPage().Button_FindTransportClick();
    ASSERT_GE(main().transportPage().TransportRowsList.count(), 1);
    EXPECT_EQ(main().transportPage().TransportRowsList.key(0), route[0]);
    main().transportPage().DrawRoute(route[0].toInt());
    // Drawing a route highlights two map objects, which both have to be on layer 3 with kind 29.
    const std::vector<int> drawn = main().transportPage().HighlightedRoute.Objects(*main().Map);
    ASSERT_EQ(drawn.size(), 2u);
    for (const int i : drawn) {
        EXPECT_EQ(main().Map->Objects()[size_t(i)].Layer, 3);
        EXPECT_EQ(main().Map->Objects()[size_t(i)].Kind, 29);
    }
    main().transportPage().RestoreRouteHighlight();
    // Restoring the highlight moves the first drawn object back to layer -25.
    EXPECT_EQ(main().Map->Objects()[size_t(drawn[0])].Layer, -25);
}

} // namespace

TEST_F(DemoCity, ListedRowsAreAsTallAsTheirLayoutInTheShownWindow) {
    // Banners beside names that wrap under them, in the panel as wide as the window makes it.
    main().resize(1024, 700);
    main().show();
    page().RadioB_name->setChecked(true);
    page().ComboBox_poisk_name->setEditText(QStringLiteral("Пр"));
    main().QuickSearch().Button_FINDClick();
    TFirmListView& view = *main().FirmLists().RichView_Catalog;
    QCoreApplication::processEvents();
    // The grab forces a paint, and painted rows get their exact heights; events are handled before
    // and after it so the layout settles.
    view.viewport()->grab();
    QCoreApplication::processEvents();
    const TFirmList& list = *main().FirmLists().CatalogTable;
    ASSERT_GT(list.count(), 3);
    const int width = view.delegate()->contentWidth();
    for (int r = 0; r < list.count(); ++r) {
        const QRect rect = view.visualRect(list.index(r));
        if (!rect.intersects(view.viewport()->rect())) {
            continue; // only painted rows are made exact
        }
        const int laidOut =
            int(std::ceil(BuildRichDocument(list.row(r).Content, width)->size().height())) + 1;
        EXPECT_EQ(rect.height(), laidOut) << "row " << r;
    }
    main().hide();
}

namespace {

// What a row shows, item by item: kinds, styles, texts, icons and the bytes of its pictures.
QString describe(const TRichContent& content) {
    // Two rows give equal strings only when their paragraph styles and all item kinds, styles,
    // images, texts and picture bytes match.
    QString out;
    for (const TRichParagraph& p : content.paragraphs()) {
        out += QStringLiteral("[%1]").arg(int(p.Style));
        for (const TRichItem& item : p.Items) {
            out += QStringLiteral("{%1 %2 %3 %4 %5}")
                       .arg(int(item.ItemKind))
                       .arg(int(item.Style))
                       .arg(int(item.Image))
                       .arg(item.Text, QString::fromLatin1(item.Picture.toHex()));
        }
    }
    return out;
}

// The shown part of a list view, as painted once its rows are laid out.
QImage shown(TFirmListView& view, int scroll) {
    // Lays out the rows, scrolls, paints once so that visible rows take their exact heights, then
    // sets the scroll again, since those heights can change the range, before grabbing the picture
    // that is compared.
    view.doItemsLayout();
    view.verticalScrollBar()->setValue(scroll);
    view.viewport()->grab();
    QCoreApplication::processEvents();
    view.verticalScrollBar()->setValue(scroll);
    return view.viewport()->grab().toImage();
}

} // namespace

// The rubric lists with the most firms and with the most banners, as a click on a rubric of a card
// opens them: each row shows what its stored record holds (banner, marks, name, colour), and the
// painted list is the list of the rows built from the whole stored records.
TEST_F(DemoCity, ListedFirmsShowTheirStoredRecordsPixelForPixel) {
    std::vector<QStringList> rubrics;
    // The condition "1" picks the rubric with the most firms, and the banner condition picks the
    // one with the most firms with banners; ties go to the lower IDV.
    for (const char* having : {"1", "length(f.Baner) > 0"}) {
        rubrics.push_back(
            firstRow(QStringLiteral("SELECT fv.IDV, v.Vid FROM baseFV fv JOIN baseFirm f ON f.IDF = "
                                    "fv.IDF JOIN baseV v ON v.IDV = fv.IDV WHERE %1 GROUP BY fv.IDV "
                                    "ORDER BY count(*) DESC, fv.IDV LIMIT 1")
                         .arg(QLatin1String(having))));
        ASSERT_EQ(rubrics.back().size(), 2);
    }
    TFirmLists& lists = main().FirmLists();
    TFirmListView& view = *lists.RichView_Catalog;
    view.resize(300, 500);
    int banners = 0;
    for (const QStringList& rubric : rubrics) {
        SCOPED_TRACE(rubric[1].toStdString());
        // Opens the rubric as a card's rubric link would.
        lists.RichView_CatalogJump(TListLink::rubric(0, rubric[0].toInt(), rubric[1]));
        const TFirmList& list = *lists.CatalogTable;
        ASSERT_GT(list.firmCount(), 0);

        const TCatalogData data(shared->data.ADOConnection1, shared->data.QueryZametkaMap.connection());
        std::optional<QSet<int>> described;
        // The row options come from the same catalogue data the list uses, so a rebuilt row can
        // differ only if the listed row does.
        const TFirmRowOptions options = lists.rowOptions(described, data);
        TFirmList expected;
        std::vector<TFirmListRow> rows;
        for (int r = 0; r < list.count(); ++r) {
            if (!list.isFirmRow(r)) {
                continue;
            }
            SqlQuery q(shared->data.ADOConnection1);
            q.setSql("SELECT * FROM baseFirm WHERE IDF = :id ORDER BY rowid");
            // Every firm row is checked against its record read again from baseFirm.
            q.setParam("id", list.row(r).FirmId);
            ASSERT_TRUE(q.open()) << q.errorString().toStdString();
            const TFirmRecord stored = TFirmRecordReader(q).read();
            banners += stored.Baner.isEmpty() ? 0 : 1;
            // The row index passed is the firm's position among firm rows, rows.size(), not r.
            TFirmListRow built = BuildFirmRow(stored, int(rows.size()), options);
            EXPECT_EQ(describe(list.row(r).Content), describe(built.Content)) << "row " << r;
            EXPECT_EQ(list.row(r).Color, built.Color) << "row " << r;
            rows.push_back(std::move(built));
        }
        expected.AppendRows(std::move(rows));
        // Rows from firmCount() onwards are notices, copied into the expected list by their plain
        // text.
        for (int r = list.firmCount(); r < list.count(); ++r) {
            expected.AppendNotice(list.row(r).Content.plainText());
        }
        TFirmListView twin;
        twin.setList(&expected);
        twin.setPalette(view.palette());
        twin.setFont(view.font());
        // The same room for the rows, whatever frame the window gives its own view.
        view.viewport()->grab();
        twin.resize(view.size());
        twin.viewport()->grab();
        // Corrects the twin's size by the difference of the viewports: if the twin's viewport is
        // 298×498 and the shown one is 296×496, the twin shrinks by 2×2.
        twin.resize(twin.size() + view.viewport()->size() - twin.viewport()->size());
        twin.viewport()->grab();
        ASSERT_EQ(twin.viewport()->size(), view.viewport()->size());
        // The two views are compared at the top and at half the scroll range.
        for (const int scroll : {0, view.verticalScrollBar()->maximum() / 2}) {
            const QImage a = shown(view, scroll);
            const QImage b = shown(twin, scroll);
            EXPECT_FALSE(a.isNull());
            EXPECT_TRUE(a == b) << "scrolled to " << scroll;
        }
    }
    // Banners are counted over both rubrics' firm rows.
    EXPECT_GT(banners, 0) << "the demo's rubrics list firms with banners";
}

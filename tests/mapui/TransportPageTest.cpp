// The transport page and the route finder on their own beside a map, driven as a user drives them on
// the small transport city, for a window that records what it is asked.
#include "FakeMapUiHost.h"
#include "TransportFixture.h"

#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/LangMessages.h"
#include "map/MapColor.h"
#include "map/Plentor.h"
#include "mapui/MapPopup.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/TransportPage.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace transporttest;

namespace {

// Types text key by key, Cyrillic too (QTest's key clicks take Latin letters only).
void typeText(QWidget* widget, const QString& text) {
    // Characters below 128 get their Qt key code from QTest::asciiToKey; any other character goes
    // with key 0, so the edit takes the letter from the event's text alone.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : 0,
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        // The release repeats the press's key and text, so each letter arrives as a matched pair,
        // delivered at once through sendEvent.
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Each test gets a fresh city database, a window with the map and the page side by side, a popup,
// a transport page and a route finder whose network is already loaded.
class TransportPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The connection points at the fixture's database file, and the open is asserted so a test
        // stops before any search runs against no data.
        dm.ADOConnection1.setConnectionString(QStringLiteral("Data Source=") + city.path_);
        ASSERT_TRUE(dm.ADOConnection1.open());
        host.Session.UseData(&dm);
        host.Session.OpenModule =
            TOpenModule::For(QStringLiteral("/program/"), QStringLiteral("Город"), TModuleKind::City);
        // These are the exact texts that the tests compare rows and messages against; for example,
        // an empty search must show the "mes_empty" text and nothing else.
        for (const auto& [key, text] :
             std::vector<std::pair<const char*, const char*>>{{"show_busstop", "Показать на карте"},
                                                              {"ptrans", "Маршруты через остановку:"},
                                                              {"bus", "Автобус"},
                                                              {"tramvai", "Трамвай"},
                                                              {"trolleybus", "Троллейбус"},
                                                              {"show_marsh", "Показать маршрут"},
                                                              {"mes_empty", "Введите название"},
                                                              {"stop_end_sel", "Выберите конечную"}}) {
            lang.add(QString::fromUtf8(key), QString::fromUtf8(text));
        }
        // The map beside the page, as the window has them.
        auto* row = new QHBoxLayout(&window);
        map = new TPlentor(&window);
        page = new QWidget(&window);
        // The page keeps 279 pixels, and the map's stretch of 1 gives it the rest of the
        // 1000-pixel width set below.
        page->setFixedWidth(279);
        row->addWidget(map, 1);
        row->addWidget(page);
        // Construction follows dependency: the popup needs the map, the transport page needs the
        // popup and the page widget, and the finder needs the transport page.
        popup = std::make_unique<TMapPopup>(*map, window);
        transport = std::make_unique<TTransportPage>(*map, host, host, host.Session, *popup, *page);
        finder = std::make_unique<TRouteFinderPanel>(*transport, host, host.Session);
        // Map objects for stops and route directions of the fixture.
        for (const int id :
             {kSquare, kLenina, kLeninaTwo, kStation, kStationTwo, kFactory, kBridge, kHubCentre}) {
            // Each stop becomes an 8 by 8 ellipse of kind 36 on layer 5, placed along x by its id:
            // an id of 3 spans (60,0) to (68,8). Layer 5 is the value the one-direction test
            // expects an unhighlighted stop to keep.
            addObject(id, 36, iEllipse, 5, {{float(id) * 20, 0}, {float(id) * 20 + 8, 8}});
        }
        for (const int id : {10, 11, 20, 21, 30, 31, 96}) {
            // These line objects are the route directions: 10 and 11 belong to bus 5, 20 and 21 to
            // tram 5, and 96 to bus 16. Layer -25 is the resting layer that drawing tests expect a
            // route to return to.
            addObject(id, 29, iLine, -25, {{0, float(id)}, {400, float(id) + 30}});
        }
        // The transfer stops are set before LoadNetwork so the finder builds its network with the
        // hubs in it.
        host.Session.Loaded.TransferStops = {kHubCentre, kHubSouth};
        finder->LoadNetwork(true);
        window.resize(1000, 700);
        window.show();
        // Row and link clicks are sent at coordinates taken from laid-out views, so the window
        // must be shown before any test clicks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Builds one map object: the tool is chosen first, each node is set by its index, then id,
    // kind, layer and pen are set before PostObject. The pen colour is the one a drawn route must
    // get back when it is put away.
    void addObject(int id, int kind, TInstrument tool, int layer, std::vector<TQobMapPoint> nodes) {
        map->SetInstrument(tool);
        map->AppendObject();
        for (size_t k = 0; k < nodes.size(); ++k) {
            map->SetPixel(int(k), nodes[k].X, nodes[k].Y);
        }
        map->CurrentObject.ID = id;
        map->CurrentObject.Kind = kind;
        map->CurrentObject.Layer = layer;
        map->CurrentObject.Pen = {rgbColor(40, 110, 200), 0, 3, 0};
        map->PostObject();
    }
    // Looks the id up on each call rather than caching the object, since drawing a route changes
    // layer and pen.
    const TQOBMapObjectMem& object(int id) { return map->Objects()[size_t(map->FindObjectById(id))]; }

    QStringList rowTexts() const {
        QStringList out;
        for (int r = 0; r < transport->TransportRowsList.count(); ++r) {
            out << transport->TransportRowsList.row(r).plainText();
        }
        return out;
    }
    // Link texts in their order within the row; clickLink's link index counts in the same order.
    std::vector<QString> linkTexts(int row) const {
        std::vector<QString> out;
        for (const TTransportItem& l : transport->TransportRowsList.row(row).links()) {
            out.push_back(l.Text);
        }
        return out;
    }
    void clickRow(int row) {
        const QRect rect = transport->RichView_Trans->visualRect(transport->TransTable->index(row));
        ASSERT_FALSE(rect.isEmpty());
        // The point 4 and 6 pixels into the row is asserted to be off any link, so the click
        // counts as a click on the row, which expands it, and not as a click on a link.
        const QPoint at = rect.topLeft() + QPoint(4, 6);
        ASSERT_FALSE(transport->RichView_Trans->linkAt(at)) << "the row point is off the links";
        QTest::mouseClick(transport->RichView_Trans->viewport(), Qt::LeftButton, {}, at);
    }
    void clickLink(int row, int link) {
        const QRect at = transport->RichView_Trans->linkRect(row, link);
        ASSERT_FALSE(at.isEmpty());
        QTest::mouseClick(transport->RichView_Trans->viewport(), Qt::LeftButton, {}, at.center());
    }
    // Return in the edit starts the search, so the rows can be checked right after this returns.
    void searchStops(const QString& text) {
        transport->RadioB_Tr_OstClick();
        transport->Edit2->clear();
        typeText(transport->Edit2, text);
        QTest::keyClick(transport->Edit2, Qt::Key_Return);
    }
    // The same sequence as searchStops, in route-number mode with its own edit.
    void searchRoute(const QString& number) {
        transport->RadioB_Tr_MarshClick();
        transport->Edit7->clear();
        typeText(transport->Edit7, number);
        QTest::keyClick(transport->Edit7, Qt::Key_Return);
    }

    // Declaration order matters: the fixture's database exists before SetUp opens it, and the lang
    // and messages references bind to host, which is declared before them.
    TransportFixture city;
    TDataModule3 dm;
    FakeMapUiHost host;
    TLangMessages& lang = host.Session.LangMessages;
    QWidget window;
    TPlentor* map = nullptr;
    QWidget* page = nullptr;
    // Taken down before the window that holds their controls.
    std::unique_ptr<TMapPopup> popup;
    std::unique_ptr<TTransportPage> transport;
    std::unique_ptr<TRouteFinderPanel> finder;
    const QStringList& messages = host.Messages;
};

} // namespace

// Mixed-case Cyrillic still matches both Lenina stops, listed with keys "2" then "3", each with a
// single show-on-map link.
TEST_F(TransportPage, CyrillicMixedCaseStopSearchFindsTheStopsInIdOrder) {
    searchStops(QStringLiteral("уЛИЦА лен"));
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(transport->TransportRowsList.count(), 2);
    EXPECT_EQ(transport->TransportRowsList.key(0), "2");
    EXPECT_EQ(transport->TransportRowsList.key(1), "3");
    EXPECT_EQ(linkTexts(0), std::vector<QString>{"Показать на карте"});
    EXPECT_TRUE(transport->Button_FindTransport->isEnabled());
}

// A text search and a map-click listing both produce a row ending with that stop's routes in kind
// and number order; the second call replaces the first row.
TEST_F(TransportPage, AFoundStopAndAStopClickedOnTheMapNameTheirRoutes) {
    searchStops(QStringLiteral("Площадь"));
    ASSERT_EQ(rowTexts().size(), 1);
    EXPECT_TRUE(rowTexts()[0].endsWith("Маршруты через остановку: Автобус №2, Автобус №5, Автобус №10"))
        << rowTexts()[0].toStdString();
    transport->ListStopInTransport(kLenina, QStringLiteral("Улица Ленина"));
    EXPECT_TRUE(rowTexts()[0].endsWith("Маршруты через остановку: Автобус №5, Трамвай №5, Троллейбус №7"))
        << rowTexts()[0].toStdString();
}

TEST_F(TransportPage, TheDropDownOffersNamesAndAChoiceSearchesExactly) {
    transport->RadioB_Tr_OstClick();
    typeText(transport->Edit2, QStringLiteral("кза"));
    // The drop-down opens on a later event loop tick, so the check waits for it.
    QTRY_VERIFY(transport->ComboBox_poisk_ostan->popup()->isVisible());
    EXPECT_EQ(transport->ComboBox_poisk_ostan->model()->rowCount(), 1);
    // Choosing "Вокзал" fills the edit and marks the stop as chosen from the list, so the search
    // that follows matches the name exactly and finds keys "4" and "113".
    emit transport->ComboBox_poisk_ostan->activated(QStringLiteral("Вокзал"));
    EXPECT_EQ(transport->Edit2->text(), "Вокзал");
    EXPECT_TRUE(transport->StopChosenFromList);
    transport->Button_FindTransportClick();
    ASSERT_EQ(transport->TransportRowsList.count(), 2);
    EXPECT_EQ(transport->TransportRowsList.key(0), "4");
    EXPECT_EQ(transport->TransportRowsList.key(1), "113");
}

// A blank search after a successful one clears the list, shows a single message, and leaves the
// search button usable.
TEST_F(TransportPage, AnEmptySearchAsksForAText) {
    searchStops(QStringLiteral("Вокзал"));
    searchStops(QStringLiteral("  "));
    EXPECT_EQ(messages, QStringList{"Введите название"});
    EXPECT_EQ(transport->TransportRowsList.count(), 0);
    EXPECT_TRUE(transport->Button_FindTransport->isEnabled());
}

// The apostrophe and the bracket each turn into a blank as they are typed; Tab then switches to
// route mode and swaps which edit is visible.
TEST_F(TransportPage, TypedApostrophesAndBracketsBecomeBlanksAndTabSwitchesTheMode) {
    transport->RadioB_Tr_OstClick();
    typeText(transport->Edit2, QStringLiteral("a'b[c"));
    EXPECT_EQ(transport->Edit2->text(), "a b c");
    QTest::keyClick(transport->Edit2, Qt::Key_Tab);
    EXPECT_TRUE(transport->RadioB_Tr_Marsh->isChecked());
    EXPECT_TRUE(transport->Edit7->isVisible());
    EXPECT_FALSE(transport->Edit2->isVisible());
}

// Number 5 gives one bus row and one tram row, bus first. Clicking the tram row adds a third row
// with its stops over both directions; the expansion comes on a timer tick, hence the waiting
// comparison.
TEST_F(TransportPage, ARouteNumberOfTwoKindsListsBusThenTramAndExpandsToItsStops) {
    searchRoute(QStringLiteral("5"));
    ASSERT_EQ(transport->TransportRowsList.count(), 2);
    EXPECT_TRUE(rowTexts()[0].startsWith("    Автобус  5"));
    EXPECT_TRUE(rowTexts()[1].startsWith("    Трамвай  5"));
    clickRow(1);
    QTRY_COMPARE(transport->TransportRowsList.count(), 3);
    EXPECT_EQ(linkTexts(2),
              (std::vector<QString>{"Улица Ленина", "Рынок", "Театр", "Театр", "Рынок", "улица ЛЕНИНА"}));
    clickRow(1);
    EXPECT_EQ(transport->TransportRowsList.count(), 2) << "a second click closes the expansion";
}

// Expanding a stop row adds one row of route links, the same three routes as its summary.
TEST_F(TransportPage, AStopExpandsToBusAndTramOfOneNumber) {
    searchStops(QStringLiteral("Улица"));
    clickRow(0);
    QTRY_COMPARE(transport->TransportRowsList.count(), 3);
    EXPECT_EQ(linkTexts(1), (std::vector<QString>{"Автобус №5", "Трамвай №5", "Троллейбус №7"}));
}

// Drawing bus 5 lifts both direction objects, 10 and 11, to layer 3 with a red pen whose width is
// 500 divided by the map scale, rounded; at scale 2 that is 250. Drawing tram 5 next restores bus
// 5's layer and colour.
TEST_F(TransportPage, DrawingARouteLiftsBothDirectionsAndTheNextDrawingPutsThemBack) {
    searchRoute(QStringLiteral("5"));
    clickLink(0, 2); // "Показать маршрут" of bus 5
    EXPECT_EQ(object(10).Layer, 3);
    EXPECT_EQ(object(11).Layer, 3);
    EXPECT_EQ(object(10).Pen.Color, clRed);
    EXPECT_EQ(object(10).Pen.Width, float(qRound(500 / map->Scale())));
    clickLink(1, 2); // tram 5
    EXPECT_EQ(object(10).Layer, -25);
    EXPECT_EQ(object(11).Pen.Color, rgbColor(40, 110, 200));
    EXPECT_EQ(object(20).Layer, 3);
    EXPECT_EQ(object(21).Layer, 3);
    // The map's popup item takes the route away.
    ASSERT_TRUE(popup->N_PopMap_HideMarsh->isEnabled());
    popup->N_PopMap_HideMarsh->trigger();
    EXPECT_EQ(object(20).Layer, -25);
    EXPECT_FALSE(transport->HighlightedRoute.Shown());
    EXPECT_FALSE(popup->N_PopMap_HideMarsh->isEnabled());
}

TEST_F(TransportPage, ARouteOfOneDirectionDrawsOnlyThatDirection) {
    // Route links are found by text here, not by position, so this test does not depend on the
    // order of the hub's routes.
    searchStops(QStringLiteral("Центр"));
    clickRow(0);
    QTRY_COMPARE(transport->TransportRowsList.count(), 2);
    // The routes through the hub: bus 3, bus 16 and trolleybus 4; bus 16 has one direction.
    const std::vector<TTransportItem> links = transport->TransportRowsList.row(1).links();
    int bus16 = -1;
    for (size_t k = 0; k < links.size(); ++k) {
        if (links[k].Text == "Автобус №16") {
            bus16 = int(k);
        }
    }
    ASSERT_GE(bus16, 0);
    clickLink(1, bus16);
    EXPECT_EQ(object(96).Layer, 3);
    EXPECT_EQ(object(kHubCentre).Layer, 5) << "the stop of the row clicked last is no direction";
    // Only one map object is highlighted, because bus 16 has only direction 96.
    EXPECT_EQ(transport->HighlightedRoute.Objects(*map).size(), 1u);
}

// A stop link centres the map horizontally on the stop, to within one unit, starts the host's
// blinking, and adds no row.
TEST_F(TransportPage, AStopLinkCentresTheMapOnTheStop) {
    searchStops(QStringLiteral("Мост"));
    clickLink(0, 0);
    const TQOBMapObjectMem& stop = object(kBridge);
    EXPECT_NEAR(map->XWind() + map->ViewWidth() / 2, stop.Center.X, 1);
    EXPECT_TRUE(host.Blinking);
    EXPECT_EQ(transport->TransportRowsList.count(), 1) << "a link expands nothing";
}

TEST_F(TransportPage, AStopClickedOnTheMapIsListedWithItsRoutes) {
    // What a click on the stop's map object calls (MapClickTest drives the click itself).
    transport->ListStopInTransport(kLenina, QStringLiteral("Улица Ленина"));
    // Listing a stop from the map first asks the host to open the transport page, and then expands
    // to the stop's three routes on the delayed tick.
    EXPECT_EQ(host.OpenedPages, std::vector<TMainPage>{PageTransport});
    QTRY_COMPARE(transport->TransportRowsList.count(), 2);
    EXPECT_EQ(linkTexts(1).size(), 3u);
}

// The finder reads stop ids from each edit's "Tag" property. A direct connection gives one row
// keyed "per", whose links are the start, the end, then the routes; clicking that row starts
// neither expansion timer.
TEST_F(TransportPage, TheFinderListsDirectRoutesInRowsThatNeverExpand) {
    finder->Edit_ost1->setText(QStringLiteral("Остановка: Улица Ленина"));
    finder->Edit_ost1->setProperty("Tag", kLenina);
    finder->Edit_ost2->setText(QStringLiteral("Остановка: Вокзал"));
    finder->Edit_ost2->setProperty("Tag", kStation);
    QTest::mouseClick(finder->SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(transport->TransportRowsList.count(), 1);
    EXPECT_EQ(transport->TransportRowsList.key(0), "per");
    EXPECT_EQ(linkTexts(0), (std::vector<QString>{"Улица Ленина", "Вокзал", "Автобус №5", "Троллейбус №7"}));
    clickRow(0);
    // A row opens only by its delayed tick: none is due.
    EXPECT_FALSE(transport->Timer4->isActive());
    EXPECT_FALSE(transport->Timer5->isActive());
    EXPECT_EQ(transport->TransportRowsList.count(), 1);
}

// Keys added after SetUp still take effect, so the finder reads its texts when it builds rows, not
// when it is constructed.
TEST_F(TransportPage, TheFinderWritesItsRowsInTheInterfaceLanguage) {
    lang.add(QStringLiteral("rf_from"), QStringLiteral("від: "));
    lang.add(QStringLiteral("rf_direct"), QStringLiteral("Доїхати можна без пересадок транспортом:"));
    lang.add(QStringLiteral("rf_trolleybus"), QStringLiteral("Тролейбус №"));
    finder->Edit_ost1->setProperty("Tag", kLenina);
    finder->Edit_ost1->setText(QStringLiteral("Остановка: Улица Ленина"));
    finder->Edit_ost2->setProperty("Tag", kStation);
    finder->Edit_ost2->setText(QStringLiteral("Остановка: Вокзал"));
    finder->SpeedButton2Click();
    ASSERT_EQ(transport->TransportRowsList.count(), 1);
    const QString row = rowTexts()[0];
    EXPECT_TRUE(row.startsWith(QStringLiteral("від: "))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("Доїхати можна без пересадок транспортом:")))
        << row.toStdString();
    EXPECT_EQ(linkTexts(0).back(), QStringLiteral("Тролейбус №7"));
}

// With no connection there is one notice row and no message box, and the chosen end stop id
// survives the search.
TEST_F(TransportPage, TheFinderKeepsTheUsersEndStopWhenNothingConnects) {
    finder->Edit_ost1->setText(QStringLiteral("Остановка: Завод"));
    finder->Edit_ost1->setProperty("Tag", kFactory);
    finder->Edit_ost2->setText(QStringLiteral("Остановка: Цирк"));
    finder->Edit_ost2->setProperty("Tag", kCircus);
    finder->SpeedButton2Click();
    // The list says in one row that nothing connects the two stops.
    ASSERT_EQ(transport->TransportRowsList.count(), 1);
    EXPECT_EQ(transport->TransportRowsList.key(0), kNoticeRowKey);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(finder->Edit_ost2->property("Tag").toInt(), kCircus);
    // The twin fallback searches from the other stop but keeps the choice as well.
    finder->Edit_ost2->setText(QStringLiteral("Остановка: Лесная"));
    finder->Edit_ost2->setProperty("Tag", kForest);
    finder->SpeedButton2Click();
    EXPECT_EQ(transport->TransportRowsList.count(), 1);
    EXPECT_EQ(finder->Edit_ost2->property("Tag").toInt(), kForest);
}

// A Tag of 0 on the end stop shows only the "stop_end_sel" text.
TEST_F(TransportPage, TheFinderAsksForTheMissingStop) {
    finder->Edit_ost1->setProperty("Tag", kLenina);
    finder->Edit_ost2->setProperty("Tag", 0);
    finder->SpeedButton2Click();
    EXPECT_EQ(messages, QStringList{"Выберите конечную"});
}

// Pressing the second stop button releases the first.
TEST_F(TransportPage, TheStopButtonsAreNeverBothDown) {
    finder->Button_ost1->click();
    finder->Button_ost2->click();
    EXPECT_FALSE(finder->Button_ost1->isChecked());
    EXPECT_TRUE(finder->Button_ost2->isChecked());
}

TEST_F(TransportPage, AStationNamedStopLinkOpensNoHouseInformation) {
    // The route's second link is an end stop that has no map object; clicking it starts no timer,
    // adds no row and shows no message.
    searchRoute(QStringLiteral("12"));
    ASSERT_EQ(transport->TransportRowsList.count(), 1);
    ASSERT_EQ(linkTexts(0)[1], "Станция Окраина");
    clickLink(0, 1); // the far end, a stop without a map object
    EXPECT_FALSE(transport->Timer4->isActive());
    EXPECT_FALSE(transport->Timer5->isActive());
    EXPECT_EQ(transport->TransportRowsList.count(), 1);
    EXPECT_TRUE(messages.isEmpty());
}

// "2" with "2а" in the drop-down searches route 2; "1", no route itself, takes the first row.
TEST_F(TransportPage, EnterSearchesTheTypedRouteNumberExactlyAndElseTheFirstRow) {
    // Route 200, numbered "2а", with one stop, so typing "2" offers both "2" and "2а" in the
    // drop-down.
    city.exec(
        QStringLiteral("INSERT INTO baseMarsh (ID, Marshrut, Vid, Kol_trans) VALUES (200, '2а', 0, 0)"));
    city.exec(QStringLiteral("INSERT INTO baseMO (IdMarsh, IdOst, Seq) VALUES (200, 8, 5000)"));
    struct Case {
        const char* Typed;
        const char* Searched;
        const char* RouteKey;
    };
    // Typing "2" searches route 2 itself (key "40"); typing "1" matches no route exactly, so the
    // first drop-down row, "10" (key "50"), is taken.
    for (const Case& c : {Case{"2", "2", "40"}, Case{"1", "10", "50"}}) {
        SCOPED_TRACE(c.Typed);
        transport->RadioB_Tr_MarshClick();
        transport->Edit7->clear();
        typeText(transport->Edit7, QString::fromUtf8(c.Typed));
        // The timer is stopped and its handler called directly, so the drop-down fills now instead
        // of after the delay.
        transport->TimerM->stop();
        transport->TimerMTimer();
        QAbstractItemView* list = transport->ComboBox_poisk_marshrut->popup();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(transport->Edit7->text(), QString::fromUtf8(c.Searched));
        ASSERT_EQ(transport->TransportRowsList.count(), 1);
        EXPECT_EQ(transport->TransportRowsList.key(0), QString::fromUtf8(c.RouteKey));
    }
}

// While the drop-down is open, a key goes to whichever widget has focus and still ends up in the
// edit, giving "вокз"; Down and then Return on the list choose "Вокзал".
TEST_F(TransportPage, TypingGoesOnWhileTheDropDownIsOpenAndDownEnterChooses) {
    transport->RadioB_Tr_OstClick();
    typeText(transport->Edit2, QStringLiteral("вок"));
    QTRY_VERIFY(transport->ComboBox_poisk_ostan->popup()->isVisible());
    typeText(QApplication::focusWidget() ? QApplication::focusWidget() : transport->Edit2,
             QStringLiteral("з"));
    EXPECT_EQ(transport->Edit2->text(), "вокз");
    QTRY_VERIFY(transport->ComboBox_poisk_ostan->popup()->isVisible());
    QTest::keyClick(transport->Edit2, Qt::Key_Down);
    // The drop-down has the keyboard now (this platform cannot give it the focus by itself).
    QTest::keyClick(transport->ComboBox_poisk_ostan->popup(), Qt::Key_Return);
    EXPECT_EQ(transport->Edit2->text(), "Вокзал");
    EXPECT_TRUE(transport->StopChosenFromList);
}

// The intercity bus and train pages with the second map beside them, driven as a user drives them
// on a small region timetable, for a window that records what it is asked.
#include "FakeMapUiHost.h"

#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/IntercityRows.h"
#include "catalog/LangMessages.h"
#include "catalog/MapKinds.h"
#include "catalog/ModuleSchema.h"
#include "map/Plentor.h"
#include "mapui/IntercityBox.h"
#include "mapui/IntercityPage.h"
#include "mapui/SecondMap.h"
#include "platform/SqlQuery.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixed dates keep the weekday filter steady: a search on kMonday keeps runs whose day list holds
// 1, kSaturday 6 and kSunday 7, as the DayNames cases show for that numbering.
const QDate kSunday(2026, 12, 20);
const QDate kMonday(2026, 12, 21);
const QDate kSaturday(2026, 12, 19);

// Each test gets its own region database in a temporary directory and a shown window holding the
// second map and the bus and train pages, all wired to one FakeMapUiHost.
class IntercityTimetable : public ::testing::Test {
protected:
    void SetUp() override {
        // The file lives inside dir, so every test starts from a new empty database that is
        // removed with the directory.
        const QString path = dir.path() + QStringLiteral("/region.dat");
        QString error;
        // CreateDatabase reports its failure through error, which the assertion prints.
        ASSERT_TRUE(ModuleSchema::CreateDatabase(path, ModuleSchema::CatalogueDdl(), {}, error))
            << error.toStdString();
        dm.ADOConnection1.setConnectionString(QStringLiteral("Data Source=") + path);
        ASSERT_TRUE(dm.ADOConnection1.open());
        // Each statement runs on its own query; the first that fails stops SetUp and prints both
        // the statement and the driver's text.
        for (const char* sql :
             {"INSERT INTO baseNP VALUES (1, 'Ёлкино'), (2, 'Сосновка'), (3, 'Берёзовка'), (4, 'Озёрная')",
              "INSERT INTO baseMMarsh VALUES (101, '105', 'Ёлкино', 'Берёзовка', '1,2,3,4,5,6,7', '08:00', "
              "'09:30'), (102, '105', 'Ёлкино', 'Берёзовка', '6,7', '12:00', '13:30'), (103, '105', "
              "'Берёзовка', 'Ёлкино', '1,2,3,4,5', '10:00', '11:30'), (104, '210', 'Ёлкино', 'Сосновка', "
              "'1,3,5', '07:00', '08:00')",
              // Stored out of their order: only Mesto gives it.
              "INSERT INTO baseMMNP VALUES (101, 3, 3), (101, 1, 1), (101, 2, 2), (102, 1, 1), (102, 3, 2), "
              "(103, 3, 1), (103, 2, 2), (103, 1, 3), (104, 2, 3), (104, 4, 2), (104, 1, 1)",
              "INSERT INTO baseNPP VALUES (11, 'Вокзал'), (12, 'Платформа 5 км'), (13, 'Дачная')",
              "INSERT INTO basePoezd VALUES (201, '6001', 'Вокзал', 'Дачная', '06:10', '1,2,3,4,5,6,7'), "
              "(202, '6001', 'Вокзал', 'Дачная', '18:10', '6,7'), (203, '6002', 'Дачная', 'Вокзал', '07:00', "
              "'1,2,3,4,5,6,7')",
              "INSERT INTO basePNPP VALUES (201, 13, 3, '07:00'), (201, 11, 1, '06:10'), (201, 12, 2, "
              "'06:30'), "
              "(202, 11, 1, '18:10'), (202, 13, 2, '18:50'), (203, 13, 1, '07:00'), (203, 11, 2, '07:40')"}) {
            SqlQuery q(dm.ADOConnection1);
            q.setSql(QString::fromUtf8(sql));
            ASSERT_TRUE(q.execSql()) << sql << ": " << q.errorString().toStdString();
        }
        // The session reads through the data module opened above and is marked as a region module;
        // the scale test later switches it per case.
        host.Session.UseData(&dm);
        host.Session.OpenModule =
            TOpenModule::For(QStringLiteral("/program/"), QStringLiteral("Край"), TModuleKind::Region);
        // The only message text these pages need; EmptyBoxesAskForBothPlaces compares against it.
        lang.add(QStringLiteral("param_full_no"), QStringLiteral("Заполните поля поиска."));

        auto* row = new QHBoxLayout(&window);
        map2 = new TPlentor(&window);
        auto* busTab = new QWidget(&window);
        auto* trainTab = new QWidget(&window);
        // The map takes all spare width, so the two page hosts sit at its side.
        row->addWidget(map2, 1);
        row->addWidget(busTab);
        row->addWidget(trainTab);
        // Settlements and stations of the region map; "Озёрная" has no object.
        for (const auto& [id, kind, x] :
             std::vector<std::tuple<int, int, float>>{{1, MapKind::AtOrBelowSwitch, 1000},
                                                      {2, MapKind::AtOrBelowSwitch, 5000},
                                                      {3, MapKind::AtOrBelowSwitch, 9000},
                                                      {11, MapKind::RailwayStation, 2000},
                                                      {12, MapKind::RailwayStation, 4000},
                                                      {13, MapKind::RailwayStation, 8000}}) {
            // Each object is an ellipse from (x, 1000) to (x + 400, 1600), so its centre is (x +
            // 200, 1300): for x = 1000 that is (1200, 1300), the first marker centre expected
            // below, and station 12 at x = 4000 is centred at (4200, 1300).
            map2->SetInstrument(iEllipse);
            map2->AppendObject();
            map2->SetPixel(0, x, 1000);
            map2->SetPixel(1, x + 400, 1600);
            map2->CurrentObject.ID = id;
            map2->CurrentObject.Kind = kind;
            map2->PostObject();
        }
        // The drawing instrument is set back to iPick once all objects are posted.
        map2->SetInstrument(iPick);
        second = std::make_unique<TSecondMap>(*map2, host, host.Session, host);
        second->BlinkTime = [] { return 3; };
        // Called after the objects exist, so LoadedObjectCount (loaded()) counts the map's own
        // objects; the tests measure markers as objects above that count.
        second->Map2AfterLoad();
        bus = std::make_unique<TIntercityPage>(TIntercityKind::Bus, *second, host, host.Session, *busTab);
        train =
            std::make_unique<TIntercityPage>(TIntercityKind::Train, *second, host, host.Session, *trainTab);
        // A place picked on the second map goes to the page of its kind: railway stations to the
        // train page, any other object to the bus page.
        second->PlaceClicked = [this](int Kind, int Id) {
            return (Kind == MapKind::RailwayStation ? *train : *bus).PlacePicked(Id);
        };
        window.resize(1200, 700);
        window.show();
        // The rows must be laid out in a shown window before clickRow can find a non-empty
        // rectangle to click.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Row keys in display order: a number's row joins its run ids as "101, 102, 103", and an
    // opened run row is "p" followed by its id.
    static QStringList keys(const TIntercityPage& page) {
        QStringList out;
        for (int r = 0; r < page.Rows.count(); ++r) {
            out << page.Rows.key(r);
        }
        return out;
    }
    static QStringList texts(const TIntercityPage& page) {
        QStringList out;
        for (int r = 0; r < page.Rows.count(); ++r) {
            out << page.Rows.row(r).plainText();
        }
        return out;
    }
    // The null check lets the same helper serve a page that has no RzRadioButton3; otherwise that
    // button is clicked first so the page searches by places rather than by number.
    static void search(TIntercityPage& page, const QString& from, const QString& to, const QDate& day) {
        if (page.RzRadioButton3) {
            page.RzRadioButton3->click();
        }
        page.FromBox->Edit->setText(from);
        page.ToBox->Edit->setText(to);
        page.DateTimePicker->setDate(day);
        page.Button_Find->click();
    }
    // Clicks 4 pixels right and 6 down from the row's top left corner, inside the row; a row that
    // was never laid out fails the test instead of clicking elsewhere.
    void clickRow(TIntercityPage& page, int row) {
        const QRect rect = page.RichView->visualRect(page.Table->index(row));
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(page.RichView->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(4, 6));
    }
    // Returns the first link of the row whose Route is set; with none it records a failure and
    // returns a default item, so the test goes on.
    TTransportItem routeLink(const TIntercityPage& page, int row) {
        for (const TTransportItem& l : page.Rows.row(row).links()) {
            if (l.Route) {
                return l;
            }
        }
        ADD_FAILURE() << "no route link in row " << row;
        return {};
    }
    int loaded() const { return second->LoadedObjectCount; }

    QTemporaryDir dir;
    TDataModule3 dm;
    FakeMapUiHost host;
    TLangMessages& lang = host.Session.LangMessages;
    QWidget window;
    TPlentor* map2 = nullptr;
    // Taken down before the window that holds their controls.
    std::unique_ptr<TSecondMap> second;
    std::unique_ptr<TIntercityPage> bus;
    std::unique_ptr<TIntercityPage> train;
};

TEST_F(IntercityTimetable, BusSearchesFindTheRunsOfTheDayInStopOrder) {
    struct Case {
        const char* Name;
        const char* Number; // by number when set
        const char* From;
        const char* To;
        QDate Day;
        QStringList Keys;
    };
    // Traced on the data above: on a Monday run 101 stops at Ёлкино (order 1) before Сосновка
    // (order 2), and run 104 at Ёлкино (1) before Сосновка (3) on days 1,3,5, giving one row for
    // each number; run 103 stops at Сосновка (2) before Ёлкино (3), so only it goes from Сосновка
    // to Ёлкино; run 103 does not go on day 7, so the Sunday search from Берёзовка finds nothing.
    const Case cases[] = {
        {"by number: the runs one after another form one row", "105", "", "", kSunday, {"101, 102, 103"}},
        {"on a Sunday only the runs whose days hold 7",
         nullptr,
         "Ёлкино",
         "Берёзовка",
         kSunday,
         {"101, 102"}},
        {"any case; one row per number", nullptr, "ёлкино", "СОСНОВКА", kMonday, {"101", "104"}},
        {"the first settlement must come first", nullptr, "Сосновка", "Ёлкино", kMonday, {"103"}},
        {"a run not going that day", nullptr, "Берёзовка", "Ёлкино", kSunday, {}},
        {"an unknown name", nullptr, "Нигде", "Берёзовка", kMonday, {}},
    };
    // All cases share the one bus page, so each search must replace the rows of the one before,
    // and Find must be usable again after each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Number) {
            bus->RzRadioButton2->click();
            bus->NumberBox->Edit->setText(QString::fromUtf8(c.Number));
            bus->Button_Find->click();
        } else {
            search(*bus, QString::fromUtf8(c.From), QString::fromUtf8(c.To), c.Day);
        }
        EXPECT_EQ(keys(*bus), c.Keys);
        EXPECT_TRUE(bus->Button_Find->isEnabled());
    }
    // Empty results, as in the last two cases, show no message.
    EXPECT_TRUE(host.Messages.isEmpty());
    search(*bus, QStringLiteral("Ёлкино"), QStringLiteral("Берёзовка"), kSunday);
    // After a search each box's Tag holds the id of the settlement its name was found as: 1 for
    // Ёлкино, 3 for Берёзовка.
    EXPECT_EQ(bus->FromBox->Tag, 1);
    EXPECT_EQ(bus->ToBox->Tag, 3);
    EXPECT_EQ(texts(*bus), QStringList{"Автобус № 105\nЁлкино-Берёзовка"});
}

TEST_F(IntercityTimetable, EmptyBoxesAskForBothPlaces) {
    // A box of blanks counts as empty, so each page shows the message once and enables Find again.
    search(*bus, QStringLiteral("Ёлкино"), QStringLiteral("  "), kMonday);
    search(*train, QString(), QStringLiteral("Дачная"), kMonday);
    EXPECT_EQ(host.Messages, QStringList({"Заполните поля поиска.", "Заполните поля поиска."}));
    EXPECT_TRUE(bus->Button_Find->isEnabled());
    EXPECT_TRUE(train->Button_Find->isEnabled());
}

// Clicking the number's row lists its runs after it, each with its days and times; clicking a run
// row then opens that run's stops in their Mesto order.
TEST_F(IntercityTimetable, ANumberOpensItsRunsWithTheirDaysAndARunItsStops) {
    bus->RzRadioButton2->click();
    bus->NumberBox->Edit->setText(QStringLiteral("105"));
    bus->Button_Find->click();
    clickRow(*bus, 0);
    ASSERT_EQ(keys(*bus), QStringList({"101, 102, 103", "p101", "p102", "p103"}));
    EXPECT_TRUE(texts(*bus)[1].startsWith("Дни: Ежедневно\nВремя: 08:00-09:30\n"))
        << texts(*bus)[1].toStdString();
    EXPECT_TRUE(texts(*bus)[2].startsWith("Дни: Сб,Вс\n"));
    EXPECT_TRUE(texts(*bus)[3].startsWith("Дни: Пн,Вт,Ср,Чт,Пт\n"));
    clickRow(*bus, 1);
    // The stops are added only when ExpandTimer fires, so the row counts below are waited for with
    // QTRY.
    EXPECT_TRUE(bus->ExpandTimer->isActive()); // after the click
    QTRY_COMPARE(bus->Rows.count(), 7);
    EXPECT_EQ(texts(*bus).mid(2, 3), QStringList({"Ёлкино", "Сосновка", "Берёзовка"}));
    // Row 3 is the second stop of run 101, and its link's Tag is that settlement's id, 2 for
    // Сосновка.
    EXPECT_EQ(bus->Rows.row(3).links().front().Tag, 2);
    clickRow(*bus, 1);
    QTRY_COMPARE(bus->Rows.count(), 4);
    // The number's row closes its runs with their stops.
    clickRow(*bus, 1);
    QTRY_COMPARE(bus->Rows.count(), 7);
    // Clicking the number's row once more takes away its runs and every opened stop, leaving the
    // single row.
    clickRow(*bus, 0);
    EXPECT_EQ(keys(*bus), QStringList{"101, 102, 103"});
}

TEST_F(IntercityTimetable, DayNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"1,2,3,4,5,6,7", "Ежедневно"}, {"6,7", "Сб,Вс"}, {"7,1", "Пн,Вс"}, {"2,4,6", "Вт,Чт,Сб"}, {"", ""}};
    for (const auto& [days, names] : cases) {
        EXPECT_EQ(IntercityRows::DayNames(QString::fromUtf8(days)), QString::fromUtf8(names)) << days;
    }
    // Split at commas, " x7" and " 9 ;1" are no plain numbers and are dropped, leaving 5 and 12.
    EXPECT_EQ(IntercityRows::IdsOfKey(QStringLiteral("5, x7, 9 ;1, 12")), std::vector<int>({5, 12}));
}

TEST_F(IntercityTimetable, ATrainRowOfTwoTrainsListsTheStationsOfBoth) {
    // On a Saturday runs 201 (every day) and 202 (days 6,7) both go from Вокзал to Дачная under
    // number 6001 and share one row; run 203 goes the other way.
    search(*train, QStringLiteral("Вокзал"), QStringLiteral("Дачная"), kSaturday);
    ASSERT_EQ(keys(*train), QStringList{"201, 202"});
    EXPECT_EQ(texts(*train)[0],
              "Поезд № 6001\nВокзал-Дачная\nВремя отправления со станции Вокзал 06:10\n"
              "Время отправления необходимо уточнить в справочной ж/д вокзала.\nПоказать маршрут");
    search(*train, QStringLiteral("Вокзал"), QStringLiteral("Дачная"), kMonday);
    ASSERT_EQ(keys(*train), QStringList{"201"});
    search(*train, QStringLiteral("Вокзал"), QStringLiteral("Дачная"), kSaturday);
    clickRow(*train, 0);
    // Opening the row lists the stations of both runs in order: three for 201 and two for 202
    // after the train's row, six rows in all.
    QTRY_COMPARE(train->Rows.count(), 6);
    EXPECT_EQ(texts(*train).mid(1),
              QStringList({"Вокзал    Время: 06:10", "Платформа 5 км    Время: 06:30",
                           "Дачная    Время: 07:00", "Вокзал    Время: 18:10", "Дачная    Время: 18:50"}));
    clickRow(*train, 0);
    QTRY_COMPARE(train->Rows.count(), 1);
}

TEST_F(IntercityTimetable, ASecondRouteReplacesTheFirstsMarkersAndTheMenuTakesThemAway) {
    bus->Jump(TTransportItem{TTransportItem::Kind::Link, TTransportStyle::Link, {}, {}, 101, true});
    // Run 101 stops at settlements 1, 2 and 3, all with objects, so three markers follow the
    // loaded objects.
    ASSERT_EQ(map2->ObjectCount(), loaded() + 3);
    const float centres[] = {1200, 5200, 9200};
    for (int k = 0; k < 3; ++k) {
        const TQOBMapObjectMem& marker = map2->Objects()[size_t(loaded() + k)];
        EXPECT_EQ(marker.ObjectType, cZametka);
        EXPECT_EQ(marker.Layer, TSecondMap::kMarkerLayer);
        EXPECT_EQ(marker.Alpha, 255);
        map2->EditObject(loaded() + k);
        TQOBMapZametka note;
        ASSERT_TRUE(map2->GetZametka(note));
        EXPECT_EQ(note.Library, "DEFLIB");
        EXPECT_EQ(note.Icon, "1");
        // Marker k sits on the centre of settlement k + 1, x + 200 by the ellipse built in SetUp.
        EXPECT_FLOAT_EQ(note.X, centres[k]);
        EXPECT_FLOAT_EQ(note.Y, 1300);
    }
    // Run 104 stops at "Озёрная", which has no object: no marker for it.
    bus->Jump(TTransportItem{TTransportItem::Kind::Link, TTransportStyle::Link, {}, {}, 104, true});
    // Run 104 has three stops, but Озёрная has no object, so two markers remain; the count is two
    // and not five, so the markers of run 101 are gone.
    EXPECT_EQ(map2->ObjectCount(), loaded() + 2);
    // The second map's MenuItem5 takes away every marker, leaving only the loaded objects.
    second->MenuItem5->trigger();
    EXPECT_EQ(map2->ObjectCount(), loaded());
}

TEST_F(IntercityTimetable, AStationLinkCentresTheSecondMapOnItAndBlinksIt) {
    search(*train, QStringLiteral("Вокзал"), QStringLiteral("Дачная"), kMonday);
    clickRow(*train, 0);
    // On a Monday only run 201 goes, so opening its row adds its three stations: four rows, and
    // row 2 is the second station, Платформа 5 км.
    QTRY_COMPARE(train->Rows.count(), 4);
    const TTransportItem station = train->Rows.row(2).links().front();
    ASSERT_EQ(station.Tag, 12);
    train->Jump(station);
    const int index = map2->FindObjectById(12);
    EXPECT_EQ(map2->BlinkObjects(), std::vector<int>{index});
    const TQobMapPoint c = map2->GetCenter();
    // Station 12 spans 4000 to 4400 by 1000 to 1600, so its centre is (4200, 1300).
    EXPECT_NEAR(c.X, 4200, 1);
    EXPECT_NEAR(c.Y, 1300, 1);
    EXPECT_TRUE(second->TimerBlink2->isActive());
    // The timer tick is called directly to end the blink without waiting for it.
    second->TimerBlink2Timer();
    EXPECT_TRUE(map2->BlinkObjects().empty());
    // "Показать маршрут" of the train marks its stations.
    train->Jump(routeLink(*train, 0));
    // Run 201 has three stations, each with an object, so three markers are added.
    EXPECT_EQ(map2->ObjectCount(), loaded() + 3);
}

TEST_F(IntercityTimetable, SecondMapScaleRules) {
    struct Case {
        const char* Name;
        double Start;
        int Delta; // a wheel turn, or 0 for Key
        int Key;
        bool Invert;
        int Skip;
        int Events;
        double Expected;
        bool Region = false; // else a city's limits
    };
    // Traced: a wheel turn away divides the scale by 1.5 (9 gives 6), one towards multiplies it
    // (10 gives 15), and InvertWheel swaps the two; with a ScrollStep of 2 the first two events
    // are skipped and the third zooms. A city never goes below 1 (1.2 / 1.5 = 0.8 gives 1) and no
    // module above 300 (250 * 1.5 = 375 gives 300); a region stops at MinMapScale instead (0.006 /
    // 1.5 = 0.004 gives 0.005).
    const Case cases[] = {
        {"wheel away zooms out by 1.5", 9, 120, 0, false, 0, 1, 6},
        {"wheel towards zooms in", 10, -120, 0, false, 0, 1, 15},
        {"inverted", 10, 120, 0, true, 0, 1, 15},
        {"a wheel step of 2: the third event zooms", 10, -120, 0, false, 2, 3, 15},
        {"a wheel step of 2: two events do nothing", 10, -120, 0, false, 2, 2, 10},
        {"never out below 1", 1.2, 120, 0, false, 0, 1, 1},
        {"never in above 300", 250, -120, 0, false, 0, 1, 300},
        {"Page Up divides by 1.5", 9, 0, Qt::Key_PageUp, false, 0, 1, 6},
        {"Page Up at 4 sets 1", 4, 0, Qt::Key_PageUp, false, 0, 1, 1},
        {"Page Up at 1 stays", 1, 0, Qt::Key_PageUp, false, 0, 1, 1},
        {"Page Down multiplies by 1.5", 10, 0, Qt::Key_PageDown, false, 0, 1, 15},
        {"Page Down at the top stays", 300, 0, Qt::Key_PageDown, false, 0, 1, 300},
        // A region's map is seen whole far below scale 1.
        {"a region: out below 1", 0.9, 120, 0, false, 0, 1, 0.6, true},
        {"a region: never below its smallest scale", 0.006, 120, 0, false, 0, 1, 0.005, true},
        {"a region: Page Up divides below 4", 3, 0, Qt::Key_PageUp, false, 0, 1, 2, true},
        {"a region: never in above 300", 250, -120, 0, false, 0, 1, 300, true},
    };
    // Only the region cases reach this floor.
    host.Session.Loaded.MinMapScale = 0.005f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        host.Session.OpenModule = TOpenModule::For(QStringLiteral("/program/"), QStringLiteral("Край"),
                                                   c.Region ? TModuleKind::Region : TModuleKind::City);
        map2->SetScale(c.Start);
        // A new TWheelZoom each case, so events counted against ScrollStep in one case are not
        // carried into the next.
        second->WheelZoom = TWheelZoom();
        host.Settings.InvertWheel = c.Invert;
        host.Settings.ScrollStep = c.Skip;
        second->LastMousePoint = QPoint(200, 200);
        for (int e = 0; e < c.Events; ++e) {
            if (c.Delta != 0) {
                bool handled = false;
                second->Map2MouseWheel({}, c.Delta, QPoint(200, 200), handled);
            } else {
                int key = c.Key;
                second->Map2KeyDown(key, {});
            }
        }
        EXPECT_NEAR(map2->Scale(), c.Expected, 1e-6);
    }
    // Arrows move the view by 2000 / scale.
    map2->SetScale(20);
    const TQobMapPoint before = map2->GetCenter();
    int right = Qt::Key_Right;
    second->Map2KeyDown(right, {});
    int down = Qt::Key_Down;
    second->Map2KeyDown(down, {});
    // At scale 20 one arrow step is 2000 / 20 = 100; Right raises the centre's X and Down raises
    // its Y.
    EXPECT_NEAR(map2->GetCenter().X - before.X, 100, 0.5);
    EXPECT_NEAR(map2->GetCenter().Y - before.Y, 100, 0.5);
}

// Pressing a page's pick button and then locating a place on the second map writes that place's
// name into the chosen box and stops the box's timer.
TEST_F(IntercityTimetable, AClickOnTheSecondMapWithAPickButtonDownFillsItsBox) {
    struct Case {
        TIntercityPage* Page;
        bool From;
        int Id;
        const char* Name;
    };
    const Case cases[] = {{bus.get(), true, 2, "Сосновка"},
                          {bus.get(), false, 3, "Берёзовка"},
                          {train.get(), false, 13, "Дачная"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        (c.From ? c.Page->PickFrom : c.Page->PickTo)->click();
        TIntercityBox* box = c.From ? c.Page->FromBox : c.Page->ToBox;
        // Started by hand so the check below shows that the pick stops it.
        box->Timer->start();
        // Stands for a locate of the object with that id on the second map.
        map2->CurrentIndex = map2->FindObjectById(c.Id);
        second->Map2AfterLocate(true);
        EXPECT_EQ(box->Edit->text(), QString::fromUtf8(c.Name));
        EXPECT_FALSE(box->Timer->isActive());
    }
    EXPECT_TRUE(bus->ToBox->Edit->text() == "Берёзовка" && bus->FromBox->Edit->text() == "Сосновка");
    // Only the train's ToBox was picked, so its FromBox stays empty; the bus boxes keep both
    // picks.
    EXPECT_TRUE(train->FromBox->Edit->text().isEmpty());
}

// "_" and "%" typed into a box are letters to look for, not patterns.
TEST_F(IntercityTimetable, PatternCharactersAreTakenLiterally) {
    // No settlement name holds "_" or "%", so any row would mean the character was read as a
    // wildcard.
    for (const char* typed : {"_в", "%в"}) {
        bus->FromBox->Edit->setText(QString::fromUtf8(typed));
        bus->FromBox->EditChange();
        EXPECT_EQ(bus->FromBox->List->model()->rowCount(), 0) << typed;
    }
}

TEST_F(IntercityTimetable, TypedApostropheBecomesABlankAndTheDropDownOffersNames) {
    bus->FromBox->Edit->setFocus();
    QTest::keyClicks(bus->FromBox->Edit, QStringLiteral("ab'c["));
    // Both the apostrophe and "[" are typed as blanks.
    EXPECT_EQ(bus->FromBox->Edit->text(), "ab c ");
    bus->FromBox->Edit->clear();
    bus->FromBox->Edit->setText(QStringLiteral("ов"));
    bus->FromBox->EditChange();
    // Of the four settlement names only these two hold "ов".
    EXPECT_EQ(bus->FromBox->List->model()->rowCount(), 2); // Сосновка, Берёзовка
    QTRY_VERIFY(bus->FromBox->listOpen());
    QTest::keyClick(bus->FromBox->Edit, Qt::Key_Down);
    // Tab in the open list closes it, fills the edit with the chosen name and moves focus on to
    // the ToBox.
    QTest::keyClick(bus->FromBox->List->popup(), Qt::Key_Tab);
    EXPECT_FALSE(bus->FromBox->listOpen());
    EXPECT_FALSE(bus->FromBox->Edit->text().isEmpty());
    EXPECT_TRUE(bus->ToBox->Edit->hasFocus());
}

} // namespace

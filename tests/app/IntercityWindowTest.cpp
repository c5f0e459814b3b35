// The intercity bus and train pages in the main window on the demo region, opened through the real
// load screen and their toolbar buttons: a Sunday search by settlements against the catalogue's
// rows, a route's markers on the map in view, its distances in the interface language, the
// buttons of modules without a timetable, and a route's view kept across a search on the region map.
#include "DemoWindow.h"
#include "ModuleFixture.h"

#include "app/MainFrame.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/MainPage.h"
#include "catalog/MapKinds.h"
#include "catalog/TransportRows.h"
#include "mapui/IntercityBox.h"
#include "mapui/IntercityPage.h"
#include "mapui/MapStatus.h"
#include "mapui/RegionSearch.h"
#include "mapui/SecondMap.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <map>
#include <set>

namespace {

// A run of the catalogue: its number, its days and its stops in their order.
struct TRun {
    // Id is the run's IDM key: the page's row keys carry it, and busRuns uses it to fetch the
    // run's stops. Days holds the weekday numbers the DniNed column lists, split on commas, so
    // "1,2,7" becomes {"1","2","7"}.
    int Id = 0;
    QString Number;
    QStringList Days;
    std::vector<int> Stops;
};

// The fixture builds on DemoWindow's main window, runLoad and messages. Its helpers read the
// region's catalogue on a separate SQLite connection, so each test compares what the pages show
// with the database and not with the program's own reading of it.
class IntercityWindow : public DemoWindow {
protected:
    // This is the same .dat file that busRuns, settlementName and the train test open, and that
    // ModuleFixture::Exec edits before a load.
    QString regionFile() const { return main.ProgramDir + QStringLiteral("DataA/") + kRegion + ".dat"; }

    // The window is shown at a fixed 1200x800 and waited on until exposed, because later steps map
    // coordinates to screen pixels and grab the map's image.
    void openRegion() {
        ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region)) << messages.join('\n').toStdString();
        main.resize(1200, 800);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    // The bus runs as the catalogue has them, read apart from the program, in table order.
    std::vector<TRun> busRuns() const {
        // The runs are filled in two passes: first every run row, then the stops of each run,
        // reusing the same query once the first result set has been read out.
        std::vector<TRun> runs;
        {
            // The connection name "truth" is shared by every helper here and by the train test, so
            // each must remove it before another adds it. The inner block destroys db and q before
            // removeDatabase, since removing a connection that is still referenced leaves it in
            // use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("truth"));
            db.setDatabaseName(regionFile());
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            // Ordering by rowid keeps table order, which the expected list relies on when it is
            // compared with the page's order.
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT IDM, Nomer, DniNed FROM baseMMarsh ORDER BY rowid")));
            while (q.next()) {
                runs.push_back(
                    {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString().split(u','), {}});
            }
            for (TRun& run : runs) {
                EXPECT_TRUE(q.exec(
                    QStringLiteral("SELECT IDNP FROM baseMMNP WHERE IDM = %1 ORDER BY Mesto").arg(run.Id)));
                while (q.next()) {
                    run.Stops.push_back(q.value(0).toInt());
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("truth"));
        return runs;
    }
    // This uses the same "truth" connection pattern as busRuns and returns the settlement's
    // NameNP. The exec && next check makes sure that row exists.
    QString settlementName(int id) const {
        QString name;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("truth"));
            db.setDatabaseName(regionFile());
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT NameNP FROM baseNP WHERE IDNP = %1").arg(id)) &&
                        q.next());
            name = q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("truth"));
        return name;
    }
    // This is true only when from is on the run and to appears after the first occurrence of from.
    // For stops {5, 8, 3}, (5, 3) is true and (3, 5) is false.
    static bool goesFromTo(const TRun& run, int from, int to) {
        const auto a = std::find(run.Stops.begin(), run.Stops.end(), from);
        return a != run.Stops.end() && std::find(a + 1, run.Stops.end(), to) != run.Stops.end();
    }

    // The ids the list's number rows hold, in list order.
    static std::vector<int> listedRuns(const TIntercityPage& page) {
        // Called before any row is opened, so each key is a list of ids such as "12, 15", which
        // adds 12 and 15. A key with no ids adds nothing.
        std::vector<int> ids;
        for (int r = 0; r < page.Rows.count(); ++r) {
            for (const QString& id : page.Rows.key(r).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                ids.push_back(id.toInt());
            }
        }
        return ids;
    }
    static void clickRow(TIntercityPage& page, int row) {
        // Layout is forced so that visualRect reflects the current rows. The click lands 4,6
        // pixels inside the row's top-left corner, on its first line.
        page.RichView->doItemsLayout();
        const QRect rect = page.RichView->visualRect(page.Table->index(row));
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(page.RichView->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(4, 6));
    }
    // Clicks the "Показать маршрут" link of a row.
    static void clickRouteLink(TIntercityPage& page, int row) {
        // The first link flagged Route is chosen. Its position among the row's links is the index
        // that linkRect takes.
        const std::vector<TTransportItem> links = page.Rows.row(row).links();
        const auto route =
            std::find_if(links.begin(), links.end(), [](const TTransportItem& l) { return l.Route; });
        ASSERT_NE(route, links.end());
        page.RichView->doItemsLayout();
        const QRect link = page.RichView->linkRect(row, int(route - links.begin()));
        ASSERT_TRUE(link.isValid());
        QTest::mouseClick(page.RichView->viewport(), Qt::LeftButton, {}, link.center());
    }
};

// Qt numbers Sunday as 7, so this returns today when today is Sunday and otherwise the next one,
// at most six steps ahead.
QDate nextSunday() {
    QDate d = QDate::currentDate();
    while (d.dayOfWeek() != 7) {
        d = d.addDays(1);
    }
    return d;
}

} // namespace

TEST_F(IntercityWindow, ASundayBusSearchListsTheCataloguesRunsAndMarksARouteOnTheMapInView) {
    openRegion();
    // Both transport buttons must show once the region is loaded, while the second map stays
    // hidden until a transport page opens.
    ASSERT_FALSE(main.Button_MTransport->isHidden());
    ASSERT_FALSE(main.Button_Poezd->isHidden());
    EXPECT_TRUE(main.Map2->isHidden());

    QTest::mouseClick(main.Button_MTransport, Qt::LeftButton);
    EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), int(PageMTransport));
    EXPECT_TRUE(main.Button_MTransport->isChecked());
    EXPECT_FALSE(main.frame().Button_MFind->isChecked());
    // The region's map in the main map's place.
    EXPECT_TRUE(main.Map2->isVisible());
    EXPECT_TRUE(main.Map->isHidden());
    EXPECT_EQ(main.Map2->geometry(), main.Map->geometry());
    // Before any markers exist, the second map holds exactly the objects it loaded. Markers are
    // appended after this count.
    EXPECT_EQ(main.Map2->ObjectCount(), main.secondMap().LoadedObjectCount);
    EXPECT_GT(main.Map2->ObjectCount(), 10);

    // Two settlements with runs between them on a Sunday and on other days only.
    const std::vector<TRun> runs = busRuns();
    // Every ordered pair of stops (a before b) on any run is collected. The chosen pair has the
    // most Sunday runs among pairs that also have at least one run on another day, so the date
    // filter is seen to drop runs. Ties keep the first pair in set order because the test is
    // strict.
    int from = 0, to = 0, best = 0;
    std::set<std::pair<int, int>> pairs;
    for (const TRun& run : runs) {
        for (std::size_t a = 0; a < run.Stops.size(); ++a) {
            for (std::size_t b = a + 1; b < run.Stops.size(); ++b) {
                pairs.insert({run.Stops[a], run.Stops[b]});
            }
        }
    }
    for (const auto& [a, b] : pairs) {
        int sunday = 0, other = 0;
        for (const TRun& run : runs) {
            if (goesFromTo(run, a, b)) {
                (run.Days.contains(QStringLiteral("7")) ? sunday : other) += 1;
            }
        }
        if (other > 0 && sunday > best) {
            best = sunday;
            from = a;
            to = b;
        }
    }
    ASSERT_GT(best, 0) << "the demo has no pair with runs on a Sunday and on other days";
    // The expected ids are the pair's Sunday runs in table order. The numbers are kept as a set
    // because several runs may share one number.
    std::vector<int> expected;
    std::set<QString> numbers;
    for (const TRun& run : runs) {
        if (goesFromTo(run, from, to) && run.Days.contains(QStringLiteral("7"))) {
            expected.push_back(run.Id);
            numbers.insert(run.Number);
        }
    }

    TIntercityPage& bus = main.busTimetable();
    EXPECT_TRUE(bus.RzRadioButton3->isChecked());
    // Only the From name is lowercased, so the search is checked to match settlement names
    // regardless of case.
    bus.FromBox->Edit->setText(settlementName(from).toLower());
    bus.ToBox->Edit->setText(settlementName(to));
    bus.DateTimePicker->setDate(nextSunday());
    QTest::mouseClick(bus.Button_Find, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(listedRuns(bus), expected);
    std::set<QString> shown;
    for (int r = 0; r < bus.Rows.count(); ++r) {
        const QString text = bus.Rows.row(r).plainText();
        ASSERT_TRUE(text.startsWith(QStringLiteral("Автобус № "))) << text.toStdString();
        // The first line of a row is "Автобус № " (10 characters) followed by the number, so
        // mid(10) leaves the number alone.
        shown.insert(text.section(u'\n', 0, 0).mid(10));
    }
    EXPECT_EQ(shown, numbers);

    // The first number opens its runs; the first run's "Показать маршрут" marks its stops.
    clickRow(bus, 0);
    ASSERT_GT(bus.Rows.count(), 1);
    ASSERT_TRUE(bus.Rows.key(1).startsWith(u'p'));
    const int run = bus.Rows.key(1).mid(1).toInt();
    ASSERT_NO_FATAL_FAILURE(clickRouteLink(bus, 1));

    // The catalogue's record of the clicked run supplies the stops that the markers are checked
    // against.
    const TRun& truth = *std::find_if(runs.begin(), runs.end(), [&](const TRun& r) { return r.Id == run; });
    TPlentor& map2 = *main.Map2;
    const int loaded = main.secondMap().LoadedObjectCount;
    // One marker per stop is appended in stop order, so the marker for stop k sits at index loaded
    // + k.
    ASSERT_EQ(map2.ObjectCount() - loaded, int(truth.Stops.size()));
    std::vector<QPoint> points;
    for (std::size_t k = 0; k < truth.Stops.size(); ++k) {
        const TQOBMapObjectMem& marker = map2.Objects()[std::size_t(loaded) + k];
        EXPECT_EQ(marker.ObjectType, cZametka);
        EXPECT_EQ(marker.Layer, TSecondMap::kMarkerLayer);
        ASSERT_TRUE(marker.Data);
        const TQOBMapZametka note = unpackNoteBlock(QByteArrayView(marker.Data->Block));
        // On the stop's settlement.
        const int stop = map2.FindObjectById(truth.Stops[k]);
        ASSERT_GE(stop, 0);
        // Each frame point becomes a tiny rectangle because QRectF's union ignores a zero-size
        // rectangle. The union is the settlement's bounding box even when its frame is a single
        // point, and the marker may lie up to 1 unit outside it.
        QRectF frame;
        for (const TQobMapPoint& p : map2.Objects()[std::size_t(stop)].Frame) {
            frame |= QRectF(p.X, p.Y, 0.001, 0.001);
        }
        EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(QPointF(note.X, note.Y))) << k;
        float x = note.X, y = note.Y;
        // MapToScreen converts x and y in place to the widget's pixel coordinates, which the
        // 16-pixel margin check below uses.
        map2.MapToScreen(x, y);
        points.push_back(QPoint(int(x), int(y)));
        // Every stop is in view, clear of its edges.
        EXPECT_TRUE(map2.rect().adjusted(16, 16, -16, -16).contains(points.back())) << k;
    }
    // The markers are drawn where the user looks: the view differs there from the view without them.
    map2.RedrawMap();
    // The map is grabbed with the markers, MenuItem5 must then remove them (the object count drops
    // back to loaded), and the map is grabbed again. In the 49x49 square around each stop, more
    // than 20 pixels must differ, and points outside the image are not counted.
    const QImage marked = map2.grab().toImage();
    main.secondMap().MenuItem5->trigger();
    EXPECT_EQ(map2.ObjectCount(), loaded);
    map2.RedrawMap();
    const QImage plain = map2.grab().toImage();
    ASSERT_EQ(marked.size(), plain.size());
    for (const QPoint& p : points) {
        int changed = 0;
        for (int dy = -24; dy <= 24; ++dy) {
            for (int dx = -24; dx <= 24; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                changed += marked.rect().contains(q) && marked.pixel(q) != plain.pixel(q) ? 1 : 0;
            }
        }
        EXPECT_GT(changed, 20) << p.x() << "," << p.y();
    }

    // The region search gives the main map back.
    QTest::mouseClick(main.frame().Button_MFind, Qt::LeftButton);
    // After the search button, the main map is visible again and the second map is hidden.
    EXPECT_TRUE(main.Map->isVisible());
    EXPECT_TRUE(main.Map2->isHidden());
}

TEST_F(IntercityWindow, TheTrainPageOpensOnTheSameMapAndFindsTheTrainsOfTheDay) {
    openRegion();
    QTest::mouseClick(main.Button_Poezd, Qt::LeftButton);
    EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), int(PagePoezd));
    EXPECT_TRUE(main.Button_Poezd->isChecked());
    EXPECT_TRUE(main.Map2->isVisible());
    EXPECT_TRUE(main.Map->isHidden());

    // Only trains that depart where the first table row departs are kept, with their day lists.
    // The search then runs from that row's departure to its destination.
    std::vector<std::pair<int, QString>> trains; // id, days
    QString first, last;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("truth"));
        db.setDatabaseName(regionFile());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(
            q.exec(QStringLiteral("SELECT IDP, DniNed, PunktOtpr, PunktNazn FROM basePoezd ORDER BY rowid")));
        ASSERT_TRUE(q.next());
        first = q.value(2).toString();
        last = q.value(3).toString();
        do {
            if (q.value(2).toString() == first) {
                trains.push_back({q.value(0).toInt(), q.value(1).toString()});
            }
        } while (q.next());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("truth"));
    TIntercityPage& train = main.trainTimetable();
    // Both Sunday and the following Monday are searched, so the list is seen to follow the
    // weekday. For each day, the expected ids are the trains whose day list contains that day's
    // number.
    for (const QDate& day : {nextSunday(), nextSunday().addDays(1)}) {
        SCOPED_TRACE(day.toString().toStdString());
        std::vector<int> expected;
        for (const auto& [id, days] : trains) {
            if (days.split(u',').contains(QString::number(day.dayOfWeek()))) {
                expected.push_back(id);
            }
        }
        train.FromBox->Edit->setText(first);
        train.ToBox->Edit->setText(last);
        train.DateTimePicker->setDate(day);
        QTest::mouseClick(train.Button_Find, Qt::LeftButton);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(listedRuns(train), expected);
    }
    // A station of the list is shown on the map in view.
    const int trainsListed = train.Rows.count();
    clickRow(train, 0);
    QTRY_VERIFY(train.Rows.count() > trainsListed);
    ASSERT_TRUE(train.Rows.key(1).isEmpty()); // a station's row
    const std::vector<TTransportItem> links = train.Rows.row(1).links();
    ASSERT_FALSE(links.empty());
    ASSERT_FALSE(links.front().Route);
    // A station link is not a route link, and its Tag is the station's object id on the second
    // map. Jumping to it must make the map blink exactly that one object.
    train.Jump(links.front());
    const int station = main.Map2->FindObjectById(links.front().Tag);
    ASSERT_GE(station, 0);
    EXPECT_EQ(main.Map2->BlinkObjects(), std::vector<int>{station});
}

TEST_F(IntercityWindow, ButtonsShowOnlyForARegionWithRunsAndTheirStops) {
    struct Case {
        const char* Name;
        QString Module;
        TModuleKind Kind;
        QStringList Change; // statements on the region's catalogue before the load
        bool Bus;
        bool Train;
    };
    // Each case says whether the bus and train buttons should show for a module after its Change
    // statements run on the region's catalogue.
    const Case cases[] = {
        {"the demo region", kRegion, TModuleKind::Region, {}, true, true},
        {"a city", kCity, TModuleKind::City, {}, false, false},
        {"trains without stops", kRegion, TModuleKind::Region, {"DELETE FROM basePNPP"}, true, false},
        {"no bus tables either",
         kRegion,
         TModuleKind::Region,
         {"DROP TABLE baseMMarsh", "DROP TABLE baseMMNP"},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.Change.isEmpty()) {
            // The statements edit the region file itself before runLoad reads it.
            ModuleFixture::Exec(regionFile(), c.Change);
        }
        ASSERT_TRUE(runLoad(c.Module, c.Kind)) << messages.join('\n').toStdString();
        EXPECT_EQ(!main.Button_MTransport->isHidden(), c.Bus);
        EXPECT_EQ(!main.Button_Poezd->isHidden(), c.Train);
        EXPECT_TRUE(main.Map2->isHidden());
        // A load alone leaves the second map empty; its objects are read only when a transport
        // page first opens.
        EXPECT_EQ(main.Map2->ObjectCount(), 0); // read when a page first opens
        // Between the loads the region's catalogue is closed.
        ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    }
}

TEST_F(IntercityWindow, TheSecondMapsDistancesAreWrittenInTheInterfaceLanguage) {
    openRegion();
    QTest::mouseClick(main.Button_MTransport, Qt::LeftButton);
    ASSERT_TRUE(main.Map2->isVisible());
    // N22Click switches to Russian first, so the measurement below is taken in a known language.
    main.N22Click();
    // What the measure tool reports on the map in view: metres, written as kilometres.
    main.Map2->OnMeasure(main.Map2, 12345, 2500);
    for (const auto& [language, locale] :
         {std::pair{"ukr", QLocale::Ukrainian}, std::pair{"rus", QLocale::Russian}}) {
        SCOPED_TRACE(language);
        // N24Click switches to Ukrainian and N22Click to Russian, so the loop ends in Russian for
        // the literal check after it.
        QLatin1String(language) == QLatin1String("ukr") ? main.N24Click() : main.N22Click();
        const IniFile file(main.ProgramDir + QStringLiteral("DataA/%1.ini").arg(QLatin1String(language)));
        // The number is formatted in the language's locale, which sets the decimal separator,
        // while the caption before it comes from that language's ini file.
        const QLocale numbers(locale);
        EXPECT_EQ(main.mapStatus().StatusPane2->text(),
                  file.readString(u"Texts", u"map2_length", QStringLiteral("?")) + ' ' +
                      numbers.toString(12.345, 'f', 2) + " км.");
        EXPECT_EQ(main.mapStatus().StatusPane3->text(),
                  file.readString(u"Texts", u"map2_segment", QStringLiteral("?")) + ' ' +
                      numbers.toString(2.5, 'f', 2) + " км.");
    }
    EXPECT_EQ(main.mapStatus().StatusPane2->text(), QStringLiteral("Расстояние: 12,35 км."));
}

namespace {

// Typed as the user types, one character at a time.
void typeInto(QWidget* widget, const QString& text) {
    // Each character is sent as its own KeyPress with key code 0 and the character as text.
    // sendEvent delivers it at once, so the widget reacts as it does to typing.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The settlements' markers and names the last render of a map drew: its objects of the kinds
// that show them at the overview and close up.
std::set<int> drawnSettlements(const TPlentor& map) {
    std::set<int> drawn;
    // The map's flattened layer lists hold the object indexes of the last render. Only objects of
    // the two kinds around the layer switch are kept, so the set shows which settlements were
    // drawn.
    for (const std::vector<int>& layer : map.LayerLists().Flat) {
        for (const int i : layer) {
            const int kind = map.Objects()[std::size_t(i)].Kind;
            if (kind == MapKind::AtOrBelowSwitch || kind == MapKind::AboveSwitch) {
                drawn.insert(i);
            }
        }
    }
    return drawn;
}

} // namespace

TEST_F(IntercityWindow, ASearchOnTheRegionMapLeavesTheTrainRouteViewAsItWas) {
    openRegion();
    QTest::mouseClick(main.Button_Poezd, Qt::LeftButton);
    ASSERT_TRUE(main.Map2->isVisible());
    TIntercityPage& train = main.trainTimetable();
    typeInto(train.FromBox->Edit, QStringLiteral("Енисей"));
    typeInto(train.ToBox->Edit, QStringLiteral("Дивногорск"));
    // The first day of the week with a train between them.
    for (int day = 0; day < 7 && train.Rows.count() == 0; ++day) {
        train.DateTimePicker->setDate(nextSunday().addDays(day));
        QTest::mouseClick(train.Button_Find, Qt::LeftButton);
    }
    ASSERT_GT(train.Rows.count(), 0) << "the demo has no train from Енисей to Дивногорск";
    ASSERT_NO_FATAL_FAILURE(clickRouteLink(train, 0));
    TPlentor& map2 = *main.Map2;
    // Opening the route adds markers beyond the loaded objects, so the second map is now showing
    // the route.
    ASSERT_GT(map2.ObjectCount(), main.secondMap().LoadedObjectCount);
    map2.RedrawMap();
    const std::set<int> before = drawnSettlements(map2);
    const QImage seen = map2.grab().toImage();
    ASSERT_FALSE(before.empty()) << "no settlement is drawn around the route, scale " << map2.Scale();

    // A place found on the region map moves that map to its own scale.
    QTest::mouseClick(main.frame().Button_MFind, Qt::LeftButton);
    ASSERT_TRUE(main.Map->isVisible());
    TRegionSearch& search = main.regionSearch();
    typeInto(search.RegionFind, QStringLiteral("Ужур"));
    QTest::mouseClick(search.Button_FindNP, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The region search changes the main map's scale to 1.0. The second map's view must not take
    // on that change.
    ASSERT_DOUBLE_EQ(main.Map->Scale(), 1.0);

    // Back on the train page, the second map must draw the same settlements and the very same
    // pixels as before the search.
    QTest::mouseClick(main.Button_Poezd, Qt::LeftButton);
    ASSERT_TRUE(map2.isVisible());
    map2.RedrawMap();
    EXPECT_EQ(drawnSettlements(map2), before);
    EXPECT_TRUE(map2.grab().toImage() == seen);

    // Zoomed in past the region's switch, it draws the names that the region map draws there.
    const double switchScale = main.Session.Loaded.LayerSwitchScale;
    while (map2.Scale() <= switchScale) {
        QTest::keyClick(&map2, Qt::Key_PageDown);
    }
    map2.RedrawMap();
    const std::set<int> close = drawnSettlements(map2);
    ASSERT_FALSE(close.empty());
    for (const int i : close) {
        EXPECT_EQ(map2.Objects()[std::size_t(i)].Kind, MapKind::AboveSwitch) << i;
    }
}

// The search boxes of the main window whose suggestions drop down as the user types, over the demo
// city and region: while the drop-down is open, one click on the search button closes it and
// searches, and what is found is what the demo's database or map holds for the typed text.
#include "DemoWindow.h"

#include "app/MainFrame.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/MainPage.h"
#include "catalog/NameDropDown.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/StationsPage.h"
#include "catalog/TransportRows.h"
#include "mapui/IntercityBox.h"
#include "mapui/IntercityPage.h"
#include "mapui/RegionSearch.h"
#include "mapui/TransportPage.h"
#include "platform/SqlQuery.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// A click where the control is on screen, through the window as the mouse gives it.
void clickOnScreen(QWidget* control) {
    QWidget* top = control->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, control->mapTo(top, control->rect().center()));
}

// Types text key by key, Cyrillic too.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class DropDownClick : public DemoWindow {
protected:
    void SetUp() override { open(kCity, TModuleKind::City); }

    // The module loaded and the window shown with its right panel.
    void open(const QString& module, TModuleKind kind) {
        ASSERT_TRUE(runLoad(module, kind)) << messages.join('\n').toStdString();
        // All of the window on the screen, where the mouse can reach every control.
        main.setGeometry(main.screen()->availableGeometry());
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        main.showRightPanel();
        main.frame().WMSize();
        activate();
    }

    // A box takes the keyboard from a click only in the active window, which the offscreen
    // platform does not give back when a drop-down closes.
    void activate() {
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    // Rows of a query, each as its fields.
    std::vector<QStringList> rows(const QString& sql) {
        SqlQuery q(data.ADOConnection1);
        q.setSql(sql);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        std::vector<QStringList> out;
        for (; !q.eof(); q.next()) {
            QStringList fields;
            for (int i = 0; i < q.fieldNames().size(); ++i) {
                fields << q.fieldAt(i).asString();
            }
            out.push_back(fields);
        }
        return out;
    }

    QStringList transportKeys() const {
        QStringList keys;
        for (int i = 0; i < main.transportPage().TransportRowsList.count(); ++i) {
            keys << main.transportPage().TransportRowsList.key(i);
        }
        return keys;
    }

    struct Case {
        const char* name;
        std::function<void()> open; // brings the box on screen
        QLineEdit* box;
        std::function<bool()> listOpen;
        QAbstractButton* find;
        QString typed;
        std::function<void()> expectFound; // what the database holds for the typed text
    };

    void run(const Case& c) {
        SCOPED_TRACE(c.name);
        activate();
        c.open();
        ASSERT_TRUE(c.find->isVisible());
        clickOnScreen(c.box);
        ASSERT_TRUE(c.box->hasFocus());
        typeText(c.box, c.typed);
        ASSERT_EQ(c.box->text(), c.typed);
        ASSERT_TRUE(QTest::qWaitFor(c.listOpen)) << "no drop-down opened";
        clickOnScreen(c.find);
        EXPECT_FALSE(c.listOpen());
        EXPECT_EQ(c.box->text(), c.typed);
        c.expectFound();
    }
};

TEST_F(DropDownClick, OneClickOnTheButtonClosesTheDropDownAndSearches) {
    TTransportPage& transport = main.transportPage();
    // The stops whose names hold the text, in any case.
    const QString stopText = QStringLiteral("Центр");
    QStringList stops;
    for (const QStringList& r : rows(QStringLiteral("SELECT ID, NameOst FROM baseOstan ORDER BY ID"))) {
        if (r[1].contains(stopText, Qt::CaseInsensitive)) {
            stops << r[0];
        }
    }
    ASSERT_GE(stops.size(), 2) << "the demo has stops named for the centre";
    const std::vector<QStringList> route =
        rows(QStringLiteral("SELECT ID, Marshrut FROM baseMarsh WHERE Vid = 0 ORDER BY ID LIMIT 1"));
    ASSERT_EQ(route.size(), 1u);
    const std::vector<QStringList> landmark =
        rows(QStringLiteral("SELECT Name, IDMap FROM baseStolb WHERE IDMap <> 0 ORDER BY rowid LIMIT 1"));
    ASSERT_EQ(landmark.size(), 1u);
    // A firm whose house the map holds: its street typed, its house in the house box.
    QString street;
    QString house;
    int firm = 0;
    for (const QStringList& r : rows(
             QStringLiteral("SELECT IDF, Ulica, Dom FROM baseAdress WHERE length(Dom) > 0 ORDER BY rowid"))) {
        if (main.Map->FindAddress(-1, QString(), r[1], r[2]) >= 0) {
            firm = r[0].toInt();
            street = r[1];
            house = r[2];
            break;
        }
    }
    ASSERT_NE(firm, 0);
    TQuickSearchPage& quick = *main.QuickSearch().QuickSearch;
    TStationsPage& extra = main.stationsPage();

    const std::vector<Case> cases{
        {"stop name", [&] { clickOnScreen(main.frame().Button_Transport); }, transport.Edit2,
         [&] { return transport.ComboBox_poisk_ostan->popup()->isVisible(); }, transport.Button_FindTransport,
         stopText,
         [&] { EXPECT_EQ(transportKeys().join(u',').toStdString(), stops.join(u',').toStdString()); }},
        {"route number",
         [&] {
             clickOnScreen(main.frame().Button_Transport);
             clickOnScreen(transport.RadioB_Tr_Marsh);
         },
         transport.Edit7, [&] { return transport.ComboBox_poisk_marshrut->popup()->isVisible(); },
         transport.Button_FindTransport, route[0][1],
         [&] {
             ASSERT_GE(transport.TransportRowsList.count(), 1);
             EXPECT_EQ(transport.TransportRowsList.key(0), route[0][0]);
         }},
        {"reserve object",
         [&] {
             clickOnScreen(main.frame().Button_Dop1);
             extra.GroupBar_Dop1->setCurrentWidget(extra.RzGroup2);
         },
         extra.Edit6, [&] { return extra.ComboBox4->listOpen(); }, extra.Button_SFind,
         landmark[0][0].toLower(),
         [&] {
             EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
             EXPECT_EQ(main.Map->BlinkObjects(),
                       std::vector<int>{main.Map->FindObjectById(landmark[0][1].toInt())});
         }},
        {"street",
         [&] {
             clickOnScreen(main.frame().Button_Poisk);
             clickOnScreen(quick.RadioB_adres);
             clickOnScreen(quick.Edit_poisk_dom);
             typeText(quick.Edit_poisk_dom, house);
         },
         quick.Edit1, [&] { return quick.streetListOpen(); }, quick.Button_FIND, street.toLower(),
         [&] {
             const std::vector<int> listed = main.FirmLists().CatalogTable->firmIds();
             EXPECT_NE(std::find(listed.begin(), listed.end(), firm), listed.end()) << firm;
         }},
    };
    for (const Case& c : cases) {
        run(c);
    }
}

// The drop-down's own rows still take the click: the name clicked goes into the box, and the
// search then finds the stops of exactly that name.
TEST_F(DropDownClick, AClickOnASuggestionStillPicksIt) {
    TTransportPage& transport = main.transportPage();
    clickOnScreen(main.frame().Button_Transport);
    clickOnScreen(transport.Edit2);
    ASSERT_TRUE(transport.Edit2->hasFocus());
    typeText(transport.Edit2, QStringLiteral("Центр"));
    auto* list = transport.ComboBox_poisk_ostan->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    const QString name = last.data().toString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(transport.Edit2->text(), name);
    clickOnScreen(transport.Button_FindTransport);
    QStringList stops;
    for (const QStringList& r : rows(QStringLiteral("SELECT ID, NameOst FROM baseOstan ORDER BY ID"))) {
        if (r[1].compare(name, Qt::CaseInsensitive) == 0) {
            stops << r[0];
        }
    }
    ASSERT_FALSE(stops.isEmpty());
    EXPECT_EQ(transportKeys().join(u',').toStdString(), stops.join(u',').toStdString());
}

// The region's search box: a place named in full, its drop-down open, one click on the button
// shows that place of the region's map.
class RegionDropDownClick : public DropDownClick {
protected:
    void SetUp() override { open(kRegion, TModuleKind::Region); }
};

TEST_F(RegionDropDownClick, OneClickOnTheRegionSearchButtonClosesTheDropDownAndFindsThePlace) {
    // The first named place of the map: an object with a name and no house number.
    QString name;
    for (int i = 0; i < main.Map->ObjectCount() && name.isEmpty(); ++i) {
        const TAddressBlock* a = main.Map->Objects()[std::size_t(i)].address();
        if (a && a->House.view().isEmpty() && main.Map->StreetName(a->StreetId).size() > 4) {
            name = main.Map->StreetName(a->StreetId);
        }
    }
    ASSERT_FALSE(name.isEmpty());
    TRegionSearch& search = main.regionSearch();
    clickOnScreen(search.RegionFind);
    ASSERT_TRUE(search.RegionFind->hasFocus());
    typeText(search.RegionFind, name.toLower());
    QAbstractItemView* list = search.ComboBox5->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    clickOnScreen(search.Button_FindNP);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_FALSE(main.Map->FoundObjects.empty());
    const TAddressBlock* found = main.Map->Objects()[std::size_t(main.Map->FoundObjects.front())].address();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(main.Map->StreetName(found->StreetId), name);
}

// The bus timetable's number box: a run number typed, its drop-down open, one click on the button
// lists the runs of that number.
TEST_F(RegionDropDownClick, OneClickOnTheTimetableButtonClosesTheDropDownAndListsTheRuns) {
    const std::vector<QStringList> first =
        rows(QStringLiteral("SELECT Nomer FROM baseMMarsh WHERE length(Nomer) > 0 ORDER BY rowid LIMIT 1"));
    ASSERT_EQ(first.size(), 1u);
    const QString number = first[0][0];
    std::vector<int> runs;
    for (const QStringList& r : rows(QStringLiteral("SELECT IDM, Nomer FROM baseMMarsh ORDER BY rowid"))) {
        if (r[1] == number) {
            runs.push_back(r[0].toInt());
        }
    }
    TIntercityPage& bus = main.busTimetable();
    clickOnScreen(main.Button_MTransport);
    clickOnScreen(bus.RzRadioButton2);
    clickOnScreen(bus.NumberBox->Edit);
    ASSERT_TRUE(bus.NumberBox->Edit->hasFocus());
    typeText(bus.NumberBox->Edit, number);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.NumberBox->listOpen(); }));
    clickOnScreen(bus.Button_Find);
    EXPECT_FALSE(bus.NumberBox->listOpen());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    std::vector<int> listed;
    for (int r = 0; r < bus.Rows.count(); ++r) {
        for (const QString& id : bus.Rows.key(r).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            listed.push_back(id.toInt());
        }
    }
    std::sort(listed.begin(), listed.end());
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(listed, runs);
}

} // namespace

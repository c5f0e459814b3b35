// The extra page and the outdoor-advertising list of the main window over the demo city: the
// toolbar button opens the page with the city's own stations, a station shows on the map, and the
// advertising firms list with their sites raised above the map.
#include "DemoWindow.h"

#include "app/MainFrame.h"
#include "catalog/FirmList.h"
#include "catalog/ListLink.h"
#include "catalog/MainPage.h"
#include "catalog/OutdoorAdverts.h"
#include "catalog/StationsPage.h"
#include "platform/SqlQuery.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class StationsWindow : public DemoWindow {
protected:
    // Before each test, loads the demo city, shows the main window at a fixed size with the right
    // panel open, then sizes the frame. A failed load prints the messages gathered so far.
    void SetUp() override {
        ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
        main.resize(1200, 800);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        main.showRightPanel();
        main.frame().WMSize();
    }
};

TEST_F(StationsWindow, TheButtonOpensThePageWithTheCitysOwnStations) {
    QToolButton* button = main.frame().Button_Dop1;
    ASSERT_TRUE(button->isVisible());
    // The click switches the main page control to the extra page and checks the button. It also
    // hides the undo button and the lower panel.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), PageDop1);
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(main.frame().Button_Undo->isVisible());
    EXPECT_FALSE(main.frame().Panel_Bottom1->isVisible());

    QTreeWidget* list = main.stationsPage().ListView1;
    ASSERT_GT(list->topLevelItemCount(), 0);
    // Every station names an object of this map, a station; none of the fixed ids of the old city.
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        // Each row keeps its map id under kMapIdRole. The id must resolve to an existing object of
        // kind 16.
        const int id = list->topLevelItem(r)->data(0, TStationsPage::kMapIdRole).toInt();
        const int index = main.Map->FindObjectById(id);
        ASSERT_GE(index, 0) << id;
        EXPECT_EQ(main.Map->Objects()[std::size_t(index)].Kind, 16);
    }
    list->setCurrentItem(list->topLevelItem(0));
    // With a row current, the show button must be enabled.
    ASSERT_TRUE(main.stationsPage().Button_DopSt1->isEnabled());
    main.stationsPage().Button_DopSt1->click();
    const int shown =
        main.Map->FindObjectById(list->topLevelItem(0)->data(0, TStationsPage::kMapIdRole).toInt());
    // Showing the station makes that one object, and no other, blink.
    EXPECT_EQ(main.Map->BlinkObjects(), std::vector<int>{shown});
}

TEST_F(StationsWindow, TheReserveSearchFindsADemoLandmarkAndSaysSoForOneWithoutAnObject) {
    SqlQuery q(data.ADOConnection1);
    // The first landmark in table order that has a map object. The search target comes from the
    // data, not from a fixed name.
    q.setSql(QStringLiteral("SELECT Name, IDMap FROM baseStolb WHERE IDMap <> 0 ORDER BY rowid LIMIT 1"));
    ASSERT_TRUE(q.open() && !q.isEmpty());
    const QString name = q.fieldAt(0).asString();
    main.frame().Button_Dop1->click();
    // Lower-cased, so the reserve search must ignore case.
    main.stationsPage().Edit6->setText(name.toLower());
    main.stationsPage().Button_SFind->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(main.Map->BlinkObjects(), std::vector<int>{main.Map->FindObjectById(q.fieldAt(1).asInteger())});

    // A name with no map object gets the not-found text from the language table as its only
    // message.
    main.stationsPage().Edit6->setText(QStringLiteral("Резервный объект № 1"));
    main.stationsPage().Button_SFind->click();
    EXPECT_EQ(messages, QStringList{main.Session.LangMessages.value(u"ob_no_find")});
}

TEST_F(StationsWindow, TheAdvertisingFirmsListAndTheirSitesRiseAboveTheMap) {
    // Lists every advertising firm into the view. A Ctrl-click on row 0 below opens that firm's
    // card as row 1.
    main.outdoorAdverts().ShowAllNRInRV();
    TFirmList& list = *main.outdoorAdverts().NR_Table;
    ASSERT_GT(list.count(), 0);
    main.outdoorAdverts().NR_RichViewRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(list.isCardRow(1));
    const int firm = list.row(0).FirmId;
    // Following the card's first link raises that firm's sites.
    main.outdoorAdverts().NR_RichViewJump(list.row(1).Content.links().front());
    SqlQuery q(data.ADOConnection1);
    q.setSql(QStringLiteral("SELECT mapid FROM baseNR_obj WHERE idf = :f"));
    q.setParam(QStringLiteral("f"), firm);
    ASSERT_TRUE(q.open());
    std::vector<int> own;
    for (; !q.eof(); q.next()) {
        own.push_back(q.fieldAt(0).asInteger());
    }
    int raised = 0;
    for (const TQOBMapObjectMem& o : main.Map->Objects()) {
        // Among objects of kinds 86 to 91, each of the firm's own is on layer 20 and every other
        // is on layer -63. The number raised must equal the firm's rows in baseNR_obj.
        if (o.Kind >= 86 && o.Kind <= 91) {
            const bool mine = std::find(own.begin(), own.end(), o.ID) != own.end();
            EXPECT_EQ(o.Layer, mine ? 20 : -63) << o.ID;
            raised += mine ? 1 : 0;
        }
    }
    EXPECT_EQ(raised, int(own.size()));
}

} // namespace

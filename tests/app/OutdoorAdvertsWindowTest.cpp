// The outdoor-advertising page of the main window over the demo city, worked as the user works it:
// its toolbar button opens the page with every advertising firm listed, and the check box and the
// six kinds of the type list show and hide the sites on the map as the map draws them.
#include "DemoWindow.h"
#include "PlainDatabase.h"

#include "app/MainFrame.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/LangMessages.h"
#include "catalog/MainPage.h"
#include "catalog/OutdoorAdverts.h"
#include "mapui/MapLayerSwitches.h"
#include "platform/SqlQuery.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <map>
#include <set>

namespace {

constexpr int kFirstKind = TOutdoorAdverts::kFirstSiteKind;
constexpr int kLastKind = TOutdoorAdverts::kLastSiteKind;

class OutdoorAdvertsWindow : public DemoWindow {
protected:
    void open(const QString& name) {
        ASSERT_TRUE(runLoad(name, TModuleKind::City)) << messages.join('\n').toStdString();
        main.resize(1200, 800);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        main.showRightPanel();
        main.frame().WMSize();
    }

    // The demo city under a name of its own: a city without traffic arrows, where kinds 88 and 89
    // are advertising like the others.
    QString copyOfTheCity() {
        const QString name = QStringLiteral("Демоград");
        const QDir folder(main.ProgramDir + "DataA");
        for (const QString& file : folder.entryList({kCity + ".*"}, QDir::Files)) {
            EXPECT_TRUE(QFile::copy(folder.filePath(file), folder.filePath(name + file.mid(kCity.size()))));
        }
        return name;
    }

    TOutdoorAdverts& adverts() { return main.outdoorAdverts(); }

    // One site of each kind the type list offers, by kind.
    std::map<int, TQobMapPoint> siteOfEachKind() {
        std::map<int, TQobMapPoint> sites;
        for (const TQOBMapObjectMem& o : main.Map->Objects()) {
            if (adverts().KindOffered(o.Kind) && !sites.count(o.Kind)) {
                sites[o.Kind] = o.Center;
            }
        }
        return sites;
    }

    // The kinds of the objects the map paints in a street view around `at`.
    std::set<int> drawnAround(TQobMapPoint at) {
        TPlentor& map = *main.Map;
        map.CenterAt(at.X, at.Y, map.ScaleFind());
        std::set<int> drawn;
        const TPaintObjectEvent kept = map.OnPaintObject;
        map.OnPaintObject = [&](const TQOBMapObjectMem& o, std::uint8_t& a, QPen& pen, QBrush& brush) {
            drawn.insert(o.Kind);
            if (kept) {
                kept(o, a, pen, brush);
            }
        };
        map.RedrawPending = true;
        map.RedrawMap();
        map.OnPaintObject = kept;
        return drawn;
    }

    // For each site kind, whether a street view around a site of that kind draws it.
    std::map<int, bool> sitesDrawn(const std::map<int, TQobMapPoint>& sites) {
        std::map<int, bool> out;
        for (const auto& [kind, at] : sites) {
            out[kind] = drawnAround(at).count(kind) > 0;
        }
        return out;
    }

    // A click on item `row` of the open type list, as the user makes it.
    void clickType(int row) {
        QComboBox* box = adverts().NR_typecombo;
        box->showPopup();
        QAbstractItemView* view = box->view();
        const QRect at = view->visualRect(box->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
        box->hidePopup();
    }
};

TEST_F(OutdoorAdvertsWindow, TheToolbarButtonOpensThePageWithEveryAdvertiserByAddress) {
    open(kCity);
    QToolButton* button = main.Button_NR;
    ASSERT_TRUE(button->isVisible());
    main.frame().Button_Dop1Click();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), PageReklama);
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(main.frame().Button_Dop1->isChecked());
    EXPECT_TRUE(main.frame().TabSheet1->isVisible());
    EXPECT_TRUE(adverts().NR_RichView->isVisible());
    // One row per address of each advertising firm, as the catalogue holds them.
    SqlQuery q(data.ADOConnection1);
    q.setSql(QStringLiteral("SELECT a.IDF FROM baseAdress a JOIN baseNR_firms n ON n.IDF = a.IDF "
                            "JOIN baseFirm f ON f.IDF = a.IDF"));
    ASSERT_TRUE(q.open());
    std::multiset<int> expected;
    for (; !q.eof(); q.next()) {
        expected.insert(q.fieldAt(0).asInteger());
    }
    ASSERT_GE(expected.size(), 3u);
    const TFirmList& list = *adverts().NR_Table;
    std::multiset<int> listed;
    for (int r = 0; r < list.count(); ++r) {
        listed.insert(list.row(r).FirmId);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(main.frame().StatusPane_KolvoFirm->isVisible());
    EXPECT_EQ(main.frame().StatusPane_KolvoFirm->text(),
              main.Session.LangMessages.value(u"am_firm_list") + QStringLiteral(" %1 ").arg(expected.size()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Where kinds 88 and 89 are advertising too, each of the six items hides its own kind alone, and
// the check box all six; the sites keep their layers.
TEST_F(OutdoorAdvertsWindow, EachTypeItemHidesItsOwnKindOnTheMap) {
    open(copyOfTheCity());
    ASSERT_TRUE(main.Button_NR->isVisible());
    QTest::mouseClick(main.Button_NR, Qt::LeftButton);
    const std::map<int, TQobMapPoint> sites = siteOfEachKind();
    ASSERT_EQ(sites.size(), 6u);
    // Raised sites stay raised whatever the filter does.
    main.outdoorAdverts().NR_RichViewRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
    main.outdoorAdverts().NR_RichViewJump(adverts().NR_Table->row(1).Content.links().front());
    const auto layers = [this] {
        std::vector<int> out;
        for (const TQOBMapObjectMem& o : main.Map->Objects()) {
            out.push_back(o.Layer);
        }
        return out;
    };
    const std::vector<int> raised = layers();
    std::map<int, bool> every;
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        every[kind] = true;
    }
    ASSERT_EQ(sitesDrawn(sites), every);
    // The release of the click that opens the list, over its first item, turns nothing.
    QComboBox* box = adverts().NR_typecombo;
    QTest::mousePress(box, Qt::LeftButton);
    ASSERT_TRUE(box->view()->isVisible());
    QTest::mouseRelease(box->view()->viewport(), Qt::LeftButton, {},
                        box->view()->visualRect(box->model()->index(0, 0)).center());
    EXPECT_EQ(adverts().NR_types->item(0)->checkState(), Qt::Checked);
    box->hidePopup();
    for (int row = 0; row < 6; ++row) {
        const int kind = kFirstKind + row;
        SCOPED_TRACE(kind);
        clickType(row);
        EXPECT_EQ(adverts().NR_types->item(row)->checkState(), Qt::Unchecked);
        std::map<int, bool> expected = every;
        expected[kind] = false;
        EXPECT_EQ(sitesDrawn(sites), expected);
        for (int k = kFirstKind; k <= kLastKind; ++k) {
            EXPECT_EQ(main.Map->KindVisible(k), k != kind) << k;
        }
        clickType(row);
        EXPECT_TRUE(main.Map->KindVisible(kind));
        EXPECT_EQ(sitesDrawn(sites), every);
    }
    QTest::mouseClick(adverts().NR_showcheck, Qt::LeftButton);
    EXPECT_FALSE(adverts().NR_showcheck->isChecked());
    EXPECT_FALSE(adverts().NR_typecombo->isEnabled());
    for (const auto& [kind, at] : sites) {
        const std::set<int> drawn = drawnAround(at);
        for (int k = kFirstKind; k <= kLastKind; ++k) {
            EXPECT_FALSE(drawn.count(k)) << k;
        }
        EXPECT_TRUE(drawn.count(14) || drawn.count(58)) << kind; // the streets stay
    }
    QTest::mouseClick(adverts().NR_showcheck, Qt::LeftButton);
    EXPECT_EQ(sitesDrawn(sites), every);
    EXPECT_EQ(layers(), raised);
}

// In the city whose kinds 88 and 89 are its traffic arrows, those two items are not offered and
// the arrows follow their own button whatever the filter does; the next module starts with every
// site shown again.
TEST_F(OutdoorAdvertsWindow, TheTrafficArrowsOfTheCityKeepTheirOwnSwitch) {
    open(kCity);
    QTest::mouseClick(main.Button_NR, Qt::LeftButton);
    TMapLayerSwitches& layers = main.mapLayers();
    ASSERT_FALSE(layers.Button_Naprav->isHidden());
    for (const int row : {2, 3}) {
        const QStandardItem* item = adverts().NR_types->item(row);
        EXPECT_FALSE(item->isEnabled()) << row;
        EXPECT_FALSE(item->toolTip().isEmpty()) << row; // it says why
        clickType(row);
        EXPECT_EQ(item->checkState(), Qt::Unchecked);
    }
    // Whether the map draws traffic arrows in a street view around the first arrow.
    TQobMapPoint arrow;
    for (const TQOBMapObjectMem& o : main.Map->Objects()) {
        if (o.Kind == 88) {
            arrow = o.Center;
            break;
        }
    }
    const auto arrowsDrawn = [&] { return drawnAround(arrow).count(88) > 0; };
    const std::map<int, TQobMapPoint> sites = siteOfEachKind();
    EXPECT_EQ(sites.size(), 4u); // 86, 87, 90 and 91
    EXPECT_FALSE(layers.ArrowsShown);
    EXPECT_FALSE(arrowsDrawn());
    layers.Button_Naprav->click();
    EXPECT_TRUE(arrowsDrawn());
    QTest::mouseClick(adverts().NR_showcheck, Qt::LeftButton);
    for (const auto& [kind, drawn] : sitesDrawn(sites)) {
        EXPECT_FALSE(drawn) << kind;
    }
    EXPECT_TRUE(arrowsDrawn());
    layers.Button_Naprav->click();
    EXPECT_FALSE(arrowsDrawn());

    // Another load: every site on the map again, and the controls say so.
    open(kCity);
    EXPECT_TRUE(adverts().NR_showcheck->isChecked());
    for (const int row : {0, 1, 4, 5}) {
        EXPECT_EQ(adverts().NR_types->item(row)->checkState(), Qt::Checked) << row;
    }
    for (const int kind : {86, 87, 90, 91}) {
        EXPECT_TRUE(main.Map->KindVisible(kind)) << kind;
    }
}

// Without advertising firms the button stays hidden, and the map's kinds 86 to 91, whatever they
// are there, are left as the load set them.
TEST_F(OutdoorAdvertsWindow, AModuleWithoutAdvertisersHasNoButton) {
    open(kCity);
    ASSERT_TRUE(main.Button_NR->isVisible());
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region)) << messages.join('\n').toStdString();
    SqlQuery q(data.ADOConnection1);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM baseNR_firms"));
    ASSERT_FALSE(q.open() && q.fieldAt(0).asInteger() > 0);
    EXPECT_FALSE(main.Button_NR->isVisible());

    // The city without the rows, then without the table: as quiet as a module of another maker.
    for (const char* change : {"DELETE FROM baseNR_firms", "DROP TABLE baseNR_firms"}) {
        SCOPED_TRACE(change);
        {
            data.ADOConnection1.close(); // the next load opens it again
            TPlainDatabase db(main.ProgramDir + "DataA/" + kCity + ".dat");
            ASSERT_TRUE(db.exec(QString::fromUtf8(change)));
        }
        open(kCity);
        EXPECT_FALSE(main.Button_NR->isVisible());
        EXPECT_FALSE(main.Map->KindVisible(88)); // the arrows' load hid them, and so they stay
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

} // namespace

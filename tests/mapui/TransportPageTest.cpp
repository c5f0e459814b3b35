// The transport page driven as a user drives it: the stop and route search, the list's expansions,
// stops and routes on the map, the drop-down boxes and the route finder, on the small transport city.
#include "TransportFixture.h"

#include "app/FormMain.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FoundOnMap.h"
#include "catalog/MapFound.h"
#include "map/MapColor.h"
#include "map/Plentor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace transporttest;

namespace {

// Types text key by key, Cyrillic too (QTest's key clicks take Latin letters only).
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : 0,
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class TransportPage : public ::testing::Test {
protected:
    void SetUp() override {
        dm.ADOConnection1.setConnectionString(QStringLiteral("Data Source=") + city.path_);
        ASSERT_TRUE(dm.ADOConnection1.open());
        DataModule3 = &dm;
        w = std::make_unique<TFormMain>();
        FormMain = w.get();
        w->ShowMessage = [this](const QString& text) { messages << text; };
        for (const auto& [key, text] :
             std::vector<std::pair<const char*, const char*>>{{"show_busstop", "Показать на карте"},
                                                              {"ptrans", "Маршруты через остановку:"},
                                                              {"bus", "Автобус"},
                                                              {"tramvai", "Трамвай"},
                                                              {"trolleybus", "Троллейбус"},
                                                              {"show_marsh", "Показать маршрут"},
                                                              {"mes_empty", "Введите название"},
                                                              {"stop_end_sel", "Выберите конечную"}}) {
            w->LangMessages.add(QString::fromUtf8(key), QString::fromUtf8(text));
        }
        // Map objects for stops and route directions of the fixture.
        for (const int id :
             {kSquare, kLenina, kLeninaTwo, kStation, kStationTwo, kFactory, kBridge, kHubCentre}) {
            addObject(id, 36, iEllipse, 5, {{float(id) * 20, 0}, {float(id) * 20 + 8, 8}});
        }
        for (const int id : {10, 11, 20, 21, 30, 31, 96}) {
            addObject(id, 29, iLine, -25, {{0, float(id)}, {400, float(id) + 30}});
        }
        w->TransferStops = {kHubCentre, kHubSouth};
        w->OpenModule =
            TOpenModule::For(QStringLiteral("/program/"), QStringLiteral("Город"), TModuleKind::City);
        w->resize(1000, 700);
        w->show();
        w->Panel_Right->show();
        w->Button_TransportClick();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override {
        w.reset();
        FormMain = nullptr;
        DataModule3 = nullptr;
    }

    void addObject(int id, int kind, TInstrument tool, int layer, std::vector<TQobMapPoint> nodes) {
        TPlentor& map = *w->Map;
        map.SetInstrument(tool);
        map.AppendObject();
        for (size_t k = 0; k < nodes.size(); ++k) {
            map.SetPixel(int(k), nodes[k].X, nodes[k].Y);
        }
        map.CurrentObject.ID = id;
        map.CurrentObject.Kind = kind;
        map.CurrentObject.Layer = layer;
        map.CurrentObject.Pen = {rgbColor(40, 110, 200), 0, 3, 0};
        map.PostObject();
    }
    const TQOBMapObjectMem& object(int id) { return w->Map->Objects()[size_t(w->Map->FindObjectById(id))]; }

    QStringList rowTexts() const {
        QStringList out;
        for (int r = 0; r < w->TransportRowsList.count(); ++r) {
            out << w->TransportRowsList.row(r).plainText();
        }
        return out;
    }
    std::vector<QString> linkTexts(int row) const {
        std::vector<QString> out;
        for (const TTransportItem& l : w->TransportRowsList.row(row).links()) {
            out.push_back(l.Text);
        }
        return out;
    }
    void clickRow(int row) {
        const QRect rect = w->RichView_Trans->visualRect(w->TransTable->index(row));
        ASSERT_FALSE(rect.isEmpty());
        const QPoint at = rect.topLeft() + QPoint(4, 6);
        ASSERT_FALSE(w->RichView_Trans->linkAt(at)) << "the row point is off the links";
        QTest::mouseClick(w->RichView_Trans->viewport(), Qt::LeftButton, {}, at);
    }
    void clickLink(int row, int link) {
        const QRect at = w->RichView_Trans->linkRect(row, link);
        ASSERT_FALSE(at.isEmpty());
        QTest::mouseClick(w->RichView_Trans->viewport(), Qt::LeftButton, {}, at.center());
    }
    void searchStops(const QString& text) {
        w->RadioB_Tr_OstClick();
        w->Edit2->clear();
        typeText(w->Edit2, text);
        QTest::keyClick(w->Edit2, Qt::Key_Return);
    }
    void searchRoute(const QString& number) {
        w->RadioB_Tr_MarshClick();
        w->Edit7->clear();
        typeText(w->Edit7, number);
        QTest::keyClick(w->Edit7, Qt::Key_Return);
    }

    TransportFixture city;
    TDataModule3 dm;
    std::unique_ptr<TFormMain> w;
    QStringList messages;
};

} // namespace

TEST_F(TransportPage, CyrillicMixedCaseStopSearchFindsTheStopsInIdOrder) {
    searchStops(QStringLiteral("уЛИЦА лен"));
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(w->TransportRowsList.count(), 2);
    EXPECT_EQ(w->TransportRowsList.key(0), "2");
    EXPECT_EQ(w->TransportRowsList.key(1), "3");
    EXPECT_EQ(linkTexts(0), std::vector<QString>{"Показать на карте"});
    EXPECT_TRUE(w->Button_FindTransport->isEnabled());
}

TEST_F(TransportPage, TheDropDownOffersNamesAndAChoiceSearchesExactly) {
    w->RadioB_Tr_OstClick();
    typeText(w->Edit2, QStringLiteral("кза"));
    QTRY_VERIFY(w->ComboBox_poisk_ostan->popup()->isVisible());
    EXPECT_EQ(w->ComboBox_poisk_ostan->model()->rowCount(), 1);
    emit w->ComboBox_poisk_ostan->activated(QStringLiteral("Вокзал"));
    EXPECT_EQ(w->Edit2->text(), "Вокзал");
    EXPECT_TRUE(w->StopChosenFromList);
    w->Button_FindTransportClick();
    ASSERT_EQ(w->TransportRowsList.count(), 2);
    EXPECT_EQ(w->TransportRowsList.key(0), "4");
    EXPECT_EQ(w->TransportRowsList.key(1), "113");
}

TEST_F(TransportPage, AnEmptySearchAsksForAText) {
    searchStops(QStringLiteral("Вокзал"));
    searchStops(QStringLiteral("  "));
    EXPECT_EQ(messages, QStringList{"Введите название"});
    EXPECT_EQ(w->TransportRowsList.count(), 0);
    EXPECT_TRUE(w->Button_FindTransport->isEnabled());
}

TEST_F(TransportPage, TypedApostrophesAndBracketsBecomeBlanksAndTabSwitchesTheMode) {
    w->RadioB_Tr_OstClick();
    typeText(w->Edit2, QStringLiteral("a'b[c"));
    EXPECT_EQ(w->Edit2->text(), "a b c");
    QTest::keyClick(w->Edit2, Qt::Key_Tab);
    EXPECT_TRUE(w->RadioB_Tr_Marsh->isChecked());
    EXPECT_TRUE(w->Edit7->isVisible());
    EXPECT_FALSE(w->Edit2->isVisible());
}

TEST_F(TransportPage, ARouteNumberOfTwoKindsListsBusThenTramAndExpandsToItsStops) {
    searchRoute(QStringLiteral("5"));
    ASSERT_EQ(w->TransportRowsList.count(), 2);
    EXPECT_TRUE(rowTexts()[0].startsWith("    Автобус  5"));
    EXPECT_TRUE(rowTexts()[1].startsWith("    Трамвай  5"));
    clickRow(1);
    QTRY_COMPARE(w->TransportRowsList.count(), 3);
    EXPECT_EQ(linkTexts(2),
              (std::vector<QString>{"Улица Ленина", "Рынок", "Театр", "Театр", "Рынок", "улица ЛЕНИНА"}));
    clickRow(1);
    EXPECT_EQ(w->TransportRowsList.count(), 2) << "a second click closes the expansion";
}

TEST_F(TransportPage, AStopExpandsToBusAndTramOfOneNumber) {
    searchStops(QStringLiteral("Улица"));
    clickRow(0);
    QTRY_COMPARE(w->TransportRowsList.count(), 3);
    EXPECT_EQ(linkTexts(1), (std::vector<QString>{"Автобус №5", "Трамвай №5", "Троллейбус №7"}));
}

TEST_F(TransportPage, DrawingARouteLiftsBothDirectionsAndTheNextDrawingPutsThemBack) {
    searchRoute(QStringLiteral("5"));
    clickLink(0, 2); // "Показать маршрут" of bus 5
    EXPECT_EQ(object(10).Layer, 3);
    EXPECT_EQ(object(11).Layer, 3);
    EXPECT_EQ(object(10).Pen.Color, clRed);
    EXPECT_EQ(object(10).Pen.Width, float(qRound(500 / w->Map->Scale())));
    clickLink(1, 2); // tram 5
    EXPECT_EQ(object(10).Layer, -25);
    EXPECT_EQ(object(11).Pen.Color, rgbColor(40, 110, 200));
    EXPECT_EQ(object(20).Layer, 3);
    EXPECT_EQ(object(21).Layer, 3);
    // The map's popup item takes the route away.
    ASSERT_TRUE(w->N_PopMap_HideMarsh->isEnabled());
    w->N_PopMap_HideMarsh->trigger();
    EXPECT_EQ(object(20).Layer, -25);
    EXPECT_FALSE(w->HighlightedRoute.Shown());
    EXPECT_FALSE(w->N_PopMap_HideMarsh->isEnabled());
}

TEST_F(TransportPage, ARouteOfOneDirectionDrawsOnlyThatDirection) {
    searchStops(QStringLiteral("Центр"));
    clickRow(0);
    QTRY_COMPARE(w->TransportRowsList.count(), 2);
    // The routes through the hub: bus 3, bus 16 and trolleybus 4; bus 16 has one direction.
    const std::vector<TTransportItem> links = w->TransportRowsList.row(1).links();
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
    EXPECT_EQ(w->HighlightedRoute.Objects(*w->Map).size(), 1u);
}

TEST_F(TransportPage, AStopLinkCentresTheMapOnTheStop) {
    searchStops(QStringLiteral("Мост"));
    clickLink(0, 0);
    const TQOBMapObjectMem& stop = object(kBridge);
    EXPECT_NEAR(w->Map->XWind() + w->Map->ViewWidth() / 2, stop.Center.X, 1);
    EXPECT_TRUE(w->FoundOnMap().FoundBlinking);
    EXPECT_EQ(w->TransportRowsList.count(), 1) << "a link expands nothing";
}

TEST_F(TransportPage, AStopClickedOnTheMapIsListedWithItsRoutes) {
    // What a click on the stop's map object calls.
    ASSERT_TRUE(w->ShowStopInTransportList);
    w->ShowStopInTransportList(kLenina, QStringLiteral("Улица Ленина"));
    EXPECT_EQ(w->PageControl_Main->currentWidget(), w->Tab_Transport);
    QTRY_COMPARE(w->TransportRowsList.count(), 2);
    EXPECT_EQ(linkTexts(1).size(), 3u);
}

TEST_F(TransportPage, TheFinderListsDirectRoutesInRowsThatNeverExpand) {
    w->Edit_ost1->setText(QStringLiteral("Остановка: Улица Ленина"));
    w->Edit_ost1->setProperty("Tag", kLenina);
    w->Edit_ost2->setText(QStringLiteral("Остановка: Вокзал"));
    w->Edit_ost2->setProperty("Tag", kStation);
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(w->TransportRowsList.count(), 1);
    EXPECT_EQ(w->TransportRowsList.key(0), "per");
    EXPECT_EQ(linkTexts(0), (std::vector<QString>{"Улица Ленина", "Вокзал", "Автобус №5", "Тролейбус №7"}));
    clickRow(0);
    QTest::qWait(30);
    EXPECT_EQ(w->TransportRowsList.count(), 1);
}

TEST_F(TransportPage, TheFinderKeepsTheUsersEndStopWhenNothingConnects) {
    w->Edit_ost1->setText(QStringLiteral("Остановка: Завод"));
    w->Edit_ost1->setProperty("Tag", kFactory);
    w->Edit_ost2->setText(QStringLiteral("Остановка: Цирк"));
    w->Edit_ost2->setProperty("Tag", kCircus);
    w->SpeedButton2Click();
    EXPECT_EQ(w->TransportRowsList.count(), 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(w->Edit_ost2->property("Tag").toInt(), kCircus);
    // The twin fallback searches from the other stop but keeps the choice as well.
    w->Edit_ost2->setText(QStringLiteral("Остановка: Лесная"));
    w->Edit_ost2->setProperty("Tag", kForest);
    w->SpeedButton2Click();
    EXPECT_EQ(w->TransportRowsList.count(), 1);
    EXPECT_EQ(w->Edit_ost2->property("Tag").toInt(), kForest);
}

TEST_F(TransportPage, TheFinderAsksForTheMissingStop) {
    w->Edit_ost1->setProperty("Tag", kLenina);
    w->Edit_ost2->setProperty("Tag", 0);
    w->SpeedButton2Click();
    EXPECT_EQ(messages, QStringList{"Выберите конечную"});
}

TEST_F(TransportPage, TheStopButtonsAreNeverBothDown) {
    w->Button_ost1->click();
    w->Button_ost2->click();
    EXPECT_FALSE(w->Button_ost1->isChecked());
    EXPECT_TRUE(w->Button_ost2->isChecked());
}

TEST_F(TransportPage, AStationNamedStopLinkOpensNoHouseInformation) {
    searchRoute(QStringLiteral("12"));
    ASSERT_EQ(w->TransportRowsList.count(), 1);
    ASSERT_EQ(linkTexts(0)[1], "Станция Окраина");
    clickLink(0, 1); // the far end, a stop without a map object
    QTest::qWait(40);
    EXPECT_EQ(w->TransportRowsList.count(), 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TransportPage, TypingGoesOnWhileTheDropDownIsOpenAndDownEnterChooses) {
    w->RadioB_Tr_OstClick();
    typeText(w->Edit2, QStringLiteral("вок"));
    QTRY_VERIFY(w->ComboBox_poisk_ostan->popup()->isVisible());
    typeText(QApplication::focusWidget() ? QApplication::focusWidget() : w->Edit2, QStringLiteral("з"));
    EXPECT_EQ(w->Edit2->text(), "вокз");
    QTRY_VERIFY(w->ComboBox_poisk_ostan->popup()->isVisible());
    QTest::keyClick(w->Edit2, Qt::Key_Down);
    // The drop-down has the keyboard now (this platform cannot give it the focus by itself).
    QTest::keyClick(w->ComboBox_poisk_ostan->popup(), Qt::Key_Return);
    EXPECT_EQ(w->Edit2->text(), "Вокзал");
    EXPECT_TRUE(w->StopChosenFromList);
}

// The extra page: the module's stations shown on the map, and the reserve's objects found by name.
#include "CatalogFeatureFixture.h"

#include "catalog/NameDropDown.h"
#include "catalog/Stations.h"
#include "catalog/StationsPage.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>

namespace {

// A small square object of that kind around (x, y).
int addObject(TPlentorCore& map, int id, int kind, float x, float y) {
    // Makes a closed 40 by 40 polygon: the polygon instrument is set before AppendObject, the four
    // SetPixel calls place the corners at x ± 20 and y ± 20, and PostObject commits it. The index
    // returned is the one BlinkObjects reports once the object is shown.
    map.SetInstrument(iPolygon);
    map.AppendObject();
    map.CurrentObject.ID = id;
    map.CurrentObject.Kind = kind;
    map.SetPixel(0, x - 20, y - 20);
    map.SetPixel(1, x + 20, y - 20);
    map.SetPixel(2, x + 20, y + 20);
    map.SetPixel(3, x - 20, y + 20);
    map.PostObject();
    return map.CurrentIndex;
}

// One settings text, the module it is read for, and the stations StationsOf must return in order.
struct StationsCase {
    const char* ini; // the module's settings, UTF-8
    const char* module;
    std::vector<TStation> expected;
};

class StationSettings : public ::testing::TestWithParam<StationsCase> {};

TEST_P(StationSettings, AModuleNamesItsOwnStationsAndOnlyTheOldCityKeepsTheFixedOnes) {
    // The UTF-8 test text is turned into CP1251 bytes before IniFile reads it, so the Cyrillic
    // keys arrive in that single-byte form.
    const IniFile ini(QStringLiteral("m.ini"), Cp1251::encode(QString::fromUtf8(GetParam().ini)));
    // In the first case "abc" and 0 are not station ids and are dropped, and the blanks around
    // 7002 are trimmed, so two stations remain in file order. A module without a [stations]
    // section gets none.
    EXPECT_EQ(StationsOf(ini, QString::fromUtf8(GetParam().module)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, StationSettings,
    ::testing::Values(
        StationsCase{"[stations]\nСеверная=7001\nНикакая=abc\nНулевая=0\nАкадемгородок= 7002 \n",
                     "Город",
                     {{QStringLiteral("Северная"), 7001}, {QStringLiteral("Академгородок"), 7002}}},
        // The demo city has the old city's name and its own map: its section wins.
        StationsCase{"[stations]\nСеверная=7001\n", "Красноярск", {{QStringLiteral("Северная"), 7001}}},
        StationsCase{"[e_mail]\nwishes=a@b\n", "Город", {}}));

// With no bytes at all, only the old city's name brings in the fixed list; its first and last
// entries pin down the order.
TEST(StationSettings, WithoutTheSectionTheOldCityHasItsTwentyThreeStations) {
    const IniFile ini(QStringLiteral("m.ini"), QByteArray());
    const std::vector<TStation> stations = StationsOf(ini, QStringLiteral("Красноярск"));
    ASSERT_EQ(stations.size(), 23u);
    EXPECT_EQ(stations.front(), (TStation{QStringLiteral("Базаиха"), 104387}));
    EXPECT_EQ(stations.back(), (TStation{QStringLiteral("Шинный завод"), 104386}));
}

class StationsPageTest : public CatalogFeatures {
protected:
    void SetUp() override {
        CatalogFeatures::SetUp();
        // Object id 7001 matches the station "Северная" that later tests show. Object 7002 is the
        // one the reserve name "Скала Перья" points to.
        north = addObject(map, 7001, 16, 8000, 8000);
        rock = addObject(map, 7002, 43, 9000, 500);
        // IDMap links a reserve name to a map object id. "Скала Беркут" gets 0, which no object
        // has, so a search for it must end in "not found".
        CatalogFixture::exec(module.Data.ADOConnection1,
                             "INSERT INTO baseStolb (Name, IDMap) VALUES (:a, :b)",
                             {QStringLiteral("Скала Перья"), 7002});
        CatalogFixture::exec(module.Data.ADOConnection1,
                             "INSERT INTO baseStolb (Name, IDMap) VALUES (:a, :b)",
                             {QStringLiteral("Скала Беркут"), 0});
        // The page is sized and shown, and the test waits for exposure, so item rectangles, mouse
        // clicks and focus work on real geometry.
        page.resize(320, 520);
        // Built after the map objects and catalogue rows exist, so the page sees them from the
        // start.
        stations = std::make_unique<TStationsPage>(page, map, *found, host, host.Session);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // The first row whose text equals the name exactly, or nullptr when none does.
    QTreeWidgetItem* row(const QString& name) const {
        const auto found = stations->ListView1->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }

    // Whether the view is centred on the object and it blinks.
    void expectShown(int index, float x, float y) {
        // MapToScreen converts x and y in place. A centred object lands within 2 pixels of the
        // middle of the map widget.
        EXPECT_EQ(map.BlinkObjects(), std::vector<int>{index});
        map.MapToScreen(x, y);
        EXPECT_NEAR(x, map.width() / 2.0, 2);
        EXPECT_NEAR(y, map.height() / 2.0, 2);
    }

    // Types the text into the name box key by key (QTest's own typing knows ASCII alone).
    void type(const QString& text) {
        // The box gets focus first, and each character goes as a press and a release carrying its
        // text. The page's input handling therefore sees Cyrillic and punctuation exactly as
        // typed.
        stations->Edit6->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(stations->Edit6, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(stations->Edit6, &release);
        }
    }

    // stations is declared after page, so it is destroyed first, while the widget it was built on
    // still exists.
    QWidget page;
    std::unique_ptr<TStationsPage> stations;
    // -1 until SetUp stores the indexes returned by addObject.
    int north = -1;
    int rock = -1;
};

TEST_F(StationsPageTest, GroupsStartWithTheOwnDescriptionsOpen) {
    // At the start the third group is open and nothing is selected, so the show button is off.
    EXPECT_EQ(stations->GroupBar_Dop1->count(), 3);
    EXPECT_EQ(stations->GroupBar_Dop1->currentWidget(), stations->RzGroup3);
    EXPECT_EQ(stations->GroupBar_Dop1->itemText(2), QStringLiteral("Поиск объектов ГПЗ \"Столбы\""));
    EXPECT_FALSE(stations->Button_DopSt1->isEnabled());
}

TEST_F(StationsPageTest, StationsSortByLettersPassingOverHyphensAndCase) {
    // The order compares letters with hyphens skipped and case ignored. "красноярсквосточный"
    // comes before "красноярскиестолбы" (в before и), which comes before "красноярсксеверный" (и
    // before с).
    const QStringList expected{QStringLiteral("Красноярск"),          QStringLiteral("Красноярск-Восточный"),
                               QStringLiteral("красноярские столбы"), QStringLiteral("Красноярск-Северный"),
                               QStringLiteral("Усть-Мана"),           QStringLiteral("Шинный завод")};
    std::vector<TStation> given;
    // The names go in shuffled, so only the page's own sorting can produce the expected order.
    for (const int i : {3, 5, 0, 4, 2, 1}) {
        given.push_back({expected[i], 7001});
    }
    stations->setStations(given);
    QStringList shown;
    for (int i = 0; i < stations->ListView1->topLevelItemCount(); ++i) {
        shown << stations->ListView1->topLevelItem(i)->text(0);
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(StationsPageTest, ASelectedStationEnablesTheButtonAndADoubleClickOrEnterShowsIt) {
    stations->setStations({{QStringLiteral("Северная"), 7001}, {QStringLiteral("Академгородок"), 7002}});
    ASSERT_EQ(stations->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(stations->ListView1->topLevelItem(0)->text(0), QStringLiteral("Академгородок")); // sorted
    EXPECT_FALSE(stations->Button_DopSt1->isEnabled());
    // The clicks go to on-screen item rectangles, so the group holding the list is made current
    // first.
    stations->GroupBar_Dop1->setCurrentWidget(stations->RzGroup1);

    QTreeWidgetItem* item = row(QStringLiteral("Северная"));
    ASSERT_NE(item, nullptr);
    // visualItemRect is in viewport coordinates, so the clicks go to the viewport, not to the tree
    // widget itself.
    const QPoint at = stations->ListView1->visualItemRect(item).center();
    QTest::mouseClick(stations->ListView1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(stations->Button_DopSt1->isEnabled());
    QTest::mouseDClick(stations->ListView1->viewport(), Qt::LeftButton, {}, at);
    expectShown(north, 8000, 8000);

    // Blinking and the window position are reset, so the Return check cannot pass on what the
    // double-click left behind.
    map.StopBlink();
    map.SetXWind(0);
    map.SetYWind(0);
    stations->ListView1->setFocus();
    QTest::keyClick(stations->ListView1, Qt::Key_Return);
    expectShown(north, 8000, 8000);

    // Losing the selection turns the button off again.
    stations->ListView1->clearSelection();
    EXPECT_FALSE(stations->Button_DopSt1->isEnabled());
}

TEST_F(StationsPageTest, AModuleWithoutStationsShowsAnEmptyListAndADisabledButton) {
    stations->setStations({{QStringLiteral("Северная"), 7001}});
    stations->ListView1->setCurrentItem(stations->ListView1->topLevelItem(0));
    ASSERT_TRUE(stations->Button_DopSt1->isEnabled());
    // An empty list clears the rows and turns the button off, even though an item was current
    // before.
    stations->setStations({});
    EXPECT_EQ(stations->ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(stations->Button_DopSt1->isEnabled());
}

TEST_F(StationsPageTest, AStationTheMapDoesNotHoldLeavesTheView) {
    // 104387 belongs to no object on this map, which holds only 7001 and 7002. Pressing show
    // leaves the blink list empty, the window where it was, and no message.
    stations->setStations({{QStringLiteral("Чужая"), 104387}});
    stations->ListView1->setCurrentItem(stations->ListView1->topLevelItem(0));
    const float x = map.XWind();
    stations->Button_DopSt1->click();
    EXPECT_TRUE(map.BlinkObjects().empty());
    EXPECT_EQ(map.XWind(), x);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StationsPageTest, OneCharacterOpensNoDropDownAndTwoOpenItAMomentLater) {
    stations->GroupBar_Dop1->setCurrentWidget(stations->RzGroup2);
    // A single character is below the threshold for a drop-down.
    type(QStringLiteral("с"));
    // Nothing is due: the opener does not run, and its tick, driven here, opens nothing.
    EXPECT_FALSE(stations->ComboBox4->Opener->isActive());
    // The opener's tick is called directly to show that it does nothing while no list is due.
    stations->Timer16Timer();
    EXPECT_FALSE(stations->ComboBox4->listOpen());
    EXPECT_TRUE(stations->ComboBox4->names().isEmpty());

    // The box now holds "ска", which matches both reserve names; they come back sorted. The opener
    // is started rather than opening the list at once, so QTRY_VERIFY waits for it.
    type(QStringLiteral("ка"));
    EXPECT_EQ(stations->ComboBox4->names(),
              (QStringList{QStringLiteral("Скала Беркут"), QStringLiteral("Скала Перья")}));
    EXPECT_TRUE(stations->ComboBox4->Opener->isActive());
    QTRY_VERIFY(stations->ComboBox4->listOpen());

    // Down moves into the list; Enter there takes the name.
    QTest::keyClick(stations->Edit6, Qt::Key_Down);
    // The first Down, sent to the box, moves into the popup, and the next Down sent to the popup
    // selects the second name. Return then puts "Скала Перья" in the box, closes the list and
    // leaves focus in the box.
    QAbstractItemView* list = stations->ComboBox4->DropDown->popup();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(stations->ComboBox4->listOpen());
    EXPECT_EQ(stations->Edit6->text(), QStringLiteral("Скала Перья"));
    EXPECT_TRUE(stations->Edit6->hasFocus());
}

TEST_F(StationsPageTest, TabWithTheListClosedKeepsTheBoxWithTheCursorAtTheEnd) {
    stations->GroupBar_Dop1->setCurrentWidget(stations->RzGroup2);
    // The list is cleared and the cursor put at 0 before ListKeyUp is called directly with Tab.
    // Focus stays in the box and the cursor moves to 5, the length of "Скала".
    stations->Edit6->setText(QStringLiteral("Скала"));
    stations->ComboBox4->clear();
    stations->Edit6->setCursorPosition(0);
    stations->ComboBox4->ListKeyUp(Qt::Key_Tab);
    EXPECT_TRUE(stations->Edit6->hasFocus());
    EXPECT_EQ(stations->Edit6->cursorPosition(), 5);
    EXPECT_EQ(stations->Edit6->text(), QStringLiteral("Скала"));
}

TEST_F(StationsPageTest, ApostropheAndBracketBecomeBlanks) {
    // Typed through key events, so the box's filtering runs and both the apostrophe and the
    // bracket come out as blanks.
    type(QStringLiteral("О'Хара[1"));
    EXPECT_EQ(stations->Edit6->text(), QStringLiteral("О Хара 1"));
}

struct ReserveCase {
    const char* typed;
    bool found;
};

// Mixes the fixture with the parameter interface so each name runs against the same page, map and
// catalogue rows.
class ReserveSearch : public StationsPageTest, public ::testing::WithParamInterface<ReserveCase> {};

TEST_P(ReserveSearch, AKnownNameShowsItsObjectElseObNoFind) {
    // Return in the name box starts the reserve search with the text set just before.
    stations->Edit6->setText(QString::fromUtf8(GetParam().typed));
    QTest::keyClick(stations->Edit6, Qt::Key_Return);
    if (GetParam().found) {
        EXPECT_TRUE(messages.isEmpty());
        expectShown(rock, 9000, 500);
    } else {
        // A miss shows exactly one message, the ob_no_find text from the language table.
        EXPECT_EQ(messages, QStringList{lang.value(u"ob_no_find")});
        EXPECT_TRUE(map.BlinkObjects().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ReserveSearch,
                         ::testing::Values(ReserveCase{"Скала Перья", true},
                                           // Cyrillic case folds as the catalogue's collation does.
                                           ReserveCase{"сКАЛА пЕРЬЯ", true},
                                           // An object without a map object, and no such name.
                                           ReserveCase{"Скала Беркут", false}, ReserveCase{"Перья", false},
                                           // The name reaches SQL only as a value.
                                           ReserveCase{"' OR 1=1 --", false}));

} // namespace

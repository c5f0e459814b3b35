// The advanced search over the small module: the criteria alone and together, the refusals, the
// district filter with its polygon rule, and the capture of a region's addresses.
#include "CatalogFeatureFixture.h"

#include "catalog/AdvancedSearch.h"
#include "catalog/DistrictFilter.h"
#include "catalog/FirmList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace CatalogFixture;

namespace {

constexpr int kCentreId = 7001;  // a district around the first МИРА piece
constexpr int kEmptyId = 7002;   // a district where no street runs
constexpr int kMissingId = 7003; // a district the map lacks

class AdvancedSearch : public CatalogFeatures {
protected:
    // Adds two district polygons to the map and three districts to the catalogue, then builds the
    // search over them. kMissingId gets a catalogue row and a districts entry but no polygon.
    void SetUp() override {
        CatalogFeatures::SetUp();
        // A band from y 800 to 1000, wide in x, around the first МИРА piece. The kEmptyId triangle
        // lies far from every street.
        addDistrict(kCentreId, {{-100, 800}, {1500, 800}, {1500, 1000}, {-100, 1000}});
        addDistrict(kEmptyId, {{9000, 9000}, {9100, 9000}, {9100, 9100}});
        for (const auto& [id, name] : std::vector<std::pair<int, const char*>>{
                 {kCentreId, "Центральный"}, {kEmptyId, "Заречный"}, {kMissingId, "Советский"}}) {
            exec(module.Data.ADOConnection1, "INSERT INTO baseDistrict (id, Name) VALUES (:a, :b)",
                 {id, QString::fromUtf8(name)});
            districts.push_back(TRaion{QString::fromUtf8(name), id});
        }
        panel.setParent(&window);
        advanced = std::make_unique<TAdvancedSearch>(panel, map, host, host.Session, *lists, districts);
    }

    void addDistrict(int id, const std::vector<TQobMapPoint>& nodes) {
        // Draws a polygon object: sets the polygon tool, appends an object, gives it the id and
        // kind 1, sets each node at its index in order, then posts it.
        map.SetInstrument(iPolygon);
        map.AppendObject();
        map.CurrentObject.ID = id;
        map.CurrentObject.Kind = 1;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            map.SetPixel(int(i), nodes[i].X, nodes[i].Y);
        }
        map.PostObject();
    }

    // Firm ids of the catalogue list in list order, skipping rows that are not firm rows.
    std::vector<int> listed() const {
        std::vector<int> ids;
        const TFirmList& t = *lists->CatalogTable;
        for (int r = 0; r < t.count(); ++r) {
            if (t.isFirmRow(r)) {
                ids.push_back(t.row(r).FirmId);
            }
        }
        return ids;
    }

    // Clicks search and returns the list that follows. After a refusal this is whatever the list
    // then holds.
    std::vector<int> search() {
        advanced->Button_MegaPoisk->click();
        return listed();
    }

    QFrame panel;
    std::vector<TRaion> districts;
    std::unique_ptr<TAdvancedSearch> advanced;
};

struct CriteriaCase {
    const char* name;
    std::function<void(TAdvancedSearch&)> fill;
    std::vector<int> firms; // in the list's order
};

class AdvancedCriteria : public AdvancedSearch, public ::testing::WithParamInterface<CriteriaCase> {};

// Each case fills its fields and searches. It must list exactly its firms, in order, with no
// message, and leave the button enabled.
TEST_P(AdvancedCriteria, FindTheFirmsThatMeetEveryCondition) {
    GetParam().fill(*advanced);
    EXPECT_EQ(search(), GetParam().firms);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(advanced->Button_MegaPoisk->isEnabled());
}

// Builds a filler from a pointer to a line-edit member. box does the same for a combo's edit text,
// check ticks a box, and both runs two fillers one after the other.
const auto text = [](QLineEdit* TAdvancedSearch::*field, const char* value) {
    return [=](TAdvancedSearch& s) { (s.*field)->setText(QString::fromUtf8(value)); };
};
const auto box = [](QComboBox* TAdvancedSearch::*field, const char* value) {
    return [=](TAdvancedSearch& s) { (s.*field)->setEditText(QString::fromUtf8(value)); };
};
const auto both = [](std::function<void(TAdvancedSearch&)> a, std::function<void(TAdvancedSearch&)> b) {
    return [=](TAdvancedSearch& s) {
        a(s);
        b(s);
    };
};
const auto check = [](QCheckBox* TAdvancedSearch::*field) {
    return [=](TAdvancedSearch& s) { (s.*field)->setChecked(true); };
};

INSTANTIATE_TEST_SUITE_P(
    Table, AdvancedCriteria,
    ::testing::Values(
        CriteriaCase{
            "NameInAnyCase", box(&TAdvancedSearch::ComboBox_MP_Firm, "  РОМАШКА "), {kMoika, kFlowers}},
        CriteriaCase{
            "StreetContains", box(&TAdvancedSearch::ComboBox_MP_Adres, "мира"), {kMoika, kPharmacy, kBank}},
        CriteriaCase{"HouseExactly", text(&TAdvancedSearch::Edit_MP_Dom, "5"), {kMoika, kCafe, kFlowers}},
        CriteriaCase{"Phone", text(&TAdvancedSearch::Edit_MP_tel, "2233"), {kBank}},
        CriteriaCase{"PhoneAsACardShowsIt", text(&TAdvancedSearch::Edit_MP_tel, "22-33-44"), {kBank}},
        CriteriaCase{"PhoneWithCode", text(&TAdvancedSearch::Edit_MP_tel, "+7 (391) 2233"), {kBank}},
        CriteriaCase{"MoreInformation", text(&TAdvancedSearch::Edit_Dop, "круглосуточно"), {kMoika}},
        CriteriaCase{"Kind", text(&TAdvancedSearch::kindactedit, "автосерв"), {kMoika, kPharmacy, kBakery}},
        CriteriaCase{"Web", text(&TAdvancedSearch::Edit_MP_http, "sibnet"), {kProvider}},
        CriteriaCase{"Mail", text(&TAdvancedSearch::Edit_MP_mail, "ohara"), {kCafe}},
        CriteriaCase{"HasWeb", check(&TAdvancedSearch::Check_MP_http), {kMoika, kBank, kProvider}},
        CriteriaCase{"HasMail", check(&TAdvancedSearch::Check_MP_mail), {kMoika, kCafe}},
        CriteriaCase{"NameAndStreet",
                     both(box(&TAdvancedSearch::ComboBox_MP_Firm, "ромашка"),
                          box(&TAdvancedSearch::ComboBox_MP_Adres, "ЛЕНИНА")),
                     {kMoika, kFlowers}},
        // Street and house need not be one address: the car wash has МИРА 10 and ЛЕНИНА 5.
        CriteriaCase{
            "StreetAndHouseOfTwoAddresses",
            both(box(&TAdvancedSearch::ComboBox_MP_Adres, "МИРА"), text(&TAdvancedSearch::Edit_MP_Dom, "5")),
            {kMoika}},
        CriteriaCase{
            "KindAndHasWeb",
            both(text(&TAdvancedSearch::kindactedit, "Автосервис"), check(&TAdvancedSearch::Check_MP_http)),
            {kMoika}},
        CriteriaCase{"ApostropheInTheName", box(&TAdvancedSearch::ComboBox_MP_Firm, "O'Хара"), {kCafe}},
        CriteriaCase{"ApostropheEverywhere",
                     [](TAdvancedSearch& s) {
                         // An apostrophe in every field must not break the search: it runs, lists
                         // nothing and shows no message.
                         for (QLineEdit* e : {s.Edit_MP_Dom, s.Edit_MP_tel, s.kindactedit, s.Edit_Dop,
                                              s.Edit_MP_http, s.Edit_MP_mail}) {
                             e->setText("a'b");
                         }
                         s.ComboBox_MP_Adres->setEditText("A'B");
                     },
                     {}},
        // Only the tested fields refuse "%"; in the street it is a character like any other.
        CriteriaCase{
            "PercentInTheStreetIsSearchedFor", box(&TAdvancedSearch::ComboBox_MP_Adres, "МИ%РА"), {}},
        CriteriaCase{"NothingMatches", box(&TAdvancedSearch::ComboBox_MP_Firm, "нет такой"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::function<void(TAdvancedSearch&)> fill;
    const char* messageKey; // a key of the messages, or the fixed text
};

class AdvancedRefusals : public AdvancedSearch, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AdvancedRefusals, TellTheUserAndLeaveEnterAndTheButtonWorking) {
    lists->StartList(*lists->CatalogTable, nullptr);
    GetParam().fill(*advanced);
    EXPECT_TRUE(search().empty());
    const QString key = QString::fromUtf8(GetParam().messageKey);
    // messageKey is either a language key or the message text itself. When the language table has
    // no text for it, the key is the expected message.
    const QString expected = lang.value(key).isEmpty() ? key : lang.value(key);
    ASSERT_EQ(messages, QStringList{expected});
    EXPECT_TRUE(advanced->Button_MegaPoisk->isEnabled());
    // The waiting state was either never entered or its last change turned it off.
    EXPECT_TRUE(host.Waiting.empty() || !host.Waiting.back());

    // Put right, Enter in a field searches.
    advanced->Button2Click();
    advanced->ComboBox_MP_Firm->setEditText(QStringLiteral("ромашка"));
    QTest::keyClick(advanced->Edit_MP_tel, Qt::Key_Return);
    EXPECT_EQ(listed(), (std::vector<int>{kMoika, kFlowers}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdvancedRefusals,
    ::testing::Values(
        RefusalCase{"PercentInName", box(&TAdvancedSearch::ComboBox_MP_Firm, "ро%"),
                    "Поиск,включающий знак % невозможен."},
        RefusalCase{"PercentInPhone", text(&TAdvancedSearch::Edit_MP_tel, "22%"),
                    "Поиск,включающий знак % невозможен."},
        RefusalCase{"PercentInMoreInformation", text(&TAdvancedSearch::Edit_Dop, "%"),
                    "Поиск,включающий знак % невозможен."},
        RefusalCase{"PercentInWeb", text(&TAdvancedSearch::Edit_MP_http, "ww%"),
                    "Поиск,включающий знак % невозможен."},
        RefusalCase{"PercentInMail", text(&TAdvancedSearch::Edit_MP_mail, "%ru"),
                    "Поиск,включающий знак % невозможен."},
        RefusalCase{"OneLetterWithBlanks", box(&TAdvancedSearch::ComboBox_MP_Firm, "  р  "), "more_2_sym"},
        RefusalCase{"OneLetterStreet", box(&TAdvancedSearch::ComboBox_MP_Adres, "М"), "more_2_sym"},
        RefusalCase{"OneDigitPhone", text(&TAdvancedSearch::Edit_MP_tel, "2"), "more_2_sym"},
        RefusalCase{"NothingAsked", [](TAdvancedSearch&) {}, "no_cryt"},
        RefusalCase{"OnlyBlanks", box(&TAdvancedSearch::ComboBox_MP_Firm, "   "), "no_cryt"},
        RefusalCase{"RegionModeWithoutAddresses", check(&TAdvancedSearch::Check_MP_region),
                    "adr_no_in_distr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvancedSearch, TwoLettersAreEnough) {
    // " ба " trims to two letters, which passes the minimum that refuses "  р  ".
    advanced->ComboBox_MP_Firm->setEditText(QStringLiteral(" ба "));
    EXPECT_EQ(search(), (std::vector<int>{kBank}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AdvancedSearch, ADistrictTypedInAnotherCaseListsTheFirmsOnItsStreets) {
    // The leading blank and the case of the district name are ignored.
    advanced->DistrictBox->setEditText(QStringLiteral(" центральный"));
    // Only МИРА runs through the district; every address on it counts.
    EXPECT_EQ(search(), (std::vector<int>{kMoika, kBank}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // The id list starts with "-1," and holds two commas, one more entry for each of the two firms
    // found.
    EXPECT_EQ(advanced->DistrictFirmIds.left(3), QStringLiteral("-1,"));
    EXPECT_EQ(advanced->DistrictFirmIds.count(u','), 2);

    // The district filter still applies when a name is added, so only the bank remains.
    advanced->ComboBox_MP_Firm->setEditText(QStringLiteral("банк"));
    EXPECT_EQ(search(), (std::vector<int>{kBank}));
}

TEST_F(AdvancedSearch, ADistrictWithoutStreetsListsNothing) {
    advanced->DistrictBox->setEditText(QStringLiteral("Заречный"));
    EXPECT_TRUE(search().empty());
    // With no firms, the list is just "-1".
    EXPECT_EQ(advanced->DistrictFirmIds, QStringLiteral("-1"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AdvancedSearch, ADistrictNotInTheCatalogueOrNotOnTheMapIsNotFound) {
    // An unknown name, a name with no polygon, and names with the SQL wildcards "%" and "_" are
    // all reported as not found. The wildcards are not matched as patterns.
    for (const char* name : {"Ленинский", "Советский", "Центр%", "Центральны_"}) {
        messages.clear();
        // The list is filled first so the test can check that a failed district search leaves it
        // as it was.
        listFirms(); // whatever stood in the list stays
        const std::size_t before = listed().size();
        advanced->DistrictBox->setEditText(QString::fromUtf8(name));
        EXPECT_EQ(search().size(), before) << name;
        EXPECT_EQ(messages, QStringList{QStringLiteral("Район с таким названием не найден!")}) << name;
        EXPECT_TRUE(advanced->Button_MegaPoisk->isEnabled());
        // The waiting state ends switched off after each failure.
        EXPECT_FALSE(host.Waiting.back());
    }
}

struct InsideCase {
    const char* name;
    std::vector<TQobMapPoint> polygon;
    TQobMapPoint point;
    bool inside;
};

class DistrictPolygon : public ::testing::TestWithParam<InsideCase> {};

TEST_P(DistrictPolygon, CountsTheEdgesTheSegmentCrossesStrictly) {
    EXPECT_EQ(DistrictFilter::Inside(GetParam().polygon, GetParam().point), GetParam().inside);
}

const std::vector<TQobMapPoint> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

INSTANTIATE_TEST_SUITE_P(
    Table, DistrictPolygon,
    ::testing::Values(InsideCase{"Inside", kSquare, {5, 5}, true},
                      InsideCase{"Outside", kSquare, {15, 5}, false},
                      InsideCase{"Above", kSquare, {5, -5}, false},
                      // The segment runs down from the node: the lower edge is the one it crosses.
                      InsideCase{"OnTheLowerEdge", kSquare, {5, 10}, false},
                      InsideCase{"OnTheUpperEdge", kSquare, {5, 0}, true},
                      // Through the corner (10, 10): neither edge there counts, the upper one does.
                      InsideCase{"ThroughAVertex", kSquare, {-15, -24990}, true},
                      InsideCase{
                          "ZeroLengthEdge", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, 5}, true},
                      InsideCase{"NoPolygon", {}, {5, 5}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Region capture ----

TEST_F(AdvancedSearch, ARegionOfThreeStreetsListsEachFirmOnce) {
    // The tool in use when the region starts is restored once MapAfterRegion accepts the region.
    map.SetInstrument(iMeasure);
    // Starting a region switches to the region tool, checks the region box and hides the panel
    // while the region is drawn.
    advanced->Button_MP_SelectRegionClick();
    EXPECT_EQ(map.Instrument(), iRegion);
    EXPECT_TRUE(advanced->Check_MP_region->isChecked());
    EXPECT_FALSE(panel.isVisibleTo(&window));
    // Index 4 is a street piece with no house, so it adds no address. The three houses give the
    // three addresses.
    advanced->MapAfterRegion({houseIndex(kHouseMira10), houseIndex(kHouseLenina5), houseIndex(kHouseMarx1),
                              /* a street piece: no house */ 4});
    EXPECT_EQ(map.Instrument(), iMeasure);
    EXPECT_TRUE(panel.isVisibleTo(&window));
    // While a region is set, the street and house fields are disabled, and the region's addresses
    // take their place.
    EXPECT_FALSE(advanced->ComboBox_MP_Adres->isEnabled());
    EXPECT_FALSE(advanced->Edit_MP_Dom->isEnabled());
    ASSERT_EQ(advanced->ComboBox1.size(), 3u);
    // The addresses come out sorted, so КАРЛА МАРКСА is first.
    EXPECT_EQ(advanced->ComboBox1.front(), (TRegionAddress{"КАРЛА МАРКСА", "1"}));
    EXPECT_EQ(search(), (std::vector<int>{kMoika, kBank, kCafe, kBakery, kProvider, kFlowers}));

    // The other criteria still apply; the street box does not.
    advanced->ComboBox_MP_Firm->setEditText(QStringLiteral("ромашка"));
    // The street box is ignored while the region is active, so a street that matches nothing does
    // not empty the result.
    advanced->ComboBox_MP_Adres->setEditText(QStringLiteral("НЕТ ТАКОЙ"));
    EXPECT_EQ(search(), (std::vector<int>{kMoika, kFlowers}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // Clears the region addresses, enables the street box again and unchecks the region.
    advanced->Button2Click();
    EXPECT_TRUE(advanced->ComboBox1.empty());
    EXPECT_TRUE(advanced->ComboBox_MP_Adres->isEnabled());
    EXPECT_FALSE(advanced->Check_MP_region->isChecked());
}

TEST_F(AdvancedSearch, ACornerHouseGivesBothItsAddresses) {
    const int corner = addHouse(map, 5100, 8000, 8000, "МИРА", "10");
    // The second address is set after the house has been posted once. A region of that one house
    // yields both addresses, sorted.
    map.EditObject(corner);
    map.CurrentAddress.Street1 = QStringLiteral("ЛЕНИНА");
    map.CurrentAddress.House1 = QStringLiteral("5");
    map.PostObject();
    advanced->MapAfterRegion({corner});
    EXPECT_EQ(advanced->ComboBox1, (std::vector<TRegionAddress>{{"ЛЕНИНА", "5"}, {"МИРА", "10"}}));
}

TEST_F(AdvancedSearch, ARegionTakesAtMostSevenHundredAddresses) {
    std::vector<int> selected;
    // One house more than the limit, all on ЛЕНИНА, with house numbers from 100 up. They are laid
    // out 40 per row, 50 units apart.
    for (int i = 0; i < TAdvancedSearch::kMaxRegionAddresses + 1; ++i) {
        selected.push_back(addHouse(map, 10000 + i, float(20000 + 50 * (i % 40)),
                                    float(20000 + 50 * (i / 40)), "ЛЕНИНА",
                                    QByteArray::number(100 + i).constData()));
    }
    map.SetInstrument(iPick);
    advanced->Button_MP_SelectRegionClick();
    advanced->MapAfterRegion(selected);
    // Over the limit, the user is asked to choose again. No address is kept, and the region tool
    // stays for the next try.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Слишком много адресов.\nВыберите еще раз.")});
    EXPECT_TRUE(advanced->ComboBox1.empty());
    EXPECT_EQ(map.Instrument(), iRegion);

    messages.clear();
    // Exactly the limit is accepted, and the tool from before the region (iPick) comes back.
    selected.pop_back();
    advanced->MapAfterRegion(selected);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(advanced->ComboBox1.size(), std::size_t(TAdvancedSearch::kMaxRegionAddresses));
    EXPECT_EQ(map.Instrument(), iPick);
    // The firms on ЛЕНИНА are at house 5, which is not among them.
    EXPECT_TRUE(search().empty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AdvancedSearch, ARegionOfTooManyObjectsIsDrawnAgain) {
    map.SetInstrument(iPick);
    advanced->Button_MP_SelectRegionClick();
    // kMaxRegionObjects + 1 entries that are all index 0. The number of objects alone is refused,
    // even though they are one object repeated.
    advanced->MapAfterRegion(std::vector<int>(std::size_t(TAdvancedSearch::kMaxRegionObjects) + 1, 0));
    EXPECT_EQ(messages, QStringList{lang.value(u"reg_overflow") + u'\n' + lang.value(u"sel_again")});
    EXPECT_TRUE(advanced->ComboBox1.empty());
    EXPECT_EQ(map.Instrument(), iRegion);
}

TEST_F(AdvancedSearch, TheRegionBoxSwitchesTheAddressFieldsAndTheTool) {
    map.SetInstrument(iDragMap);
    // Checking the box directly does what the select button does. It switches to the region tool,
    // saves the tool from before, and disables the street, district and house fields.
    advanced->Check_MP_region->setChecked(true);
    EXPECT_EQ(map.Instrument(), iRegion);
    EXPECT_EQ(advanced->ToolBeforeRegion, iDragMap);
    for (QWidget* w : std::initializer_list<QWidget*>{advanced->ComboBox_MP_Adres, advanced->DistrictBox,
                                                      advanced->Edit_MP_Dom}) {
        EXPECT_FALSE(w->isEnabled());
    }
    // A second start keeps the tool from before the first.
    advanced->Button_MP_SelectRegionClick();
    EXPECT_EQ(advanced->ToolBeforeRegion, iDragMap);
    // Unchecking enables the district box again.
    advanced->Check_MP_region->setChecked(false);
    EXPECT_TRUE(advanced->DistrictBox->isEnabled());
}

TEST_F(AdvancedSearch, AnEmptyResultIsAHistoryRecordBackStepsOver) {
    advanced->ComboBox_MP_Firm->setEditText(QStringLiteral("ромашка"));
    ASSERT_EQ(search(), (std::vector<int>{kMoika, kFlowers}));
    advanced->ComboBox_MP_Firm->setEditText(QStringLiteral("нет такой"));
    // The empty result still adds a history record, making two in all. The last history-button
    // state is (true, false), and going back restores the ромашка list.
    EXPECT_TRUE(search().empty());
    EXPECT_EQ(lists->CatalogHistory.History.size(), 2);
    ASSERT_FALSE(host.HistoryButtons.empty());
    EXPECT_EQ(host.HistoryButtons.back(), (std::pair<bool, bool>{true, false}));
    lists->Button_UndoClick();
    EXPECT_EQ(listed(), (std::vector<int>{kMoika, kFlowers}));
}

TEST_F(AdvancedSearch, TabFollowsThePanelsOrder) {
    panel.show();
    window.show();
    // The window must be active for focusWidget to report where Tab moves the focus.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Step {
        QWidget* from;
        Qt::KeyboardModifiers modifiers;
        QWidget* to;
    };
    TAdvancedSearch& s = *advanced;
    // Each step sends Tab or Shift+Tab from one widget and checks where the focus lands. Tab from
    // mail wraps to the firm box, and Shift+Tab from the firm box wraps back to mail.
    for (const Step& step : {Step{s.ComboBox_MP_Firm, Qt::NoModifier, s.ComboBox_MP_Adres},
                             Step{s.Edit_MP_mail, Qt::NoModifier, s.ComboBox_MP_Firm},
                             Step{s.ComboBox_MP_Firm, Qt::ShiftModifier, s.Edit_MP_mail},
                             // From the district Shift+Tab goes back past the house.
                             Step{s.DistrictBox, Qt::ShiftModifier, s.ComboBox_MP_Adres},
                             Step{s.Edit_MP_tel, Qt::NoModifier, s.kindactedit}}) {
        QTest::keyRelease(step.from, Qt::Key_Tab, step.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), step.to) << step.from->objectName().toStdString();
    }
}

} // namespace

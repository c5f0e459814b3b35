// What a click on each kind of map object explains: hint, status line, lists and highlights.
#include "MapWindowFixture.h"

#include "app/MainFrame.h"
#include "catalog/CatalogData.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/NewBuildings.h"
#include "catalog/NewBuildingsData.h"
#include "catalog/PageBrowser.h"
#include "catalog/PageWindow.h"
#include "catalog/TransportRows.h"
#include "mapui/MapClickQueries.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <tuple>

#include "platform/IniFile.h"
#include "platform/ShellOpen.h"

using namespace MapFixture;

namespace {

// One click to explain: the object's id, whether the module is a city or a region, the keyboard
// modifiers held during the click, and what the hint, status line and catalogue list should then
// show.
struct ClickCase {
    const char* name;
    int id;
    bool city = true;
    Qt::KeyboardModifiers shift = Qt::NoModifier;
    const char* hint = "";   // contained in the hint; "" expects no hint
    const char* status = ""; // the status line exactly
    std::vector<int> list;   // the catalogue list after the click
};

// gtest prints a parameter with this, so a failing case is named rather than shown as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

using CatalogFixture::kBank;
using CatalogFixture::kCafe;
using CatalogFixture::kFlowers;
using CatalogFixture::kMoika;
using CatalogFixture::kProvider;

// The same object reads differently by module: the station's hint and status are "Станция " with
// no name in a city but carry the name in a region, and a region spells the district's name in
// capitals. With Ctrl the house is still explained but no list is made; with Alt nothing is
// explained or listed.
const ClickCase kCases[] = {
    {"metro", idOf(73), true, {}, "Станция метро: Площадь Мира", "Станция метро Площадь Мира", {}},
    {"monument", idOf(40), true, {}, "Памятник: \nПамятник Пушкину", "", {}},
    {"entertainment", idOf(47), true, {}, "Каток", "", {}},
    {"settlement", idOf(75), true, {}, "Населённый пункт ЯСНАЯ\nСело у реки", "Населённый пункт ЯСНАЯ", {}},
    {"square", idOf(43), true, {}, "Населённый пункт ЯСНАЯ", "Населённый пункт ЯСНАЯ", {}},
    {"route", idOf(29), true, {}, "Маршрут", "Маршрут", {}},
    {"station in a city", idOf(16), true, {}, "Станция ", "Станция ", {}},
    {"station in a region", idOf(16), false, {}, "Станция СОРТИРОВОЧНАЯ", "Станция СОРТИРОВОЧНАЯ", {}},
    {"district", kDistrictId, true, {}, "Район: Советский", "Район: Советский", {}},
    {"district in a region", kDistrictId, false, {}, "Район: СОВЕТСКИЙ", "Район: СОВЕТСКИЙ", {}},
    {"building site", idOf(55), true, {}, "Адрес: МИРА 12\nТип: Стройка", "", {}},
    {"stop", idOf(36), true, {}, "Остановка: Театр", "Остановка: Театр", {}},
    {"zoo", idOf(76), true, {}, "Зоопарк Роев ручей", "Звери и птицы", {}},
    {"house with a network",
     kHouse,
     true,
     {},
     "Адрес: МИРА 10\nТип: \nИндекс: 660049\nРайон: Советский\nЭтажей: 0\nДом культуры",
     "Адрес: МИРА 10   Индекс: 660049  Этажей: 0",
     {kProvider, kMoika, kBank}},
    {"private house",
     kPrivateHouse,
     true,
     {},
     "Адрес: ЛЕНИНА 5\nТип: Частный дом",
     "Адрес: ЛЕНИНА 5   Индекс:   Этажей: 0",
     {kMoika, kCafe, kFlowers}},
    {"Ctrl keeps the list",
     kPrivateHouse,
     true,
     Qt::ControlModifier,
     "Адрес: ЛЕНИНА 5",
     "Адрес: ЛЕНИНА 5   Индекс:   Этажей: 0",
     {}},
    {"Alt explains nothing", kPrivateHouse, true, Qt::AltModifier, "", "", {}},
    {"street", kStreetLine, true, {}, "Улица МИРА", "Улица МИРА", {kMoika, kBank}},
    {"logo", idOf(63), true, {}, "", "", {kBank}},
    {"firm flag", idOf(66), true, {}, "", "", {kMoika, kProvider}},
};

// Parameterised over kCases on top of the map window fixture; gtest gives each case its own
// fixture object.
class Click : public MapWindow, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Click, ExplainsTheObject) {
    const ClickCase& c = GetParam();
    // A region case switches the module kind and collects the map's districts again, so district
    // highlighting follows the region's rules from the start.
    if (!c.city) {
        form->Session.OpenModule.Kind = TModuleKind::Region;
        form->mapHighlights().MapDistricts.Collect(*form->Map);
    }
    TPlentor& map = *form->Map;
    const int i = indexOf(c.id);
    // Frame[0] and Frame[2] are taken as opposite corners and their integer midpoint is the click
    // point; a frame from (300, 500) to (321, 540) gives (310, 520).
    const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
    // The objects under the middle of the object, as the press finds them.
    map.FindObjectsAt((o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2);
    const std::vector<int> found = map.FoundObjects;
    // EditObject makes the clicked object the current one and MouseWorld is set to the same
    // midpoint; MapAfterLocate works from these as if a press had just landed there.
    map.EditObject(i);
    map.MouseWorld = {(o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2};
    // PressShift stands for the modifiers the press carried; Ctrl and Alt change what the click
    // does.
    form->mapHandlers().PressShift = c.shift;
    // Passing true says something was found; the false case is what
    // AClickWithNothingFoundOnlyResetsTheHighlights covers.
    form->mapClick().MapAfterLocate(true);
    // Lets queued updates of the hint and status line happen before they are read.
    QCoreApplication::processEvents();

    // An empty hint field checks the hint only under Alt, where it must be empty; other cases with
    // no hint text leave it unchecked.
    if (*c.hint) {
        EXPECT_TRUE(hint().contains(QString::fromUtf8(c.hint))) << hint().toStdString();
    } else if (c.shift == Qt::AltModifier) {
        EXPECT_EQ(hint(), QString());
    }
    EXPECT_EQ(status(), QString::fromUtf8(c.status));
    EXPECT_EQ(listed(), c.list);
    // messages gathers whatever the window would show the user, so any entry means the click
    // raised an error.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// Test names may hold only letters, digits and underscores, so "station in a city" becomes
// "station_in_a_city"; the cast to unsigned char keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(EveryKind, Click, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return n;
});

// At the fixture's starting scale the clicked district is drawn red with a 25 wide pen on the city
// highlight layer. Moving to scale 40 puts it back at rest, and returning to 20 does not raise it
// again without a new click.
TEST_F(MapWindow, DistrictIsHighlightedBelowScale35AndResetAbove) {
    locate(kDistrictId);
    EXPECT_EQ(object(kDistrictId).Layer, TMapDistricts::kCityHighlightLayer);
    EXPECT_EQ(object(kDistrictId).Pen.Color, clRed);
    EXPECT_EQ(object(kDistrictId).Pen.Width, 25); // Round(500 / 20)
    EXPECT_EQ(object(kDistrictId).Brush.Style, 1);
    form->Map->SetScale(40);
    EXPECT_TRUE(form->mapHighlights().MapDistricts.AtRest(object(kDistrictId), true));
    form->Map->SetScale(20);
    EXPECT_TRUE(form->mapHighlights().MapDistricts.AtRest(object(kDistrictId), true));
}

// Scale 35 is itself the boundary: the district is named in the status line but stays at rest.
TEST_F(MapWindow, DistrictClickedAtScale35IsNamedButNotHighlightedInACity) {
    form->Map->SetScale(35);
    locate(kDistrictId);
    EXPECT_EQ(status(), QStringLiteral("Район: Советский"));
    EXPECT_TRUE(form->mapHighlights().MapDistricts.AtRest(object(kDistrictId), true));
}

// A clicked street piece rises to layer 1 and that click puts the district back at rest; clicking
// a route then returns the street piece to layer 0.
TEST_F(MapWindow, AClickOnAnotherObjectPutsTheDistrictAndStreetPiecesBack) {
    locate(kDistrictId);
    locate(kStreetLine);
    EXPECT_EQ(object(kStreetLine).Layer, 1);
    EXPECT_TRUE(form->mapHighlights().MapDistricts.AtRest(object(kDistrictId), true));
    locate(idOf(29));
    EXPECT_EQ(object(kStreetLine).Layer, 0);
}

// After the first listing the list is emptied and the hint hidden; a second click on the same
// house does not list again, yet the hint returns and the clicked house stays "10".
TEST_F(MapWindow, SecondClickOnTheSameHouseKeepsTheListButRefreshesTheHint) {
    locate(kHouse);
    ASSERT_EQ(listed().size(), 3u);
    form->FirmLists().StartList(*form->FirmLists().CatalogTable, nullptr);
    form->mapStatus().MessageHint1->hide();
    locate(kHouse);
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(hint().contains(QStringLiteral("МИРА 10")));
    EXPECT_EQ(form->FoundOnMap().ClickedHouse, QStringLiteral("10"));
}

// Each district carries its own pen, brush style, alpha and layer, the second on layer -12. Two
// rounds show that highlighting one and then the other restores the first exactly, more than once.
TEST_F(MapWindow, InARegionEachDistrictGetsItsOwnPenBackWhenAnotherIsHighlighted) {
    form->Session.OpenModule.Kind = TModuleKind::Region;
    TPlentor& map = *form->Map;
    // Two districts drawn with pens of their own region map.
    map.EditObject(indexOf(kDistrictId));
    map.CurrentObject.Pen = {rgbColor(0, 0, 160), 0, 3, 0};
    map.PostObject();
    const int otherId = kDistrictId + 100;
    MapFixture::addSquare(map, otherId, MapKind::District, 310, 560, "", "", "Ленинский", 200);
    map.EditObject(indexOf(otherId));
    map.CurrentObject.Pen = {rgbColor(0, 120, 0), 0, 2, 0};
    map.CurrentObject.Layer = -12;
    map.PostObject();
    // MapAfterLoad runs after the pens are posted, so the looks recorded next are the ones the
    // window treats as the districts' own.
    form->mapHandlers().MapAfterLoad();
    // Scale 20 is below 35, where a click highlights a district.
    form->Map->SetScale(20);
    const TQOBMapObjectMem first = object(kDistrictId);
    const TQOBMapObjectMem second = object(otherId);
    const auto ownLook = [](const TQOBMapObjectMem& o) {
        return std::tuple(o.Pen.Color, o.Pen.Width, o.Brush.Style, o.Alpha, o.Layer);
    };
    const TMapDistricts& districts = form->mapHighlights().MapDistricts;
    for (int round = 0; round < 2; ++round) {
        locate(kDistrictId);
        EXPECT_EQ(object(kDistrictId).Pen.Color, clRed) << round;
        EXPECT_EQ(object(kDistrictId).Layer, TMapDistricts::kRegionHighlightLayer) << round;
        EXPECT_EQ(ownLook(object(otherId)), ownLook(second)) << round;
        locate(otherId);
        EXPECT_EQ(object(otherId).Pen.Color, clRed) << round;
        EXPECT_EQ(ownLook(object(kDistrictId)), ownLook(first)) << round;
        EXPECT_TRUE(districts.AtRest(object(kDistrictId), false)) << round;
        EXPECT_FALSE(districts.AtRest(object(otherId), false)) << round;
    }
    // Another object puts the last one back too.
    locate(idOf(29));
    EXPECT_EQ(ownLook(object(otherId)), ownLook(second));
    EXPECT_EQ(ownLook(object(kDistrictId)), ownLook(first));
}

// With nothing found the click puts the district back at rest, leaves no object in edit and shows
// no hint.
TEST_F(MapWindow, AClickWithNothingFoundOnlyResetsTheHighlights) {
    locate(kDistrictId);
    form->mapStatus().MessageHint1->hide();
    form->mapClick().MapAfterLocate(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->mapHighlights().MapDistricts.AtRest(object(kDistrictId), true));
    EXPECT_FALSE(form->Map->EditActive);
    EXPECT_EQ(hint(), QString());
}

// In move mode a click on the note starts dragging and emits no noteClicked; out of move mode,
// with dragging cleared by hand, the same click emits it once.
TEST_F(MapWindow, NoteInMoveModeStartsADragInsteadOfOpeningTheNote) {
    int refreshed = 0;
    QObject::connect(&form->mapClick(), &TMapClickInfo::noteClicked, [&](int) { ++refreshed; });
    form->mapHandlers().NoteMoveMode = true;
    locate(idOf(65));
    EXPECT_TRUE(form->mapHandlers().NoteDragging);
    EXPECT_EQ(refreshed, 0);
    form->mapHandlers().NoteMoveMode = false;
    form->mapHandlers().NoteDragging = false;
    locate(idOf(65));
    EXPECT_EQ(refreshed, 1);
}

// The flag's note text is replaced with text holding no whole-number ids; the click lists nothing,
// shows no message, and the baseFirm table is still there afterwards.
TEST_F(MapWindow, AFlagWithoutIdsListsNothingAndRaisesNoError) {
    TPlentor& map = *form->Map;
    map.EditObject(indexOf(idOf(66)));
    TQOBMapZametka note;
    map.GetZametka(note);
    note.Text = QStringLiteral("'); DROP TABLE baseFirm; --");
    map.SetZametka(note);
    map.PostObject();
    locate(idOf(66));
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(module.Data.ADOConnection1.hasTable(u"baseFirm"));
}

// Entries are split on commas and kept only when the whole entry is a number: "12 OR 1=1" is
// dropped while 7 is kept, a trailing comma adds nothing, and an empty string gives no ids.
TEST_F(MapWindow, FlagIdsAreWholeNumbersOnly) {
    EXPECT_EQ(TMapClickQueries::flagFirmIds(QStringLiteral("12, 34, ")), (std::vector<int>{12, 34}));
    EXPECT_EQ(TMapClickQueries::flagFirmIds(QStringLiteral("12 OR 1=1, 7,")), (std::vector<int>{7}));
    EXPECT_TRUE(TMapClickQueries::flagFirmIds(QString()).empty());
}

// Kind 61 has a name in Memo3; 67 and 85 lie above the named kinds and -1 below them, and all
// three give an empty name.
TEST_F(MapWindow, KindNamesAboveTheNamedOnesAreEmpty) {
    EXPECT_EQ(MapKindName(form->Session.Memo3, 61), QStringLiteral("Частный дом"));
    EXPECT_EQ(MapKindName(form->Session.Memo3, 67), QString());
    EXPECT_EQ(MapKindName(form->Session.Memo3, 85), QString());
    EXPECT_EQ(MapKindName(form->Session.Memo3, -1), QString());
}

// The click information was built with the window; a language applied later is what its next
// explanation speaks, the kind names included.
TEST_F(MapWindow, AClickAfterALanguageSwitchIsExplainedInTheNewLanguage) {
    // Switching to Ukrainian and then back to Russian checks that each switch reaches a click
    // explained after it, including the kind name read from key t61 of the Types section.
    for (const char* language : {"ukr", "rus"}) {
        SCOPED_TRACE(language);
        const QString file = QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/%1.ini").arg(QLatin1String(language));
        ASSERT_TRUE(form->TranslateQuelto(file));
        const IniFile texts(file);
        locate(kPrivateHouse);
        const auto text = [&texts](QStringView section, QStringView key) {
            return texts.readString(section, key, QStringLiteral("?"));
        };
        // The expected start is assembled from the language file itself: the address label with
        // the address, the type label with the kind name, and the zip code label followed by a
        // space.
        const QString expected = text(u"messages", u"adress") + QStringLiteral(" ЛЕНИНА 5\n") +
                                 text(u"messages", u"type") + u' ' + text(u"Types", u"t61") + u'\n' +
                                 text(u"messages", u"zipcode") + u' ';
        EXPECT_TRUE(hint().startsWith(expected)) << hint().toStdString();
    }
    // The Ukrainian kind name differs from the Russian one, so the first round could not pass on
    // Russian text alone.
    EXPECT_NE(
        IniFile(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/ukr.ini")).readString(u"Types", u"t61", QString()),
        QStringLiteral("Частный дом"));
}

// 150 districts with the map's district last; the search still finds it among the located objects,
// and with only the house located no district is named.
TEST_F(MapWindow, DistrictOfLocatedSearchesEveryDistrict) {
    form->Session.Loaded.Districts.clear();
    for (int k = 0; k < 150; ++k) {
        form->Session.Loaded.Districts.push_back(
            {QStringLiteral("Район %1").arg(k), k == 149 ? kDistrictId : k + 1});
    }
    EXPECT_EQ(form->mapClick().DistrictOfLocated({indexOf(kHouse), indexOf(kDistrictId)}),
              QStringLiteral("Район: Район 149"));
    EXPECT_EQ(form->mapClick().DistrictOfLocated({indexOf(kHouse)}), QString());
}

// The firms of a house and its networks, in SQLite's order.
class HouseFirms : public MapWindow {
protected:
    // Prepares the house-firm query for the object and address with the two provider ids given,
    // and returns the IDF column in the order SQLite yields the rows.
    std::vector<int> firms(int objectId, const TClickAddress& a) {
        const TCatalogData data(module.Data.ADOConnection1, nullptr);
        TMapClickQueries q(data, module.Data.ADOConnection1);
        SqlQuery query(module.Data.ADOConnection1);
        EXPECT_TRUE(q.prepareHouseFirms(query, objectId, a, {10769, 20082})) << q.errorString().toStdString();
        EXPECT_TRUE(query.open()) << query.errorString().toStdString();
        std::vector<int> ids;
        for (; !query.eof(); query.next()) {
            ids.push_back(query.fieldByName(u"IDF").asInteger());
        }
        return ids;
    }
    // Adds a firm with a name and one address row on the given street and house.
    void addFirm(int id, const char* name, const char* street, const char* house) {
        CatalogFixture::exec(module.Data.ADOConnection1, "INSERT INTO baseFirm (IDF, Name) VALUES (:a, :b)",
                             {id, QString::fromUtf8(name)});
        CatalogFixture::exec(module.Data.ADOConnection1,
                             "INSERT INTO baseAdress (IDF, Ulica, Dom) VALUES (:a, :b, :c)",
                             {id, QString::fromUtf8(street), QString::fromUtf8(house)});
    }
};

TEST_F(HouseFirms, OneNetworkWithTheFirstPlaceListsItsProviderFirst) {
    EXPECT_EQ(firms(kHouse, {"МИРА", "10", "", ""}), (std::vector<int>{kProvider, kMoika, kBank}));
}

// Network 950 is tied to the private house but has no baseSetiDom rows naming a provider; the
// query must still open and list the house's own firms alone.
TEST_F(HouseFirms, ANetworkWithoutProvidersStillGivesAValidQuery) {
    CatalogFixture::exec(module.Data.ADOConnection1, "INSERT INTO baseAdrSeti (IDF, IDD) VALUES (950, :a)",
                         {kPrivateHouse});
    EXPECT_EQ(firms(kPrivateHouse, {"ЛЕНИНА", "5", "", ""}), (std::vector<int>{kMoika, kCafe, kFlowers}));
}

// Network 951 leads with firm 20082 and 952 with 10769, both in place 2; the providers come out as
// 10769 then 20082, the order the ids are passed to prepareHouseFirms rather than the order the
// networks were added, and the house's own firms follow.
TEST_F(HouseFirms, SeveralNetworksListTheLeadProvidersFirstInTheirOrder) {
    addFirm(20082, "Яблоко сеть", "ДАЛЁКАЯ", "1");
    addFirm(10769, "Юпитер сеть", "ДАЛЁКАЯ", "2");
    for (const auto& [net, provider] : {std::pair{951, 20082}, std::pair{952, 10769}}) {
        CatalogFixture::exec(module.Data.ADOConnection1, "INSERT INTO baseAdrSeti (IDF, IDD) VALUES (:a, :b)",
                             {net, kPrivateHouse});
        CatalogFixture::exec(module.Data.ADOConnection1,
                             "INSERT INTO baseSetiDom (IDF, IDFa, place) VALUES (:a, :b, 2)",
                             {net, provider});
    }
    EXPECT_EQ(firms(kPrivateHouse, {"ЛЕНИНА", "5", "", ""}),
              (std::vector<int>{10769, 20082, kMoika, kCafe, kFlowers}));
}

// Object 4242 is given two addresses, and the firms found at either one are all listed.
TEST_F(HouseFirms, ACornerHouseListsTheFirmsOfBothAddresses) {
    EXPECT_EQ(firms(4242, {"ЛЕНИНА", "5", "МИРА", "10"}), (std::vector<int>{kMoika, kBank, kCafe, kFlowers}));
}

// A street name holding quotes and OR is matched as a literal name, finds no street and therefore
// no firms.
TEST_F(HouseFirms, AddressTextReachesTheQueryOnlyAsAValue) {
    EXPECT_TRUE(firms(4242, {"МИРА' OR '1'='1", "10", "", ""}).empty());
}

// The four calls trace the paint rules: the clicked house fills its brush with the clicked colour;
// a number differing by a letter, "10А", leaves the brush white; with no house set the whole
// street's pen takes the colour; while found objects blink the pen stays black. The pen is reset
// before the fourth call, the brush only before the second.
TEST_F(MapWindow, PaintHookColoursTheClickedStreetOrHouse) {
    const QColor clicked = toQColor(form->ClickedObjectColor);
    const TQOBMapObjectMem house = object(kHouse);
    std::uint8_t alpha = 255;
    QPen pen(Qt::black);
    QBrush brush(Qt::white);
    form->FoundOnMap().ClickedStreetId = house.address()->StreetId;
    form->FoundOnMap().ClickedHouse = QStringLiteral("10");
    form->mapHighlights().MapPaintObject(house, alpha, pen, brush);
    EXPECT_EQ(brush.color(), clicked);
    EXPECT_EQ(pen.color(), QColor(Qt::black));

    brush = QBrush(Qt::white);
    form->FoundOnMap().ClickedHouse = QStringLiteral("10А");
    form->mapHighlights().MapPaintObject(house, alpha, pen, brush);
    EXPECT_EQ(brush.color(), QColor(Qt::white));

    form->FoundOnMap().ClickedHouse.clear();
    form->mapHighlights().MapPaintObject(house, alpha, pen, brush);
    EXPECT_EQ(pen.color(), clicked);

    pen = QPen(Qt::black);
    form->FoundOnMap().FoundBlinking = true;
    form->mapHighlights().MapPaintObject(house, alpha, pen, brush);
    EXPECT_EQ(pen.color(), QColor(Qt::black));
}

// The monument's description opens the street panel with its text and picture, and a route click
// afterwards hides the panel.
TEST_F(MapWindow, ObjectDescriptionOpensTheStreetPanel) {
    locate(idOf(40));
    EXPECT_TRUE(form->frame().Panel_InfoStreet->isVisibleTo(form.get()));
    EXPECT_EQ(form->mapStatus().Memo_Info->toPlainText(), QStringLiteral("Поставлен в 1999 году"));
    EXPECT_TRUE(form->mapStatus().Image_info->isVisibleTo(form.get()));
    locate(idOf(29));
    EXPECT_FALSE(form->frame().Panel_InfoStreet->isVisibleTo(form.get()));
}

} // namespace

namespace {

// With the second stop button down, Ctrl puts the stop's name and id into the second route-finder
// box only and leaves the transport list empty.
TEST_F(MapWindow, CtrlClickOnAStopPicksTheRouteFinderStopAndKeepsTheTransportList) {
    TRouteFinderPanel& finder = form->routeFinderPanel();
    finder.Button_ost2->setChecked(true);
    const TTransportList& shown = form->transportPage().TransportRowsList;
    locate(idOf(36), Qt::ControlModifier);
    EXPECT_EQ(finder.Edit_ost2->text(), QStringLiteral("Остановка: Театр"));
    EXPECT_EQ(finder.Edit_ost2->property("Tag").toInt(), idOf(36));
    EXPECT_EQ(finder.Edit_ost1->property("Tag").toInt(), 0) << "only the box whose button is down";
    EXPECT_EQ(shown.count(), 0);
    // Without Ctrl the transport page lists the stop, and its routes open under it a moment later.
    locate(idOf(36));
    const QTimer* expand = form->transportPage().Timer4;
    // Waits at most 5 seconds, processing events in 10 ms slices, for the timer that expands the
    // stop's routes to stop running.
    for (QDeadlineTimer until(5000); expand->isActive() && !until.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The stop's own row comes first, keyed by its id and expanded, with the transport tab brought
    // forward and the status line tagged with the stop.
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.key(0), QString::number(idOf(36)));
    EXPECT_TRUE(shown.expanded(0));
    EXPECT_EQ(form->frame().PageControl_Main->currentWidget(), form->frame().Tab_Transport);
    EXPECT_EQ(form->mapStatus().StatusPane1Tag, idOf(36));
}

TEST_F(MapWindow, CtrlClickOnAHouseColoursItWithoutListing) {
    locate(kPrivateHouse, Qt::ControlModifier);
    EXPECT_EQ(form->FoundOnMap().ClickedHouse, QStringLiteral("5"));
    EXPECT_EQ(form->FoundOnMap().ClickedStreetId, object(kPrivateHouse).address()->StreetId);
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(form->mapStatus().StatusPane1Tag, kPrivateHouse);
}

// Closing the connection first lets the table be dropped straight from the module's data file;
// ConnectDB then reopens the module as a city without it.
TEST_F(MapWindow, BuildingSiteWithoutTheNewBuildingsTableNamesItsKind) {
    // The open data sets keep the table in use: the table goes while the module is closed.
    module.Data.ADOConnection1.close();
    {
        SqlConnection c;
        c.setConnectionString("Data Source=" + module.Path() + ".dat");
        ASSERT_TRUE(c.open());
        CatalogFixture::exec(c, "DROP TABLE baseNovostroy");
    }
    ASSERT_TRUE(module.Data.ConnectDB(module.Path(), TModuleKind::City));
    // A row placed in the table beforehand is what lets the emptied table show that the query ran.
    TFirmListRow before;
    before.FirmId = CatalogFixture::kBank;
    form->newBuildings().ZastroyTable->AppendRows({before});
    locate(idOf(55));
    EXPECT_EQ(hint(), QStringLiteral("Стройка"));
    EXPECT_EQ(status(), QStringLiteral("Стройка"));
    // The new-buildings query still ran: it found no firm there, and the page stays.
    EXPECT_EQ(form->newBuildings().ZastroyTable->count(), 0);
    EXPECT_NE(form->frame().PageControl_Main->currentIndex(), PageBuild);
}

TEST_F(MapWindow, BuildingSiteListsItsNewBuildingsOnTheirPageWithItsButtonPressed) {
    TPlentor& map = *form->Map;
    map.EditObject(indexOf(idOf(55)));
    const TAdres site = map.CurrentAddress;
    ASSERT_FALSE(site.Street.isEmpty());
    // A new building at the site's address, in the rubric the page lists.
    SqlConnection& c = module.Data.ADOConnection1;
    // Firm 9001 gets the site's street and house plus a level 1 rubric row under
    // TNewBuildingsData::kRubric, so the new-buildings query can find it.
    const int firm = 9001;
    CatalogFixture::exec(c, "INSERT INTO baseFirm (IDF, Name) VALUES (:a, 'Квартал у реки')", {firm});
    CatalogFixture::exec(c, "INSERT INTO baseAdress (IDF, Ulica, Dom) VALUES (:a, :b, :c)",
                         {firm, site.Street, site.House});
    CatalogFixture::exec(c, "INSERT INTO baseV (IDV, Vid, Parent, Level) VALUES (9901, :a, 0, 1)",
                         {TNewBuildingsData::kRubric});
    CatalogFixture::exec(c, "INSERT INTO baseFv (IDF, IDV, Level) VALUES (:a, 9901, 1)", {firm});
    locate(idOf(55));
    EXPECT_EQ(form->newBuildings().ZastroyTable->firmIds(), std::vector<int>{firm});
    EXPECT_EQ(form->frame().PageControl_Main->currentIndex(), PageBuild);
    EXPECT_TRUE(form->Novostroy_button->isChecked());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(MapWindow, RegionLogoOpensThePageOfItsFirm) {
    form->Session.OpenModule.Kind = TModuleKind::Region;
    CatalogFixture::exec(module.Data.ADOConnection1, "UPDATE baseFirm SET Page = :p WHERE IDF = :id",
                         {QByteArray("<html><body>Банк</body></html>"), CatalogFixture::kBank});
    // The shell-open hook records any address handed to the shell and is put back right after the
    // click, so the test can show the page opened in the program's own window instead.
    QList<QUrl> opened;
    const TShellOpenHandler previous = SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    locate(idOf(63));
    SetShellOpenHandler(previous);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_TRUE(form->pageWindow().isVisible());
    // The page is written to a file named after the firm's id before it is shown, and its plain
    // text is the body of the stored HTML.
    EXPECT_TRUE(
        form->pageWindow().ShownFile().endsWith("/" + QString::number(CatalogFixture::kBank) + ".html"));
    EXPECT_EQ(form->pageWindow().TextBrowser_Page->toPlainText(), QStringLiteral("Банк"));
    EXPECT_TRUE(listed().empty());
}

// The map's features share the catalogue's findings the window hands them: what one leaves blinking,
// clicked or listed, another reads or ends.
TEST_F(MapWindow, AStopLinkBlinksUntilAMapClickEndsIt) {
    // A link item of the transport page, tagged with the stop's id, makes the map blink that
    // single object.
    TTransportItem link;
    link.ItemKind = TTransportItem::Kind::Link;
    link.Tag = idOf(36);
    form->transportPage().RichView_TransJump(link);
    EXPECT_TRUE(form->FoundOnMap().FoundBlinking);
    EXPECT_EQ(form->Map->BlinkObjects(), std::vector<int>{indexOf(idOf(36))});
    // A later map click on another object ends the blinking the transport page started.
    locate(kPrivateHouse);
    EXPECT_FALSE(form->FoundOnMap().FoundBlinking);
    EXPECT_TRUE(form->Map->BlinkObjects().empty());
}

TEST_F(MapWindow, TheBlinkTimerEndsWhatTheCatalogueFound) {
    // Calling TimerBlinkTimer directly stands in for the timer running out: it clears the blink
    // flag, stops the timer and empties the map's blink list.
    form->Appearance.BlinkTime = 5;
    form->FoundOnMap().blinkFoundObjects({indexOf(kHouse)});
    ASSERT_TRUE(form->TimerBlink->isActive());
    form->TimerBlinkTimer();
    EXPECT_FALSE(form->FoundOnMap().FoundBlinking);
    EXPECT_FALSE(form->TimerBlink->isActive());
    EXPECT_TRUE(form->Map->BlinkObjects().empty());
}

// Loading a map again forgets the clicked street and house and the last listed object, with -1
// marking none.
TEST_F(MapWindow, AHouseClickedAndListedIsForgottenByTheNextMap) {
    locate(kPrivateHouse);
    EXPECT_EQ(form->FoundOnMap().ClickedStreetId, object(kPrivateHouse).address()->StreetId);
    EXPECT_EQ(form->FirmLists().LastListedObjectId, kPrivateHouse);
    form->mapHandlers().MapAfterLoad();
    EXPECT_EQ(form->FoundOnMap().ClickedStreetId, -1);
    EXPECT_TRUE(form->FoundOnMap().ClickedHouse.isEmpty());
    EXPECT_EQ(form->FirmLists().LastListedObjectId, -1);
}

} // namespace

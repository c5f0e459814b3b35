// The network page over the small module: the list, a network's card with its lines and links,
// the link that shows its houses, the searches by address and over a region as one table, and the
// street box with its drop-down.
#include "CatalogFeatureFixture.h"
#include "RichContentProbes.h"

#include "catalog/ListLink.h"
#include "catalog/Networks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace CatalogFixture;

enum : int { kSibnet = 900, kAlfa = 901, kBeta = 902, kCorner = 904, kCornerHouse = 5010 };

class NetworkPage : public CatalogFeatures {
protected:
    void SetUp() override {
        CatalogFeatures::SetUp();
        SqlConnection& c = module.Data.ADOConnection1;
        const auto network = [&c](int id, const char* name, int place, const char* street, const char* house,
                                  const char* phone, int colour) {
            exec(
                c,
                "INSERT INTO baseFSeti (IDF, Name, Mesto, Ulica, Dom, Office, Phone, Faks, \"E-mail\", Http, "
                "DopInfo, Color) VALUES (:a, :b, :c, :d, :e, 'оф. 1', :f, '', 'net@sib.ru', 'www.sibnet.ru', "
                "'Оптика до дома', :g)",
                {id, QString::fromUtf8(name), place, QString::fromUtf8(street), QString::fromUtf8(house),
                 QString::fromUtf8(phone), colour});
        };
        network(kSibnet, "Сибнет", 2, "МИРА, 2-Я", "3", "2233445=>2233446;7654321", 0x00AA00);
        network(kAlfa, "Альфанет", 1, "ЛЕНИНА", "5", "1234567", 0);
        network(kBeta, "Бета", 1, "ЛЕНИНА", "5", "", 0);
        network(kCorner, "Угловая сеть", 3, "ЛЕНИНА", "5", "", 0);
        // Сибнет: МИРА 10 (the fixture's), a house the map does not hold, МИРА, 2-Я 3. Альфанет
        // (with its stored house 0 of the fixture): МИРА 10. Бета: no house of the map. The corner
        // house: its own.
        for (const auto& [net, house] : std::vector<std::pair<int, int>>{{kSibnet, 77777},
                                                                         {kSibnet, kHouseMira2ya3},
                                                                         {kAlfa, kHouseMira10},
                                                                         {kBeta, 99999},
                                                                         {kCorner, kCornerHouse}}) {
            exec(c, "INSERT INTO baseAdrSeti (IDF, IDD) VALUES (:a, :b)", {net, house});
        }
        // A corner house: one object with two addresses.
        map.SetInstrument(iPolygon);
        map.AppendObject();
        map.CurrentObject.ID = kCornerHouse;
        map.CurrentObject.Kind = 17;
        map.SetPixel(0, 7000, 7000);
        map.SetPixel(1, 7040, 7000);
        map.SetPixel(2, 7040, 7040);
        map.CurrentAddress = TAdres{QString(), QStringLiteral("ЛЕНИНА"), QStringLiteral("7"),
                                    QStringLiteral("МИРА"), QStringLiteral("1")};
        map.PostObject();
        networks = new TNetworks(page, map, host, host.Session, *lists);
        networks->ShowHouses = [this](const std::vector<int>& houses, TColor colour) {
            shownHouses = houses;
            shownColour = colour;
        };
        networks->FillNetworksList();
    }

    int rowOf(int id) const { return CatalogFeatures::rowOf(id, networks->LanTable); }

    QWidget page;
    TNetworks* networks = nullptr; // Qt-parented to the page
    std::vector<int> shownHouses;
    TColor shownColour = 1;
};

// Types the text into the box as key strokes (QTest types Latin letters only).
void type(QLineEdit* box, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(box, &press);
    }
}

TEST_F(NetworkPage, TheListHoldsEveryNetworkByPlaceAndName) {
    EXPECT_EQ(networks->LanTable->firmIds(), (std::vector<int>{kAlfa, kBeta, kSibnet, kCorner}));
    EXPECT_EQ(networks->LanTable->row(0).Content.plainText(), "Альфанет");
}

TEST_F(NetworkPage, ACardHasEveryLineWithItsLinks) {
    const int r = rowOf(kSibnet);
    networks->RichView_LanRVMouseUp(r, Qt::LeftButton, Qt::NoModifier);
    ASSERT_TRUE(networks->LanTable->cardOpen(r));
    const TRichContent& card = networks->LanTable->row(r + 1).Content;
    // Show the houses, the address, the phone change, the letter, the web address.
    EXPECT_EQ(tags(card), (std::vector<int>{kSibnet, 0, -7, -2, -1}));
    EXPECT_EQ(card.plainText().split(u'\n'),
              (QStringList{"Показать дома сети на карте", " МИРА, 2-Я, 3 оф. 1",
                           " 223-34-45 =>223-34-46 , 765-43-21", " net@sib.ru", " www.sibnet.ru",
                           "Оптика до дома"}));
    // The address travels whole, though its street holds a comma.
    const TListLink address = card.links()[1];
    EXPECT_EQ(address.Street, "МИРА, 2-Я");
    EXPECT_EQ(address.House, "3");
    EXPECT_EQ(card.links()[4].FirmId, kSibnet);
    // The address link finds the house and makes it blink.
    networks->RichView_LanJump(address);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(map.BlinkObjects(), (std::vector<int>{houseIndex(kHouseMira2ya3)}));
    // A second click closes the card; the network list keeps its own row state.
    networks->RichView_LanRVMouseUp(r, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(networks->LanTable->cardOpen(r));
    EXPECT_EQ(lists->CatalogTable->OpenCardRow, -1);
}

TEST_F(NetworkPage, TheShowHousesLinkGivesTheHousesInStoredOrderWithTheColour) {
    networks->RichView_LanRVMouseUp(rowOf(kSibnet), Qt::LeftButton, Qt::NoModifier);
    const TRichContent& card = networks->LanTable->row(rowOf(kSibnet) + 1).Content;
    networks->RichView_LanJump(card.links().front());
    EXPECT_EQ(shownHouses, (std::vector<int>{kHouseMira10, 77777, kHouseMira2ya3}));
    EXPECT_EQ(shownColour, TColor(0x00AA00));
}

struct SearchCase {
    const char* name;
    // A street and house typed, or the map objects of a region (with regionObjects >= 0).
    const char* street;
    const char* house;
    std::vector<int> regionHouses; // map object ids inside the region
    int regionObjects;             // -1: the address search
    QString message;
};

class NetworkSearch : public NetworkPage, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(NetworkSearch, AnswersInOneMessage) {
    const SearchCase& c = GetParam();
    if (c.regionObjects < 0) {
        networks->Edit3->setText(QString::fromUtf8(c.street));
        networks->Edit_LanDom->setText(QString::fromUtf8(c.house));
        networks->Button_FindLan->click();
    } else {
        std::vector<int> selected;
        for (const int id : c.regionHouses) {
            selected.push_back(map.FindObjectById(id));
        }
        // The street pieces count as objects without a house.
        selected.push_back(houseIndex(6001));
        selected.resize(std::size_t(std::max<int>(c.regionObjects, int(selected.size()))), 0);
        networks->Button_LanReg->click();
        networks->MapAfterRegion(selected);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, NetworkSearch,
    ::testing::Values(
        SearchCase{"NoStreet", "  ", "10", {}, -1, "Введите название улицы."},
        SearchCase{"NoHouse", "МИРА", " ", {}, -1, "Введите номер дома."},
        SearchCase{"NotOnTheMap", "МИРА", "99", {}, -1, "Данный адрес не найден на карте"},
        SearchCase{
            "HouseWithoutNetwork", "КАРЛА МАРКСА", "1", {}, -1, "По этому адресу нет компьютерных сетей."},
        SearchCase{"TwoNetworksByPlaceAndName",
                   "МИРА",
                   "10",
                   {},
                   -1,
                   "Компьютерные сети по адресу:\nАльфанет\nСибнет\n"},
        SearchCase{"RegionWithHousesButNoNetwork",
                   "",
                   "",
                   {kHouseMarx1, kHouseLenina5},
                   0,
                   "В выделенной области нет компьютерных сетей."},
        SearchCase{"RegionWithoutHouses", "", "", {}, 0, "В выделенной области нет компьютерных сетей."},
        SearchCase{"RegionNetworksOnce",
                   "",
                   "",
                   {kHouseMira10, kHouseMira2ya3, kHouseMira10},
                   0,
                   "Компьютерные сети в выделенной области:\nАльфанет\nСибнет\n"},
        SearchCase{"CornerHouseOnce",
                   "",
                   "",
                   {kCornerHouse, kCornerHouse},
                   0,
                   "Компьютерные сети в выделенной области:\nУгловая сеть\n"},
        SearchCase{"TooManyObjects",
                   "",
                   "",
                   {kHouseMira10},
                   TNetworks::kMaxRegionObjects + 1,
                   "В выделенной области слишком много объектов.\nВыделите область поменьше."}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST_F(NetworkPage, TheRegionButtonWaitsForOneRegionAndAskingTwiceChangesNothing) {
    map.SetInstrument(iDragMap);
    networks->Button_LanReg->click();
    EXPECT_EQ(networks->Button_LanRegTag, 1);
    EXPECT_EQ(map.Instrument(), iRegion);
    EXPECT_EQ(networks->StatusPane_Lan->text(), "Выделите область на карте.");
    networks->Button_LanReg->click();
    EXPECT_EQ(networks->ToolBeforeRegion, iDragMap);
    // Too many objects: the tool and the tag stay for the next region.
    networks->MapAfterRegion(std::vector<int>(TNetworks::kMaxRegionObjects + 1, 0));
    EXPECT_EQ(networks->Button_LanRegTag, 1);
    EXPECT_EQ(map.Instrument(), iRegion);
    networks->MapAfterRegion({houseIndex(kHouseMira10)});
    EXPECT_EQ(networks->Button_LanRegTag, 0);
    EXPECT_EQ(map.Instrument(), iDragMap);
    EXPECT_TRUE(networks->StatusPane_Lan->text().isEmpty());
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(NetworkPage, TheStreetBoxOffersStreetsFromTwoLettersWhateverTheirCase) {
    page.show();
    networks->Edit3->setFocus();
    type(networks->Edit3, "м");
    EXPECT_TRUE(networks->streetItems().isEmpty());
    networks->Timer6Timer();
    EXPECT_FALSE(networks->streetListOpen());
    type(networks->Edit3, "Ир");
    EXPECT_EQ(networks->streetItems(), (QStringList{"МИРА", "МИРА, 2-Я", "МИРОНОВА"}));
    EXPECT_EQ(networks->ComboBox_LanStreet->count(), 3);
    networks->Timer6Timer();
    ASSERT_TRUE(networks->streetListOpen());
    networks->ComboBox_LanStreetKeyPress(Qt::Key_Return);
    EXPECT_FALSE(networks->streetListOpen());
    EXPECT_EQ(page.focusWidget(), networks->Edit_LanDom);
    // The house is upper case; Enter searches.
    type(networks->Edit_LanDom, "10а");
    EXPECT_EQ(networks->Edit_LanDom->text(), "10А");
}

TEST_F(NetworkPage, AChosenStreetAndEnterInTheHouseSearch) {
    page.show();
    networks->ComboBox_LanStreetSelect(QStringLiteral("МИРА"));
    EXPECT_EQ(networks->Edit3->text(), "МИРА");
    EXPECT_TRUE(networks->streetItems().isEmpty()) << "the chosen street fills no drop-down";
    networks->Edit_LanDom->setText(QStringLiteral("10"));
    networks->Edit_LanDom->setFocus();
    QTest::keyClick(networks->Edit_LanDom, Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith("Компьютерные сети по адресу:"));
    // An apostrophe or "[" typed becomes a blank.
    networks->Edit3->setFocus();
    type(networks->Edit3, "'[");
    EXPECT_EQ(networks->Edit3->text(), "МИРА  ");
}

} // namespace

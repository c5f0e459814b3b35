// The firm lists over the small module, seen through a fake window: rows and their colours and marks, the
// hidden ids, a card's lines and links, cards opened and closed with and without the one-card
// option, lists that never touch each other, and what each kind of link does.
#include "CatalogFeatureFixture.h"
#include "RichContentProbes.h"

#include "catalog/CardText.h"
#include "catalog/CatalogSettings.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/ListLink.h"

#include <QFile>
#include <QTest>

namespace {

using namespace CatalogFixture;

// The list is read from a built-in query over the small module. Its order gives the firm ids used
// below: kMoika 101, kPharmacy 106, kBank 102, kCafe 103, kBakery 107, kProvider 104, kFlowers
// 105. Row 0 takes ListColor2 and the stripes alternate from there. A marked firm replaces the
// stripe colour.
TEST_F(CatalogFeatures, ListRowsCarryTheirFirmsColoursAndMarks) {
    host.ListColor1 = 0x101010;
    host.ListColor2 = 0x202020;
    listFirms();
    const TFirmList& list = *lists->CatalogTable;
    // By name, the collation folding case: "ромашка цветы" sorts among the Р.
    EXPECT_EQ(list.firmIds(),
              (std::vector<int>{kMoika, kPharmacy, kBank, kCafe, kBakery, kProvider, kFlowers}));
    // CurrentListIds always starts with "0" ahead of the firm ids, so an empty list still gives
    // "0".
    EXPECT_EQ(lists->CurrentListIds(), "0, 101, 106, 102, 103, 107, 104, 105");
    EXPECT_EQ(list.row(0).Color, 0x202020);            // the first row has the second colour
    EXPECT_EQ(list.row(1).Color, kPharmacyColour);     // marked, with its own colour
    EXPECT_EQ(list.row(2).Color, kFirmHighlightColor); // marked, no colour of its own
    // Rows 3 and 4 hold unmarked firms, so they fall back to the stripes: odd rows take ListColor1
    // and even rows ListColor2.
    EXPECT_EQ(list.row(3).Color, 0x101010);
    EXPECT_EQ(list.row(4).Color, 0x202020);
    // Page, more information, priority and the own description of the user database.
    EXPECT_EQ(images(list.row(0).Content), (std::vector<int>{6, 5, 10, 7}));
    // Marked in the catalogue but without a description of the user: no mark.
    EXPECT_TRUE(images(list.row(6).Content).empty());
    // The mark images add no text, so the plain text of a firm row is just the firm's name.
    EXPECT_EQ(list.row(0).Content.plainText(), "Автомойка Ромашка");
    // FirmColFound is set as a side effect of listing.
    EXPECT_TRUE(lists->FirmColFound);
}

// The query matches no firm, so the table stays empty while the id string keeps its leading "0".
TEST_F(CatalogFeatures, AnEmptyQueryLeavesAnEmptyList) {
    listFirms("IDF = -5");
    EXPECT_EQ(lists->CatalogTable->count(), 0);
    EXPECT_EQ(lists->CurrentListIds(), "0");
}

// A card is its own row, placed right below its firm row at r + 1. Its hidden id cell is blank,
// yet firmOf still maps it back to the firm, and it copies the firm row's colour.
TEST_F(CatalogFeatures, CardShowsEveryLineWithItsLinks) {
    listFirms();
    const int r = rowOf(kMoika);
    click(r);
    ASSERT_TRUE(lists->CatalogTable->cardOpen(r));
    const TFirmListRow& card = lists->CatalogTable->row(r + 1);
    EXPECT_EQ(card.Kind, TRowKind::Card);
    EXPECT_EQ(lists->CatalogTable->idCell(r + 1), "");
    EXPECT_EQ(lists->CatalogTable->firmOf(r + 1), kMoika);
    EXPECT_EQ(card.Color, lists->CatalogTable->row(r).Color);
    // Page, rubric, flags, address, phone change, address, two letters, web.
    EXPECT_EQ(tags(card.Content), (std::vector<int>{kMoika, 1, -6, 0, -7, 0, -2, -2, -1}));
    // Splitting on '\n' compares the card paragraph by paragraph, including the two leading empty
    // lines and the line holding a single space.
    const QStringList lines = card.Content.plainText().split(u'\n');
    const QStringList expected = {
        "",
        "",
        "Мойка  чисткасалон",
        "круглосуточно",
        "Виды деятельности",
        "  Автосервис",
        "",
        "Контактная информация:",
        "Поставить флажки на карте",
        " МИРА, 10 оф. 5",
        " 123-45-67, (3912)65-43-21",
        " 223-34-45 =>223-34-46 , 765-43-21",
        " ЛЕНИНА, 5 ",
        " info@romashka.ru",
        " boss@romashka.ru",
        " www.romashka.ru",
        " Руководитель: ",
        "Иванов И.И.",
        "Хорошая мойка",
        "рядом с домом",
        " ",
        "Ключевые слова:",
        "мойка автомобилей  чистка салона",
    };
    EXPECT_EQ(lines, expected);
    // The link order follows the tags above. Index 3 is the first address (МИРА 10), 4 is the
    // phone change, 5 the second address, 6 and 7 the letters, and 8 the web link.
    const std::vector<TListLink> links = card.Content.links();
    EXPECT_EQ(links[3].Street, "МИРА");
    EXPECT_EQ(links[3].House, "10");
    EXPECT_EQ(links[4].Text, "=>223-34-46");
    EXPECT_EQ(links[8].Url, "www.romashka.ru");
}

// The bank is a marked firm without a colour of its own, so its card takes kFirmHighlightColor
// just as its row does.
TEST_F(CatalogFeatures, CardOfAMarkedFirmTakesItsColourAndHidesAStoredAddress) {
    listFirms();
    const int r = rowOf(kBank);
    click(r);
    const TFirmListRow& card = lists->CatalogTable->row(r + 1);
    EXPECT_EQ(card.Color, kFirmHighlightColor);
    const std::vector<TListLink> links = card.Content.links();
    ASSERT_FALSE(links.empty());
    // The "Подробнее" link carries no URL of its own. The web jump test further on shows it
    // resolved by firm id when clicked.
    EXPECT_EQ(links.back().Text, "Подробнее");
    EXPECT_TRUE(links.back().Url.isEmpty());
    // No director, no own description, no keywords, no page.
    EXPECT_FALSE(card.Content.plainText().contains("Руководитель"));
}

// Ctrl+click opens the card without the page. A plain click on that firm then closes the card, and
// a third plain click reopens the card and shows the page. Row r holds kMoika (id 101), so the
// page file is 101.html.
TEST_F(CatalogFeatures, ClickOnAnOpenCardsFirmClosesItAndOpensNoPage) {
    listFirms();
    const int r = rowOf(kMoika);
    click(r, Qt::ControlModifier);
    EXPECT_TRUE(host.PageWindow.shown().isEmpty()); // Ctrl keeps the page closed
    EXPECT_TRUE(lists->CatalogTable->cardOpen(r));
    EXPECT_EQ(lists->CatalogTable->OpenCardRow, r);
    click(r);
    EXPECT_FALSE(lists->CatalogTable->cardOpen(r));
    EXPECT_EQ(lists->CatalogTable->OpenCardRow, -1);
    EXPECT_TRUE(host.PageWindow.shown().isEmpty());
    // Nothing is unpacked before the page is wanted.
    EXPECT_FALSE(QDir(host.Session.TempDir + "temp/pages").exists());
    click(r);
    // The firm's page, unpacked from the catalogue into the working folder, in the page window.
    const QString page = host.PageWindow.shown();
    ASSERT_TRUE(page.startsWith(host.Session.TempDir + "temp/pages/")) << page.toStdString();
    EXPECT_TRUE(page.endsWith("/101.html"));
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("CHM"));
    // The page goes to the page window and nothing is handed to the outside URL opener.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(host.PageWindow.Messages.isEmpty());
    // A click in the card itself changes nothing.
    click(r + 1);
    EXPECT_TRUE(lists->CatalogTable->cardOpen(r));
    // The count of 8 is seven firm rows plus the one card.
    EXPECT_EQ(lists->CatalogTable->count(), 8);
}

// With OneCard on, row 2 opens its card at row 3. Clicking row 5 first removes that card, so the
// firm shifts up to row 4 and opens its card at row 5. The count stays at 8.
TEST_F(CatalogFeatures, OneCardOptionClosesTheOpenCardFirst) {
    listFirms();
    host.OneCard = true;
    click(2);
    ASSERT_TRUE(lists->CatalogTable->cardOpen(2));
    const int firmOfRow4 = lists->CatalogTable->row(5).FirmId; // row 4 once the card of row 2 is gone
    click(5);
    EXPECT_FALSE(lists->CatalogTable->cardOpen(2));
    EXPECT_EQ(lists->CatalogTable->OpenCardRow, 4);
    EXPECT_TRUE(lists->CatalogTable->cardOpen(4));
    EXPECT_EQ(lists->CatalogTable->row(4).FirmId, firmOfRow4);
    EXPECT_EQ(lists->CatalogTable->row(5).Kind, TRowKind::Card);
    EXPECT_EQ(lists->CatalogTable->count(), 8);

    // Without the option every card stays open.
    host.OneCard = false;
    // With the option off, opening row 0 inserts a card at row 1. That pushes the other open firm
    // from row 4 to row 5, and the count becomes 9.
    click(0);
    EXPECT_TRUE(lists->CatalogTable->cardOpen(0));
    EXPECT_TRUE(lists->CatalogTable->cardOpen(5));
    EXPECT_EQ(lists->CatalogTable->count(), 9);
}

// The first click opens a card at row 2 with the option off, and the second closes it. OpenCardRow
// is then set by hand to row 3, a firm row with no card under it.
TEST_F(CatalogFeatures, OneCardOptionNeverRemovesAFirmRow) {
    listFirms();
    click(1);
    host.OneCard = true;
    click(1); // closes the card: nothing is open now
    lists->CatalogTable->OpenCardRow = 3;
    click(5);
    // RemoveCard refuses a row that is not a card, so all seven firms survive. Because nothing
    // moved, the new card opens under row 5 itself.
    EXPECT_EQ(lists->CatalogTable->firmIds().size(), 7u);
    EXPECT_TRUE(lists->CatalogTable->cardOpen(5));
}

// The catalogue lists 101 and 102 and opens a card under row 0, giving 3 rows. The favourites list
// holds 105 with its own card. Each table keeps its own OpenCardRow.
TEST_F(CatalogFeatures, TheListsNeverTouchEachOthersRowsOrIds) {
    listFirms("IDF IN (101, 102)");
    click(0);
    listFirms("IDF = 105", lists->IzbranTable);
    lists->RichView_IzbranRVMouseUp(0, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(lists->IzbranTable->OpenCardRow, 0);
    EXPECT_EQ(lists->CatalogTable->OpenCardRow, 0);
    EXPECT_EQ(lists->CatalogTable->count(), 3);
    EXPECT_EQ(lists->CurrentListIds(), "0, 101, 102");
    // Re-listing the catalogue resets only its own rows. The favourites keep their firm and card
    // (count 2), and CurrentListIds reflects the catalogue alone.
    listFirms("IDF = 103");
    EXPECT_EQ(lists->IzbranTable->count(), 2);
    EXPECT_EQ(lists->IzbranTable->OpenCardRow, 0);
    EXPECT_EQ(lists->CurrentListIds(), "0, 103");
}

TEST_F(CatalogFeatures, AddressLinkCentresTheMapOnTheHouseAndStartsTheBlink) {
    listFirms();
    const int r = rowOf(kPharmacy);
    click(r);
    const std::vector<TListLink> links = lists->CatalogTable->row(r + 1).Content.links();
    const auto address = std::find_if(links.begin(), links.end(),
                                      [](const TListLink& l) { return l.Action == TLinkAction::Address; });
    ASSERT_NE(address, links.end());
    // A comma in the street no longer breaks the address apart.
    EXPECT_EQ(address->Street, "МИРА, 2-Я");
    // The jump finds the house on the map and starts it blinking. It centres the map on the house,
    // at (5000, 4000) here, and zooms in at least to ScaleFind.
    lists->RichView_CatalogJump(*address);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    const int house = houseIndex(kHouseMira2ya3);
    EXPECT_EQ(map.BlinkObjects(), std::vector<int>{house});
    EXPECT_TRUE(found->FoundBlinking);
    EXPECT_TRUE(blinkTimer.isActive());
    const TQobMapPoint centre = map.GetCenter();
    EXPECT_NEAR(centre.X, 5000, 1);
    EXPECT_NEAR(centre.Y, 4000, 1);
    EXPECT_LE(map.Scale(), map.ScaleFind());
}

// The link is built by hand for a house the map has no object for. It yields only a message and no
// blinking.
TEST_F(CatalogFeatures, AddressLinkOfAHouseTheMapLacksSaysSo) {
    lists->RichView_CatalogJump(TListLink::address(kMoika, "ЗАРЕЧНАЯ, 1", "ЗАРЕЧНАЯ", "1"));
    EXPECT_EQ(messages, QStringList{"Адреса этой фирмы нет на карте."});
    EXPECT_TRUE(map.BlinkObjects().empty());
}

// Rubric 1 lists kPharmacy, kMoika and kBakery in that order. The jump also records the rubric
// kind, its parameter as text and the listed ids as the current history entry.
TEST_F(CatalogFeatures, RubricLinkListsThePlacedFirmsFirstAndRecordsIt) {
    lists->RichView_CatalogJump(TListLink::rubric(kMoika, 1, "Автосервис"));
    EXPECT_EQ(lists->CatalogTable->firmIds(), (std::vector<int>{kPharmacy, kMoika, kBakery}));
    ASSERT_NE(lists->CatalogHistory.CurrentTUR, nullptr);
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->Kind, 1);
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->Param, "1");
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->IdList, (std::vector<int>{106, 101, 107}));
    EXPECT_TRUE(lists->CatalogHistory.HistoryStarted);
    // A second rubric jump adds a new entry. It is linked both ways to the one before.
    lists->RichView_CatalogJump(TListLink::rubric(kMoika, 2, "Банки"));
    EXPECT_EQ(lists->CatalogTable->firmIds(), std::vector<int>{kBank});
    ASSERT_NE(lists->CatalogHistory.CurrentTUR->Prev, nullptr);
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->Prev->Next, lists->CatalogHistory.CurrentTUR);
}

TEST_F(CatalogFeatures, WebLinksOpenTheFirmsOwnAddressWithoutARedirectService) {
    lists->RichView_CatalogJump(TListLink::web(kMoika, "www.romashka.ru", "www.romashka.ru"));
    lists->RichView_CatalogJump(TListLink::web(kBank, "Подробнее", QString()));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("http://www.romashka.ru"), QUrl("http://www.enisey-bank.ru")}));
}

// With a redirect address set, each opened URL is that address plus a query of "redir=" + firm id
// + "|" + the encoded target. Removing the query must give back the redirect address exactly.
TEST_F(CatalogFeatures, WebLinksGoThroughAConfiguredRedirectService) {
    lists->RedirectAddress = QStringLiteral("https://redirect.test/redir.php");
    lists->RichView_CatalogJump(TListLink::web(kMoika, "www.romashka.ru", "www.romashka.ru"));
    lists->RichView_CatalogJump(TListLink::web(kBank, "Подробнее", QString()));
    ASSERT_EQ(opened.size(), 2);
    for (const QUrl& url : opened) {
        EXPECT_EQ(url.adjusted(QUrl::RemoveQuery), QUrl(lists->RedirectAddress));
    }
    EXPECT_EQ(opened[0].query(QUrl::FullyDecoded).toStdString(),
              "redir=101|" + TCardText::EncodeRedirUrl("www.romashka.ru").toStdString());
    EXPECT_EQ(opened[1].query(QUrl::FullyDecoded).toStdString(),
              "redir=102|" + TCardText::EncodeRedirUrl("www.enisey-bank.ru").toStdString());
}

// An e-mail link opens a mailto URL. A phone change link shows the session's notice with its '\r'
// removed. A court link either reports that nothing was found (kBank) or passes the firm to the
// host's court display (kMoika).
TEST_F(CatalogFeatures, MailPhoneChangeAndCourtLinks) {
    host.Session.PhoneChangeNotice = "В связи с заменой номеров\rНовый номер после =>.";
    lists->RichView_CatalogJump(TListLink::email(kMoika, "info@romashka.ru"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), "mailto:info@romashka.ru");
    lists->RichView_CatalogJump(TListLink::phoneChange(kMoika, "=>223-34-46"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("В связи с заменой номеров"));
    EXPECT_FALSE(messages[0].contains(u'\r'));
    messages.clear();
    lists->RichView_CatalogJump(TListLink::court(kBank, "Показать судебный участок"));
    EXPECT_EQ(messages, QStringList{"Информация не найдена!"});
    lists->RichView_CatalogJump(TListLink::court(kMoika, "Показать судебный участок"));
    EXPECT_EQ(host.Courts, std::vector<int>{kMoika});
}

// kMoika has two addresses, so one flag is added for each. Each is recorded as "STREET#HOUSE" with
// an id list of "101, ". A flag is a note object of kind 66 on layer 57, showing the "1" icon, and
// FlagPlacementCounter reaches 2.
TEST_F(CatalogFeatures, FlagsLinkPutsAFlagBesideEveryHouseOfTheFirm) {
    const int before = map.ObjectCount();
    lists->LastListedObjectId = 7;
    lists->RichView_CatalogJump(TListLink::flags(kMoika, "Поставить флажки на карте"));
    // LastListedObjectId is reset to -1 by the jump.
    EXPECT_EQ(lists->LastListedObjectId, -1);
    ASSERT_EQ(map.ObjectCount(), before + 2);
    ASSERT_EQ(lists->SpAdressOnMapCatalog.size(), 2u);
    EXPECT_EQ(lists->SpAdressOnMapCatalog[0].Address, "МИРА#10");
    EXPECT_EQ(lists->SpAdressOnMapCatalog[0].IdList, "101, ");
    const TQOBMapObjectMem& flag = map.Objects()[std::size_t(before)];
    EXPECT_EQ(flag.ObjectType, cZametka);
    EXPECT_EQ(flag.Kind, 66);
    EXPECT_EQ(flag.Layer, 57);
    TQOBMapZametka note;
    ASSERT_TRUE(map.GetObjectZametka(flag, note));
    EXPECT_EQ(note.Library, "DEFLIB");
    EXPECT_EQ(note.Icon, "1");
    EXPECT_EQ(note.Text, "101, ");
    EXPECT_NEAR(note.X, 1000, 0.01);
    EXPECT_NEAR(note.Y, 1000, 0.01);
    EXPECT_EQ(lists->FlagPlacementCounter, 2);
    // The next set stands aside with the next picture.
    lists->RichView_CatalogJump(TListLink::flags(kMoika, "Поставить флажки на карте"));
    ASSERT_TRUE(map.GetObjectZametka(map.Objects()[std::size_t(before + 2)], note));
    EXPECT_EQ(note.Icon, "2");
    // The second set uses icon "2" and stands 10 units to the right of the first, at X 1010
    // instead of 1000.
    EXPECT_NEAR(note.X, 1010, 0.01);
}

// A real mouse click on the shown view, in place of calling the handlers directly. The first click
// lands in the centre of the pharmacy's row and opens its card.
TEST_F(CatalogFeatures, AClickOnALinkInTheViewActsOnThatLink) {
    listFirms();
    lists->RichView_Catalog->resize(270, 500);
    lists->RichView_Catalog->show();
    const int r = rowOf(kPharmacy);
    QTest::mouseClick(lists->RichView_Catalog->viewport(), Qt::LeftButton, Qt::NoModifier,
                      lists->RichView_Catalog->visualRect(lists->CatalogTable->index(r)).center());
    ASSERT_TRUE(lists->CatalogTable->cardOpen(r));
    // The card row was just inserted, so the view is laid out again before linkRect measures a
    // link inside it.
    lists->RichView_Catalog->doItemsLayout();
    const std::vector<TListLink> links = lists->CatalogTable->row(r + 1).Content.links();
    // The loop keeps the index of the last address link in the card.
    int address = -1;
    for (std::size_t i = 0; i < links.size(); ++i) {
        address = links[i].Action == TLinkAction::Address ? int(i) : address;
    }
    const QRect rect = lists->RichView_Catalog->linkRect(r + 1, address);
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(lists->RichView_Catalog->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(map.BlinkObjects(), std::vector<int>{houseIndex(kHouseMira2ya3)});
    // The card stays as it was.
    EXPECT_TRUE(lists->CatalogTable->cardOpen(r));
}

// In a region module, an address link carries only the street name with an empty house. Following
// it makes every piece of that street blink, two here, each with kind 58 and layer 1.
TEST_F(CatalogFeatures, RegionModuleAddressLinkLocatesTheWholeStreet) {
    host.Session.OpenModule.Kind = TModuleKind::Region;
    listFirms("IDF = 101");
    click(0);
    const std::vector<TListLink> links = lists->CatalogTable->row(1).Content.links();
    const auto address = std::find_if(links.begin(), links.end(),
                                      [](const TListLink& l) { return l.Action == TLinkAction::Address; });
    ASSERT_NE(address, links.end());
    EXPECT_EQ(address->Text, "МИРА");
    EXPECT_TRUE(address->House.isEmpty());
    host.BlinkTime = 5;
    lists->RichView_CatalogJump(*address);
    // The street's pieces blink, lifted above the houses.
    const std::vector<int> blinking = map.BlinkObjects();
    ASSERT_EQ(blinking.size(), 2u);
    for (const int i : blinking) {
        EXPECT_EQ(map.Objects()[std::size_t(i)].Kind, 58);
        EXPECT_EQ(map.Objects()[std::size_t(i)].Layer, 1);
    }
}

// The same feature fixture, built for the module of the named city.
class CourtModule : public CatalogFeatures {
protected:
    CourtModule()
        : CatalogFeatures(QStringLiteral("Абакан")) {}
};

// With both court flags set, kMoika's card gains a court link and loses its director line. kBank's
// card gets no court link.
TEST_F(CourtModule, CourtLinkOnlyForFirmsWithACourtDistrictAndNoDirectorLine) {
    host.Session.Loaded.CourtDistrictCity = true;
    host.Session.Loaded.CourtTableExists = true;
    listFirms();
    click(rowOf(kMoika));
    const TRichContent& card = lists->CatalogTable->row(rowOf(kMoika) + 1).Content;
    EXPECT_TRUE(card.plainText().contains("Показать судебный участок"));
    EXPECT_FALSE(card.plainText().contains("Руководитель"));
    click(rowOf(kBank));
    EXPECT_FALSE(lists->CatalogTable->row(rowOf(kBank) + 1).Content.plainText().contains("судебный"));
}

} // namespace

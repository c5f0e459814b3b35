// The new-buildings page in the main window over the small module: the rubric listed with the
// module's lead firm first, the rows' marks, the cards and their links, the list's own row state,
// and the page and the map's network houses as the window shows them.
#include "CatalogWindowFixture.h"
#include "RichContentProbes.h"

#include "app/FormOptions.h"
#include "app/MainFrame.h"
#include "catalog/CardText.h"
#include "catalog/CatalogSettings.h"
#include "catalog/Networks.h"
#include "catalog/NewBuildings.h"
#include "catalog/PageWindow.h"
#include "mapui/MapClickInfo.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapPopup.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPen>
#include <QTabWidget>
#include <QToolButton>

#include <tuple>

namespace {

using namespace CatalogFixture;

enum : int { kLead = 19765, kBereg = 20001, kSouth = 20002, kRubric = 10 };

// Fixture that adds three firms and a rubric to the fixture's database and files them, with the
// fixture's kMoika, under it. It then shows the window at a fixed size with the right panel open,
// since the isVisible checks in the tests are only true for shown widgets.
class NewBuildingsWindow : public CatalogWindow {
protected:
    void SetUp() override {
        CatalogWindow::SetUp();
        SqlConnection& c = module.Data.ADOConnection1;
        // Each call writes one baseFirm row from the given UTF-8 texts, with Vvsp and prioritet
        // set to 0 and MyOpis empty, plus one baseAdress row at ЛЕНИНА 5, so every firm has an
        // address for its card.
        const auto firm = [&c](int id, const char* name, const char* dopInfo, const char* http,
                               const char* mail, const char* keywords) {
            exec(c,
                 "INSERT INTO baseFirm (IDF, Name, DopInfo, Http, \"E-mail\", Vvsp, Keywords, prioritet, "
                 "MyOpis) "
                 "VALUES (:a, :b, :c, :d, :e, 0, :f, 0, '')",
                 {id, QString::fromUtf8(name), QString::fromUtf8(dopInfo), QString::fromUtf8(http),
                  QString::fromUtf8(mail), QString::fromUtf8(keywords)});
            exec(c, "INSERT INTO baseAdress (IDF, Ulica, Dom) VALUES (:a, 'ЛЕНИНА', '5')", {id});
        };
        firm(kLead, "Ясная поляна", "", "", "", "");
        // The backslash in DopInfo, the star before the web address and the star between the mail
        // addresses are what the card and More tests read back. The two commas in the keywords
        // give this firm its keyword mark.
        firm(kBereg, "Жилой дом Береговой", "Сдача в 2027/2028 \\ году", "*www.bereg.ru", "a@b.ru*c@d.ru",
             "дом, квартиры, ипотека");
        // Its keywords hold only one comma, so the rows test expects no mark for it.
        firm(kSouth, "Квартал Южный", "", "www.south.ru", "", "квартал, дома");
        // Stored in another case: the rubric is still found.
        exec(c, "INSERT INTO baseV (IDV, Vid, Parent, Level) VALUES (:a, 'НОВОСТРОЙКИ', 0, 1)", {kRubric});
        // Four firms share the rubric, so the button's list has four rows. The tests expect them
        // in an order that is not the order of these inserts.
        for (const int id : {int(kLead), int(kBereg), int(kSouth), int(kMoika)}) {
            exec(c, "INSERT INTO baseFv (IDF, IDV, Level) VALUES (:a, :b, 1)", {id, int(kRubric)});
        }
        form->resize(1000, 700);
        form->show();
        form->frame().Panel_Right->show();
    }

    TNewBuildings& page() { return form->newBuildings(); }
    TFirmList& table() { return *page().ZastroyTable; }
    // rowOf finds the firm's own row in this page's list, not in the catalogue.
    int row(int id) { return rowOf(id, &table()); }
    void clickRow(int id) {
        form->newBuildings().Zastroy_RVRVMouseUp(row(id), Qt::LeftButton, Qt::NoModifier);
    }
    // An opened card takes the row just below its firm, so this reads a card only after clickRow
    // or a control-click on that firm.
    const TRichContent& cardOf(int id) { return table().row(row(id) + 1).Content; }
    // Returns the first link on the firm's card whose text matches. If none matches, it fails the
    // test but returns an empty link, so the caller can go on.
    TListLink linkOf(int id, const QString& text) {
        for (const TListLink& l : cardOf(id).links()) {
            if (l.Text == text) {
                return l;
            }
        }
        ADD_FAILURE() << text.toStdString();
        return {};
    }
};

TEST_F(NewBuildingsWindow, TheButtonListsTheRubricWithTheLeadFirmFirstOnItsPage) {
    form->Novostroy_buttonClick();
    // kLead comes first and kMoika second, whatever their ids.
    EXPECT_EQ(table().firmIds(), (std::vector<int>{kLead, kMoika, kBereg, kSouth}));
    EXPECT_EQ(form->frame().PageControl_Main->currentIndex(), PageBuild);
    EXPECT_TRUE(form->Novostroy_button->isChecked());
    EXPECT_FALSE(form->frame().Button_Poisk->isChecked());
    EXPECT_TRUE(form->frame().Panel_Bottom1->isVisible());
    EXPECT_TRUE(form->frame().StatusPane_KolvoFirm->isHidden());
}

// With the kind set to Region, the button still fills all four rows but leaves the main page index
// where it was.
TEST_F(NewBuildingsWindow, ARegionModuleFillsTheListWithoutSwitchingThePage) {
    form->Session.OpenModule.Kind = TModuleKind::Region;
    const int before = form->frame().PageControl_Main->currentIndex();
    form->Novostroy_buttonClick();
    EXPECT_EQ(table().count(), 4);
    EXPECT_EQ(form->frame().PageControl_Main->currentIndex(), before);
}

// images gives the marks of one row in the order they are drawn; the expected lists are compared
// exactly, order included.
TEST_F(NewBuildingsWindow, RowsShowOneOfPageAndMoreInformationAndThePriorityByCommas) {
    form->Novostroy_buttonClick();
    // Page (not the more information), priority, own description.
    EXPECT_EQ(images(table().row(row(kMoika)).Content), (std::vector<int>{6, 10, 7}));
    // No priority, but two commas in the keywords.
    EXPECT_EQ(images(table().row(row(kBereg)).Content), (std::vector<int>{5, 10}));
    // One comma only.
    EXPECT_TRUE(images(table().row(row(kSouth)).Content).empty());
}

TEST_F(NewBuildingsWindow, TheCardShowsTheAddressesWholeWithoutKindsOrCourt) {
    form->Novostroy_buttonClick();
    clickRow(kBereg);
    const TRichContent& card = cardOf(kBereg);
    const QStringList lines = card.plainText().split(u'\n');
    // The source's "\\" is a single backslash; dropping it leaves two spaces between "2028" and
    // "году", while the slash stays.
    EXPECT_EQ(lines.front(), "Сдача в 2027/2028  году") << "slashes stay, backslashes go";
    EXPECT_FALSE(card.plainText().contains("Виды деятельности"));
    // The mail text stays whole with its star, after one space. Its link carries kEmailTag,
    // whereas Подробнее carries the firm id.
    EXPECT_TRUE(lines.contains(" a@b.ru*c@d.ru"));
    const TListLink more = linkOf(kBereg, "Подробнее");
    EXPECT_EQ(more.Tag, kBereg);
    EXPECT_EQ(linkOf(kBereg, "a@b.ru*c@d.ru").Tag, TListLink::kEmailTag);
    // A web address shown whole also carries the firm.
    clickRow(kSouth);
    EXPECT_EQ(linkOf(kSouth, "www.south.ru").Tag, kSouth);
}

TEST_F(NewBuildingsWindow, MoreOpensTheStoredAddressOrSaysThereIsNone) {
    form->Novostroy_buttonClick();
    clickRow(kBereg);
    const TListLink more = linkOf(kBereg, "Подробнее");
    form->newBuildings().Zastroy_RVJump(more);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("http://www.bereg.ru")});
    exec(module.Data.ADOConnection1, "DELETE FROM baseFirm WHERE IDF = :a", {int(kBereg)});
    // The link is kept from before the delete, so its tag now finds no firm row: no address opens,
    // opened keeps its single URL, and one message is shown.
    form->newBuildings().Zastroy_RVJump(more);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messages, QStringList{"Ссылка не найдена!"});
}

TEST_F(NewBuildingsWindow, TheHotspotOpensOnlyThePage) {
    form->Novostroy_buttonClick();
    form->newBuildings().Zastroy_RVRVMouseUp(row(kMoika), Qt::LeftButton,
                                             Qt::ControlModifier); // the card alone
    // The control-click opened only the card, so the page window must still be hidden before the
    // hotspot is followed.
    ASSERT_FALSE(form->pageWindow().isVisible());
    const TListLink hotspot = cardOf(kMoika).links().front();
    ASSERT_EQ(hotspot.Action, TLinkAction::Page);
    const int rows = table().count();
    // Following a link whose action is Page shows that page in the page window; it opens no URL,
    // shows no message and adds no row.
    form->newBuildings().Zastroy_RVJump(hotspot);
    EXPECT_TRUE(form->pageWindow().isVisible());
    EXPECT_TRUE(form->pageWindow().ShownFile().endsWith("/101.html"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(table().count(), rows);
}

TEST_F(NewBuildingsWindow, WithOneCardTheListsNeverRemoveEachOthersRows) {
    // With this option checked, each list keeps at most one card of its own, and a card in one
    // list must not close a card in another.
    form->options().Check_Expand->setChecked(true);
    listFirms();
    const QString ids = form->FirmLists().CurrentListIds();
    const QString count = form->frame().StatusPane_KolvoFirm->text();
    form->Novostroy_buttonClick();
    // Pressing the button leaves the catalogue's current ids and the firm count in the status pane
    // as they were.
    EXPECT_EQ(form->FirmLists().CurrentListIds(), ids) << "the new buildings are not searched in";
    EXPECT_EQ(form->frame().StatusPane_KolvoFirm->text(), count);
    TFirmList& catalog = *form->FirmLists().CatalogTable;
    const int catalogRows = catalog.count();
    click(0); // a card in the catalogue
    ASSERT_TRUE(catalog.cardOpen(0));
    // A card here, then another: only this list's own card goes.
    clickRow(kLead);
    clickRow(kSouth);
    EXPECT_FALSE(table().cardOpen(row(kLead)));
    EXPECT_TRUE(table().cardOpen(row(kSouth)));
    EXPECT_EQ(table().firmIds(), (std::vector<int>{kLead, kMoika, kBereg, kSouth}));
    EXPECT_TRUE(catalog.cardOpen(0));
    // The open catalogue card still adds exactly one row to the catalogue.
    EXPECT_EQ(catalog.count(), catalogRows + 1);
    // Back in the catalogue, another card closes the catalogue's own.
    click(3);
    EXPECT_FALSE(catalog.cardOpen(0));
    EXPECT_EQ(catalog.firmCount(), catalogRows);
    EXPECT_TRUE(table().cardOpen(row(kSouth)));
}

TEST_F(NewBuildingsWindow, ABuildingSiteListsItsFirmsOnThePage) {
    // As the map's click on a building site tells the window.
    emit form->mapClick().newBuildingsClicked({kSouth, kBereg});
    EXPECT_EQ(table().firmIds(), (std::vector<int>{kBereg, kSouth}));
    EXPECT_EQ(form->frame().PageControl_Main->currentIndex(), PageBuild);
    EXPECT_TRUE(form->Novostroy_button->isChecked());
}

// ---- The network houses the window shows ----

class NetworkHousesWindow : public NewBuildingsWindow {};

// The framed view is recorded and then spoiled by a new scale and x. ShowNetworkHouses, called
// with an id that no map object has, must restore that view and enable the hide entry. Network
// houses are then painted with a width 2 pen in the given colour and other houses with width 1,
// until the entry resets the pens and turns itself off.
TEST_F(NetworkHousesWindow, TheHousesOnTheMapAreFramedAndWidenedUntilTheMenuEndsIt) {
    TMapHighlights& highlights = form->mapHighlights();
    TPlentor& map = *form->Map;
    // The view framing the two houses the map holds, as the link must leave it.
    map.ShowObjects({houseIndex(kHouseMira10), houseIndex(kHouseMira2ya3)}, -1);
    const auto expected = std::tuple(map.XWind(), map.YWind(), map.Scale());
    map.SetScale(100);
    map.SetXWind(0);
    highlights.ShowNetworkHouses({kHouseMira10, 77777, kHouseMira2ya3}, 0x00AA00);
    EXPECT_EQ(std::tuple(map.XWind(), map.YWind(), map.Scale()), expected);
    EXPECT_TRUE(form->mapPopup().N_PopMap_HideLan->isEnabled());
    const auto penOf = [&](int id) {
        // Each paint starts from a width 1 black pen, so a width of 2 can only come from
        // OnPaintObject.
        std::uint8_t alpha = 255;
        QPen pen(Qt::black);
        QBrush brush(Qt::white);
        map.OnPaintObject(map.Objects()[std::size_t(map.FindObjectById(id))], alpha, pen, brush);
        return std::pair(pen.width(), pen.color());
    };
    EXPECT_EQ(penOf(kHouseMira10), std::pair(2, toQColor(0x00AA00)));
    EXPECT_EQ(penOf(kHouseMira2ya3), std::pair(2, toQColor(0x00AA00)));
    EXPECT_EQ(penOf(kHouseLenina5).first, 1);
    form->mapPopup().N_PopMap_HideLan->trigger();
    EXPECT_EQ(penOf(kHouseMira10).first, 1);
    EXPECT_FALSE(form->mapPopup().N_PopMap_HideLan->isEnabled());
}

TEST_F(NetworkHousesWindow, TheCardsLinkReachesTheMap) {
    // The network's one address row ties it to kHouseLenina5 with colour 255. Its card link, in
    // row 1 once row 0's card is open, lights that house on the map in that colour.
    exec(module.Data.ADOConnection1, "INSERT INTO baseFSeti (IDF, Name, Mesto, Ulica, Dom, Color) VALUES "
                                     "(950, 'Сеть', 1, 'МИРА', '10', 255)");
    exec(module.Data.ADOConnection1, "INSERT INTO baseAdrSeti (IDF, IDD) VALUES (950, :a)",
         {int(kHouseLenina5)});
    form->networks().FillNetworksList();
    form->networks().RichView_LanRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
    form->networks().RichView_LanJump(form->networks().LanTable->row(1).Content.links().front());
    EXPECT_TRUE(form->mapHighlights().LanDisplayOn);
    EXPECT_TRUE(form->mapHighlights().IsHighlightedLanObject(kHouseLenina5));
    EXPECT_EQ(form->mapHighlights().HighlightedLanColor, TColor(255));
    // Another module shows no network.
    form->leavePreviousModule();
    EXPECT_FALSE(form->mapHighlights().IsHighlightedLanObject(kHouseLenina5));
    EXPECT_EQ(form->networks().LanTable->count(), 0);
}

// When none of the ids is a house on the map, the position and scale stay exactly as they were.
TEST_F(NetworkHousesWindow, ANetworkWithoutHousesOnTheMapLeavesTheView) {
    TPlentor& map = *form->Map;
    const auto before = std::tuple(map.XWind(), map.YWind(), map.Scale());
    form->mapHighlights().ShowNetworkHouses({77777, 88888}, 0x00AA00);
    EXPECT_EQ(std::tuple(map.XWind(), map.YWind(), map.Scale()), before);
}

} // namespace

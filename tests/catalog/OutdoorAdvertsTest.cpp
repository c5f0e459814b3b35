// The outdoor-advertising list: a row per firm address, its own cards, the firm's sites raised
// above the map, the filter of the sites' kinds, and rubric links that stay in this list.
#include "CatalogFeatureFixture.h"

#include "catalog/FirmList.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/ListLink.h"
#include "catalog/OutdoorAdverts.h"

#include <QCheckBox>
#include <QStandardItemModel>

#include <algorithm>
#include <map>

namespace {

using namespace CatalogFixture;

// Builds a catalogue fixture with two advertising firms and drives TOutdoorAdverts through its
// list, cards, links and kind filter. The car wash owns two map sites plus an id the map lacks,
// and the map gets four square objects of kinds 86, 87, 88 and 91. Each test reads results back
// through the list table, the map objects' layers and kind visibility, and the host's recorded
// captions, messages and opened URLs. addSite returns each site's map index, kept in sites, so a
// test can check one object's layer. Cards are opened and closed by Ctrl+left clicks on a row, and
// the card is expected in the row just under it.
int addSite(TPlentorCore& map, int id, int kind, float x) {
    map.SetInstrument(iPolygon);
    map.AppendObject();
    map.CurrentObject.ID = id;
    map.CurrentObject.Kind = kind;
    map.SetPixel(0, x, 6000);
    map.SetPixel(1, x + 30, 6000);
    map.SetPixel(2, x + 30, 6030);
    map.SetPixel(3, x, 6030);
    map.PostObject();
    return map.CurrentIndex;
}

class OutdoorAdverts : public CatalogFeatures {
protected:
    void SetUp() override {
        CatalogFeatures::SetUp();
        // Only these two firms are advertising firms in the tests below; the bank gets no
        // baseNR_obj rows, so it owns no site.
        SqlConnection& c = module.Data.ADOConnection1;
        for (const int f : {int(kMoika), int(kBank)}) {
            exec(c, "INSERT INTO baseNR_firms (IDF) VALUES (:a)", {f});
        }
        // The car wash owns two sites and names one the map lacks.
        for (const int site : {8601, 8701, 424242}) {
            exec(c, "INSERT INTO baseNR_obj (idf, mapid) VALUES (:a, :b)", {int(kMoika), site});
        }
        // 8801 and 9101 are put on the map but belong to no firm, so they show what happens to
        // sites of others.
        for (const auto& [id, kind] :
             std::vector<std::pair<int, int>>{{8601, 86}, {8701, 87}, {8801, 88}, {9101, 91}}) {
            // Each square's left edge is its id, so the four squares lie at least 100 apart and,
            // being 30 wide, never overlap.
            sites[id] = addSite(map, id, kind, float(id));
        }
        adverts = std::make_unique<TOutdoorAdverts>(page, host, host.Session, map, *lists);
    }

    TFirmList& table() const { return *adverts->NR_Table; }

    // Reads every row the table counts, card rows included when one is open, so comparisons are
    // made in the same card state.
    std::vector<int> rowFirms() const {
        std::vector<int> ids;
        for (int r = 0; r < table().count(); ++r) {
            ids.push_back(table().row(r).FirmId);
        }
        return ids;
    }

    // The card under row r, opened by a click.
    TRichContent openCard(int r) {
        // A Ctrl+left click toggles the row's card: the same call on a row whose card is open
        // closes it, as the first test does.
        adverts->NR_RichViewRVMouseUp(r, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_TRUE(table().isCardRow(r + 1));
        return table().row(r + 1).Content;
    }

    // Takes the first link of the wanted action; when there is none, EXPECT_NE records the failure
    // and a default TListLink comes back so the test can go on.
    TListLink cardLink(const TRichContent& card, TLinkAction action) const {
        const std::vector<TListLink> links = card.links();
        const auto it = std::find_if(links.begin(), links.end(),
                                     [action](const TListLink& l) { return l.Action == action; });
        EXPECT_NE(it, links.end());
        return it == links.end() ? TListLink() : *it;
    }

    // index is a map index as addSite returns it, not an object id.
    int layerOf(int index) const { return map.Objects()[std::size_t(index)].Layer; }

    // The layer of every object, by id.
    std::map<int, int> layers() const {
        // Keyed by id, so an object later in the map with the same id overwrites an earlier one.
        std::map<int, int> out;
        for (const TQOBMapObjectMem& o : map.Objects()) {
            out[o.ID] = o.Layer;
        }
        return out;
    }

    QWidget page;
    std::unique_ptr<TOutdoorAdverts> adverts;
    std::map<int, int> sites; // map index by object id
};

TEST_F(OutdoorAdverts, AFirmWithTwoAddressesIsListedTwiceAndBothRowsOpenTheSameCard) {
    adverts->ShowAllNRInRV();
    // The car wash is listed once per address, so three rows; the caption's count 3 counts rows,
    // not the two firms.
    EXPECT_EQ(rowFirms(), (std::vector<int>{kMoika, kMoika, kBank}));
    EXPECT_EQ(host.FirmCounts.back(), lang.value(u"am_firm_list") + QStringLiteral(" 3 "));
    // The catalogue list is not this list.
    EXPECT_EQ(lists->CatalogTable->count(), 0);

    const TRichContent first = openCard(0);
    // Closing must drop the card row again, or row 1 below would be the open card rather than the
    // second address.
    adverts->NR_RichViewRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier); // closes it
    ASSERT_EQ(table().count(), 3);
    const TRichContent second = openCard(1);
    // Both rows are the same firm, so their cards must match in text and in every link.
    EXPECT_EQ(first.plainText(), second.plainText());
    EXPECT_EQ(first.links(), second.links());
}

TEST_F(OutdoorAdverts, TheCardLeadsWithTheSitesLinkAndShowsItsFieldsAsStored) {
    adverts->ShowAllNRInRV();
    const TRichContent card = openCard(0);
    const std::vector<TListLink> links = card.links();
    ASSERT_FALSE(links.empty());
    // The sites link comes first, which is why other tests jump with card.links().front(); it
    // carries the firm id, kMoika here.
    EXPECT_EQ(links.front(), TListLink::other(TOutdoorAdverts::kSitesTag, kMoika,
                                              QStringLiteral("Показать рекламные объекты на карте")));
    const QString text = card.plainText();
    // The backslash, arrow, comma and asterisk separators must come through unchanged.
    for (const char* shown : {"Види дяльност:", "Контактна інформація:", "Поставити прапорцi над адресами",
                              "Ключовi слова:", "Мойка / чистка\\салон", "1234567,(3912)654321",
                              "2233445=>2233446;7654321", "info@romashka.ru*boss@romashka.ru"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    }
    // No director and no page hotspot in these cards.
    EXPECT_FALSE(text.contains(QStringLiteral("Руководитель")));
    EXPECT_EQ(std::count_if(links.begin(), links.end(),
                            [](const TListLink& l) { return l.Action == TLinkAction::Page; }),
              0);
    // The email link keeps both addresses joined by the stored asterisk.
    EXPECT_EQ(cardLink(card, TLinkAction::Email).Url, QStringLiteral("info@romashka.ru*boss@romashka.ru"));
}

TEST_F(OutdoorAdverts, TheRowsMarkKeywordsAndOneOfPageOrMoreInformation) {
    adverts->ShowAllNRInRV();
    // Collects a row's image items in paragraph order, so the comparison below also checks the
    // order of the marks.
    const auto images = [this](int r) {
        std::vector<TListImage> out;
        for (const TRichParagraph& p : table().row(r).Content.paragraphs()) {
            for (const TRichItem& item : p.Items) {
                if (item.ItemKind == TRichItem::Kind::Image) {
                    out.push_back(item.Image);
                }
            }
        }
        return out;
    };
    // Page, keywords and the own description of the user's table; no more-information mark.
    EXPECT_EQ(images(0),
              (std::vector<TListImage>{TListImage::Page, TListImage::Priority, TListImage::OwnDescription}));
    // Row 2 is the bank, which has no marks at all.
    EXPECT_TRUE(images(2).empty());
    // A marked firm has the list's highlight colour.
    EXPECT_EQ(table().row(2).Color, kFirmHighlightColor);
}

// One case per firm: the ids in raised must end on the raised layer, every other id in sites on
// the sunk layer.
struct SitesCase {
    int firm;
    std::vector<int> raised;
};

class FirmSites : public OutdoorAdverts, public ::testing::WithParamInterface<SitesCase> {};

TEST_P(FirmSites, EverySiteSinksAndExactlyTheFirmsOwnRise) {
    const std::map<int, int> before = layers();
    adverts->ShowFirmSites(GetParam().firm);
    // Walks all four map sites, so 8801 and 9101, which belong to no firm, must sink as well;
    // 424242 is never in sites because the map lacks it.
    for (const auto& [id, index] : sites) {
        const bool raised =
            std::find(GetParam().raised.begin(), GetParam().raised.end(), id) != GetParam().raised.end();
        EXPECT_EQ(layerOf(index), raised ? TOutdoorAdverts::kRaisedLayer : TOutdoorAdverts::kSunkLayer) << id;
    }
    // Houses and streets keep their layers, and the frames (so the index) stay.
    for (const int id : {int(kHouseMira10), 6001, 6002}) {
        EXPECT_EQ(layers().at(id), before.at(id)) << id;
    }
    // The point 8601 + 15, 6015 is the centre of the square addSite drew for 8601, 8601..8631 by
    // 6000..6030, so it must still be found after the layer change.
    EXPECT_EQ(map.FindObjectsAt(8601 + 15, 6015), true);
}

// The bank owns no sites, so its case expects all four to sink; the car wash raises its two, and
// 424242 has no map object to raise.
INSTANTIATE_TEST_SUITE_P(Firms, FirmSites,
                         ::testing::Values(SitesCase{kBank, {}}, SitesCase{kMoika, {8601, 8701}}));

TEST_F(OutdoorAdverts, TheCardsSitesLinkRaisesTheFirmsSites) {
    adverts->ShowAllNRInRV();
    const TRichContent card = openCard(0);
    adverts->NR_RichViewJump(card.links().front());
    EXPECT_EQ(layerOf(sites[8601]), TOutdoorAdverts::kRaisedLayer);
    // 8801 is of kind 88 and no firm's site, so it stays sunk.
    EXPECT_EQ(layerOf(sites[8801]), TOutdoorAdverts::kSunkLayer);
}

// The filter changes what the map shows, never a layer or the list; showing a firm's sites lets
// their kinds through again.
TEST_F(OutdoorAdverts, TheFilterHidesKindsButKeepsLayersAndTheList) {
    // True here because SetUp filled baseNR_firms; the last filter test sees false once those rows
    // are deleted.
    ASSERT_TRUE(adverts->ModuleOpened(false));
    adverts->NR_set_filter(false);
    adverts->ShowAllNRInRV();
    adverts->NR_RichViewJump(openCard(0).links().front());
    const std::map<int, int> before = layers();
    const std::vector<int> rows = rowFirms();
    // Item 0 stands for kind 86, so unchecking it hides 86 alone.
    adverts->NR_types->item(0)->setCheckState(Qt::Unchecked);
    // The loop also covers 89 and 90, which have no objects, and expects them visible.
    for (int kind = 86; kind <= 91; ++kind) {
        EXPECT_EQ(map.KindVisible(kind), kind != 86) << kind;
    }
    // Switching the show box off hides every kind from 86 to 91, whatever the items say.
    adverts->NR_showcheck->click();
    for (int kind = 86; kind <= 91; ++kind) {
        EXPECT_FALSE(map.KindVisible(kind)) << kind;
    }
    EXPECT_EQ(layers(), before);
    EXPECT_EQ(rowFirms(), rows);
    // Showing the car wash's sites turns the box and the first item back on, so kinds 86 and 87,
    // those of its two sites, are visible again.
    adverts->ShowFirmSites(kMoika);
    EXPECT_TRUE(adverts->NR_showcheck->isChecked());
    EXPECT_EQ(adverts->NR_types->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(map.KindVisible(86));
    EXPECT_TRUE(map.KindVisible(87));
    // Neither the filter nor showing the sites reports a message or opens a URL.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

// Without advertising firms the kinds are not advertising: the filter leaves them as they are.
// Where 88 and 89 are traffic arrows, their items are not offered and the filter leaves them too.
TEST_F(OutdoorAdverts, TheFilterLeavesAloneWhatIsNotAdvertising) {
    // Kind 88 is hidden before the module opens, to show that the filter keeps that state.
    map.SetKindVisible(88, false);
    ASSERT_TRUE(adverts->ModuleOpened(true));
    adverts->NR_set_filter(false);
    EXPECT_FALSE(map.KindVisible(88));
    // With the flag true, the items for kinds 88 and 89 are disabled.
    EXPECT_FALSE(adverts->NR_types->item(2)->isEnabled());
    EXPECT_FALSE(adverts->NR_types->item(3)->isEnabled());
    map.SetKindVisible(88, true);
    // Switching the box now hides the advertising kind 86 but leaves 88, made visible by hand, as
    // it is.
    adverts->NR_showcheck->click();
    EXPECT_TRUE(map.KindVisible(88));
    EXPECT_FALSE(map.KindVisible(86));

    // With no advertising firms ModuleOpened reports false, and the filter no longer changes 86,
    // which stays hidden from the click above.
    exec(module.Data.ADOConnection1, "DELETE FROM baseNR_firms", {});
    EXPECT_FALSE(adverts->ModuleOpened(false));
    adverts->NR_set_filter(false);
    EXPECT_FALSE(map.KindVisible(86));
    // Opened with the flag false, item 2 is offered again.
    EXPECT_TRUE(adverts->NR_types->item(2)->isEnabled());
}

TEST_F(OutdoorAdverts, ARubricLinkListsItsFirmsHereAndLeavesTheHistoryAsItWas) {
    // A catalogue rubric list is built first so there is one history record and a catalogue table
    // to compare after the jump.
    lists->listRubric(2, QStringLiteral("Банки"));
    const int records = lists->CatalogHistory.History.size();
    const TUR* current = lists->CatalogHistory.CurrentTUR;
    const std::vector<int> catalogue = lists->CatalogTable->firmIds();
    ASSERT_EQ(records, 1);

    adverts->ShowAllNRInRV();
    const TRichContent card = openCard(0);
    // The rubric link from the car wash's card lists its rubric in the advertising table.
    adverts->NR_RichViewJump(cardLink(card, TLinkAction::Rubric));
    // The placed firm first, then the others of the rubric by name.
    EXPECT_EQ(rowFirms(), (std::vector<int>{kPharmacy, kMoika, kBakery}));
    // The history's size, its current record pointer and the catalogue table's firms must all stay
    // as they were.
    EXPECT_EQ(lists->CatalogHistory.History.size(), records);
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR, current);
    EXPECT_EQ(lists->CatalogTable->firmIds(), catalogue);
}

TEST_F(OutdoorAdverts, WebAddressesOpenDirectlyAndKeepASchemeTheyHave) {
    // Web links need no list on show; the host's opened list records what was opened.
    adverts->NR_RichViewJump(
        TListLink::web(kMoika, QStringLiteral("www.romashka.ru"), QStringLiteral("www.romashka.ru")));
    adverts->NR_RichViewJump(
        TListLink::web(kMoika, QStringLiteral("https://romashka.ru"), QStringLiteral("https://romashka.ru")));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("http://www.romashka.ru")),
                                   QUrl(QStringLiteral("https://romashka.ru"))}));
}

TEST_F(OutdoorAdverts, NothingFoundLeavesTheListAsItWas) {
    adverts->ShowAllNRInRV();
    // With every advertising firm deleted, the second listing finds nothing.
    exec(module.Data.ADOConnection1, "DELETE FROM baseNR_firms");
    adverts->ShowAllNRInRV();
    // The earlier three rows stay instead of the table being emptied.
    EXPECT_EQ(rowFirms(), (std::vector<int>{kMoika, kMoika, kBank}));
}

} // namespace

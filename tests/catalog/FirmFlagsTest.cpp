// Flags of the lists on the map over the small module: the look of each placement, one flag per
// house holding every firm there, the limits of the map and of the list, and taking every flag
// off again.
#include "CatalogFeatureFixture.h"

#include "catalog/FirmFlags.h"
#include "catalog/MapKinds.h"

namespace {

// A firm row of firm `id`, without content.
TFirmListRow firmRow(int id) {
    // Only the id is set; the flag code reads nothing else from these rows.
    TFirmListRow row;
    row.FirmId = id;
    return row;
}

using namespace CatalogFixture;

struct LookCase {
    int Counter;
    QPointF Offset;
    const char* Icon;
};

class FlagLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(FlagLook, FollowsTheCounter) {
    const LookCase& c = GetParam();
    EXPECT_EQ(FirmFlags::Offset(std::uint8_t(c.Counter)), c.Offset);
    EXPECT_EQ(FirmFlags::Icon(std::uint8_t(c.Counter)), QString::fromLatin1(c.Icon));
}

// Counters 1 to 7 each have a look of their own; 8, 255 and 0 all fall to the last look, offset
// (10, 10) with icon "7".
INSTANTIATE_TEST_SUITE_P(Counters, FlagLook,
                         ::testing::Values(LookCase{1, {0, 0}, "1"}, LookCase{2, {10, 0}, "2"},
                                           LookCase{3, {0, 10}, "3"}, LookCase{4, {-10, 0}, "4"},
                                           LookCase{5, {0, -10}, "5"}, LookCase{6, {10, -10}, "6"},
                                           LookCase{7, {-10, 10}, "7"}, LookCase{8, {10, 10}, "7"},
                                           LookCase{255, {10, 10}, "7"}, LookCase{0, {10, 10}, "7"}));

// The counter is a byte, so 255 + 1 wraps to 0, and 0 takes the icon "7".
TEST(FlagCounter, WrapsAsAByte) {
    std::uint8_t counter = 255;
    ++counter;
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(FirmFlags::Icon(counter), "7");
}

// With no colon the whole text is read, so "без двоеточия 25" gives 25; spaces between digits are
// skipped, so "4 0 1 " gives 401; in "a:1:2" the second colon is dropped, giving 12; no digits
// give 0.
TEST(NumberAfterColon, ReadsTheDigitsAfterTheFirstColon) {
    const std::vector<std::pair<QString, int>> cases = {{"Фирм в списке: 401", 401},
                                                        {"Фирм в списке: 4 0 1 ", 401},
                                                        {"12: 3", 3},
                                                        {"без двоеточия 25", 25},
                                                        {"Фирм в списке:", 0},
                                                        {"", 0},
                                                        {"a:1:2", 12}};
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(FirmFlags::NumberAfterColon(text), number) << text.toStdString();
    }
}

class FirmFlagsOnMap : public CatalogFeatures {
protected:
    // The flags on the map: each one's note.
    std::vector<TQOBMapZametka> flags() {
        std::vector<TQOBMapZametka> out;
        for (const TQOBMapObjectMem& o : map.Objects()) {
            TQOBMapZametka note;
            if (o.Kind == MapKind::FirmFlag && map.GetObjectZametka(o, note)) {
                out.push_back(note);
            }
        }
        return out;
    }
    void listRows(TFirmList& table, int firms) {
        std::vector<TFirmListRow> rows;
        for (int i = 0; i < firms; ++i) {
            rows.push_back(firmRow(1000 + i));
        }
        // Only the first row is a firm of the module. The other ids belong to no firm, so they add
        // to the list's size but get no house, and at most one flag is placed.
        rows.front().FirmId = kBakery;
        table.AppendRows(std::move(rows));
    }
};

TEST_F(FirmFlagsOnMap, EachHouseOfTheListGetsOneFlagWithEveryFirmThere) {
    // From the expected id lists, firm 101 has houses on both streets, 102 is on МИРА 10 and 103
    // on ЛЕНИНА 5. This gives two houses, each with one flag.
    listFirms("IDF IN (101, 102, 103)");
    const int before = map.ObjectCount();
    lists->Button_SpisShowClick();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(lists->SpAdressOnMapCatalog.size(), 2u);
    EXPECT_EQ(lists->SpAdressOnMapCatalog[0].Address, "ЛЕНИНА#5");
    EXPECT_EQ(lists->SpAdressOnMapCatalog[0].IdList, "101, 103, ");
    EXPECT_EQ(lists->SpAdressOnMapCatalog[1].Address, "МИРА#10");
    EXPECT_EQ(lists->SpAdressOnMapCatalog[1].IdList, "101, 102, ");
    ASSERT_EQ(map.ObjectCount(), before + 2);
    const std::vector<TQOBMapZametka> placed = flags();
    // The first placement uses icon "1" and offset (0, 0), so the flag stands at the house's own
    // X.
    EXPECT_EQ(placed[1].Text, "101, 102, ");
    EXPECT_EQ(placed[1].Icon, "1");
    EXPECT_NEAR(placed[1].X, 1000, 0.01);
    EXPECT_EQ(map.Objects()[std::size_t(before)].Layer, FirmFlags::kFlagLayer);
    EXPECT_EQ(host.Waiting, (std::vector<bool>{true, false}));
    EXPECT_EQ(flagsShown, 1);
    // The next set stands aside with the next picture.
    lists->Button_SpisShowClick();
    ASSERT_EQ(flags().size(), 4u);
    EXPECT_EQ(flags()[3].Icon, "2");
    EXPECT_NEAR(flags()[3].X, 1010, 0.01);
    EXPECT_EQ(lists->FlagPlacementCounter, 3);
}

TEST_F(FirmFlagsOnMap, AHouseTheMapDoesNotKnowGetsNoFlagAndTheOthersDo) {
    // Firm 103 gets a second address that the map has no house for. The address list still holds
    // it, but only the known house gets a flag.
    exec(module.Data.ADOConnection1, "INSERT INTO baseAdress (IDF, Ulica, Dom) VALUES (103, 'ПУШКИНА', '9')");
    listFirms("IDF = 103");
    lists->Button_SpisShowClick();
    EXPECT_EQ(lists->SpAdressOnMapCatalog.size(), 2u);
    ASSERT_EQ(flags().size(), 1u);
    EXPECT_EQ(flags()[0].Text, "103, ");
    EXPECT_NEAR(flags()[0].X, 3000, 0.01);
}

TEST_F(FirmFlagsOnMap, TheFavouritesPageShowsItsOwnList) {
    host.ActivePage = PageIzbran;
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages, QStringList{lang.value(u"firm_empty")});
    listFirms("IDF = 107", lists->IzbranTable);
    // The catalogue list is far over the limit; the favourites are what is shown.
    listRows(*lists->CatalogTable, 1000);
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages.size(), 1);
    ASSERT_EQ(lists->SpAdressOnMapIzbran.size(), 1u);
    EXPECT_EQ(lists->SpAdressOnMapIzbran[0].Address, "КАРЛА МАРКСА#1");
    EXPECT_TRUE(lists->SpAdressOnMapCatalog.empty());
    EXPECT_EQ(flags().size(), 1u);
}

TEST_F(FirmFlagsOnMap, TheNewBuildingsPageShowsItsOwnList) {
    TFirmList zastroy;
    lists->ZastroyTable = &zastroy;
    host.ActivePage = PageBuild;
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages, QStringList{lang.value(u"firm_empty")});
    listFirms("IDF = 107", &zastroy);
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages.size(), 1);
    ASSERT_EQ(lists->SpAdressOnMapZastroy.size(), 1u);
    EXPECT_EQ(lists->SpAdressOnMapZastroy[0].Address, "КАРЛА МАРКСА#1");
    EXPECT_EQ(flags().size(), 1u);
}

TEST_F(FirmFlagsOnMap, PagesWithoutAListSayItOrDoNothing) {
    host.ActivePage = PageBuild;
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages, QStringList{lang.value(u"firm_empty")});
    // The transport page has no list of its own, so it gives neither a message nor a flag, even
    // with the catalogue listed.
    host.ActivePage = PageTransport;
    listFirms();
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(flags().empty());
}

TEST_F(FirmFlagsOnMap, FourHundredFirmsAreShownAndOneMoreIsRefused) {
    // With 401 rows the overflow message appears and no flag is placed; 400 rows pass and give the
    // one flag of the first row's firm.
    listRows(*lists->CatalogTable, 401);
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages, QStringList{lang.value(u"firm_overflow")});
    EXPECT_TRUE(flags().empty());
    lists->StartList(*lists->CatalogTable, nullptr);
    listRows(*lists->CatalogTable, 400);
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(flags().size(), 1u);
}

TEST_F(FirmFlagsOnMap, MoreThanSixHundredAddedObjectsAreRefused) {
    listFirms("IDF = 107");
    lists->LoadedObjectCount = map.ObjectCount() - 601;
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages, QStringList{lang.value(u"meet_lim")});
    EXPECT_TRUE(flags().empty());
    lists->LoadedObjectCount = map.ObjectCount() - 600;
    lists->Button_SpisShowClick();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(flags().size(), 1u);
}

TEST_F(FirmFlagsOnMap, TakingThemAwayRemovesEveryFlagAndStartsTheLookAgain) {
    const int houses = map.ObjectCount();
    listFirms("IDF = 107");
    lists->Button_SpisShowClick();
    // The card link puts flags on the houses of another firm, so they sit among the map's objects
    // apart from the list's own flag.
    lists->RichView_CatalogJump(TListLink::flags(kMoika, "Поставить флажки на карте"));
    // A flag of another list between the map's own objects, and a note that is no flag.
    map.AppendObject();
    map.CurrentObject.ObjectType = cZametka;
    // Kind 65 is not the flag kind, so this note is not counted as a flag and must still be on the
    // map after hiding.
    map.CurrentObject.Kind = 65;
    map.SetZametka(TQOBMapZametka{1, 1, "DEFLIB", "1", "заметка"});
    map.PostObject();
    ASSERT_EQ(flags().size(), 3u);
    // Hiding removes every flag, whichever way it was placed. Only the houses and the kind-65 note
    // remain, the counter goes back to 1 and no flags are counted as shown.
    lists->Button_SpisHideClick();
    EXPECT_TRUE(flags().empty());
    EXPECT_EQ(map.ObjectCount(), houses + 1);
    EXPECT_EQ(map.Objects().back().Kind, 65);
    EXPECT_EQ(lists->FlagPlacementCounter, 1);
    EXPECT_EQ(flagsShown, 0);
    // The houses are still found where they were.
    EXPECT_EQ(map.FindAddressLike(-1, QString(), "МИРА", "10"), houseIndex(kHouseMira10));
    // Because the counter was reset, the next placement starts again at icon "1".
    lists->Button_SpisShowClick();
    ASSERT_EQ(flags().size(), 1u);
    EXPECT_EQ(flags()[0].Icon, "1");
}

} // namespace

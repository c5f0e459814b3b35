// The special lists of the catalogue list over the small module: the start list of a module, the
// firm of a banner with its card open, and the important phones, each with its history record.
#include "CatalogFeatureFixture.h"

namespace {

using namespace CatalogFixture;

class SpecialLists : public CatalogFeatures {
protected:
    void mark(const char* column, const QString& ids) {
        exec(module.Data.ADOConnection1, QStringLiteral("UPDATE baseFirm SET \"%1\" = 1 WHERE IDF IN (%2)")
                                             .arg(QLatin1String(column), ids));
    }
    std::vector<int> listed() const { return lists->CatalogTable->firmIds(); }
    int records() const { return lists->CatalogHistory.History.size(); }
};

TEST_F(SpecialLists, AModuleWithoutStartFirmsStartsWithAnEmptyListAndNoRecord) {
    listFirms();
    lists->ShowTopBanners(nullptr);
    EXPECT_EQ(lists->CatalogTable->count(), 0);
    EXPECT_EQ(records(), 0);
    EXPECT_FALSE(lists->CatalogHistory.HistoryStarted);
    EXPECT_EQ(host.FirmCounts.last(), lang.value(u"am_firm_list") + " 0");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SpecialLists, TheStartFirmsComeInNameOrderOneWayOrTheOther) {
    mark("Start", "101, 103, 106");
    const std::vector<int> up{kMoika, kPharmacy, kCafe};
    const std::vector<int> down{kCafe, kPharmacy, kMoika};
    bool sawUp = false, sawDown = false;
    for (int run = 0; run < 40 && !(sawUp && sawDown); ++run) {
        lists->ShowTopBanners(nullptr);
        sawUp = sawUp || listed() == up;
        sawDown = sawDown || listed() == down;
        ASSERT_TRUE(listed() == up || listed() == down);
    }
    EXPECT_TRUE(sawUp && sawDown);
    EXPECT_TRUE(lists->CatalogHistory.HistoryStarted);
    EXPECT_EQ(host.FirmCounts.last(), lang.value(u"am_firm_list") + " 3");
}

TEST_F(SpecialLists, ABannerListsItsFirmWithTheCardOpen) {
    listFirms();
    const int before = records();
    EXPECT_TRUE(lists->ListBannerFirm(kBank, Qt::ControlModifier));
    EXPECT_EQ(listed(), std::vector<int>{kBank});
    EXPECT_TRUE(lists->CatalogTable->cardOpen(0));
    EXPECT_EQ(lists->CatalogTable->OpenCardRow, 0);
    EXPECT_EQ(records(), before + 1);
    EXPECT_EQ(lists->LastListedObjectId, -1);
    // A banner of no firm of the catalogue changes nothing.
    EXPECT_FALSE(lists->ListBannerFirm(999, Qt::NoModifier));
    EXPECT_EQ(listed(), std::vector<int>{kBank});
    EXPECT_EQ(records(), before + 1);
}

TEST_F(SpecialLists, TheImportantPhonesFollowTheHistoryRule) {
    mark("SpecFirm", "102, 107");
    lists->ListSpecFirms();
    EXPECT_EQ(listed(), (std::vector<int>{kBank, kBakery}));
    EXPECT_EQ(host.Pages, std::vector<TMainPage>{PageCatalogPoisk});
    EXPECT_EQ(host.Waiting, (std::vector<bool>{true, false}));
    EXPECT_EQ(records(), 1);
    // Back is enabled only once an earlier record exists.
    EXPECT_TRUE(host.HistoryButtons.empty());
    lists->ListSpecFirms();
    EXPECT_EQ(records(), 2);
    ASSERT_FALSE(host.HistoryButtons.empty());
    EXPECT_EQ(host.HistoryButtons.back(), std::make_pair(true, false));
}

} // namespace

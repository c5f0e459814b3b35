// The favourites list over the small module: listed in the catalogue's order, added from the
// catalogue list's menu and removed from its own, each menu acting on its own list's row.
#include "CatalogFeatureFixture.h"

#include "catalog/Favourites.h"

#include <QMenu>
#include <QTest>

namespace {

using namespace CatalogFixture;

class Favourites : public CatalogFeatures {
protected:
    void SetUp() override {
        CatalogFeatures::SetUp();
        favourites = std::make_unique<TFavourites>(&window, host, host.Session, *lists);
    }
    void add(int firmId) { favourites->N1Click(rowOf(firmId)); }
    std::vector<int> listed() const { return lists->IzbranTable->firmIds(); }
    TFirmList& izbran() const { return *lists->IzbranTable; }

    std::unique_ptr<TFavourites> favourites;
};

TEST_F(Favourites, TheFileIdsAreListedInTableOrderWithoutTheMissingOnes) {
    ASSERT_TRUE(favourites->LoadFavourites({kBakery, 999, kMoika, kCafe}));
    EXPECT_EQ(listed(), (std::vector<int>{kMoika, kCafe, kBakery}));
    EXPECT_EQ(favourites->FirmIds(), (std::vector<std::int32_t>{kMoika, kCafe, kBakery}));
    EXPECT_FALSE(favourites->FavouritesTableDetached);
    ASSERT_TRUE(favourites->LoadFavourites({}));
    EXPECT_EQ(izbran().count(), 0);
    EXPECT_TRUE(favourites->FavouritesTableDetached);
}

TEST_F(Favourites, AddingClosesEveryCardAndAppendsTheFirmLast) {
    listFirms();
    add(kCafe);
    add(kMoika);
    lists->RichView_IzbranRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
    lists->RichView_IzbranRVMouseUp(2, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(izbran().cardOpen(0));
    ASSERT_TRUE(izbran().cardOpen(2));
    const QString ids = lists->CurrentListIds();
    const std::vector<int> catalogue = lists->CatalogTable->firmIds();
    const qsizetype counts = host.FirmCounts.size();
    add(kFlowers);
    EXPECT_EQ(listed(), (std::vector<int>{kCafe, kMoika, kFlowers}));
    EXPECT_EQ(izbran().count(), 3); // no card is open
    EXPECT_EQ(izbran().OpenCardRow, -1);
    // The new row takes the stripe of its row number.
    EXPECT_EQ(izbran().row(2).Color, izbran().row(0).Color);
    EXPECT_NE(izbran().row(1).Color, izbran().row(0).Color);
    // The catalogue list, its ids and its count pane are the catalogue's own.
    EXPECT_EQ(lists->CurrentListIds(), ids);
    EXPECT_EQ(lists->CatalogTable->firmIds(), catalogue);
    EXPECT_EQ(host.FirmCounts.size(), counts);
}

TEST_F(Favourites, AFavouriteAddedAgainIsRefusedWithTheMessage) {
    listFirms();
    add(kCafe);
    ASSERT_TRUE(favourites->IsInIzbran(rowOf(kCafe)));
    EXPECT_FALSE(favourites->IsInIzbran(rowOf(kBank)));
    add(kCafe);
    EXPECT_EQ(listed(), std::vector<int>{kCafe});
    EXPECT_EQ(messages, QStringList{"В списке избранных фирм, выбранная вами фирма уже существует."});
}

TEST_F(Favourites, RemovingTakesTheCardAlongAndTheLastLeavesAnEmptyList) {
    listFirms();
    for (int id : {kCafe, kMoika, kBank}) {
        add(id);
    }
    lists->RichView_IzbranRVMouseUp(1, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(izbran().cardOpen(1));
    favourites->N2Click(1);
    EXPECT_EQ(listed(), (std::vector<int>{kCafe, kBank}));
    EXPECT_EQ(izbran().count(), 2);
    // A card's row stands for its firm; a row past the end does nothing.
    favourites->N2Click(5);
    favourites->N2Click(1);
    lists->RichView_IzbranRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(izbran().cardOpen(0));
    favourites->N2Click(0);
    EXPECT_EQ(izbran().count(), 0);
    EXPECT_TRUE(favourites->FavouritesTableDetached);
    add(kFlowers);
    EXPECT_EQ(listed(), std::vector<int>{kFlowers});
    EXPECT_FALSE(favourites->FavouritesTableDetached);
}

TEST_F(Favourites, EachMenuActsOnTheRowOfItsOwnListOpenedByMouseOrKeyboard) {
    listFirms();
    for (int id : {kCafe, kMoika, kBank}) {
        add(id);
    }
    window.resize(300, 600);
    for (TFirmListView* view : {lists->RichView_Catalog, lists->RichView_Izbran}) {
        view->setGeometry(0, 0, 280, 500);
        view->show();
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A right click on the catalogue's fifth row opens its menu on that row.
    TFirmListView* catalogue = lists->RichView_Catalog;
    QTest::mouseClick(catalogue->viewport(), Qt::RightButton, Qt::NoModifier,
                      catalogue->visualRect(lists->CatalogTable->index(4)).center());
    EXPECT_TRUE(favourites->PopupMenu1->isVisible());
    EXPECT_EQ(favourites->catalogMenuRow(), 4);
    favourites->PopupMenu1->close();
    // The menu key in the favourites opens their menu on their own current row.
    TFirmListView* view = lists->RichView_Izbran;
    view->setFocus();
    view->setCurrentIndex(izbran().index(2));
    QTest::keyClick(view, Qt::Key_Menu);
    EXPECT_TRUE(favourites->PopupMenu2->isVisible());
    EXPECT_EQ(favourites->favouritesMenuRow(), 2);
    favourites->N2->trigger();
    favourites->PopupMenu2->close();
    EXPECT_EQ(listed(), (std::vector<int>{kCafe, kMoika}));
    // Once its row is gone the menu's command does nothing.
    QTest::keyClick(view, Qt::Key_Menu);
    lists->StartList(izbran(), view);
    favourites->LoadFavourites({kBank});
    favourites->N2->trigger();
    EXPECT_EQ(listed(), std::vector<int>{kBank});
    // The catalogue's menu still adds its own row's firm.
    favourites->N1->trigger();
    EXPECT_EQ(listed(), (std::vector<int>{kBank, lists->CatalogTable->row(4).FirmId}));
}

} // namespace

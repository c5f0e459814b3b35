// The main window's frame layout as a pure function of the client size and the frame's state.
#include "app/MainLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One row of the layout table: the client size, the frame's state and the rectangle expected for
// each panel.
struct LayoutCase {
    QSize client;
    bool collapsed;
    bool rightShown;
    // Expected rectangles as x, y, width, height.
    QRect map, banner, right, catalog, megaPoisk, textZam, infoStreet, panel1;
};

// Prints a case as its size and state, e.g. "1000x700 collapsed", so failure messages name the
// row.
std::ostream& operator<<(std::ostream& os, const LayoutCase& c) {
    return os << c.client.width() << "x" << c.client.height() << (c.collapsed ? " collapsed" : " open")
              << (c.rightShown ? "" : " right hidden");
}

class MainLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MainLayoutTable, PlacesEveryPanel) {
    const LayoutCase& c = GetParam();
    TMainLayoutInput in;
    in.Client = c.client;
    in.Collapsed = c.collapsed;
    in.RightPanelShown = c.rightShown;
    const TMainLayout l = ComputeMainLayout(in);
    EXPECT_EQ(l.Map, c.map);
    // Map2 takes the very same rectangle as Map in every case.
    EXPECT_EQ(l.Map2, c.map);
    EXPECT_EQ(l.Panel_GifBaner, c.banner);
    EXPECT_EQ(l.Panel_Right, c.right);
    EXPECT_EQ(l.Panel_catalog, c.catalog);
    EXPECT_EQ(l.Panel_MegaPoisk, c.megaPoisk);
    EXPECT_EQ(l.Panel_TextZam, c.textZam);
    EXPECT_EQ(l.Panel_InfoStreet, c.infoStreet);
    EXPECT_EQ(l.Panel1, c.panel1);
    // The fixed offsets hold in every state.
    EXPECT_EQ(l.Panel_GifBaner.x(), c.client.width() - 279);
    EXPECT_EQ(l.Panel_Right.x(), c.client.width() - 279);
    // The right panel starts one pixel above the banner's bottom: 0 plus 68 less 1 gives 67.
    EXPECT_EQ(l.Panel_Right.y(), l.Panel_GifBaner.y() + l.Panel_GifBaner.height() - 1);
    EXPECT_EQ(l.Panel_catalog.x(), l.Panel_Right.x() - 272);
    EXPECT_EQ(l.Panel_catalog.height(), l.Panel_Right.height());
    EXPECT_EQ(l.Panel_MegaPoisk.x(), l.Panel_Right.x() - 273);
    // The search panel starts 41 below the right panel: 67 plus 41 gives 108.
    EXPECT_EQ(l.Panel_MegaPoisk.y(), l.Panel_Right.y() + 41);
    EXPECT_EQ(l.Panel_TextZam.x(), l.Panel_Right.x() - 337);
    // Measured from the bottom: 700 less 26 less 122 gives 552.
    EXPECT_EQ(l.Panel_InfoStreet.y(), c.client.height() - l.Panel_Bottom.height() - 122);
}

// Banner 68 high, bottom panel 26, tool strip 34 wide; the right panel is 279 wide.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MainLayoutTable,
    ::testing::Values(
        // Open: the right panel fills the column and the map ends at its left edge.
        LayoutCase{{1000, 700},
                   false,
                   true,
                   {34, 0, 687, 674},
                   {721, 0, 279, 68},
                   {721, 67, 279, 606},
                   {449, 67, 272, 606},
                   {448, 108, 273, 566},
                   {384, 108, 337, 260},
                   {1, 552, 330, 116},
                   {0, 0, 1000, 34}},
        LayoutCase{{1400, 900},
                   false,
                   true,
                   {34, 0, 1087, 874},
                   {1121, 0, 279, 68},
                   {1121, 67, 279, 806},
                   {849, 67, 272, 806},
                   {848, 108, 273, 600},
                   {784, 108, 337, 260},
                   {1, 752, 330, 116},
                   {0, 0, 1400, 34}},
        // Small: the floating panels keep to the room above the bottom panel.
        LayoutCase{{800, 400},
                   false,
                   true,
                   {34, 0, 487, 374},
                   {521, 0, 279, 68},
                   {521, 67, 279, 306},
                   {249, 67, 272, 306},
                   {248, 108, 273, 266},
                   {184, 108, 337, 260},
                   {1, 252, 330, 116},
                   {0, 0, 800, 34}},
        // Collapsed: 35 pixels of the right panel remain and the maps take the area beside the strip.
        LayoutCase{{1000, 700},
                   true,
                   true,
                   {34, 0, 966, 674},
                   {721, 0, 279, 68},
                   {721, 67, 279, 35},
                   {449, 67, 272, 35},
                   {448, 108, 273, 566},
                   {384, 108, 337, 260},
                   {1, 552, 330, 116},
                   {0, 0, 1000, 34}},
        LayoutCase{{1400, 900},
                   true,
                   true,
                   {34, 0, 1366, 874},
                   {1121, 0, 279, 68},
                   {1121, 67, 279, 35},
                   {849, 67, 272, 35},
                   {848, 108, 273, 600},
                   {784, 108, 337, 260},
                   {1, 752, 330, 116},
                   {0, 0, 1400, 34}},
        // Right panel hidden: open state, yet the maps take the whole area.
        LayoutCase{{1000, 700},
                   false,
                   false,
                   {34, 0, 966, 674},
                   {721, 0, 279, 68},
                   {721, 67, 279, 606},
                   {449, 67, 272, 606},
                   {448, 108, 273, 566},
                   {384, 108, 337, 260},
                   {1, 552, 330, 116},
                   {0, 0, 1000, 34}}));

// A client smaller than the fixed offsets must give rectangles with no negative width or height.
TEST(MainLayout, ATinyClientGivesNoNegativeSizes) {
    TMainLayoutInput in;
    in.Client = QSize(100, 50);
    const TMainLayout l = ComputeMainLayout(in);
    for (const QRect& r : {l.Map, l.Panel_Right, l.Panel_catalog, l.Panel_MegaPoisk, l.Panel_TextZam}) {
        EXPECT_GE(r.width(), 0);
        EXPECT_GE(r.height(), 0);
    }
}

TEST(MainLayout, CollapsedKeepsTheRightPanelsHeight) {
    TMainLayoutInput in;
    in.Client = QSize(1000, 700);
    in.Collapsed = true;
    // When folded the right panel takes CollapsedRightHeight, not the fixed 35 that the default
    // input gives.
    in.CollapsedRightHeight = 200;
    EXPECT_EQ(ComputeMainLayout(in).Panel_Right.height(), 200);
}

// A window position and the point the main menu must drop at.
struct MenuCase {
    QPoint window;
    QPoint drop;
};

class MainMenuPointTable : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MainMenuPointTable, DropsRightOfAndBelowTheWindowCorner) {
    EXPECT_EQ(MainMenuPoint(GetParam().window), GetParam().drop);
}

// The drop is the corner plus (250, 38), clamped at 0: (100, -100) gives (350, -62), shown as
// (350, 0).
INSTANTIATE_TEST_SUITE_P(Points, MainMenuPointTable,
                         ::testing::Values(MenuCase{{0, 10}, {250, 48}}, MenuCase{{-300, 10}, {0, 48}},
                                           MenuCase{{100, -100}, {350, 0}}, MenuCase{{-250, -38}, {0, 0}}));

TEST(PrintListChoice, CataloguePicksTheCatalogueAndEveryOtherPageTheFavourites) {
    EXPECT_EQ(PrintListChoice(PageCatalogPoisk), 0);
    EXPECT_EQ(PrintListChoice(PageTransport), 1);
    EXPECT_EQ(PrintListChoice(PageIzbran), 1);
    EXPECT_EQ(PrintListChoice(PageBuild), 1);
    // An index that is no page falls back to the catalogue list, 0.
    EXPECT_EQ(PrintListChoice(-1), 0); // no page
}

} // namespace

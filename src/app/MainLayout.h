// The main window's frame geometry: the pages of the right panel, the fixed offsets of the panels,
// and the layout as a pure function of the client size and the frame's state.
#pragma once

#include "catalog/MainPage.h"

#include <QRect>
#include <QSize>

namespace MainFrame {

// Offsets the frame keeps on every resize.
inline constexpr int kRightColumnOffset = 279; // banner and right panel: left of the client's right edge
inline constexpr int kCatalogOffset = 272;     // catalogue panel: left of the right panel
inline constexpr int kMegaPoiskOffset = 273;   // advanced-search panel: left of the right panel...
inline constexpr int kMegaPoiskDrop = 41;      // ...and below its top
inline constexpr int kTextZamOffset = 337;     // note text panel: left of the right panel
inline constexpr int kInfoStreetRise = 122;    // street information panel: above the bottom panel
inline constexpr int kSearchGroupOpen = 172;   // GroupBox_Poisk open
inline constexpr int kSearchGroupFolded = 13;  // GroupBox_Poisk folded
inline constexpr int kCollapsedRightHeight = 35;

// Sizes of our own choosing.
inline constexpr int kRightWidth = kRightColumnOffset; // the right column reaches the client's edge
inline constexpr int kBannerHeight = 68;               // room for a 60 pixel high banner
inline constexpr int kBottomHeight = 26;               // the status panel under everything
inline constexpr int kInstrWidth = 34;                 // the map tool strip left of the map
inline constexpr int kTopHeight = 38;                  // the top bar above the client area
// The smallest window at which the search group, the list and the status line stay whole.
inline constexpr QSize kMinimumWindow{800, 540};
inline constexpr int kCatalogWidth = kCatalogOffset;
inline constexpr int kMegaPoiskWidth = kMegaPoiskOffset;
inline constexpr int kMegaPoiskHeight = 600;
inline constexpr int kTextZamWidth = kTextZamOffset;
inline constexpr int kTextZamHeight = 260;
inline constexpr int kInfoStreetLeft = 1;
inline constexpr int kInfoStreetWidth = 330;
inline constexpr int kInfoStreetHeight = kInfoStreetRise - 6;
inline constexpr int kPanel1Height = 34;

// Where the main menu drops relative to the window's top-left corner.
inline constexpr int kMenuOffsetX = 250;
inline constexpr int kMenuOffsetY = 38;

} // namespace MainFrame

struct TMainLayoutInput {
    QSize Client;                                                // the client area below the top bar
    bool Collapsed = false;                                      // Button_HidePanel's tag is 1
    bool RightPanelShown = true;                                 // Panel_Right is visible
    int CollapsedRightHeight = MainFrame::kCollapsedRightHeight; // kept while collapsed
};

struct TMainLayout {
    QRect Map;
    QRect Map2;
    QRect Panel_Instr;
    QRect Panel_GifBaner;
    QRect Panel_Right;
    QRect Panel_Bottom;
    QRect Panel_catalog;
    QRect Panel_MegaPoisk;
    QRect Panel_TextZam;
    QRect Panel_InfoStreet;
    QRect Panel1;
};

// The rectangles of every frame panel in client coordinates. While the right panel is open the
// maps end at its left edge; folded or hidden, they take the whole area beside the tool strip.
TMainLayout ComputeMainLayout(const TMainLayoutInput& in);

// The full height of the right panel: the client less the banner and the bottom panel.
int OpenRightPanelHeight(QSize client);

// The main menu's drop point for a window whose top-left corner is at `windowTopLeft`.
QPoint MainMenuPoint(QPoint windowTopLeft);

// The firm-list print dialog's preselection for the active page: its list choice is clamped to
// its last item, so the catalogue page picks the catalogue list and every other the favourites.
int PrintListChoice(int activePage, int lastItem = 1);

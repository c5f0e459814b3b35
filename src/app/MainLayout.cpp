// The frame layout kept on every resize of the main window.
#include "app/MainLayout.h"

#include <algorithm>

using namespace MainFrame;

// Example: a 800×540 client gives 540 − 68 − 26 = 446. The result is clamped at 0 when the client
// is shorter than the banner plus the bottom panel.
int OpenRightPanelHeight(QSize client) {
    return std::max(0, client.height() - kBannerHeight - kBottomHeight);
}

// Example for an open right panel and a 800×540 client. workHeight is 514 and rightLeft is 800 −
// 279 = 521. The banner is (521, 0, 279, 68) and rightTop is 67. The right panel is (521, 67, 279,
// 446). The map is (34, 0, 487, 514).
TMainLayout ComputeMainLayout(const TMainLayoutInput& in) {
    const int w = in.Client.width();
    const int h = in.Client.height();
    const int workHeight = std::max(0, h - kBottomHeight); // everything above the status panel
    TMainLayout l;

    l.Panel_Instr = QRect(0, 0, kInstrWidth, workHeight);
    l.Panel_Bottom = QRect(0, h - kBottomHeight, w, kBottomHeight);

    const int rightLeft = w - kRightColumnOffset;
    l.Panel_GifBaner = QRect(rightLeft, 0, kRightWidth, kBannerHeight);
    // One pixel over the banner's lower edge.
    const int rightTop = l.Panel_GifBaner.y() + l.Panel_GifBaner.height() - 1;
    const int rightHeight =
        in.Collapsed ? std::max(0, in.CollapsedRightHeight) : OpenRightPanelHeight(in.Client);
    l.Panel_Right = QRect(rightLeft, rightTop, kRightWidth, rightHeight);

    // Folded or hidden, the maps also cover the strip behind the right column. Using the earlier
    // example, the width becomes 800 − 34 = 766.
    if (in.Collapsed || !in.RightPanelShown) {
        l.Map = QRect(kInstrWidth, 0, std::max(0, w - kInstrWidth), workHeight);
    } else {
        l.Map = QRect(kInstrWidth, 0, std::max(0, w - kRightWidth - kInstrWidth), workHeight);
    }
    l.Map2 = l.Map;

    l.Panel_catalog = QRect(rightLeft - kCatalogOffset, rightTop, kCatalogWidth, rightHeight);
    l.Panel1 = QRect(0, 0, w, kPanel1Height);
    // Both floating panels are cut to the room left above the bottom panel. In the example,
    // floatTop is 67 + 41 = 108 and floatRoom is 514 − 108 = 406. Panel_MegaPoisk therefore gets
    // 406 instead of 600, while Panel_TextZam keeps its 260.
    const int floatTop = rightTop + kMegaPoiskDrop;
    const int floatRoom = std::max(0, workHeight - floatTop);
    l.Panel_TextZam =
        QRect(rightLeft - kTextZamOffset, floatTop, kTextZamWidth, std::min(kTextZamHeight, floatRoom));
    l.Panel_MegaPoisk =
        QRect(rightLeft - kMegaPoiskOffset, floatTop, kMegaPoiskWidth, std::min(kMegaPoiskHeight, floatRoom));
    // The panel sits kInfoStreetRise above the bottom panel but is 6 pixels shorter than that
    // rise. In the example its top is 540 − 26 − 122 = 392 and it ends 6 pixels above the status
    // panel.
    l.Panel_InfoStreet =
        QRect(kInfoStreetLeft, h - kBottomHeight - kInfoStreetRise, kInfoStreetWidth, kInfoStreetHeight);
    return l;
}

// Each coordinate is clamped at 0 separately. A window at (−300, 10) drops the menu at (0, 48).
QPoint MainMenuPoint(QPoint windowTopLeft) {
    return {std::max(0, windowTopLeft.x() + kMenuOffsetX), std::max(0, windowTopLeft.y() + kMenuOffsetY)};
}

// The page index is clamped to 0..lastItem, and a negative lastItem counts as 0. With the default
// lastItem of 1: index 0 gives 0, index 3 gives 1, and −1 (no current page) gives 0.
int PrintListChoice(int activePage, int lastItem) {
    return std::clamp(activePage, 0, std::max(0, lastItem));
}

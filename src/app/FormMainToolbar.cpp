// The right panel's toolbar: the page buttons, folding the right panel and the search group, the
// close buttons of the floating panels, and the hidden developer button.
#include "app/FormMain.h"

#include "app/MainLayout.h"
#include "map/Plentor.h"
#include "mapui/MapToolStrip.h"
#include "platform/Pictograms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// Decided by the open module alone. Several page handlers switch the page stack only when this is
// true.
bool TFormMain::IsCityModule() const {
    return OpenModule.IsCity();
}

// Every page handler ends here, so choosing a page always unfolds the right panel (tag 0) and then
// recomputes the layout through WMSize.
void TFormMain::showPage(QToolButton* pressed) {
    PressPageButton(pressed);
    Button_HidePanel->setChecked(false);
    Button_HidePanel->setIcon(FrameIcon(TFrameIcon::FoldUp));
    Button_HidePanelTag = 0;
    WMSize();
}

void TFormMain::Button_CatalClick() {
    // A region capture still in progress would keep the region tool active on the map, so the pick
    // tool is clicked and left checked.
    if (Map->Instrument() == iRegion) {
        // The region capture of the advanced search ends with the pick tool.
        mapTools().Button_Pick->click();
        mapTools().Button_Pick->setChecked(true);
    }
    if (IsCityModule()) {
        PageControl_Main->setCurrentIndex(PageCatalogPoisk);
    }
    // Height 0 hides the search group but leaves SearchGroupOpen as it was, so a later fold toggle
    // still starts from the stored state.
    GroupBox_Poisk->setFixedHeight(0);
    Panel_MegaPoisk->hide();
    Button_Undo->show();
    Button_Redo->show();
    Panel_Bottom1->show();
    StatusPane_KolvoFirm->show();
    Panel_catalog->show();
    showPage(Button_Catal); // gives the catalogue panel the right panel's height
    // Focus is given only while the combo is enabled.
    if (ComboBox_catalog->isEnabled()) {
        ComboBox_catalog->setFocus();
    }
}

void TFormMain::Button_PoiskClick() {
    if (IsCityModule()) {
        PageControl_Main->setCurrentIndex(PageCatalogPoisk);
    }
    // Opens the group without touching its fold flag.
    GroupBox_Poisk->setFixedHeight(MainFrame::kSearchGroupOpen);
    Panel_catalog->hide();
    Button_Undo->show();
    Button_Redo->show();
    Panel_Bottom1->show();
    StatusPane_KolvoFirm->show();
    showPage(Button_Poisk);
}

// Undo and Redo are hidden here, and the bottom panel too, while the catalogue and search pages
// show them.
void TFormMain::Button_TransportClick() {
    Panel_catalog->hide();
    if (IsCityModule()) {
        PageControl_Main->setCurrentIndex(PageTransport);
    }
    Button_Undo->hide();
    Button_Redo->hide();
    Panel_MegaPoisk->hide();
    Panel_Bottom1->hide();
    showPage(Button_Transport);
}

void TFormMain::Button_IzbranClick() {
    Panel_catalog->hide();
    // Unlike the catalogue, search and transport pages, the page stack switches whatever the
    // module kind.
    PageControl_Main->setCurrentIndex(PageIzbran);
    Button_Undo->hide();
    Button_Redo->hide();
    Panel_MegaPoisk->hide();
    StatusPane_KolvoFirm->hide();
    Panel_Bottom1->show();
    showPage(Button_Izbran);
}

void TFormMain::Button_LANClick() {
    Panel_catalog->hide();
    PageControl_Main->setCurrentIndex(PageLAN);
    Button_Undo->hide();
    Button_Redo->hide();
    Panel_MegaPoisk->hide();
    Panel_Bottom1->hide();
    StatusPane_KolvoFirm->hide();
    // The favourites button is unchecked explicitly before this page's button is pressed.
    Button_Izbran->setChecked(false);
    showPage(Button_LAN);
}

// Toggles the fold. Folding (tag 0 to 1) stores the current height in Panel_RightTag, hides the
// catalogue and search panels and shrinks the panel to kCollapsedRightHeight. Unfolding only
// resets the flag and icon and leaves the size to WMSize.
void TFormMain::RzBmpButton2Click() {
    if (Button_HidePanelTag == 0) {
        Button_HidePanel->setChecked(true);
        Button_HidePanel->setIcon(FrameIcon(TFrameIcon::FoldDown));
        Button_HidePanelTag = 1;
        Panel_RightTag = Panel_Right->height();
        Panel_catalog->hide();
        Panel_MegaPoisk->hide();
        Panel_Right->resize(Panel_Right->width(), MainFrame::kCollapsedRightHeight);
    } else {
        Button_HidePanel->setChecked(false);
        Button_HidePanel->setIcon(FrameIcon(TFrameIcon::FoldUp));
        Button_HidePanelTag = 0;
    }
    WMSize();
}

// Flips SearchGroupOpen and sets the matching height, arrow and tooltip. For example, an open
// group becomes folded with a down arrow.
void TFormMain::Button_findHideClick() {
    SearchGroupOpen = !SearchGroupOpen;
    if (SearchGroupOpen) {
        GroupBox_Poisk->setFixedHeight(MainFrame::kSearchGroupOpen);
        Button_findHide->setArrowType(Qt::UpArrow);
        Button_findHide->setToolTip(QStringLiteral("Скрыть панель поиска"));
    } else {
        GroupBox_Poisk->setFixedHeight(MainFrame::kSearchGroupFolded);
        Button_findHide->setArrowType(Qt::DownArrow);
        Button_findHide->setToolTip(QStringLiteral("Показать панель поиска"));
    }
}

void TFormMain::Button_HidePanelCatalClick() {
    Panel_catalog->hide();
}

void TFormMain::Button_HideInfoStreetClick() {
    Panel_InfoStreet->hide();
}

// Prints only while the firm-print menu item is enabled. Any exception thrown while printing ends
// in a message instead of leaving the handler.
void TFormMain::SpeedButton1Click() {
    try {
        if (N_PrintFirm->isEnabled()) {
            N_PrintFirmClick();
        }
    } catch (...) {
        ShowMessage(QStringLiteral("Ошибка печати"));
    }
}

// Each click flips the map's index use and sets its file name. The caption shows the new state,
// for example "Generate !True" after enabling it.
void TFormMain::Button14Click() {
    Map->SetUseIndex(!Map->UseIndex());
    Map->SetFileName(QStringLiteral("ChIndexMapChild.map"));
    Button14->setText(QStringLiteral("Generate !") +
                      (Map->UseIndex() ? QStringLiteral("True") : QStringLiteral("False")));
}

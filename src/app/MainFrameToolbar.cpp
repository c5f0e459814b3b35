// The right panel's toolbar: the page buttons, folding the right panel and the search group, the
// close buttons of the floating panels, and the hidden developer button.
#include "app/MainFrame.h"

#include "app/MainLayout.h"
#include "catalog/MainPage.h"
#include "catalog/ModuleSession.h"
#include "map/Plentor.h"
#include "platform/Pictograms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// Every page button ends here. The given button is pressed and the others are released through
// PressPageButton. The right panel is forced open: the fold button is unchecked, gets the FoldUp
// icon and its tag is set to 0. WMSize runs last so that the layout sees the open state. Choosing
// any page while the panel is collapsed therefore opens it again.
void TMainFrame::showPage(QToolButton* pressed) {
    PressPageButton(pressed);
    Button_HidePanel->setChecked(false);
    Button_HidePanel->setIcon(FrameIcon(TFrameIcon::FoldUp));
    Button_HidePanelTag = 0;
    WMSize();
}

// Leaving a region capture comes first. While the map's instrument is iRegion, regionCaptureLeft
// is emitted before any panel changes. Only city modules switch the tab. Other modules keep their
// page and just get the catalogue panel over it.
void TMainFrame::Button_CatalClick() {
    if (map_.Instrument() == iRegion) {
        emit regionCaptureLeft();
    }
    if (session_.OpenModule.IsCity()) {
        PageControl_Main->setCurrentIndex(PageCatalogPoisk);
    }
    // A height of 0 hides the search group without changing SearchGroupOpen. Button_findHideClick
    // then still toggles from the flag's earlier value.
    GroupBox_Poisk->setFixedHeight(0);
    Panel_MegaPoisk->hide();
    Button_Undo->show();
    Button_Redo->show();
    Panel_Bottom1->show();
    StatusPane_KolvoFirm->show();
    Panel_catalog->show();
    showPage(Button_Catal); // gives the catalogue panel the right panel's height
    // Focus moves to the rubric combo only while it is enabled.
    if (ComboBox_catalog->isEnabled()) {
        ComboBox_catalog->setFocus();
    }
}

// Unlike the catalogue button, this one neither checks for a region capture nor hides
// Panel_MegaPoisk. Both stay as they were.
void TMainFrame::Button_PoiskClick() {
    if (session_.OpenModule.IsCity()) {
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

// Undo, redo and the bottom row are hidden here. StatusPane_KolvoFirm is not touched and keeps
// whatever the previous page left.
void TMainFrame::Button_TransportClick() {
    Panel_catalog->hide();
    if (session_.OpenModule.IsCity()) {
        PageControl_Main->setCurrentIndex(PageTransport);
    }
    Button_Undo->hide();
    Button_Redo->hide();
    Panel_MegaPoisk->hide();
    Panel_Bottom1->hide();
    showPage(Button_Transport);
}

// The favourites tab is set for every module type. The bottom row stays, but the firm count is
// hidden.
void TMainFrame::Button_IzbranClick() {
    Panel_catalog->hide();
    PageControl_Main->setCurrentIndex(PageIzbran);
    Button_Undo->hide();
    Button_Redo->hide();
    Panel_MegaPoisk->hide();
    StatusPane_KolvoFirm->hide();
    Panel_Bottom1->show();
    showPage(Button_Izbran);
}

// Button_Izbran is unchecked here as well as by PressPageButton. This keeps it released whatever
// PressPageButton does with it.
void TMainFrame::Button_LANClick() {
    Panel_catalog->hide();
    PageControl_Main->setCurrentIndex(PageLAN);
    Button_Undo->hide();
    Button_Redo->hide();
    Panel_MegaPoisk->hide();
    Panel_Bottom1->hide();
    StatusPane_KolvoFirm->hide();
    Button_Izbran->setChecked(false);
    showPage(Button_LAN);
}

// Only the tab, the catalogue panel and the bottom row change. Undo, redo, Panel_MegaPoisk and the
// firm count keep their previous state.
void TMainFrame::Button_MFindClick() {
    PageControl_Main->setCurrentIndex(PageMFind);
    Panel_catalog->hide();
    Panel_Bottom1->hide();
    showPage(Button_MFind);
}

// The button comes from the caller because it is not one of the frame's page-button fields.
void TMainFrame::RzBmpZametkaMapClick(QToolButton* button) {
    Panel_catalog->hide();
    Panel_MegaPoisk->hide();
    PageControl_Main->setCurrentIndex(PageZametkaMap);
    Button_Undo->hide();
    Button_Redo->hide();
    Button_Izbran->setChecked(false);
    StatusPane_KolvoFirm->hide();
    Panel_Bottom1->hide();
    showPage(button);
}

// The search group opens to kSearchGroupOpen here too, as on the search page, without changing its
// fold flag.
void TMainFrame::Novostroy_buttonClick(QToolButton* button) {
    if (session_.OpenModule.IsCity()) {
        PageControl_Main->setCurrentIndex(PageBuild);
    }
    GroupBox_Poisk->setFixedHeight(MainFrame::kSearchGroupOpen);
    Panel_catalog->hide();
    Button_Undo->hide();
    Button_Redo->hide();
    Panel_Bottom1->show();
    StatusPane_KolvoFirm->hide();
    showPage(button);
}

void TMainFrame::ShowReklamaPage(QToolButton* button) {
    Panel_catalog->hide();
    Panel_MegaPoisk->hide();
    PageControl_Main->setCurrentIndex(PageReklama);
    Button_Undo->hide();
    Button_Redo->hide();
    Panel_Bottom1->show();
    StatusPane_KolvoFirm->show();
    showPage(button);
}

// The fold button's tag decides the direction. Folding stores the current height in Panel_RightTag
// before shrinking the panel to kCollapsedRightHeight. Unfolding only resets the button; the
// height comes back through WMSize. The catalogue and advanced-search panels hidden by folding are
// not shown again on unfolding.
void TMainFrame::RzBmpButton2Click() {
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

// The flag flips first, and the group height, arrow and tooltip follow the new value. Open gives
// kSearchGroupOpen (172) and an up arrow. Folded gives kSearchGroupFolded (13) and a down arrow.
// Each tooltip names what the next click will do.
void TMainFrame::Button_findHideClick() {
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

void TMainFrame::Button_HidePanelCatalClick() {
    Panel_catalog->hide();
}

void TMainFrame::Button_HideInfoStreetClick() {
    Panel_InfoStreet->hide();
}

// The map's UseIndex flag is toggled and its file name set, then the button label shows the new
// state, for example "Generate !True" after turning it on.
void TMainFrame::Button14Click() {
    map_.SetUseIndex(!map_.UseIndex());
    map_.SetFileName(QStringLiteral("ChIndexMapChild.map"));
    Button14->setText(QStringLiteral("Generate !") +
                      (map_.UseIndex() ? QStringLiteral("True") : QStringLiteral("False")));
}

// This mirrors Button_LANClick: it hides the same panels and unchecks Button_Izbran before
// pressing its own button.
void TMainFrame::Button_Dop1Click() {
    Panel_catalog->hide();
    PageControl_Main->setCurrentIndex(PageDop1);
    Button_Undo->hide();
    Button_Redo->hide();
    Panel_MegaPoisk->hide();
    Button_Izbran->setChecked(false);
    Panel_Bottom1->hide();
    StatusPane_KolvoFirm->hide();
    showPage(Button_Dop1);
}

// The main window's part of the catalogue: it builds the catalogue's features and places their
// widgets on its pages, connects their buttons, and answers what they ask of it.
#include "app/AppSettings.h"
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "catalog/CatalogSettings.h"
#include "catalog/DataModule.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "mapui/MapPopup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

static_assert(CatalogSettings::kNoBlinkTime == TAppearance::kNoBlinkTime);
static_assert(CatalogSettings::kEndlessBlinkTime == TAppearance::kEndlessBlinkTime);

void TFormMain::buildCatalog() {
    TCatalogHost& host = *this;
    foundOnMap_ = std::make_unique<TFoundOnMap>(*Map, *TimerBlink, host);
    firmLists_ = std::make_unique<TFirmLists>(this, host, Session, *Map, *foundOnMap_);
    firmLists_->RedirectAddress = AppSettings::sites().Redirect;
    quickSearch_ = std::make_unique<TQuickSearch>(this, host, Session, *Map, *firmLists_, *foundOnMap_);

    // The frame's pages hold the search group and the lists.
    auto* searchGroup = new QVBoxLayout(frame().GroupBox_Poisk);
    searchGroup->setContentsMargins(0, 0, 0, 0);
    searchGroup->addWidget(quickSearch_->QuickSearch);
    quickSearch_->QuickSearch->show();
    const auto place = [](QWidget* page, QWidget* view) {
        auto* layout = qobject_cast<QBoxLayout*>(page->layout());
        if (!layout) {
            layout = new QVBoxLayout(page);
            layout->setContentsMargins(3, 3, 3, 3);
        }
        // The list takes the room the page kept for it.
        if (layout->count() > 0 && layout->itemAt(layout->count() - 1)->spacerItem()) {
            delete layout->takeAt(layout->count() - 1);
        }
        layout->addWidget(view, 1);
        view->show();
    };
    place(frame().Tab_catalogPoisk, firmLists_->RichView_Catalog);
    place(frame().Tab_izbran, firmLists_->RichView_Izbran);
    buildFavourites();
    buildCardOutput(); // FormMainPrint.cpp
    connect(frame_, &TMainFrame::catalogueListShown, this, [this] {
        // A region being applied over an open city has no catalogue list to count.
        if (Session.OpenModule.IsCity() && Session.Loaded.IsCity()) {
            firmLists_->showFirmCount();
        }
    });
    connect(frame().Button_Undo, &QToolButton::clicked, this, &TFormMain::Button_UndoClick);
    connect(frame().Button_Redo, &QToolButton::clicked, this, &TFormMain::Button_RedoClick);
}

// ---- Handlers that its controls and the window's own steps call ----

void TFormMain::RichView_CatalogRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    firmLists_->RichView_CatalogRVMouseUp(Row, Button, Shift);
}
void TFormMain::Button_UndoClick() {
    firmLists_->Button_UndoClick();
}
void TFormMain::Button_RedoClick() {
    firmLists_->Button_RedoClick();
}
void TFormMain::reportDatabaseError(const QString& What, const QString& Error) {
    TCatalogHost::reportDatabaseError(What, Error);
}

// ---- What the catalogue asks of the window ----

void TFormMain::showWaiting(bool Visible) {
    if (!ShowWaiting) {
        return;
    }
    ShowWaiting(Visible);
    if (Visible) {
        // Lets the window appear; a second search cannot start meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TFormMain::showMainPage(TMainPage Page) {
    // A page with a button of its own is shown as that button shows it.
    QToolButton* button = Page == PageCatalogPoisk ? frame().Button_Poisk
                          : Page == PageTransport  ? frame().Button_Transport
                          : Page == PageIzbran     ? frame().Button_Izbran
                          : Page == PageLAN        ? frame().Button_LAN
                                                   : nullptr;
    if (button) {
        button->click();
    } else {
        frame().PageControl_Main->setCurrentIndex(Page);
    }
}

void TFormMain::showRubricTitle(const QString& Text) {
    frame().Label1->setText(Text);
}

void TFormMain::showFirmCount(const QString& Text) {
    frame().StatusPane_KolvoFirm->setText(Text);
}

bool TFormMain::catalogPanelVisible() const {
    return frame().Panel_catalog->isVisible();
}

void TFormMain::enableHistoryButtons(bool Back, bool Forward) {
    frame().Button_Undo->setEnabled(Back);
    frame().Button_Redo->setEnabled(Forward);
}

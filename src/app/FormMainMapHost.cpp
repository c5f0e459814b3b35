// What the map handlers, the click information and the transport page ask of the main window
// (TMapUiHost): the window's own members and the catalogue's features answer.
#include "app/FormMain.h"

#include "app/FormOptions.h"
#include "app/MainFrame.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QToolButton>

// The tab index is cast straight to TMainPage, so the tab order must match the enum's values.
TMainPage TFormMain::currentPage() const {
    return TMainPage(frame().PageControl_Main->currentIndex());
}

void TFormMain::setCurrentPage(TMainPage Page) {
    frame().PageControl_Main->setCurrentIndex(Page);
}

// The catalogue search, transport, favourites and network pages open through a click on their
// frame buttons, which runs those buttons' handlers. Any other page only changes the tab.
void TFormMain::openPage(TMainPage Page) {
    switch (Page) {
    case PageCatalogPoisk:
        frame().Button_Poisk->click();
        break;
    case PageTransport:
        frame().Button_Transport->click();
        break;
    case PageIzbran:
        frame().Button_Izbran->click();
        break;
    case PageLAN:
        frame().Button_LAN->click();
        break;
    default:
        frame().PageControl_Main->setCurrentIndex(Page);
        break;
    }
}

void TFormMain::unfoldRightPanel() {
    // The fold button is clicked only when the tag is 1; any other value leaves the panel as it
    // is.
    if (frame().Button_HidePanelTag == 1) {
        frame().Button_HidePanel->click();
    }
}

// A new snapshot is taken on every call: the clicked colour comes from the window's own field, and
// the rest from the options form.
TMapUiSettings TFormMain::mapSettings() const {
    TMapUiSettings s;
    s.FoundColor = options_->FoundColor();
    s.ClickedColor = ClickedObjectColor;
    s.ScrollStep = options_->ScrollStep();
    s.InvertWheel = options_->InvertWheel();
    return s;
}

void TFormMain::showDatabaseError(const QString& What, const QString& Error) {
    reportDatabaseError(What, Error);
}

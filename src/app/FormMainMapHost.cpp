// What the map handlers, the click information and the transport page ask of the main window
// (TMapUiHost): the window's own members and the catalogue's features answer.
#include "app/FormMain.h"

#include "app/FormOptions.h"

#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/NewBuildings.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "map/Plentor.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

TMainPage TFormMain::currentPage() const {
    return TMainPage(frame().PageControl_Main->currentIndex());
}

void TFormMain::setCurrentPage(TMainPage Page) {
    frame().PageControl_Main->setCurrentIndex(Page);
}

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
    if (frame().Button_HidePanelTag == 1) {
        frame().Button_HidePanel->click();
    }
}

bool TFormMain::printAreaMode() const {
    return mainMenu().PrintAreaMode;
}

void TFormMain::printAreaCancelled() {
    mainMenu().PrintAreaMode = false;
    Map2->SetInstrument(iPick);
}

void TFormMain::printAreaSelected() {
    mainMenu().PrintAreaMode = false;
    if (PrintSelect) {
        // The print dialog is modal: it opens once the release is done.
        QTimer::singleShot(0, this, [this] { PrintSelect(QStringLiteral("map1")); });
    }
}

const QStringList& TFormMain::kindNames() const {
    return Memo3;
}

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

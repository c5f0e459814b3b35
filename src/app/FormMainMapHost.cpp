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

void TFormMain::showNewBuildings(const std::vector<int>& FirmIds) {
    if (!newBuildings_->listFirms(FirmIds)) {
        return;
    }
    frame().PageControl_Main->setCurrentIndex(PageBuild);
    frame().PressPageButton(Novostroy_button);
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

void TFormMain::startCatalogList() {
    firmLists_->StartList(*firmLists_->CatalogTable, firmLists_->RichView_Catalog);
    setFirmCount(0);
}

void TFormMain::appendCatalogFromQuery() {
    firmLists_->CreateSPFirm(*firmLists_->CatalogTable, quickSearch_->QuickSearch->ComboBox_poisk_name,
                             false);
}

void TFormMain::finishCatalogList() {
    firmLists_->FinishList(*firmLists_->CatalogTable, firmLists_->RichView_Catalog);
}

void TFormMain::openCatalogRow(int Row) {
    RichView_CatalogRVMouseUp(Row, Qt::LeftButton, Qt::NoModifier);
}

void TFormMain::recordCatalogHistory(std::uint8_t Kind, const QString& Param) {
    RecordCatalogHistory(Kind, Param);
}

void TFormMain::clearCatalogFlags() {
    firmLists_->SpAdressOnMapCatalog.clear();
}

void TFormMain::showDatabaseError(const QString& What, const QString& Error) {
    reportDatabaseError(What, Error);
}

QString TFormMain::streetCaption() const {
    // The street box of the search page names what it holds.
    return quickSearch_->QuickSearch->Edit1->placeholderText();
}

bool TFormMain::foundBlinking() const {
    return foundOnMap_->FoundBlinking;
}

void TFormMain::blinkFoundObjects(const std::vector<int>& Objects) {
    foundOnMap_->FoundBlinking = true;
    foundOnMap_->BlinkFoundObjects(Objects);
}

void TFormMain::stopFoundBlinking() {
    Map->StopBlink();
    foundOnMap_->FoundBlinking = false;
    TimerBlink->stop();
}

void TFormMain::keepStreetPiece(int Index, int Layer) {
    foundOnMap_->StreetPieces.push_back({Index, Layer});
}

void TFormMain::restoreStreetPieces() {
    RestoreStreetPieces();
}

int TFormMain::clickedStreetId() const {
    return foundOnMap_->ClickedStreetId;
}

const QString& TFormMain::clickedHouse() const {
    return foundOnMap_->ClickedHouse;
}

void TFormMain::setClickedAddress(int StreetId, const QString& House) {
    foundOnMap_->ClickedStreetId = StreetId;
    foundOnMap_->ClickedHouse = House;
}

int TFormMain::lastListedObjectId() const {
    return firmLists_->LastListedObjectId;
}

void TFormMain::setLastListedObjectId(int Id) {
    firmLists_->LastListedObjectId = Id;
}

void TFormMain::forgetFoundOnMap() {
    // The new map has emptied its blink list; the timer that would end the old blinking goes too.
    stopFoundBlinking();
    foundOnMap_->Forget();
    firmLists_->LastListedObjectId = -1;
}

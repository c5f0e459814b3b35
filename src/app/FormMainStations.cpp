// The main window's part of the extra page and of the outdoor-advertising page: it builds both
// features on their pages with the advertising page's button, gives the pages the module's
// stations and advertising, and forwards the handlers.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/NameDropDown.h"
#include "catalog/OutdoorAdverts.h"
#include "catalog/StationsPage.h"
#include "platform/BillboardIcon.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>

void TFormMain::buildStationsPages() {
    TCatalogHost& host = *this;
    stationsPage_ =
        std::make_unique<TStationsPage>(*frame().Tab_Dop1, *Map, *foundOnMap_, host, LangMessages);
    connect(stationsPage_->Button8, &QPushButton::clicked, this, &TFormMain::Button8Click);
    outdoorAdverts_ =
        std::make_unique<TOutdoorAdverts>(*frame().TabSheet1, host, Session, LangMessages, *Map, *firmLists_);
    // A page button of its own, after the extra page's: the page is a list like the others.
    Button_NR =
        frameToolButton("Button_NR", BillboardIcon(), QStringLiteral("Наружная реклама"), frame().Panel_Top1);
    Button_NR->hide(); // shown by the load of a module with advertising firms
    frame().AddPageButton(Button_NR);
    connect(Button_NR, &QToolButton::clicked, this, &TFormMain::Button_NRClick);
}

void TFormMain::prepareStationsPages(const TLoadedModule& Loaded) {
    stationsPage_->setStations(Loaded.Stations);
    outdoorAdverts_->Clear();
    // Its own descriptions list into the catalogue list, which a region has not.
    frame().Button_Dop1->setVisible(Loaded.IsCity());
    Button_NR->setVisible(outdoorAdverts_->ModuleOpened(Loaded.Module.Traits.TrafficDirections));
}

void TFormMain::Button_NRClick() {
    frame().ShowReklamaPage(Button_NR);
    outdoorAdverts_->ShowAllNRInRV();
}

// ---- Forwards ----

void TFormMain::Button_Dop1Click() {
    frame().Button_Dop1Click();
}
void TFormMain::ListView1Change() {
    stationsPage_->ListView1Change();
}
void TFormMain::ListView1DblClick() {
    stationsPage_->ListView1DblClick();
}
void TFormMain::ListView1KeyPress(int Key) {
    stationsPage_->ListView1KeyPress(Key);
}
void TFormMain::Button_DopSt1Click() {
    stationsPage_->Button_DopSt1Click();
}
void TFormMain::Edit6Change() {
    stationsPage_->Edit6Change();
}
void TFormMain::Timer16Timer() {
    stationsPage_->Timer16Timer();
}
bool TFormMain::Edit6KeyDown(int Key) {
    return stationsPage_->ComboBox4->BoxKeyDown(Key);
}
bool TFormMain::Edit6KeyPress(int Key, const QString& Typed) {
    return stationsPage_->ComboBox4->BoxKeyPress(Key, Typed);
}
void TFormMain::ComboBox4KeyPress(int Key) {
    stationsPage_->ComboBox4->ListKeyPress(Key);
}
void TFormMain::ComboBox4KeyUp(int Key) {
    stationsPage_->ComboBox4->ListKeyUp(Key);
}
void TFormMain::ComboBox4Select(const QString& Name) {
    stationsPage_->ComboBox4->Select(Name);
}
void TFormMain::Button_SFindClick() {
    stationsPage_->Button_SFindClick();
}
void TFormMain::ShowAllNRInRV() {
    outdoorAdverts_->ShowAllNRInRV();
}
void TFormMain::CreateSPFirm_NR(TFirmList& Table, SqlQuery& Query) {
    outdoorAdverts_->CreateSPFirm_NR(Table, Query);
}
void TFormMain::CreateFirm_NR(TFirmListView* View, TFirmList& Table, int Idf, int Row) {
    outdoorAdverts_->CreateFirm_NR(View, Table, Idf, Row);
}
void TFormMain::NR_RichViewRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    outdoorAdverts_->NR_RichViewRVMouseUp(Row, Button, Shift);
}
void TFormMain::NR_RichViewJump(const TListLink& Link) {
    outdoorAdverts_->NR_RichViewJump(Link);
}
void TFormMain::NR_showcheckChange() {
    outdoorAdverts_->NR_showcheckChange();
}
void TFormMain::NR_typecomboChange() {
    outdoorAdverts_->NR_typecomboChange();
}
void TFormMain::ApplyNRFilter() {
    outdoorAdverts_->ApplyNRFilter();
}
void TFormMain::NR_set_filter(bool Flag) {
    outdoorAdverts_->NR_set_filter(Flag);
}

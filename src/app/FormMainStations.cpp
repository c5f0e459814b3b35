// The main window's part of the extra page and of the outdoor-advertising page: it builds both
// features on their pages with the advertising page's button, gives the pages the module's
// stations and advertising.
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
    stationsPage_ = std::make_unique<TStationsPage>(*frame().Tab_Dop1, *Map, *foundOnMap_, host, Session);
    connect(stationsPage_->Button8, &QPushButton::clicked, this, &TFormMain::Button8Click);
    outdoorAdverts_ = std::make_unique<TOutdoorAdverts>(*frame().TabSheet1, host, Session, *Map, *firmLists_);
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

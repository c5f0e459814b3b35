// The main window's part of the own firm descriptions: it builds the feature into the editor panel
// and the advanced search and wires the menus to it.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/Favourites.h"
#include "catalog/OwnDescriptions.h"

#include <QAction>
#include <QFrame>

void TFormMain::buildOwnDescriptions() {
    TCatalogHost& host = *this;
    ownDescriptions_ = std::make_unique<TOwnDescriptions>(
        frame().Panel_TextZam, advancedSearch_->OwnDescriptionArea, host, Session, *firmLists_);
    TMainMenu& m = mainMenu();
    for (QAction* item : {m.N20, m.N16, m.N17}) {
        item->setEnabled(true);
    }
    connect(m.N20, &QAction::triggered, this, &TFormMain::N20Click);
    connect(m.N16, &QAction::triggered, this, &TFormMain::N16Click);
    connect(m.N17, &QAction::triggered, this, &TFormMain::N17Click);
    // Each list's menu edits the firm of the row it was opened on.
    TFavourites& lists = favourites();
    for (QAction* item : {lists.N_textZam, lists.N_textZam2}) {
        item->setEnabled(true);
    }
    connect(lists.N_textZam, &QAction::triggered, this, &TFormMain::N_textZamClick);
    connect(lists.N_textZam2, &QAction::triggered, this, &TFormMain::N_textZam2Click);
}

// ---- Handlers that its controls and the window's own steps call ----

void TFormMain::N_textZamClick() {
    ownDescriptions_->N_textZamClick(favourites().catalogMenuRow());
}
void TFormMain::N_textZam2Click() {
    ownDescriptions_->N_textZam2Click(favourites().favouritesMenuRow());
}
void TFormMain::Button8Click() {
    ownDescriptions_->Button8Click();
}
void TFormMain::N20Click() {
    ownDescriptions_->N20Click();
}
void TFormMain::N16Click() {
    ownDescriptions_->N16Click();
}
void TFormMain::N17Click() {
    ownDescriptions_->N17Click();
}

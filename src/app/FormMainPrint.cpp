// The main window's part of the cards copied to the clipboard and the printed firm lists: it builds
// both features and wires the list menus and the print commands to them.
#include "app/FormMain.h"

#include "app/AppSettings.h"
#include "app/MainMenu.h"
#include "catalog/CardClipboard.h"
#include "catalog/CardCopy.h"
#include "catalog/Favourites.h"
#include "catalog/FormPrintSp.h"

#include <QAction>
#include <QGuiApplication>

void TFormMain::buildCardOutput() {
    TCatalogHost& host = *this;
    cardClipboard_ =
        std::make_unique<TCardClipboard>(host, Session, *firmLists_, *QGuiApplication::clipboard());
    TFavourites& f = *favourites_;
    for (QAction* item : {f.N_InBoof, f.N_InBoofIZ}) {
        item->setEnabled(true);
    }
    connect(f.N_InBoof, &QAction::triggered, this, &TFormMain::N_InBoofClick);
    connect(f.N_InBoofIZ, &QAction::triggered, this, &TFormMain::N_InBoofIZClick);

    printSp_ = std::make_unique<TFormPrintSp>(this, host, Session, *firmLists_, AppSettings::sites().Site);
    mainMenu().ShowPrintSp = [this](int Choice) { printSp_->ShowModal(Choice); };
    mainMenu().N_PrintFirm->setEnabled(true);
}

// ---- Handlers that its controls and the window's own steps call ----

void TFormMain::N_InBoofClick() {
    cardClipboard_->N_InBoofClick(favourites_->catalogMenuRow());
}
void TFormMain::N_InBoofIZClick() {
    cardClipboard_->N_InBoofIZClick(favourites_->favouritesMenuRow());
}
void TFormMain::MenuItem2Click(int NetworkId) {
    cardClipboard_->MenuItem2Click(NetworkId);
}

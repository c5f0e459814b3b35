// The main window's part of saving and printing map pictures: the feature built with the maps,
// its menu items enabled and wired to it.
#include "app/FormMain.h"

#include "app/AppSettings.h"
#include "app/MainMenu.h"
#include "mapui/MapPopup.h"
#include "mapui/MapPrinting.h"

#include <QAction>
#include <QTimer>

void TFormMain::buildMapPrinting() {
    mapPrinting_ = std::make_unique<TMapPrinting>(*this, *Map, *Map2, *this, Session, *mapHandlers_,
                                                  *mapTools_, AppSettings::sites().Site);
    PrintSelect = [this](const QString& What) { mapPrinting_->PrintSelect(What); };
    connect(&mainMenu(), &TMainMenu::printFragmentSelected, this, [this](const QString& Which) {
        if (PrintSelect) {
            // The print dialog is modal: it opens once the release is done.
            QTimer::singleShot(0, this, [this, Which] { PrintSelect(Which); });
        }
    });
    connect(mainMenu().N_SavePic, &QAction::triggered, this, &TFormMain::N_SavePicClick);
    connect(mainMenu().N26, &QAction::triggered, this, &TFormMain::PrintCurrentMap);
    connect(mapPopup().N25, &QAction::triggered, this, &TFormMain::PrintCurrentMap);
    for (QAction* item : {mainMenu().N_SavePic, mainMenu().N26, mainMenu().N_PrintMap, mapPopup().N25}) {
        item->setEnabled(true);
    }
}

// ---- Handlers that its controls and the window's own steps call ----

void TFormMain::N_SavePicClick() {
    mapPrinting_->N_SavePicClick();
}
void TFormMain::PrintCurrentMap() {
    mapPrinting_->PrintCurrentMap();
}

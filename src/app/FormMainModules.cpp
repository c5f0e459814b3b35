// The main window: the module list file, reopening the module menu from the toolbar, and what
// the menu asks of the window.
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "app/MainFrame.h"

#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "map/Plentor.h"

#include <QFrame>
#include <QPushButton>

void TFormMain::LoadCityFile() {
    std::vector<TCity> cities;
    switch (ReadCityFile(ProgramDir + AppSettings::kModuleListFile, AppSettings::kModuleListPhrase, cities)) {
    case TCityFileResult::Ok:
        CityModules = std::move(cities);
        break;
    case TCityFileResult::ReadError:
        // The table stays as it was; the tree is built from it.
        ShowErrorBox(nullptr, kReadErrorText);
        break;
    case TCityFileResult::FormatError:
        TerminateApplication();
        break;
    }
}

void TFormMain::SaveCityFile() {
    if (!WriteCityFile(ProgramDir + AppSettings::kModuleListFile, AppSettings::kModuleListPhrase,
                       CityModules)) {
        ShowErrorBox(nullptr, kWriteErrorText);
    }
}

void TFormMain::Button_LoadkraiClick() {
    Map->FoundObjects.clear();
    // Fires while the menu is already up, before another module can be opened.
    SCTimer.start();
    if (menu_) {
        menu_->KeepRememberedCity = true;
        menu_->ShowModal();
    }
}

void TFormMain::SCTimerTimer() {
    SCTimer.stop();
    // The favourites of the open module are saved here once the catalogue keeps favourites.
}

bool TFormMain::setRememberModule(bool remember) {
    RememberModule = remember;
    return SaveAutoload();
}

void TFormMain::showUpdateButton(bool shown) {
    frame().Button_UpDate->setVisible(shown);
}

void TFormMain::showRightPanel() {
    frame().Panel_Right->show();
}

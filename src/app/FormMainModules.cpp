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

QStringList TFormMain::LoadCityFile() {
    const QString path = SettingsFile(AppSettings::kModuleListFile, TSettingsPlace::TSeed::WhenNewer);
    std::vector<TCity> cities;
    std::vector<TCityListSkip> skipped;
    const TCityFileResult result = ReadCityFile(path, AppSettings::kModuleListPhrase, cities, &skipped);
    switch (result) {
    case TCityFileResult::Ok:
        CityModules = std::move(cities);
        CityListKeptLines.clear();
        for (const TCityListSkip& line : skipped) {
            CityListKeptLines << line.Text;
        }
        break;
    case TCityFileResult::ReadError:
        // The table stays as it was; the tree is built from it.
        ShowErrorBox(nullptr, ReadErrorText(path));
        break;
    case TCityFileResult::FormatError:
        // As after a read error; the menu says what is wrong with the file.
        break;
    }
    return CityListNotes(path, result, skipped);
}

void TFormMain::SaveCityFile() {
    const QString path = SettingsFile(AppSettings::kModuleListFile, TSettingsPlace::TSeed::WhenNewer);
    if (!WriteCityFile(path, AppSettings::kModuleListPhrase, CityModules, nullptr, CityListKeptLines)) {
        ShowErrorBox(nullptr, WriteErrorText(path));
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
    // Before another module can be chosen: the favourites are those of the module still open.
    if (!SaveIzbranBuh()) {
        ShowMessage(WriteErrorText(lastSaveError_));
    }
}

bool TFormMain::setRememberModule(bool remember) {
    RememberModule = remember;
    return SaveAutoload();
}

// Without the maker's site there is no update page to open, and no button for it.
void TFormMain::showUpdateButton(bool shown) {
    frame().Button_UpDate->setVisible(shown && !AppSettings::sites().Site.isEmpty());
}

void TFormMain::showRightPanel() {
    frame().Panel_Right->show();
}

QStringList TFormMain::loadModuleList() {
    return LoadCityFile();
}

void TFormMain::saveModuleList() {
    SaveCityFile();
}

void TFormMain::loadStartSettings() {
    LoadSetIni();
}

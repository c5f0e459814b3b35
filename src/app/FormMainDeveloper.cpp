// The main window's part of the data preparers' hidden commands: the feature on the developer
// panel, the hidden "Город" menu and the phone search's phrases wired to it.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/DataModule.h"
#include "catalog/QuickSearch.h"
#include "catalog/RubricTree.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>

void TFormMain::buildDeveloperTools() {
    TDeveloperHost& host = *this;
    developerTools_ = new TDeveloperTools(frame().Panel1, host, Session, *Map, *TreeView1, *TreeView2);
    TMainMenu& m = mainMenu();
    connect(m.N14, &QAction::triggered, this, &TFormMain::N14Click);
    connect(m.N15, &QAction::triggered, this, &TFormMain::N15Click);
    connect(m.N18, &QAction::triggered, this, &TFormMain::N18Click);
    quickSearch_->OnDeveloperPhrase = [tools = developerTools_](int Phrase) {
        tools->developerPhrase(Phrase);
    };
}

bool TFormMain::connectCity(const QString& modulePath) {
    TDataModule3* data = Session.Data();
    if (!data) {
        return false;
    }
    if (!data->ConnectDB(modulePath, TModuleKind::City)) {
        ShowMessage(data->ErrorString());
        return false;
    }
    return true;
}

// ---- Handlers that its controls and the window's own steps call ----

void TFormMain::N14Click() {
    developerTools_->N14Click();
}
void TFormMain::N15Click() {
    developerTools_->N15Click();
}
void TFormMain::N18Click() {
    developerTools_->N18Click();
}

bool TFormMain::rebuildRubricTrees() {
    return rubricTree_->LoadSuperTree();
}

void TFormMain::developerMessage(const QString& text) {
    ShowMessage(text);
}

void TFormMain::closeMainWindow() {
    close();
}

TModuleFileResult TFormMain::openCityMap(const QString& file) {
    return DecryptMap(file);
}

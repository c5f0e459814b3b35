// The main window's part of the data preparers' hidden commands: the feature on the developer
// panel, the hidden "Город" menu and the phone search's phrases wired to it, and the forwards.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/DataModule.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>

void TFormMain::buildDeveloperTools() {
    TDeveloperHost& host = *this;
    developerTools_ = new TDeveloperTools(frame().Panel1, host, *Map, *TreeView1, *TreeView2);
    TMainMenu& m = mainMenu();
    connect(m.N14, &QAction::triggered, this, &TFormMain::N14Click);
    connect(m.N15, &QAction::triggered, this, &TFormMain::N15Click);
    connect(m.N18, &QAction::triggered, this, &TFormMain::N18Click);
    OnDeveloperPhrase = [this](int Phrase) {
        if (Phrase == 0) {
            developerTools_->Button13->click();
        } else {
            RebuildAliases();
        }
    };
}

bool TFormMain::connectCity(const QString& modulePath) {
    if (!data_) {
        return false;
    }
    if (!data_->ConnectDB(modulePath, TModuleKind::City)) {
        ShowMessage(data_->ErrorString());
        return false;
    }
    return true;
}

// ---- Forwards ----

bool TFormMain::RebuildAliases() {
    return developerTools_->RebuildAliases();
}
bool TFormMain::ExportMarshXml(const QString& FileName) {
    return developerTools_->ExportMarshXml(FileName);
}
void TFormMain::Button1Click() {
    developerTools_->Button1Click();
}
void TFormMain::Button7Click() {
    developerTools_->Button7Click();
}
void TFormMain::Button13Click() {
    developerTools_->Button13Click();
}
void TFormMain::Button16Click() {
    developerTools_->Button16Click();
}
void TFormMain::Button17Click() {
    developerTools_->Button17Click();
}
void TFormMain::Button18Click() {
    developerTools_->Button18Click();
}
void TFormMain::Button20Click() {
    developerTools_->Button20Click();
}
void TFormMain::Button21Click() {
    developerTools_->Button21Click();
}
void TFormMain::N14Click() {
    developerTools_->N14Click();
}
void TFormMain::N15Click() {
    developerTools_->N15Click();
}
void TFormMain::N18Click() {
    developerTools_->N18Click();
}
void TFormMain::Start_OpenCity(const QString& Name) {
    developerTools_->Start_OpenCity(Name);
}

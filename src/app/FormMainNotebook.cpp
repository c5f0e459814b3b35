// The main window's part of the business notebook: the window built once, its toolbar button,
// and its pages written again after a language switch.
#include "app/FormMain.h"

#include "app/FormLoad.h"
#include "app/MainFrame.h"
#include "catalog/FormAfisha.h"

#include <QPushButton>

void TFormMain::buildNotebook() {
    notebook_ = std::make_unique<TFormAfisha>(this, static_cast<TCatalogHost&>(*this), Session);
    connect(frame().Button_Biz, &QPushButton::clicked, this, &TFormMain::Button_BizClick);
    OnLanguageChanged = [this] { notebook_->Retranslate(); };
}

void TFormMain::Button_BizClick() {
    notebook_->ShowModal();
}

void TFormMain::ConnectNotebookSteps(TLoadHooks& Hooks) {
    // The notebook reads the module when it is first opened, not while the user waits for the map.
    Hooks.BuildSeminarsPage = [this] { notebook_->BuildSeminarsPageWhenShown(); };
    Hooks.LoadAfisha = [this] { notebook_->LoadAfishaWhenShown(); };
}

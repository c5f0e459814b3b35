// The main window's small windows: the tips window, shown from the menu and once after the first
// load, the sign-up form of the hidden menu item, and the windows nothing shows: the update
// reminder, the questionnaire, the browser window and the internet confirmation.
#include "app/FormMain.h"

#include "app/FormBrowser.h"
#include "app/FormDlg.h"
#include "app/FormPodskaz.h"
#include "app/FormReg.h"
#include "app/FormSendAnket.h"
#include "app/FormUpd.h"
#include "app/MainMenu.h"
#include "app/MainTray.h"
#include "catalog/DataModule.h"

#include <QAction>
#include <QCheckBox>

void TFormMain::buildSecondaryWindows() {
    FormPodskaz = new TFormPodskaz(Session.Data() ? &Session.Data()->Table_Podskaz : nullptr, this);
    connect(mainMenu().N_Podskaz, &QAction::triggered, this, &TFormMain::N_PodskazClick);
    tray().PodskazAtStart = [this] { return FormPodskaz->Check_POdskazStart->isChecked(); };
    tray().ShowPodskaz = [this] {
        FormPodskaz->setWindowModality(Qt::NonModal);
        FormPodskaz->show();
    };
    FormReg = new TFormReg(this);
    FormUpd = new TFormUpd(this);
    FormSendAnket = new TFormSendAnket(this);
    FormBrowser = new TFormBrowser(BrowserURL, this);
    FormDlg = new TFormDlg(ShowInetDialog, InetDialogResult, this);
    mainMenu().N12->setEnabled(true);
    connect(mainMenu().N12, &QAction::triggered, this, &TFormMain::N12Click);
}

void TFormMain::N_PodskazClick() {
    // Modal without a loop of its own, as the about box.
    FormPodskaz->setWindowModality(Qt::ApplicationModal);
    FormPodskaz->show();
}

void TFormMain::N12Click() {
    FormReg->show();
}

// The main window's small windows: the tips window, shown from the menu and once after the first
// load, the sign-up form of the hidden menu item and the update reminder.
#include "app/FormMain.h"

#include "app/FormPodskaz.h"
#include "app/FormReg.h"
#include "app/FormUpd.h"
#include "app/MainMenu.h"
#include "app/MainTray.h"
#include "catalog/DataModule.h"

#include <QAction>
#include <QCheckBox>

void TFormMain::buildSecondaryWindows() {
    FormPodskaz = new TFormPodskaz(data_ ? &data_->Table_Podskaz : nullptr, this);
    connect(mainMenu().N_Podskaz, &QAction::triggered, this, &TFormMain::N_PodskazClick);
    tray().PodskazAtStart = [this] { return FormPodskaz->Check_POdskazStart->isChecked(); };
    tray().ShowPodskaz = [this] {
        FormPodskaz->setWindowModality(Qt::NonModal);
        FormPodskaz->show();
    };
    FormReg = new TFormReg(this);
    FormUpd = new TFormUpd(this);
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

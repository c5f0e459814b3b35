// The main window's part of its frame: it builds the frame, the main menu and the tray, connects
// the buttons and items that open other parts of the window.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "app/MainTray.h"
#include "map/Plentor.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QToolButton>

void TFormMain::buildFrame() {
    frame_ = new TMainFrame(*this, *Map, *Map2, TreeView1, Session);
    tray_ = new TMainTray(*this, *Map, *this, Session);
    mainMenu_ = new TMainMenu(*this, *Map, *Map2, *frame_, *this, Session);
    TMainFrame& f = *frame_;
    connect(f.Button_Menu, &QPushButton::clicked, this, &TFormMain::Button_MenuClick);
    connect(f.Button_UpDate, &QPushButton::clicked, this, &TFormMain::Button9Click);
    connect(f.Button_Loadkrai, &QPushButton::clicked, this, &TFormMain::Button_LoadkraiClick);
    connect(f.SpeedButton1, &QToolButton::clicked, this, &TFormMain::SpeedButton1Click);
    connect(f.Button15, &QPushButton::clicked, this,
            [this] { WriteTranslatedMap(QStringLiteral("out.ini")); }); // into the current folder
    connect(f.TranslateToUkr, &QPushButton::clicked, this, &TFormMain::TranslateToUkrClick);
    connect(f.TranslateToRus, &QPushButton::clicked, this, &TFormMain::TranslateToRusClick);
    connect(f.Button9, &QPushButton::clicked, this, &TFormMain::Button9Click);
    TMainMenu& m = *mainMenu_;
    connect(m.N22, &QAction::triggered, this, &TFormMain::N22Click);
    connect(m.N24, &QAction::triggered, this, &TFormMain::N24Click);
    connect(m.N_Close, &QAction::triggered, this, &TFormMain::N_CloseClick);
    connect(m.N_Options, &QAction::triggered, this, &TFormMain::N_OptionsClick);
}

bool TFormMain::IsCityModule() const {
    return Session.OpenModule.IsCity();
}

// The base handler runs first. WindowStateChange also fires on restore and maximize, but only the
// change that leaves the window minimized hands over to the tray through AppMinimize.
void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        AppMinimize();
    }
}

// Returning false without calling the base means Tab and Shift+Tab do not move the focus from one
// child widget to the next.
bool TFormMain::focusNextPrevChild(bool /*next*/) {
    return false;
}

// These handlers only forward to the main menu and the tray, which were created in buildFrame and
// hold the actual behaviour.
void TFormMain::SpeedButton1Click() {
    mainMenu_->SpeedButton1Click();
}
void TFormMain::Button_MenuClick() {
    mainMenu_->Button_MenuClick();
}
void TFormMain::Button9Click() {
    mainMenu_->Button9Click();
}
void TFormMain::AppMinimize() {
    tray_->AppMinimize();
}

// The main window: creation, every show, the first show with the module menu, and the end of
// the program.
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "app/MainLayout.h"
#include "app/MainWindowPlace.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

void TFormMain::FormCreate() {
    HalfScreen = IniFile(SetIniFile()).readBool(u"opt", u"monitors", false);
    // A user folder that cannot be made shows up later, when its files cannot be written.
    if (!UserDataDir.isEmpty()) {
        ProgramFolders::makeFolder(UserDataDir);
    }
    if (HalfScreen) {
        applyHalfScreen(true);
    }
    LoadInetDlgOption();
    Session.Loaded.LayerSwitchScale = 4.0;
    FirstShowDone = false;
    Session.LangMessages.clear();
    // Empty until a module is loaded: the loader sets the real caption.
    setWindowTitle(Session.LangMessages.value(u"iss"));
    Session.Loaded.FeedbackAddresses.clear();
}

void TFormMain::FormShow() {
    if (HalfScreen) {
        applyHalfScreen(false);
    }
    Session.PhoneChangeNotice = QStringLiteral(
        "В связи с заменой номеров телефонов компании СибирьТелеком,\rмы указали 2 номера - новый и "
        "старый.\rНовый номер телефона указан после знака =>. \rЕсли вы не дозвонились по старому номеру, "
        "попробуйте позвонить по новому.\rУдачного общения!");
}

void TFormMain::ShowFirstTime() {
    if (FirstShowDone) {
        return;
    }
    FirstShowDone = true;
    // Everything of a module, the load screen included, happens inside the menu's modal run.
    if (menu_) {
        menu_->ShowModal();
    }
    if (!Terminated) {
        showMainWindow();
    }
}

void TFormMain::showMainWindow() {
    // The half-screen setting places the window itself, at every show.
    if (!HalfScreen) {
        windowPlace_->Place();
    }
    show();
}

void TFormMain::setModuleMenu(TFormMenu* menu) {
    menu_ = menu;
}

void TFormMain::TerminateApplication() {
    Terminated = true;
    if (TerminateHandler) {
        TerminateHandler();
        return;
    }
    // Queued, so the handler that asked finishes first; exit() ends nested modal loops too.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TFormMain::applyHalfScreen(bool setState) {
    const QScreen* monitor = screen();
    if (!monitor) {
        return;
    }
    if (setState) {
        setWindowState(Qt::WindowNoState);
    }
    // The left half of a small monitor is narrower than the window's usual smallest size: the
    // half wins, as the setting asks.
    const int half = monitor->geometry().width() / 2;
    setMinimumWidth(std::min(MainFrame::kMinimumWindow.width(), half));
    resize(half, height());
    move(0, 0);
}

// The desktop's logout, the end of the message loop and the ending signals, each turned into the
// main window's save of the session.
#include "app/SessionEnd.h"

#include "app/FormMain.h"

#include <QGuiApplication>
#include <QSessionManager>

TSessionEnd::TSessionEnd(TFormMain& main)
    : main_(main)
    , signals_([this](int Signal) { onSignal(Signal); }) {
    aboutToQuit_ = QObject::connect(qApp, &QCoreApplication::aboutToQuit, &main, [this] { onAboutToQuit(); });
#ifndef QT_NO_SESSIONMANAGER
    if (qGuiApp) {
        commitData_ = QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &main,
                                       [this](QSessionManager&) { onCommitData(); });
    }
#endif
}

TSessionEnd::~TSessionEnd() {
    QObject::disconnect(aboutToQuit_);
    QObject::disconnect(commitData_);
}

void TSessionEnd::onCommitData() {
    // The desktop may still cancel the logout, so the program goes on; only the data is saved.
    main_.EndSession(TExitPath::Logout);
}

void TSessionEnd::onAboutToQuit() {
    main_.EndSession(TExitPath::Quit);
}

void TSessionEnd::onSignal(int /*Signal*/) {
    main_.CloseFromOutside(TExitPath::Signal);
}

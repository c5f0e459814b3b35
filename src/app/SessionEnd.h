// Every way the desktop or the system ends the program, led to the main window's one save of the
// session: the logout's request for the data, the end of the message loop and the signals.
#pragma once

#include "platform/QuitSignals.h"

#include <QMetaObject>

class TFormMain;

class TSessionEnd {
public:
    // Listens for as long as it lives; the main window must outlive it.
    explicit TSessionEnd(TFormMain& main);
    ~TSessionEnd();
    TSessionEnd(const TSessionEnd&) = delete;
    TSessionEnd& operator=(const TSessionEnd&) = delete;

    // What each way out does; the application's signals and the signal pipe call these.
    void onCommitData();
    void onAboutToQuit();
    void onSignal(int Signal);

    bool catchesSignals() const { return signals_.isInstalled(); }

private:
    TFormMain& main_;
    TQuitSignals signals_;
    QMetaObject::Connection aboutToQuit_;
    QMetaObject::Connection commitData_;
};

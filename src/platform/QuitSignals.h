// The signals that ask the program to end (SIGTERM at logout or shutdown, SIGINT, SIGHUP),
// turned into a call on the event loop, where the program can close as the user closes it.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <signal.h>

class QSocketNotifier;

class TQuitSignals {
public:
    // The signals caught, in the order their previous handlers are kept.
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

    // Catches the signals; onSignal runs on the event loop of this thread with the signal's
    // number. Only one object at a time catches them: a second one catches nothing.
    explicit TQuitSignals(std::function<void(int Signal)> onSignal);
    // Puts the previous handlers back.
    ~TQuitSignals();
    TQuitSignals(const TQuitSignals&) = delete;
    TQuitSignals& operator=(const TQuitSignals&) = delete;

    bool isInstalled() const { return installed_; }

private:
    void readPending();

    std::function<void(int)> onSignal_;
    std::array<int, 2> fds_{-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, kSignals.size()> previous_{};
    bool installed_ = false;
};

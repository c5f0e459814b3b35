// Signals to end the program, caught by a handler that only writes the signal's number into a
// socket pair; the event loop reads it there and calls the program back.
#include "platform/QuitSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The one thing a signal handler may reach: the writing end of the pair, -1 while nobody listens.
std::atomic<int> signalWriteFd{-1};

extern "C" void writeSignalByte(int signal) {
    const int savedErrno = errno;
    const int fd = signalWriteFd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        // A full pipe already holds a request to end: losing this byte loses nothing.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TQuitSignals::TQuitSignals(std::function<void(int Signal)> onSignal)
    : onSignal_(std::move(onSignal)) {
    if (signalWriteFd.load() >= 0) {
        return;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_.data()) != 0) {
        fds_ = {-1, -1};
        return;
    }
    signalWriteFd.store(fds_[0]);
    notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readPending(); });
    struct sigaction action {};
    action.sa_handler = writeSignalByte;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on, so that no read or write elsewhere fails with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &previous_[i]);
    }
    installed_ = true;
}

TQuitSignals::~TQuitSignals() {
    if (installed_) {
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            ::sigaction(kSignals[i], &previous_[i], nullptr);
        }
        signalWriteFd.store(-1);
    }
    notifier_.reset();
    for (const int fd : fds_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void TQuitSignals::readPending() {
    unsigned char bytes[16];
    ssize_t n = 0;
    while ((n = ::read(fds_[1], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (onSignal_) {
                onSignal_(bytes[i]);
            }
        }
    }
}

// Single-instance guard over QLockFile, and the hand-over of a second start through a named pipe
// that only the holder of the lock reads.
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString guardFolder(const QString& folder) {
    QString dir =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (dir.isEmpty()) {
        dir = QDir::tempPath();
    }
    return dir;
}

// What a later start writes; any other line reaching the pipe is ignored.
constexpr char kHandOver[] = "show\n";
// A line longer than this is no request: what was read of it is dropped.
constexpr qsizetype kLongestLine = 64;

// Removes the pipe at `path`, and nothing else that may have taken its name.
void removePipe(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && S_ISFIFO(info.st_mode)) {
        ::unlink(path.constData());
    }
}

} // namespace

TSingleInstance::TSingleInstance(const QString& name, const QString& folder)
    : lockPath_(guardFolder(folder) + QLatin1Char('/') + name + QStringLiteral(".lock"))
    , pipePath_(guardFolder(folder) + QLatin1Char('/') + name + QStringLiteral(".pipe"))
    , lock_(lockPath_) {
    // A live holder's lock never goes stale by age; it is taken over only when the process that
    // wrote it is no longer running (a crash, a kill).
    lock_.setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() {
    notifier_.reset();
    for (const int fd : {readFd_, keepFd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (readFd_ >= 0) {
        removePipe(QFile::encodeName(pipePath_));
    }
}

bool TSingleInstance::AlreadyRunning() {
    if (held_) {
        return false;
    }
    if (lock_.tryLock(0)) {
        held_ = true;
        listen();
        return false;
    }
    // A lock that cannot be made at all (folder missing or read-only) must not keep the program
    // from starting; only a lock held by a running copy does.
    if (lock_.error() != QLockFile::LockFailedError) {
        return false;
    }
    handOver();
    return true;
}

void TSingleInstance::listen() {
    const QByteArray path = QFile::encodeName(pipePath_);
    // Only the holder of the lock makes the pipe, so one found here is a dead copy's.
    removePipe(path);
    // Without the pipe the program still runs; a second start then only ends.
    if (::mkfifo(path.constData(), S_IRUSR | S_IWUSR) != 0) {
        return;
    }
    readFd_ = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    keepFd_ = readFd_ < 0 ? -1 : ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (keepFd_ < 0) {
        if (readFd_ >= 0) {
            ::close(readFd_);
            readFd_ = -1;
        }
        removePipe(path);
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(readFd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readPending(); });
}

void TSingleInstance::readPending() {
    char chunk[256];
    ssize_t got = 0;
    while ((got = ::read(readFd_, chunk, sizeof chunk)) > 0) {
        pending_.append(chunk, got);
    }
    int asked = 0;
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        asked += pending_.first(end + 1) == kHandOver ? 1 : 0;
        pending_.remove(0, end + 1);
    }
    if (pending_.size() > kLongestLine) {
        pending_.clear();
    }
    // Several starts at once raise the window once.
    if (asked > 0 && OnHandOver) {
        OnHandOver();
    }
}

bool TSingleInstance::handOver() const {
    const QByteArray path = QFile::encodeName(pipePath_);
    // Fails at once when nobody reads the pipe (ENXIO) or there is none.
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool sent = false;
    // Only into a pipe: never into a file that took its name.
    if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
        // The running copy may end between the open and the write; that must not end this start
        // by a signal.
        struct sigaction ignore {};
        struct sigaction previous {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &previous);
        const ssize_t size = sizeof kHandOver - 1;
        sent = ::write(fd, kHandOver, size) == size;
        ::sigaction(SIGPIPE, &previous, nullptr);
    }
    ::close(fd);
    return sent;
}

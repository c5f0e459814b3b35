// Single-instance guard over QLockFile.
#include "platform/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString guardFolder(const QString& folder) {
    QString dir =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (dir.isEmpty()) {
        dir = QDir::tempPath();
    }
    return dir;
}

} // namespace

TSingleInstance::TSingleInstance(const QString& name, const QString& folder)
    : lockPath_(guardFolder(folder) + QLatin1Char('/') + name + QStringLiteral(".lock"))
    , lock_(lockPath_) {
    // A live holder's lock never goes stale by age; it is taken over only when the process that
    // wrote it is no longer running (a crash, a kill).
    lock_.setStaleLockTime(0);
}

bool TSingleInstance::AlreadyRunning() {
    if (held_) {
        return false;
    }
    if (lock_.tryLock(0)) {
        held_ = true;
        return false;
    }
    // A lock that cannot be made at all (folder missing or read-only) must not keep the program
    // from starting; only a lock held by a running copy does.
    return lock_.error() == QLockFile::LockFailedError;
}

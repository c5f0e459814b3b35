// The single-instance guard: a lock file in the user's runtime folder, held for the whole run
// and taken over when the process that held it is gone.
#pragma once

#include <QLockFile>
#include <QString>

class TSingleInstance {
public:
    // `folder` holds the lock; empty means the user's runtime folder.
    explicit TSingleInstance(const QString& name, const QString& folder = QString());

    // True when another running copy holds the guard. Otherwise this copy takes it and keeps
    // it until the object goes; later calls then return false.
    bool AlreadyRunning();

    bool isHeld() const { return held_; }
    const QString& lockPath() const { return lockPath_; }

private:
    QString lockPath_;
    QLockFile lock_;
    bool held_ = false;
};

// The single-instance guard: a lock file in the user's runtime folder, held for the whole run
// and taken over when the process that held it is gone; beside it a named pipe through which a
// second start hands over to the running copy.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

class TSingleInstance {
public:
    // `folder` holds the lock and the pipe; empty means the user's runtime folder.
    explicit TSingleInstance(const QString& name, const QString& folder = QString());
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True when another running copy holds the guard; that copy has then been asked to come to
    // the front. Otherwise this copy takes the guard, listens for later starts and keeps both
    // until the object goes; later calls then return false.
    bool AlreadyRunning();

    // Called from the event loop when a later start hands over to this copy.
    std::function<void()> OnHandOver;

    bool isHeld() const { return held_; }
    bool isListening() const { return readFd_ >= 0; }
    const QString& lockPath() const { return lockPath_; }
    const QString& pipePath() const { return pipePath_; }

private:
    void listen();
    void readPending();
    bool handOver() const;

    QString lockPath_;
    QString pipePath_;
    QLockFile lock_;
    bool held_ = false;
    // The pipe's reading end, and a writing end kept open so that it never reads an end.
    int readFd_ = -1;
    int keepFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QByteArray pending_;
};

// Writing a file whole or not at all: the new bytes go to a file of their own beside the target,
// reach the disk, and only then take the target's name; on any failure the old file stays.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file written in one piece. open(), write() as often as needed (or hand device() to a writer
// of streams), then commit(). Without a commit, or after a failure, the target is untouched.
class TAtomicFile {
public:
    explicit TAtomicFile(const QString& path);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    bool open();
    // Every byte or false: a short write (a full disk, a file size limit) is a failure.
    bool write(const QByteArray& bytes);
    // The open file, for writers that take a device; what they write goes to the disk at once.
    // Such a writer checks the count each write returns: a short one sets no error here.
    QIODevice& device() { return file_; }
    // Synced to the disk, then renamed over the target. False, with errorString(), otherwise.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    const QString& fileName() const { return path_; }
    // Why the last step failed (the system's reason); empty while nothing failed.
    const QString& errorString() const { return error_; }

private:
    bool fail(const QString& reason);

    QString path_;
    QSaveFile file_;
    QString error_;
    bool failed_ = false;
};

// Writes `bytes` as the whole new content of `path`. False when it cannot, with the reason in
// `error`; the file then keeps its old content. A file that already holds `bytes` is not touched.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

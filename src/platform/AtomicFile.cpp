// Whole-or-nothing file writes over QSaveFile, unbuffered and synced before the rename.
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// A rename is durable only once its folder is synced; a folder that cannot be synced is no
// reason to call the write failed, the file itself already is on the disk.
void syncFolder(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

TAtomicFile::TAtomicFile(const QString& path)
    : path_(path)
    , file_(path) {}

TAtomicFile::~TAtomicFile() {
    cancel();
}

bool TAtomicFile::open() {
    // Unbuffered: Qt's buffered save file hides a failed last write, and commit() then renames
    // a short or empty file over the old one and reports success.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return fail(file_.errorString());
    }
    return true;
}

bool TAtomicFile::write(const QByteArray& bytes) {
    if (failed_ || !file_.isOpen()) {
        return fail(error_.isEmpty() ? QStringLiteral("файл не открыт") : error_);
    }
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    // A short write sets no error; the next one gives the system's reason (ENOSPC, EFBIG).
    while (left > 0) {
        const qint64 written = file_.write(data, left);
        if (written <= 0) {
            return fail(file_.errorString());
        }
        data += written;
        left -= written;
    }
    return true;
}

bool TAtomicFile::commit() {
    if (failed_ || !file_.isOpen()) {
        return fail(error_.isEmpty() ? QStringLiteral("файл не открыт") : error_);
    }
    // A writer handed device() may have failed a write without telling us.
    if (file_.error() != QFileDevice::NoError) {
        return fail(file_.errorString());
    }
    if (!file_.flush()) {
        return fail(file_.errorString());
    }
    // The bytes reach the disk before the name does, so a crash cannot leave an empty file.
    if (::fsync(file_.handle()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) {
        return fail(systemReason(errno));
    }
    if (!file_.commit()) {
        failed_ = true;
        error_ = file_.errorString();
        return false;
    }
    syncFolder(path_);
    return true;
}

void TAtomicFile::cancel() {
    if (file_.isOpen()) {
        file_.cancelWriting();
        file_.commit();
    }
}

bool TAtomicFile::fail(const QString& reason) {
    failed_ = true;
    error_ = reason.isEmpty() ? QStringLiteral("ошибка записи") : reason;
    cancel();
    return false;
}

namespace {

// The file holds exactly these bytes already.
bool holds(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly) || file.size() != bytes.size()) {
        return false;
    }
    return file.readAll() == bytes;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    // Settings are saved at every module switch, mostly unchanged: a file that already holds the
    // bytes is left as it is, which spares the switch the waits for the disk.
    if (holds(path, bytes)) {
        return true;
    }
    TAtomicFile file(path);
    if (file.open() && file.write(bytes) && file.commit()) {
        return true;
    }
    if (error) {
        *error = file.errorString();
    }
    return false;
}

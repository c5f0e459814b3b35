// Whether a file and its folder can be written, found by trying.
#include "platform/WriteAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace WriteAccess {

bool canWriteFile(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile()) {
        return false;
    }
    // Opening for writing without truncating leaves the file and its times as they were.
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        return false;
    }
    f.close();
    return canWriteFolder(info.absolutePath());
}

bool canWriteFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        return false;
    }
    QTemporaryFile probe(folder + QStringLiteral("/.quelto-write-XXXXXX"));
    return probe.open();
}

} // namespace WriteAccess

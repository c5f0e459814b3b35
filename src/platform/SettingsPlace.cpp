// The place of the files the program writes beside its own.
#include "platform/SettingsPlace.h"

#include "platform/AtomicFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

TSettingsPlace::TSettingsPlace(const QString& programDir, const QString& userDataDir, TCanWrite canWrite)
    : programDir_(programDir)
    , userDataDir_(userDataDir)
    , canWrite_(std::move(canWrite)) {}

QString TSettingsPlace::InstallFolderOf(const QString& programDir, const QString& userDataDir) {
    // One folder per program folder, so that two installations of one user keep apart.
    const QString where = QDir::cleanPath(QFileInfo(programDir).absoluteFilePath());
    const QByteArray key =
        QCryptographicHash::hash(where.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return userDataDir + QStringLiteral("programs/") + QString::fromLatin1(key) + u'/';
}

QString TSettingsPlace::InstallFolder() const {
    return InstallFolderOf(programDir_, userDataDir_);
}

bool TSettingsPlace::writable(const QString& folder) const {
    // Asked each time: a medium may become writable, or stop being so, while the program runs.
    return !canWrite_ || canWrite_(folder);
}

QString TSettingsPlace::File(const QString& relative, TSeed seed) {
    const QString shipped = programDir_ + relative;
    // A folder not made yet is as writable as the nearest one that is there.
    QString folder = QFileInfo(shipped).absolutePath();
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder) {
        folder = QFileInfo(folder).absolutePath();
    }
    if (programDir_.isEmpty() || userDataDir_.isEmpty() || writable(folder)) {
        return shipped;
    }
    const QString install = InstallFolder();
    const QString own = install + relative;
    if (!QFileInfo::exists(install)) {
        firstUse_ = QDir().mkpath(install);
    }
    QDir().mkpath(QFileInfo(own).absolutePath());
    const QFileInfo shippedInfo(shipped);
    const QFileInfo ownInfo(own);
    const bool seedIt = shippedInfo.isFile() &&
                        (!ownInfo.exists() ||
                         (seed == TSeed::WhenNewer && shippedInfo.lastModified() > ownInfo.lastModified()));
    if (seedIt) {
        QFile in(shipped);
        // Whole or not at all; without a copy the file starts empty, as in a new installation.
        if (in.open(QIODevice::ReadOnly)) {
            writeFileAtomically(own, in.readAll());
        }
    }
    return own;
}

bool TSettingsPlace::TakeFirstUse() {
    return std::exchange(firstUse_, false);
}

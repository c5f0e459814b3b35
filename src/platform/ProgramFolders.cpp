// Program, user and working folders.
#include "platform/ProgramFolders.h"

#include "platform/Leftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace ProgramFolders {
namespace {

QString withSlash(QString path) {
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    return path;
}

} // namespace

QString programDir() {
    return withSlash(QCoreApplication::applicationDirPath());
}

QString userDataDir() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return withSlash(base) + QStringLiteral("Quelto/");
}

bool makeFolder(const QString& path) {
    return QDir().mkpath(path);
}

bool removeTree(const QString& path) {
    std::error_code error;
    // remove_all deletes a symbolic link as a link and does not descend through it.
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    return !error;
}

} // namespace ProgramFolders

TWorkFolder::TWorkFolder(const QString& base)
    : base_(base) {
    make();
}

QString TWorkFolder::parentFolder() const {
    return base_.isEmpty() ? QDir::tempPath() : base_;
}

void TWorkFolder::make() {
    // mkdtemp: a fresh name and mode 0700, so no other user can plant or read files in it. The
    // name records this run's process, so that a later start can tell a killed run's folder.
    QTemporaryDir dir(parentFolder() + u'/' + Leftovers::kWorkFolderPrefix +
                      QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
    if (dir.isValid()) {
        dir.setAutoRemove(false);
        path_ = dir.path() + QLatin1Char('/');
        error_.clear();
    } else {
        path_.clear();
        error_ = dir.errorString();
    }
}

bool TWorkFolder::Ensure() {
    if (isValid() && QFileInfo(path_).isDir()) {
        return true;
    }
    if (isValid()) {
        // Gone under us: whatever stands at the old name now is not ours to use.
        path_.clear();
    }
    make();
    return isValid();
}

TWorkFolder::~TWorkFolder() {
    if (isValid()) {
        ProgramFolders::removeTree(path_);
    }
}

// Removing what killed runs left behind, and nothing else.
#include "platform/Leftovers.h"

#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Leftovers {
namespace {

// lstat: a link is never taken for what it points to, and only our own entries qualify.
bool isOwn(const QString& path, bool folder) {
    // lstat reports on the entry itself; an entry that cannot be examined, or whose owner is not
    // the current user, never qualifies.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != ::getuid()) {
        return false;
    }
    // The entry must also be of the expected kind, so a file named like a folder, or a link, is
    // left alone.
    return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

bool processExists(qint64 pid) {
    // EPERM: it exists, under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

bool isSaveLeftoverName(const QString& fileName, const QStringList& suffixes) {
    // A dot followed by exactly six letters or digits at the very end, seven characters in all.
    static const QRegularExpression tail(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    if (!tail.match(fileName).hasMatch()) {
        return false;
    }
    // Dropping those seven characters: "quelto.ini.a1B2c3" leaves "quelto.ini".
    const QString target = fileName.left(fileName.size() - 7);
    for (const QString& suffix : suffixes) {
        // The name must be longer than the suffix, so ".ini.a1B2c3" with nothing before ".ini"
        // does not match.
        if (target.size() > suffix.size() && target.endsWith(suffix, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

int removeSaveLeftovers(const QString& folder, const QStringList& suffixes) {
    if (folder.isEmpty()) {
        return 0;
    }
    const QDir dir(folder);
    int removed = 0;
    // Hidden and system files are listed too, so save files whose names begin with a dot are
    // found.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = dir.filePath(name);
        // The name test comes first, so only candidates are examined with lstat and then removed.
        if (isSaveLeftoverName(name, suffixes) && isOwn(path, false) && QFile::remove(path)) {
            ++removed;
        }
    }
    return removed;
}

qint64 workFolderPid(const QString& folderName) {
    // "quelto-<pid>-XXXXXX"; the older "quelto-XXXXXX" records no process and is kept.
    static const QRegularExpression form(QStringLiteral("^quelto-([1-9][0-9]{0,8})-[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = form.match(folderName);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

int removeDeadWorkFolders(const QString& base) {
    const QDir dir(base);
    int removed = 0;
    const QStringList names =
        dir.entryList({kWorkFolderPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names) {
        const qint64 pid = workFolderPid(name);
        const QString path = dir.filePath(name);
        // A folder is skipped when its name records no pid, when the pid is this process's own,
        // when that process still exists, or when the entry is not this user's real folder.
        if (pid <= 0 || pid == qint64(::getpid()) || processExists(pid) || !isOwn(path, true)) {
            continue;
        }
        // Counted only when removeTree reports success.
        if (ProgramFolders::removeTree(path)) {
            ++removed;
        }
    }
    return removed;
}

} // namespace Leftovers

// What runs that were killed leave behind: unfinished save files beside the files the program
// writes, and private working folders of runs that no longer exist.
#pragma once

#include <QString>
#include <QStringList>

namespace Leftovers {

// The prefix of every working folder's name; the owning run's process id follows it.
inline const QString kWorkFolderPrefix = QStringLiteral("quelto-");

// True for the name of an unfinished save of a file ending in one of `suffixes` (".ini"): the
// file's own name, a dot and six letters or digits, as Qt names its save files.
bool isSaveLeftoverName(const QString& fileName, const QStringList& suffixes);

// Removes such files (regular files of this user only) from `folder`; how many went.
int removeSaveLeftovers(const QString& folder, const QStringList& suffixes);

// The process id a working folder's name records, 0 when the name is not of one.
qint64 workFolderPid(const QString& folderName);

// Removes below `base` the working folders of this user whose run's process is gone; how many
// went. A folder whose process still exists, or whose name records none, stays.
int removeDeadWorkFolders(const QString& base);

} // namespace Leftovers

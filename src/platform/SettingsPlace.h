// Where the program keeps the files it writes beside its own (settings, the module list,
// favourites, marks of imports): in the program folder while that takes new files, otherwise in
// a folder of this installation's own below the user's folder.
#pragma once

#include <QString>

#include <functional>

class TSettingsPlace {
public:
    // How a copy in the user's folder starts: from the program folder's file the first time, or
    // again whenever the program folder's file is newer (it belongs to the installation, which an
    // update may replace).
    enum class TSeed { Once, WhenNewer };

    // True when a new file can be made in the folder.
    using TCanWrite = std::function<bool(const QString& Folder)>;

    // Both folders end in '/'.
    TSettingsPlace(const QString& programDir, const QString& userDataDir, TCanWrite canWrite);

    // The file to read and write for `relative`, a path below the program folder ("set.ini",
    // "DataA/datalist.edf"). Away from the program folder the program's file is copied first, so
    // that what the user has not changed reads as shipped.
    QString File(const QString& relative, TSeed seed = TSeed::Once);
    // The folder of this installation below the user's folder.
    QString InstallFolder() const;
    // Set once by the File call that made the installation's folder: the user is told then.
    bool TakeFirstUse();

    const QString& programDir() const { return programDir_; }
    const QString& userDataDir() const { return userDataDir_; }

    // The installation's folder below `userDataDir` for a program folder.
    static QString InstallFolderOf(const QString& programDir, const QString& userDataDir);

private:
    bool writable(const QString& folder) const;

    QString programDir_;
    QString userDataDir_;
    TCanWrite canWrite_;
    bool firstUse_ = false;
};

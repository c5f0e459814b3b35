// The folders the program works in: its own folder, the user's folder and a private working
// folder for this run. Folder paths end in '/'.
#pragma once

#include <QString>

namespace ProgramFolders {

// The folder of the running executable.
QString programDir();

// The user's own folder "Quelto" below the platform's application-data folder.
QString userDataDir();

// Creates the folder and its parents; false when it cannot be made.
bool makeFolder(const QString& path);

// Removes a file or a folder with everything below it. Symbolic links are removed themselves,
// never followed, so nothing outside the tree is touched. False when something stays behind.
bool removeTree(const QString& path);

} // namespace ProgramFolders

// A working folder of this run only: created with a unique name that records this process
// ("quelto-<pid>-XXXXXX") and mode 0700 below the system's temporary folder, removed with
// everything in it when the object goes.
class TWorkFolder {
public:
    // `base` is the folder to create it in; empty means the system's temporary folder.
    explicit TWorkFolder(const QString& base = QString());
    ~TWorkFolder();
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;

    bool isValid() const { return !path_.isEmpty(); }
    // The folder with a trailing '/', or empty when it could not be created.
    const QString& path() const { return path_; }
    // Where it is made, and why it could not be (empty while it exists).
    QString parentFolder() const;
    const QString& errorString() const { return error_; }
    // Makes the folder again when it could not be made or has gone since (a cleaner of the
    // temporary folder); true when it exists now.
    bool Ensure();

private:
    void make();

    QString base_;
    QString path_;
    QString error_;
};

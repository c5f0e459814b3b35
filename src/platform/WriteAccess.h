// Whether a file can be changed where it lies: a read-only program folder or module is opened
// for reading only, and what would be written is kept for the run instead.
#pragma once

#include <QString>

namespace WriteAccess {

// True when the existing file opens for writing and its folder takes a new file (a database
// writes its journal beside itself). Asks the system by trying, so it answers for whoever runs
// the program, the administrator included; nothing is changed.
bool canWriteFile(const QString& file);

// True when the folder exists and takes a new file, found the same way.
bool canWriteFolder(const QString& folder);

} // namespace WriteAccess

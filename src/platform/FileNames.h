// Names read from data files that become part of a file path: which of them are plain file names
// on every desktop the program runs on, and why one is not.
#pragma once

#include <QString>
#include <QStringView>

namespace FileNames {

// Why `name` cannot be the base name of a file on Linux, Windows and macOS alike (in the
// program's words), or an empty string when it can. A path separator, "..", a control
// character, one of <>:"|?*, a trailing dot or space, a device name such as "CON", a name too
// long for a file with a short extension and an empty name are refused.
QString fault(QStringView name);

inline bool isSafe(QStringView name) {
    return fault(name).isEmpty();
}

} // namespace FileNames

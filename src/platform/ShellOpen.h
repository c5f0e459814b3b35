// Opening web addresses, letters and local files with the user's programs. Everything the
// program hands to the desktop goes through here, so that tests can record it instead, and
// what the desktop cannot open is handed to one place that tells the user.
#pragma once

#include <QUrl>

#include <functional>

class QProcess;

using TShellOpenHandler = std::function<void(const QUrl& Address)>;
using TShellFailureHandler = std::function<void(const QUrl& Address)>;

// Opens the address with the desktop's program for it; when none takes it, the failure handler
// hears of it from the event loop.
void ShellOpen(const QUrl& Address);

// Replaces what ShellOpen does (an empty handler restores the desktop); returns the previous one.
TShellOpenHandler SetShellOpenHandler(TShellOpenHandler Handler);

// Replaces who hears of an address that could not be opened; returns the previous one. Without
// one the failure is only logged.
TShellFailureHandler SetShellFailureHandler(TShellFailureHandler Handler);

// Tells the failure handler that `Address` could not be opened; openers that stand in for the
// desktop call it too.
void ShellOpenFailed(const QUrl& Address);

// The desktop's own opener: "xdg-open" run for the address, whose exit code tells whether a
// program took it (Qt's opener starts it detached and never hears). Without "xdg-open" Qt's
// opener is tried. The process is returned while it runs (null when it never started), parented
// to the application; it deletes itself when it ends.
QProcess* DesktopOpen(const QUrl& Address, const QString& Opener = QStringLiteral("xdg-open"));

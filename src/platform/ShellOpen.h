// Opening web addresses, letters and local files with the user's programs. Everything the
// program hands to the desktop goes through here, so that tests can record it instead.
#pragma once

#include <QUrl>

#include <functional>

using TShellOpenHandler = std::function<void(const QUrl& Address)>;

// Opens the address with the desktop's default program; the result is not checked.
void ShellOpen(const QUrl& Address);

// Replaces what ShellOpen does (an empty handler restores the desktop); returns the previous one.
TShellOpenHandler SetShellOpenHandler(TShellOpenHandler Handler);

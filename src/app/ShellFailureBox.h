// What the user is told when no program on the desktop could open a web page, a letter or a
// file: a message naming what was meant, with the address to copy.
#pragma once

#include "platform/ShellOpen.h"

#include <QString>
#include <QUrl>

class QMessageBox;
class QWidget;
class TLangMessages;

// The text offered to copy: a letter's mail address, a local file's path, else the address.
QString CopyableAddress(const QUrl& Address);

// Opens the message for `Address` over `Parent` (the active window when null) and returns at
// once; the box deletes itself when it closes. Its "copy" button puts the address on the
// clipboard.
QMessageBox* ShowShellFailure(QWidget* Parent, const TLangMessages& Lang, const QUrl& Address);

// Makes the message the answer to every failure of ShellOpen while the object lives.
class TShellFailureBox {
public:
    explicit TShellFailureBox(const TLangMessages& Lang);
    ~TShellFailureBox();
    TShellFailureBox(const TShellFailureBox&) = delete;
    TShellFailureBox& operator=(const TShellFailureBox&) = delete;

private:
    TShellFailureHandler previous_;
};

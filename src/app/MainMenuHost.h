// What the main menu asks of the window: a message to the user, the open module, the program
// folder, the developers' addresses and the window that shows the help.
#pragma once

#include "catalog/OpenModule.h"

#include <QString>
#include <QStringList>

class TPageWindow;

class TMainMenuHost {
public:
    virtual ~TMainMenuHost() = default;

    virtual void showMessage(const QString& text) = 0;
    virtual const TOpenModule& openModule() const = 0;
    // Ends in '/'.
    virtual QString programDir() const = 0;
    // "key=address" lines of the letters to the developers.
    virtual const QStringList& feedbackAddresses() const = 0;
    virtual TPageWindow& pageWindow() = 0;
};

// What the main menu asks of the window: a message to the user, the open module, the program
// folder and the developers' addresses.
#pragma once

#include "catalog/OpenModule.h"

#include <QString>
#include <QStringList>

class TMainMenuHost {
public:
    virtual ~TMainMenuHost() = default;

    virtual void showMessage(const QString& text) = 0;
    virtual const TOpenModule& openModule() const = 0;
    // Ends in '/'.
    virtual QString programDir() const = 0;
    // "key=address" lines of the letters to the developers.
    virtual const QStringList& feedbackAddresses() const = 0;
};

// What the main menu asks of the window: a message to the user, the program folder and the window
// that shows the help.
#pragma once

#include <QString>

class TPageWindow;

class TMainMenuHost {
public:
    virtual ~TMainMenuHost() = default;

    virtual void showMessage(const QString& text) = 0;
    // Ends in '/'.
    virtual QString programDir() const = 0;
    virtual TPageWindow& pageWindow() = 0;
};

// What the page window asks of the main window: telling the user that a page cannot be shown.
#pragma once

#include <QString>

class TPageHost {
public:
    virtual ~TPageHost() = default;

    virtual void showMessage(const QString& Text) = 0;
};

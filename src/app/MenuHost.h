// What the module menu asks of the main window: the module list and its file, the start
// settings, the update button and the right panel, and the end of the program.
#pragma once

#include "app/CityList.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

class TMenuHost {
public:
    virtual ~TMenuHost() = default;

    virtual std::vector<TCity>& moduleList() = 0;
    // Reads the module list file; gives what the menu says about it (the lines it skipped, a
    // damaged file). A list that cannot be read keeps the table as it was.
    virtual QStringList loadModuleList() = 0;
    virtual void saveModuleList() = 0;
    // Now, for the module states.
    virtual QDateTime now() const = 0;

    // Reads "set.ini" and applies the interface language it names.
    virtual void loadStartSettings() = 0;
    // The menu's "Запомнить"; setting it writes "set.ini", false when that fails.
    virtual bool rememberModule() const = 0;
    virtual bool setRememberModule(bool remember) = 0;

    virtual void showUpdateButton(bool shown) = 0;
    virtual void showRightPanel() = 0;

    virtual bool isTerminated() const = 0;
    virtual void terminate() = 0;
};

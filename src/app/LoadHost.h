// What the module loader asks of the main window while it loads: the folders of the run, the
// module list, the steps that act on the window, and the record at the end.
#pragma once

#include "app/CityList.h"
#include "app/ModuleFiles.h"

#include <QString>

#include <functional>
#include <vector>

struct TLoadedModule;

// The folders of the run; each ends in '/'.
struct TRunFolders {
    QString Program;
    QString Temp; // the private working folder of this run
    QString User;
};

class TLoadHost {
public:
    virtual ~TLoadHost() = default;

    virtual TRunFolders runFolders() const = 0;
    // The module list, for the data date and what a module has.
    virtual const std::vector<TCity>& moduleList() const = 0;
    virtual void showMessage(const QString& text) = 0;
    // Where a file written beside the program's own lies (`relative` to the program folder).
    virtual QString settingsFile(const QString& relative) { return runFolders().Program + relative; }

    // The previous module leaves the window: nothing of it counts as open, and its highlights,
    // transport list and status texts go.
    virtual void leavePreviousModule() = 0;
    // Writes what the exit writes (settings files, the appearance, the favourites) for the module
    // being left, while it is still open; tells the user what could not be written.
    virtual void saveModuleSettings() = 0;
    // Reads the user's appearance record and applies it to the map.
    virtual void loadAppearance() = 0;
    // Reads the enciphered map into the window's map; progress gets the bar's new position.
    virtual TModuleFileResult readModuleMap(const QString& file,
                                            const std::function<void(int)>& progress) = 0;
    // Reads the two rubric trees of the module (".qth", ".qtb") into the window, collapsed.
    virtual TModuleFileResult readRubricTrees(const QString& modulePath) = 0;
    // The module is loaded: the window takes everything the record holds.
    virtual void ApplyLoadedModule(const TLoadedModule& module) = 0;
    // A load failed: nothing of the half-open module stays in the window.
    virtual void forgetModule() = 0;
    // "Поехали:-)": the main window shows.
    virtual void showMainWindow() = 0;
};

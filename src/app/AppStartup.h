// The program's start: the single-instance guard, the folders of the run, the data module and
// every window in their fixed order, then the message loop.
#pragma once

#include <QString>

#include <memory>

class TDataModule3;
class TFormLoad;
class TFormMain;
class TFormMenu;
class TWorkFolder;

// The data module and the windows, created once and destroyed in reverse order at the end.
class TAppWindows {
public:
    TAppWindows();
    ~TAppWindows();
    TAppWindows(const TAppWindows&) = delete;
    TAppWindows& operator=(const TAppWindows&) = delete;

    // Creates them in order and runs each creation handler; false (with a message) when the main
    // window cannot be created, since nothing works without it. Each load makes the working folder
    // again when it is missing.
    bool Create(TWorkFolder& workFolder);

    TDataModule3* Data() const { return dataModule_.get(); }
    TFormMain* Main() const { return formMain_.get(); }
    TFormLoad* Load() const { return formLoad_.get(); }
    TFormMenu* Menu() const { return formMenu_.get(); }

private:
    std::unique_ptr<TDataModule3> dataModule_;
    std::unique_ptr<TFormMain> formMain_;
    std::unique_ptr<TFormLoad> formLoad_;
    std::unique_ptr<TFormMenu> formMenu_;
};

// Each load of `load` makes the run's working folder again when it is missing and hands it to the
// main window; a load without one fails with the reason.
void ConnectWorkFolder(TFormLoad& load, TFormMain& main, TWorkFolder& workFolder);

// What earlier runs that were killed left behind: unfinished saves beside the program's own
// files in the program folder, its "DataA", the user's folder and the installation's folder there,
// and the working folders below
// `tempBase` of runs whose process is gone.
void RemoveLeftovers(const QString& programDir, const QString& userDataDir, const QString& tempBase);

// The whole run; the process's exit code.
int RunQuelto(int argc, char** argv);

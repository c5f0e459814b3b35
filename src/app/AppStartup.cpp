// Start-up order and the message loop.
#include "app/AppStartup.h"

#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "app/FormOptions.h"
#include "app/MainTray.h"
#include "app/SessionEnd.h"
#include "app/ShellFailureBox.h"
#include "catalog/DataModule.h"
#include "catalog/MorfSearch.h"
#include "platform/Leftovers.h"
#include "platform/ProgramFolders.h"
#include "platform/SettingsPlace.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <exception>

TAppWindows::TAppWindows() = default;

TAppWindows::~TAppWindows() {
    formMenu_.reset();
    formLoad_.reset();
    formMain_.reset();
    dataModule_.reset();
}

bool TAppWindows::Create(TWorkFolder& workFolder) {
    dataModule_ = std::make_unique<TDataModule3>();
    try {
        formMain_ = std::make_unique<TFormMain>(dataModule_.get());
        TFormMain& main = *formMain_;
        main.ProgramDir = ProgramFolders::programDir();
        main.Session.TempDir = workFolder.path();
        main.UserDataDir = ProgramFolders::userDataDir();
        main.FormCreate();
        // A dictionary that cannot be read is told once the message loop runs; words are then stemmed.
        main.Session.WordSearch = std::make_unique<SearchEngine>(
            main.ProgramDir + QStringLiteral("zal.mcr"), [window = &main](const QString& text) {
                QTimer::singleShot(0, window, [window, text] { window->ShowMessage(text); });
            });
    } catch (const std::exception& error) {
        formMain_.reset();
        ShowErrorBox(nullptr, QStringLiteral("Не удалось создать главное окно программы: ") +
                                  QString::fromLocal8Bit(error.what()));
        return false;
    }
    TFormMain& main = *formMain_;
    formLoad_ =
        std::make_unique<TFormLoad>(*dataModule_, *main.Map, main.Session.LangMessages, main, main.Session);
    formLoad_->Hooks.PlaceNotes = [&main] { main.LoadModuleNotes(); };
    formLoad_->Hooks.ImportNotesFile = [&main](const QString& file) { return main.ImportZametkaFile(file); };
    formLoad_->Hooks.StartBannerRotation = [&main] { main.StartBannerRotation(); };
    ConnectWorkFolder(*formLoad_, main, workFolder);
    main.ConnectNotebookSteps(formLoad_->Hooks);
    main.ConnectListSteps(formLoad_->Hooks);
    main.ConnectMapSteps(formLoad_->Hooks);
    main.ConnectTopBannersStep(formLoad_->Hooks);
    formLoad_->FormCreate();
    main.options().FormCreate(main.SetIniFile());
    formMenu_ = std::make_unique<TFormMenu>(main, main.Session.LangMessages);
    formMenu_->FormCreate();
    formMenu_->UseLoadScreen(*formLoad_);
    main.setModuleMenu(formMenu_.get());
    return true;
}

void ConnectWorkFolder(TFormLoad& load, TFormMain& main, TWorkFolder& workFolder) {
    load.Hooks.MakeWorkFolder = [&main, &workFolder] {
        const bool made = workFolder.Ensure();
        main.Session.TempDir = workFolder.path();
        if (made) {
            return QString();
        }
        const QString text = main.Session.LangMessages.value(u"work_folder_failed");
        return (text.isEmpty()
                    ? QStringLiteral("не удалось создать её в папке %1: %2. Модуль откроется, когда "
                                     "папку можно будет создать")
                    : text)
            .arg(QDir::toNativeSeparators(workFolder.parentFolder()), workFolder.errorString());
    };
}

void RemoveLeftovers(const QString& programDir, const QString& userDataDir, const QString& tempBase) {
    // Only the kinds of file the program writes: settings, the appearance record, the module
    // list, favourites and maps.
    const QStringList written = {QStringLiteral(".ini"), QStringLiteral(".qel"), QStringLiteral(".edf"),
                                 QStringLiteral(".dmy"), QStringLiteral(".qem")};
    // The installation's own folder too, where its files go while the program folder is read-only.
    const QString install = TSettingsPlace::InstallFolderOf(programDir, userDataDir);
    for (const QString& folder : {programDir, programDir + QStringLiteral("DataA/"), userDataDir, install,
                                  install + QStringLiteral("DataA/")}) {
        Leftovers::removeSaveLeftovers(folder, written);
    }
    Leftovers::removeDeadWorkFolders(tempBase);
}

int RunQuelto(int argc, char** argv) {
    // Qt's own dialogs speak the interface language; a desktop's would speak the process locale's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    // A second copy hands over to the running one, which comes to the front, and ends.
    TSingleInstance instance(AppSettings::kInstanceName);
    if (instance.AlreadyRunning()) {
        return 0;
    }
    // No display name: the platform would append it to every window title, which already names
    // the program ("iss").

    // Only one copy runs from here on, so nothing found is being written by another.
    RemoveLeftovers(ProgramFolders::programDir(), ProgramFolders::userDataDir(), QDir::tempPath());
    TWorkFolder workFolder;
    TAppWindows windows;
    if (!windows.Create(workFolder)) {
        return 1;
    }
    TFormMain* main = windows.Main();
    instance.OnHandOver = [main] { main->tray().BringToFront(); };
    // A page or letter that no program takes is told in the interface language.
    const TShellFailureBox shellFailures(main->Session.LangMessages);
    // The logout, the end of the loop and the ending signals save the session as a close does.
    const TSessionEnd sessionEnd(*windows.Main());
    // The module menu runs from the message loop, so that ending the program from it ends the loop.
    QTimer::singleShot(0, main, [main] { main->ShowFirstTime(); });
    return QApplication::exec();
}

// Start-up order and the message loop.
#include "app/AppStartup.h"

#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "catalog/DataModule.h"
#include "catalog/MorfSearch.h"
#include "platform/ProgramFolders.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QTimer>

#include <exception>

TAppWindows::TAppWindows() = default;

TAppWindows::~TAppWindows() {
    FormMenu = nullptr;
    formMenu_.reset();
    FormLoad = nullptr;
    formLoad_.reset();
    FormMain = nullptr;
    formMain_.reset();
    DataModule3 = nullptr;
    dataModule_.reset();
}

bool TAppWindows::Create(const TWorkFolder& workFolder) {
    dataModule_ = std::make_unique<TDataModule3>();
    DataModule3 = dataModule_.get();
    try {
        formMain_ = std::make_unique<TFormMain>();
        FormMain = formMain_.get();
        FormMain->ProgramDir = ProgramFolders::programDir();
        FormMain->TempDir = workFolder.path();
        FormMain->UserDataDir = ProgramFolders::userDataDir();
        FormMain->FormCreate();
        // A dictionary that cannot be read is told once the message loop runs; words are then stemmed.
        FormMain->WordSearch = std::make_unique<SearchEngine>(
            FormMain->ProgramDir + QStringLiteral("zal.mcr"), [](const QString& text) {
                QTimer::singleShot(0, FormMain, [text] { FormMain->ShowMessage(text); });
            });
    } catch (const std::exception& error) {
        FormMain = nullptr;
        formMain_.reset();
        ShowErrorBox(nullptr, QStringLiteral("Не удалось создать главное окно программы: ") +
                                  QString::fromLocal8Bit(error.what()));
        return false;
    }
    formLoad_ = std::make_unique<TFormLoad>();
    FormLoad = formLoad_.get();
    FormLoad->FormCreate();
    formMenu_ = std::make_unique<TFormMenu>();
    FormMenu = formMenu_.get();
    FormMenu->FormCreate();
    FormMenu->ShowLoadScreen = [] { FormLoad->ShowModal(); };
    return true;
}

int RunQuelto(int argc, char** argv) {
    QApplication app(argc, argv);
    // A second copy ends at once, without a window or a message.
    TSingleInstance instance(AppSettings::kInstanceName);
    if (instance.AlreadyRunning()) {
        return 0;
    }
    QApplication::setApplicationDisplayName(AppSettings::kApplicationTitle);

    const TWorkFolder workFolder;
    TAppWindows windows;
    if (!windows.Create(workFolder)) {
        return 1;
    }
    // The module menu runs from the message loop, so that ending the program from it ends the loop.
    QTimer::singleShot(0, FormMain, [] { FormMain->ShowFirstTime(); });
    return QApplication::exec();
}

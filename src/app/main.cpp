// The program's entry.
#include "app/DataModule.h"
#include "app/FormMain.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Квелто"));
    TDataModule3 dataModule;
    DataModule3 = &dataModule;
    TFormMain mainWindow;
    FormMain = &mainWindow;
    mainWindow.ProgramDir = QCoreApplication::applicationDirPath() + u'/';
    mainWindow.UserDataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/';
    mainWindow.show();
    return QApplication::exec();
}

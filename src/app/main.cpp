// The program's entry.
#include "app/DataModule.h"
#include "app/FormMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Квелто"));
    TDataModule3 dataModule;
    DataModule3 = &dataModule;
    TFormMain mainWindow;
    FormMain = &mainWindow;
    mainWindow.show();
    return QApplication::exec();
}

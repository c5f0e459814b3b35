// A helper process for the single-instance tests: takes the program's guard and holds it until
// it is killed, saying "handed" each time a later start hands over; or reports that a running
// copy holds it.
#include "app/AppSettings.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TSingleInstance guard(AppSettings::kInstanceName);
    if (guard.AlreadyRunning()) {
        std::puts("busy");
        return 3;
    }
    guard.OnHandOver = [] {
        std::puts("handed");
        std::fflush(stdout);
    };
    std::puts(guard.isListening() ? "held" : "held without a pipe");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

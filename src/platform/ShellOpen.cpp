// The desktop open call behind a replaceable handler, and the failures it reports.
#include "platform/ShellOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace {

TShellOpenHandler& openHandler() {
    static TShellOpenHandler current;
    return current;
}

TShellFailureHandler& failureHandler() {
    static TShellFailureHandler current;
    return current;
}

} // namespace

void ShellOpen(const QUrl& Address) {
    if (openHandler()) {
        openHandler()(Address);
        return;
    }
    DesktopOpen(Address);
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler Handler) {
    return std::exchange(openHandler(), std::move(Handler));
}

TShellFailureHandler SetShellFailureHandler(TShellFailureHandler Handler) {
    return std::exchange(failureHandler(), std::move(Handler));
}

void ShellOpenFailed(const QUrl& Address) {
    if (failureHandler()) {
        failureHandler()(Address);
        return;
    }
    qWarning("No program could open %s", qUtf8Printable(Address.toDisplayString()));
}

QProcess* DesktopOpen(const QUrl& Address, const QString& Opener) {
    const QString program = QStandardPaths::findExecutable(Opener);
    if (program.isEmpty()) {
        if (!QDesktopServices::openUrl(Address)) {
            ShellOpenFailed(Address);
        }
        return nullptr;
    }
    auto* process = new QProcess(QCoreApplication::instance());
    // Its messages are for us, not for the terminal: the user hears of a failure in a window.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, Address](int code, QProcess::ExitStatus status) {
                         // 0: a program took it; anything else (3: no program for it, 4: it failed) is told.
                         if (status != QProcess::NormalExit || code != 0) {
                             ShellOpenFailed(Address);
                         }
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, Address](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             ShellOpenFailed(Address);
                             process->deleteLater();
                         }
                     });
    // Some desktops' openers wait for the browser they start: one still running at the end is
    // let go without a word, and the browser it started stays.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process, [process] {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
    });
    // The address is one argument, never a command line: nothing in it is run.
    process->start(program, {QString::fromUtf8(Address.toEncoded())});
    return process->error() == QProcess::FailedToStart ? nullptr : process;
}

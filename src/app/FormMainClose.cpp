// The main window's shutdown: every settings file and the open module's favourites are written,
// each on its own, once by whichever way out comes first, and the program always ends.
#include "app/FormMain.h"

#include "platform/AtomicFile.h"
#include "platform/ByteWriter.h"

#include <QCloseEvent>

bool TFormMain::SaveIzbranBuh() {
    // Nothing loaded in this run: there is no module whose favourites could be written.
    if (!Session.OpenModule.IsOpen()) {
        return true;
    }
    ByteWriter w;
    if (Session.OpenModule.IsCity()) {
        for (qint32 id : Session.FavouriteFirmIds) {
            w.i32(id);
        }
    }
    // Beside the module while its folder takes writes, else in the installation's own folder.
    QString path = Session.OpenModule.FavouritesFile();
    if (path.startsWith(ProgramDir)) {
        path = SettingsFile(path.mid(ProgramDir.size()));
    }
    QString error;
    if (writeFileAtomically(path, w.data(), &error)) {
        return true;
    }
    lastSaveError_ = path + QStringLiteral(": ") + error;
    return false;
}

QStringList TFormMain::SaveOnClose() {
    QStringList failed;
    auto run = [&](bool ok) {
        if (!ok && !failed.contains(lastSaveError_)) {
            failed.append(lastSaveError_);
        }
    };
    run(SaveNapravOption());
    run(SaveIzbranBuh());
    run(SaveInetDlgOption());
    run(SaveMapObr());
    run(SaveOptIni());
    return failed;
}

void TFormMain::FormClose() {
    EndSession(closePath_);
}

void TFormMain::EndSession(TExitPath Path) {
    const bool byUser = Path == TExitPath::Window || Path == TExitPath::Menu;
    // After the desktop's save the program may go on (the user cancelled the logout): only the
    // user's own close saves again; the signal or loop end of a logout that goes on does not.
    if (sessionSavedBy_ && !(byUser && *sessionSavedBy_ == TExitPath::Logout)) {
        return;
    }
    sessionSavedBy_ = Path;
    // The settings are read with the first module: before one is open, writing them would put
    // the defaults over what the last run saved. The window shows only with a module open.
    if (Path != TExitPath::Window && !Session.OpenModule.IsOpen()) {
        return;
    }
    QStringList failed = SaveOnClose();
    for (const QString& kept : Session.SessionOnlyChanges) {
        if (!failed.contains(kept)) {
            failed.append(kept);
        }
    }
    if (failed.isEmpty()) {
        return;
    }
    const QString text = QStringLiteral("Не удалось сохранить:\n") + failed.join(u'\n');
    // Nobody answers a message at logout or after a signal, and it would hold the end up.
    if (byUser) {
        ShowMessage(text);
    } else {
        qWarning("%s", qUtf8Printable(text));
    }
}

void TFormMain::CloseFromOutside(TExitPath Path) {
    closePath_ = Path;
    if (isVisible()) {
        close();
    }
    // The window hidden behind the module menu or never shown: the session is saved all the same.
    EndSession(Path);
    closePath_ = TExitPath::Window;
    TerminateApplication();
}

void TFormMain::terminate() {
    EndSession(TExitPath::Menu);
    TerminateApplication();
}

void TFormMain::N_CloseClick() {
    close();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    FormClose();
    // Whatever could not be saved, the program ends.
    event->accept();
}

// The main window's shutdown: every settings file and the open module's favourites are written,
// each on its own, so that one failure loses nothing else and the program always ends.
#include "app/FormMain.h"

#include "platform/AtomicFile.h"
#include "platform/ByteWriter.h"

#include <QCloseEvent>

bool TFormMain::SaveFavourites() {
    // Nothing loaded in this run: there is no module whose favourites could be written.
    if (!OpenModule.IsOpen()) {
        return true;
    }
    ByteWriter w;
    if (OpenModule.IsCity()) {
        for (qint32 id : FavouriteFirmIds) {
            w.i32(id);
        }
    }
    const QString path = OpenModule.FavouritesFile();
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
    run(SaveShowNaprav());
    run(SaveFavourites());
    run(SaveInetDlgOption());
    run(SaveMapObr());
    run(SaveOptIni());
    return failed;
}

void TFormMain::FormClose() {
    const QStringList failed = SaveOnClose();
    if (failed.isEmpty()) {
        return;
    }
    ShowMessage(QStringLiteral("Не удалось сохранить:\n") + failed.join(u'\n'));
}

void TFormMain::N_CloseClick() {
    close();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    FormClose();
    // Whatever could not be saved, the program ends.
    event->accept();
}

// The notes exchange file on the notes page: export and import through the dialogs (menu and tab
// buttons), and the import of a given file without dialogs that leaves out notes already there.
#include "mapui/NotesPage.h"

#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "mapui/MapUiHost.h"
#include "mapui/NoteExchangeFile.h"
#include "mapui/NoteMessages.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kOlderFormQuestion =
    QStringLiteral("Старый формат. Возможно заметки относятся к другому городу\rВсе равно загрузить?");
const QString kOtherModule = QStringLiteral("Не тот город!");
const QString kNothingToExport = QStringLiteral("Заметок нет, файл не записан.");

QString withExtension(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".zam") : path;
}

} // namespace

void TNotesPage::buildExchange(QWidget& Tab, QVBoxLayout& Column) {
    auto* row = new QHBoxLayout;
    Button10 = new QPushButton(QStringLiteral("Экспорт заметок"), &Tab);
    Button10->setObjectName(QStringLiteral("Button10"));
    Button11 = new QPushButton(QStringLiteral("Импорт заметок"), &Tab);
    Button11->setObjectName(QStringLiteral("Button11"));
    row->addWidget(Button10);
    row->addWidget(Button11);
    Column.addLayout(row);
    connect(Button10, &QPushButton::clicked, this, &TNotesPage::N8Click);
    connect(Button11, &QPushButton::clicked, this, &TNotesPage::N9Click);

    SaveDialog_ExportZametkaMap = [this, &Tab] {
        QFileDialog dialog(Tab.window(), QString(), QString(),
                           lang_.valueOr(u"filter_notes_export", QStringLiteral("Экспорт заметок (*.zam)")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("zam"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    OpenDialog_ImportZametkaMap = [this, &Tab] {
        return QFileDialog::getOpenFileName(
            Tab.window(), QString(), QString(),
            lang_.valueOr(u"filter_notes_import", QStringLiteral("Импорт заметок (*.zam)")));
    };
}

void TNotesPage::N8Click() {
    if (!session_.OpenModule.IsOpen() || !SaveDialog_ExportZametkaMap) {
        return;
    }
    const QString chosen = SaveDialog_ExportZametkaMap();
    if (chosen.isEmpty()) {
        return;
    }
    TNoteStore exchange = store();
    const auto blocks = exchange.exchangeBlocks();
    if (!blocks) {
        host_.showDatabaseError(QStringLiteral("не удалось прочитать заметки"), exchange.errorString());
        return;
    }
    if (blocks->empty()) {
        host_.showMessage(kNothingToExport);
        return;
    }
    // Every exported file imports again to the same notes: one that the file cannot carry keeps
    // the whole export back, named for the user to mend.
    QStringList refused;
    for (const TNoteExchangeBlock& b : *blocks) {
        if (!NoteExchangeFile::CarriesBlock(b)) {
            refused << b.Title;
        }
    }
    if (!refused.isEmpty()) {
        host_.showMessage(lang_.value(u"zam_no_cp") + u'\n' + refused.join(u'\n'));
        return;
    }
    TAtomicFile file(withExtension(chosen));
    if (!file.open() || !file.write(NoteExchangeFile::Write(session_.OpenModule.Name, *blocks)) ||
        !file.commit()) {
        host_.showMessage(QStringLiteral("Не удалось записать файл ") + file.fileName() +
                          QStringLiteral(": ") + file.errorString());
    }
}

void TNotesPage::N9Click() {
    if (!session_.OpenModule.IsOpen() || !OpenDialog_ImportZametkaMap) {
        return;
    }
    const QString path = OpenDialog_ImportZametkaMap();
    if (!path.isEmpty()) {
        importFile(path, false);
    }
}

bool TNotesPage::ImportZametkaFile(const QString& Path) {
    return importFile(Path, true);
}

bool TNotesPage::importFile(const QString& Path, bool SkipPresent) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        host_.showMessage(QStringLiteral("Не удалось открыть файл ") + Path + QStringLiteral(": ") +
                          file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        host_.showMessage(QStringLiteral("Не удалось прочитать файл ") + Path + QStringLiteral(": ") +
                          file.errorString());
        return false;
    }
    file.close();
    const TNoteExchangeContent content = NoteExchangeFile::Read(bytes, session_.OpenModule.Name);
    if (!content.hasFirstBlock()) {
        // Not one block: whatever the file is, it is no notes file. It was read and told once,
        // as a file of another module is.
        host_.showMessage(NoteMessages::NoNotes(lang_, Path));
        return true;
    }
    if (content.Form == TNoteFileForm::OlderForm && !(Confirm && Confirm(kOlderFormQuestion))) {
        return true;
    }
    if (content.Form == TNoteFileForm::OtherModule) {
        host_.showMessage(kOtherModule);
        return true;
    }
    TNoteStore exchange = store();
    const TNoteImportOutcome outcome = exchange.importBlocks(content.Blocks, SkipPresent);
    if (!outcome.Ok) {
        return failed(QStringLiteral("заметки из файла не загружены"), exchange);
    }
    // What was read before a broken block stays, and is shown as well.
    AddZametkaMapInMap();
    RefreshGroupZametkaMap();
    // The import the user asked for says what it did; the module's own file only a fault.
    QStringList said;
    if (content.Stop != TNoteFileStop::None) {
        said << lang_.value(u"file_err");
    }
    if (!SkipPresent || !said.isEmpty()) {
        said << NoteMessages::Imported(lang_, Path, outcome.Inserted);
    }
    said.removeAll(QString());
    if (!said.isEmpty()) {
        host_.showMessage(said.join(u'\n'));
    }
    return true;
}

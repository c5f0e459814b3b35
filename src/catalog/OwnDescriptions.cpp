// The own-description editor, the lists of firms by their own texts and the exchange file.
#include "catalog/OwnDescriptions.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/OwnDescriptionFile.h"
#include "catalog/OwnDescriptionStore.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the same pointer it names, so a widget can be created, named and stored in one
// expression.
template <class T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Adds ".ops" only when the name has no suffix at all. For example, "list" becomes "list.ops",
// while "list.txt" stays as it is.
QString withExtension(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".ops") : path;
}

} // namespace

// Builds the editor panel and the search box, then installs the two dialog functions. N16Click and
// N17Click call these and treat an empty path as a cancel.
TOwnDescriptions::TOwnDescriptions(QFrame* panel, QWidget* search, TCatalogHost& host,
                                   const TModuleSession& session, TFirmLists& lists)
    : Panel_TextZam(panel)
    , host_(host)
    , session_(session)
    , lang_(session.LangMessages)
    , lists_(lists) {
    buildEditor();
    buildSearch(search);
    // Returns the first selected file, or an empty string when the dialog is cancelled. The
    // default suffix applies only to names the dialog itself completes.
    SaveDialog_Export2 = [this, panel] {
        QFileDialog dialog(
            panel->window(), QString(), QString(),
            lang_.valueOr(u"filter_own_export", QStringLiteral("Экспорт описания фирм (*.ops)")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("ops"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    OpenDialog_Import2 = [this, panel] {
        return QFileDialog::getOpenFileName(
            panel->window(), QString(), QString(),
            lang_.valueOr(u"filter_own_import", QStringLiteral("Импорт описания фирм (*.ops)")));
    };
}

TOwnDescriptions::~TOwnDescriptions() = default;

// Every editor widget is a child of Panel_TextZam. Enter in Edit_FindSob2 runs the same search as
// SpeedButton3.
void TOwnDescriptions::buildEditor() {
    auto* layout = new QVBoxLayout(Panel_TextZam);
    auto* top = new QHBoxLayout;
    Label16 = named(new QLabel(Panel_TextZam), "Label16");
    QFont bold = Label16->font();
    bold.setBold(true);
    Label16->setFont(bold);
    Label16->setWordWrap(true);
    RzBmpButton1 = named(new QToolButton(Panel_TextZam), "RzBmpButton1");
    RzBmpButton1->setText(QStringLiteral("×"));
    RzBmpButton1->setToolTip(QStringLiteral("Скрыть поиск"));
    top->addWidget(Label16, 1);
    top->addWidget(RzBmpButton1, 0, Qt::AlignTop);
    layout->addLayout(top);
    Label15 = named(new QLabel(QStringLiteral("Ваше текстовое описание к карточке фирмы:"), Panel_TextZam),
                    "Label15");
    layout->addWidget(Label15);
    Memo1 = named(new QPlainTextEdit(Panel_TextZam), "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Routes Memo1's key presses through eventFilter, where the apostrophe is caught before the
    // editor inserts it.
    Memo1->installEventFilter(this);
    layout->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    Button3 = named(new QPushButton(QStringLiteral("Ok"), Panel_TextZam), "Button3");
    Button4 = named(new QPushButton(QStringLiteral("Удалить описание"), Panel_TextZam), "Button4");
    Button5 = named(new QPushButton(QStringLiteral("Отмена"), Panel_TextZam), "Button5");
    for (QPushButton* b : {Button3, Button4, Button5}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->addWidget(named(new QLabel(QStringLiteral("Поиск собственных комментарий:"), Panel_TextZam),
                            "Label_OpisSearch"));
    auto* find = new QHBoxLayout;
    Edit_FindSob2 = named(new QLineEdit(Panel_TextZam), "Edit_FindSob2");
    SpeedButton3 = named(new QToolButton(Panel_TextZam), "SpeedButton3");
    SpeedButton3->setText(QStringLiteral("»"));
    find->addWidget(Edit_FindSob2, 1);
    find->addWidget(SpeedButton3);
    layout->addLayout(find);
    Button_AllFirmOpis =
        named(new QPushButton(QStringLiteral("Все фирмы с описанием"), Panel_TextZam), "Button_AllFirmOpis");
    layout->addWidget(Button_AllFirmOpis);

    connect(Button3, &QPushButton::clicked, this, &TOwnDescriptions::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TOwnDescriptions::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TOwnDescriptions::Button5Click);
    connect(RzBmpButton1, &QToolButton::clicked, this, &TOwnDescriptions::RzBmpButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TOwnDescriptions::SpeedButton3Click);
    connect(Edit_FindSob2, &QLineEdit::returnPressed, this, &TOwnDescriptions::SpeedButton3Click);
    connect(Button_AllFirmOpis, &QPushButton::clicked, this, &TOwnDescriptions::Button_AllFirmOpisClick);
}

void TOwnDescriptions::buildSearch(QWidget* search) {
    auto* box = named(new QWidget(search), "OwnDescriptionSearch");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(named(new QLabel(QStringLiteral("Собственное описание"), box), "Label17"));
    layout->addWidget(named(new QLabel(QStringLiteral("Введите текст для поиска в описаниях:"), box),
                            "Label_OpisSearchText"));
    Edit_FindSob = named(new QLineEdit(box), "Edit_FindSob");
    layout->addWidget(Edit_FindSob);
    auto* row = new QHBoxLayout;
    Button6 = named(new QPushButton(QStringLiteral("Найти"), box), "Button6");
    Button12 = named(new QPushButton(QStringLiteral("Все фирмы с описанием"), box), "Button12");
    row->addWidget(Button6);
    row->addWidget(Button12);
    layout->addLayout(row);
    // The box joins the search page's layout when it has one; otherwise it is placed at a fixed
    // position inside it.
    if (search->layout()) {
        search->layout()->addWidget(box);
    } else {
        box->setGeometry(4, 4, 320, box->sizeHint().height());
    }
    // Enter in the box is "Найти".
    connect(Edit_FindSob, &QLineEdit::returnPressed, Button6, &QPushButton::click);
    connect(Button6, &QPushButton::clicked, this, &TOwnDescriptions::Button6Click);
    // Button12 runs Button8Click, which lists all the described firms and switches to the search
    // page.
    connect(Button12, &QPushButton::clicked, this, &TOwnDescriptions::Button8Click);
}

// Each call makes a new store over the module's connections; the user database is
// QueryZametkaMap's connection. All stores share the module's SessionOwnMarks. Callers must check
// session_.Data() first, because it is dereferenced here.
TOwnDescriptionStore TOwnDescriptions::store() const {
    TDataModule3& data = *session_.Data();
    return TOwnDescriptionStore(data.ADOConnection1, data.QueryZametkaMap.connection(), data.SessionOwnMarks);
}

// ---- The editor ----

void TOwnDescriptions::N_textZamClick(int CatalogRow) {
    // The source letter is stored in OwnDescriptionSource: 'C' for the catalogue list and 'I' for
    // the favourites list.
    openEditor(u'C', *lists_.CatalogTable, CatalogRow);
}

void TOwnDescriptions::N_textZam2Click(int FavouritesRow) {
    openEditor(u'I', *lists_.IzbranTable, FavouritesRow);
}

// A row without a firm gives id 0 and opens nothing. The firm id goes to Label15Tag, which
// Button3Click and Button4Click later save under or delete.
void TOwnDescriptions::openEditor(QChar Source, TFirmList& Table, int Row) {
    const int idf = Table.firmOf(Row);
    if (idf == 0 || !session_.Data()) {
        return;
    }
    OwnDescriptionSource = Source;
    Label15Tag = idf;
    const TOwnDescriptionStore descriptions = store();
    Label16->setText(descriptions.firmName(idf));
    const std::optional<QString> text = descriptions.text(idf);
    // A failed read is reported, but the editor still opens, with an empty text.
    if (!descriptions.errorString().isEmpty()) {
        host_.reportDatabaseError(QStringLiteral("не удалось прочитать описание фирмы"),
                                  descriptions.errorString());
    }
    Memo1->setPlainText(text.value_or(QString()));
    // The delete button shows only when the firm has a non-empty stored text.
    Button4->setVisible(!Memo1->toPlainText().isEmpty());
    Panel_TextZam->show();
    Panel_TextZam->raise();
    Memo1->setFocus();
}

bool TOwnDescriptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only key presses that produce a single character are checked. A true result swallows the
        // key.
        if (key->text().size() == 1 && Memo1KeyPress(key->text().at(0))) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Refuses the apostrophe by showing a message and putting a space in its place. Any other
// character returns false and reaches the editor.
bool TOwnDescriptions::Memo1KeyPress(QChar Key) {
    if (Key != u'\'') {
        return false;
    }
    host_.showMessage(lang_.value(u"sym_no_ac"));
    Memo1->insertPlainText(QStringLiteral(" "));
    return true;
}

void TOwnDescriptions::Button3Click() {
    // An empty editor just closes; an existing stored text is neither overwritten nor deleted.
    if (Memo1->toPlainText().isEmpty() || !session_.Data()) {
        Panel_TextZam->hide();
        return; // nothing stored, nothing deleted
    }
    // Stored texts separate lines with "\r\n", while the editor uses "\n". For example, "a\nb" is
    // saved as "a\r\nb".
    const QString text = Memo1->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    // A text the exchange file would not give back as it is stays in the editor, unsaved.
    if (!OwnDescriptionFile::CarriesText(text)) {
        // CarriesText failed for one of two reasons. If every character encodes, the cause is an
        // "|end|" line (end_no_ac); otherwise it is the code page (sym_no_cp).
        const bool encodable = Cp1251::decode(Cp1251::encode(text)) == text;
        host_.showMessage(lang_.value(encodable ? u"end_no_ac" : u"sym_no_cp"));
        return;
    }
    TOwnDescriptionStore descriptions = store();
    if (!descriptions.save(Label15Tag, text)) {
        host_.reportDatabaseError(QStringLiteral("не удалось сохранить описание фирмы"),
                                  descriptions.errorString());
        return; // the editor stays open with the text
    }
    // The firm's row is redrawn so that it shows its new mark; Button5Click then empties and hides
    // the editor.
    lists_.RefreshFirm(Label15Tag);
    Button5Click();
}

void TOwnDescriptions::Button4Click() {
    if (!session_.Data()) {
        Button5Click(); // no module, no text to delete
        return;
    }
    TOwnDescriptionStore descriptions = store();
    // Deletes under Label15Tag, the firm set by the last openEditor.
    if (!descriptions.remove(Label15Tag)) {
        host_.reportDatabaseError(QStringLiteral("не удалось удалить описание фирмы"),
                                  descriptions.errorString());
        return;
    }
    lists_.RefreshFirm(Label15Tag);
    Button5Click();
}

// Closes without touching the store; any unsaved text is discarded.
void TOwnDescriptions::Button5Click() {
    Memo1->clear();
    Panel_TextZam->hide();
}

// ---- Lists ----

void TOwnDescriptions::listFirms(const std::optional<std::vector<int>>& Ids, QStringView NoneKey) {
    TFirmList& table = *lists_.CatalogTable;
    lists_.LastListedObjectId = -1;
    lists_.SpAdressOnMapCatalog.clear();
    lists_.StartList(table, lists_.RichView_Catalog);
    lists_.setFirmCount(0);
    // A failed read (nullopt) and an empty list both skip the query.
    if (Ids && !Ids->empty()) {
        SqlQuery& query = query_.on(*session_.Data());
        TCatalogData(session_.Data()->ADOConnection1, nullptr).prepareFirms(query, *Ids);
        if (!query.open()) {
            host_.reportDatabaseError(QStringLiteral("не удалось составить список фирм с описанием"),
                                      query.errorString());
        } else if (!query.isEmpty()) {
            lists_.CreateSPFirm(table, query, nullptr, false);
            query.close();
            // A history entry is recorded only when the list shows at least one firm.
            lists_.CatalogHistory.RecordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
        }
    }
    // An empty list says why in one row.
    if (Ids && table.firmCount() == 0) {
        table.AppendNotice(lang_.value(NoneKey));
    }
    lists_.FinishList(table, lists_.RichView_Catalog);
    Edit_FindSob->clear();
}

void TOwnDescriptions::Button_AllFirmOpisClick() {
    if (session_.Data()) {
        const TOwnDescriptionStore descriptions = store();
        const auto ids = descriptions.firmIds();
        if (!ids) {
            host_.reportDatabaseError(QStringLiteral("не удалось прочитать описания"),
                                      descriptions.errorString());
        }
        listFirms(ids, u"opis_none");
    }
    // The editor is hidden even when no module is open.
    Panel_TextZam->hide();
}

void TOwnDescriptions::Button8Click() {
    Button_AllFirmOpisClick();
    host_.showMainPage(PageCatalogPoisk);
}

void TOwnDescriptions::Button6Click() {
    const QString text = Edit_FindSob->text().trimmed();
    if (!text.isEmpty() && session_.Data()) {
        const TOwnDescriptionStore descriptions = store();
        // This search lists firms in id order, while SpeedButton3Click keeps table order.
        const auto ids = descriptions.firmIds(text, true);
        if (!ids) {
            host_.reportDatabaseError(QStringLiteral("не удалось найти описания"),
                                      descriptions.errorString());
        }
        listFirms(ids, u"list_nothing");
    }
    // The page switches even when the text is empty and nothing was listed.
    host_.showMainPage(PageCatalogPoisk);
}

void TOwnDescriptions::SpeedButton3Click() {
    const QString text = Edit_FindSob2->text().trimmed();
    if (!text.isEmpty() && session_.Data()) {
        const TOwnDescriptionStore descriptions = store();
        const auto ids = descriptions.firmIds(text);
        if (!ids) {
            host_.reportDatabaseError(QStringLiteral("не удалось найти описания"),
                                      descriptions.errorString());
        }
        listFirms(ids, u"list_nothing");
    }
    Panel_TextZam->hide();
    Edit_FindSob2->clear();
}

// ---- The exchange file ----

void TOwnDescriptions::N16Click() {
    const QString chosen = SaveDialog_Export2 ? SaveDialog_Export2() : QString();
    if (chosen.isEmpty() || !session_.Data()) {
        return;
    }
    const TOwnDescriptionStore descriptions = store();
    const auto all = descriptions.all();
    if (!all) {
        host_.reportDatabaseError(QStringLiteral("не удалось прочитать описания"),
                                  descriptions.errorString());
        return;
    }
    // Every exported file imports again to the same texts: a text with characters the file's code
    // page lacks is no part of one.
    QStringList unencodable;
    // The whole export is refused when any text has a character outside Windows-1251, and each
    // offending firm is named as "name (id)". An "|end|" line needs no check here, because Write
    // stores it as a long string that Read takes back as text.
    for (const TOwnDescription& d : *all) {
        if (Cp1251::decode(Cp1251::encode(d.Text)) != d.Text) {
            unencodable << descriptions.firmName(d.IDF).trimmed() + QStringLiteral(" (") +
                               QString::number(d.IDF) + u')';
        }
    }
    if (!unencodable.isEmpty()) {
        host_.showMessage(lang_.value(u"ops_no_cp") + u'\n' + unencodable.join(u'\n'));
        return;
    }
    // The file is written only through open, write and commit. A failure at any step is reported
    // with the file's name and error.
    TAtomicFile file(withExtension(chosen));
    if (!file.open() || !file.write(OwnDescriptionFile::Write(*all)) || !file.commit()) {
        host_.showMessage(QStringLiteral("Не удалось записать файл ") + file.fileName() +
                          QStringLiteral(": ") + file.errorString());
    }
}

void TOwnDescriptions::N17Click() {
    const QString path = OpenDialog_Import2 ? OpenDialog_Import2() : QString();
    if (path.isEmpty() || !session_.Data()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        host_.showMessage(QStringLiteral("Не удалось открыть файл ") + path + QStringLiteral(": ") +
                          file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // Read gives nullopt for any departure from the stream layout or any incomplete record.
    // Nothing is stored in that case.
    const auto records = OwnDescriptionFile::Read(bytes);
    if (!records) {
        host_.showMessage(lang_.value(u"file_not_correct"));
        return;
    }
    TOwnDescriptionStore descriptions = store();
    if (!descriptions.replaceAll(*records)) {
        host_.reportDatabaseError(QStringLiteral("описания не загружены, сохранённые описания не изменены"),
                                  descriptions.errorString());
        return;
    }
    // The imported firms are marked at once, so that their rows show the icon now.
    for (const TOwnDescription& record : *records) {
        if (!descriptions.mark(record.IDF)) {
            host_.reportDatabaseError(QStringLiteral("описания загружены, но фирмы не отмечены в каталоге"),
                                      descriptions.errorString());
            break;
        }
    }
    // The catalogue list again from the firms it showed, so that their rows show the new texts.
    const std::vector<int> shown = lists_.CatalogTable->firmIds();
    TFirmList& table = *lists_.CatalogTable;
    const bool current = lists_.CatalogHistory.ShownListIsCurrent;
    lists_.StartList(table, lists_.RichView_Catalog);
    lists_.CatalogHistory.ShownListIsCurrent = current; // the same list, no record of its own
    lists_.setFirmCount(0);
    if (!shown.empty()) {
        SqlQuery& query = query_.on(*session_.Data());
        TCatalogData(session_.Data()->ADOConnection1, nullptr).prepareFirms(query, shown);
        if (query.open() && !query.isEmpty()) {
            lists_.CreateSPFirm(table, query, nullptr, false);
        }
        query.close();
    }
    lists_.FinishList(table, lists_.RichView_Catalog);
    // The import says what it did: the stored texts are now the file's.
    const QString said = lang_.value(u"opis_imported");
    // The count is the number of records, not of firms. For example, a file that gives id 5 twice
    // among 3 records reports 3.
    host_.showMessage(
        (said.isEmpty() ? QStringLiteral("Из файла %1 загружено собственных описаний: %2.") : said)
            .arg(QDir::toNativeSeparators(path))
            .arg(records->size()));
}

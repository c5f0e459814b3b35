// The note dialog: filled from the edit buffer, "Запись" writes the note, its address and kind
// back and posts; "Отмена" puts the note back as it was read and posts nothing.
#include "map/QobZametForm.h"

#include "map/Plentor.h"
#include "map/QobViewIcon.h"
#include "platform/Cp1251.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Library and icon names are cut to 30 characters, as the libraries store them; the house number
// is cut to 12.
constexpr int kNameLength = 30;
constexpr int kHouseLength = 12;

// The edit shows only upper case, by the map's rule for Cyrillic, whatever is typed or set.
void forceUpperCase(QLineEdit* edit) {
    // setText raises textChanged again, but the text is then already upper case, so the nested
    // call changes nothing; the cursor is put back because setText moves it to the end.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QString upper = Cp1251::upper(text);
        if (upper != text) {
            const int at = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(at);
        }
    });
}

} // namespace

TQobZametForm::TQobZametForm(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TQobZametForm"));
    setWindowTitle(QStringLiteral("Заметка"));
    setFixedSize(559, 498);

    QobViewIcon = new TQobViewIcon(this);
    QobViewIcon->setObjectName(QStringLiteral("QobViewIcon"));
    // Four rows of 42-pixel thumbnails with the default 1-pixel step: 4 × 43 pixels give rows_ 4.
    QobViewIcon->setFixedHeight(4 * 43);
    QobViewIcon->Options().SetXSizeThumbnail(42);
    QobViewIcon->Options().SetYSizeThumbnail(42);
    QobViewIcon->Options().SetSizeBorder(1);
    QobViewIcon->Options().SetColorSelect(clRed);
    QobViewIcon->Options().SetStyleBrushSelect(Qt::SolidPattern);
    QobViewIcon->Options().SetGrid3DStyle(qobRaised);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Label5 = new QLabel(QStringLiteral("Имя библиотеки значков"), Panel1);
    NameLib = new QComboBox(Panel1);
    NameLib->setObjectName(QStringLiteral("NameLib"));
    NameLib->setMaxVisibleItems(10);
    auto* panel = new QHBoxLayout(Panel1);
    panel->addWidget(Label5);
    panel->addWidget(NameLib, 1);

    Label1 = new QLabel(QStringLiteral("Категория объекта"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Label2 = new QLabel(QStringLiteral("Адрес:"), this);
    Label3 = new QLabel(QStringLiteral("Улица"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label4 = new QLabel(QStringLiteral("Дом"), this);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    forceUpperCase(Edit1);
    forceUpperCase(Edit2);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1 = new QPushButton(QStringLiteral("Запись"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(ComboBox1, 0, 1, 1, 3);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Edit1, 2, 1);
    fields->addWidget(Label4, 2, 2);
    fields->addWidget(Edit2, 2, 3);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* form = new QVBoxLayout(this);
    form->addWidget(QobViewIcon);
    form->addWidget(Panel1);
    form->addLayout(fields);
    form->addWidget(Memo1, 1);
    form->addLayout(buttons);

    // The viewer knows its size before it is first filled.
    form->activate();

    // Only the library list reacts at once; the kind, address and text are read when "Запись" is
    // pressed.
    connect(NameLib, &QComboBox::currentIndexChanged, this, &TQobZametForm::NameLibChange);
    connect(Button1, &QPushButton::clicked, this, &TQobZametForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TQobZametForm::Button2Click);
}

void TQobZametForm::load(TPlentor& map) {
    // Blocked so that clearing and refilling the list does not run NameLibChange, which would
    // overwrite the note's library with the first entry.
    const QSignalBlocker libraries(NameLib);
    // Reset first so a missing note leaves defaults; noteFound_ tells Button2Click whether there
    // is anything to put back.
    noteRead_ = TQOBMapZametka();
    noteFound_ = map.GetZametka(noteRead_);
    note_ = noteRead_;
    Memo1->setPlainText(note_.Text);
    Edit1->setText(map.CurrentAddress.Street);
    Edit2->setText(map.CurrentAddress.House);

    NamedIdList kinds;
    map.GetKindList(kinds);
    ComboBox1->clear();
    for (const NamedId& kind : kinds) {
        ComboBox1->addItem(kind.Name, kind.Id);
    }
    // findData gives -1 when the object's kind is not listed, leaving no kind chosen.
    ComboBox1->setCurrentIndex(ComboBox1->findData(map.CurrentObject.Kind));

    TQobIcon& icons = map.ActiveIcons();
    // Linked before the names are set, because SetNameLib ignores names while no set is linked.
    QobViewIcon->SetQobIcon(&icons);
    NameLib->clear();
    for (int i = 0; i < icons.LibraryCount(); ++i) {
        NameLib->addItem(icons.LibraryName(i));
    }
    // MatchFixedString compares without case; a library absent from the set leaves no entry
    // chosen.
    NameLib->setCurrentIndex(NameLib->findText(note_.Library, Qt::MatchFixedString));
    // Set directly because the list's signal is blocked.
    QobViewIcon->SetNameLib(note_.Library);
    // After SetNameLib, so the icon is looked up in the note's library.
    QobViewIcon->SetNamePic(note_.Icon);
}

int TQobZametForm::Execute(TPlentor& Map) {
    map_ = &Map;
    // 2 stays the result when the dialog closes other than through "Запись".
    result_ = 2;
    load(Map);
    Memo1->setFocus();
    exec();
    return result_;
}

void TQobZametForm::NameLibChange() {
    QobViewIcon->SetNameLib(NameLib->currentText());
    // Button1Click takes the library from the viewer again, upper-cased and cut to 30 characters.
    note_.Library = NameLib->currentText().left(kNameLength);
}

void TQobZametForm::Button1Click() {
    if (!map_) {
        return;
    }
    TPlentor& map = *map_;
    note_.Text = Memo1->toPlainText();
    note_.Library = QobViewIcon->NameLib().left(kNameLength);
    // The icon is the viewer's selection, which may be empty when a cell past the last icon was
    // clicked.
    note_.Icon = QobViewIcon->NamePic().left(kNameLength);
    map.SetZametka(note_);
    map.CurrentAddress.Street = Edit1->text().trimmed();
    // The street is only trimmed; the house is trimmed and cut to 12 characters.
    map.CurrentAddress.House = Edit2->text().trimmed().left(kHouseLength);
    // With no kind chosen the note keeps its own.
    if (ComboBox1->currentIndex() >= 0) {
        map.CurrentObject.Kind = ComboBox1->currentData().toInt();
    }
    // Posting comes after all fields are written, so the note, address and kind reach the map
    // together, and the whole map is redrawn rather than the note's area.
    map.PostObject();
    map.RedrawPending = true;
    map.RedrawMap();
    map.Paint();
    finish(1);
}

void TQobZametForm::Button2Click() {
    // The note as read, even after another library was chosen in the list.
    if (map_ && noteFound_) {
        map_->SetZametka(noteRead_);
    }
    finish(2);
}

void TQobZametForm::finish(int result) {
    result_ = result;
    // Unlinking keeps the set from holding a link to this viewer between runs of the dialog.
    QobViewIcon->SetQobIcon(nullptr);
    QDialog::done(result == 1 ? QDialog::Accepted : QDialog::Rejected);
}

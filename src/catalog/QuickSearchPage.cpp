// The quick search group: its controls, mode switches, keys and the street drop-down.
#include "catalog/QuickSearchPage.h"

#include "catalog/DropDownClick.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

// Shown under the "?" button of the goods mode for as long as the button is held down
// (Button19MouseDown, Button19MouseUp).
const QString TQuickSearchPage::kGoodsHelp = QStringLiteral(
    "Поиск по ключевым словам позволяет найти фирму, товар, услугу по той информации, которую сами фирмы "
    "обозначают о себе. Поиск ведется в ключевых словах и дополнительной информации с учетом морфологии.");

namespace {

// Makes the editable text box of the phone, name and web modes. NoInsert keeps Enter from adding
// the typed text to the box's own list, and without a completer the box suggests nothing of its
// own while typing. Expanding lets the box fill whatever the boxes row leaves free.
QComboBox* searchBox(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

// All five buttons share the page as parent, so Qt's automatic exclusivity of radio buttons leaves
// only one of them checked at a time.
QRadioButton* modeButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// build() must run first, because it creates the buttons and connects their toggled lambda.
// Checking RadioB_name then fires that lambda, and the showBoxes call after it is a second,
// explicit pass. IsCityModule is usually still unset at this point, and showBoxes treats that as a
// city module.
TQuickSearchPage::TQuickSearchPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("QuickSearchPage"));
    // The group's own small face, as the lists below it use.
    QFont small(QStringLiteral("Tahoma"));
    small.setPointSizeF(8);
    setFont(small);
    build();
    RadioB_name->setChecked(true);
    showBoxes(TQuickSearchMode::Name);
}

TQuickSearchPage::~TQuickSearchPage() = default;

// Widgets first, then their layout, then the timer and completer. connectControls comes last
// because it connects Timer1 and completer_, which must exist by then.
void TQuickSearchPage::build() {
    RadioB_adres = modeButton("RadioB_adres", QStringLiteral("По адресу"), this);
    RadioB_tel = modeButton("RadioB_tel", QStringLiteral("По телефону"), this);
    RadioB_name = modeButton("RadioB_name", QStringLiteral("По названию организации"), this);
    RadioB_FindDirect = modeButton("RadioB_FindDirect", QStringLiteral("По товарам и услугам"), this);
    RadioB_http = modeButton("RadioB_http", QStringLiteral("По http и mail"), this);

    Button19 = new QToolButton(this);
    Button19->setObjectName(QStringLiteral("Button19"));
    Button19->setText(QStringLiteral("?"));
    Button19->setAutoRaise(true);
    Button19->setFixedSize(18, 18);
    Button19->setFocusPolicy(Qt::NoFocus);
    Button19->setCursor(Qt::WhatsThisCursor);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Улица"));
    ComboBox_poisk_adres = new QComboBox(this);
    ComboBox_poisk_adres->setObjectName(QStringLiteral("ComboBox_poisk_adres"));
    // 20 pixels leaves only the combo's arrow beside Edit1. With NoFocus, opening that list does
    // not take the focus away from the street text.
    ComboBox_poisk_adres->setFixedWidth(20);
    ComboBox_poisk_adres->setFocusPolicy(Qt::NoFocus);
    ComboBox_poisk_adres->setToolTip(QStringLiteral("Улицы"));
    Label_dom = new QLabel(QStringLiteral("Дом:"), this);
    Label_dom->setObjectName(QStringLiteral("Label_dom"));
    Edit_poisk_dom = new QLineEdit(this);
    Edit_poisk_dom->setObjectName(QStringLiteral("Edit_poisk_dom"));
    Edit_poisk_dom->setFixedWidth(40);
    Edit_poisk_dom->setMaxLength(12);
    ComboBox_poisk_tel = searchBox("ComboBox_poisk_tel", this);
    ComboBox_poisk_name = searchBox("ComboBox_poisk_name", this);
    ComboBox_poisk_http = searchBox("ComboBox_poisk_http", this);

    CheckBox_PvN = new QCheckBox(QStringLiteral("Поиск в найденном"), this);
    CheckBox_PvN->setObjectName(QStringLiteral("CheckBox_PvN"));
    Button_FIND = new QPushButton(QStringLiteral("Найти"), this);
    Button_FIND->setObjectName(QStringLiteral("Button_FIND"));
    Button_FIND->setToolTip(QStringLiteral("Осуществить поиск"));
    // Enter in the boxes presses this button through eventFilter and clickFind rather than as a
    // default button.
    Button_FIND->setDefault(false);
    Button_FIND->setAutoDefault(false);
    Button_FIND->setFixedWidth(58);
    Button_MPShow = new QPushButton(QStringLiteral("Расширенный поиск"), this);
    Button_MPShow->setObjectName(QStringLiteral("Button_MPShow"));
    Button_MPShow->setAutoDefault(false);
    Button_MPShow->setFlat(true);
    Button_MPShow->setCursor(Qt::PointingHandCursor);

    layOut();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // Edit1Change restarts this single-shot timer on every change, so the drop-down opens once
    // typing has paused for 100 ms.
    Timer1->setInterval(100);

    streets_ = new QStringListModel(this);
    // The completer lists streets_ unfiltered, because StreetsLike has already chosen the rows. It
    // is tied to Edit1 through setWidget only, not setCompleter, so its popup opens when
    // Timer1Timer calls complete(). Nothing fills Edit1 by itself either:
    // ComboBox_poisk_adresSelect does that.
    completer_ = new QCompleter(streets_, this);
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setWidget(Edit1);
    completer_->setMaxVisibleItems(12);
    // Street names are longer than the street box is wide.
    completer_->popup()->setMinimumWidth(220);
    // The filter lets eventFilter turn Enter and Tab in the street list into a choice of the
    // street under the cursor.
    completer_->popup()->installEventFilter(this);
    PassClosingClick(completer_->popup());
    connectControls();
}

// Rows 0 to 3 hold the mode buttons, with the "?" button beside the goods mode and the "Поиск в
// найденном" box beside the web mode. Row 4 holds the boxes, and row 5 the advanced search button
// on the right. Only column 0 stretches.
void TQuickSearchPage::layOut() {
    // Five modes in a panel this narrow: the long captions take rows of their own.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 0, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    auto* goods = new QHBoxLayout;
    goods->setSpacing(2);
    goods->addWidget(RadioB_FindDirect);
    goods->addWidget(Button19);
    goods->addStretch(1);
    grid->addWidget(RadioB_adres, 0, 0);
    grid->addWidget(RadioB_tel, 0, 1);
    grid->addWidget(RadioB_name, 1, 0, 1, 2);
    grid->addLayout(goods, 2, 0, 1, 2);
    grid->addWidget(RadioB_http, 3, 0);
    grid->addWidget(CheckBox_PvN, 3, 1, Qt::AlignRight);

    // Every box of every mode sits in this one row. showBoxes hides all but those of the checked
    // mode, so the visible box takes the stretch.
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(3);
    auto* street = new QHBoxLayout;
    street->setSpacing(0);
    street->addWidget(Edit1, 1);
    street->addWidget(ComboBox_poisk_adres);
    boxes->addLayout(street, 1);
    boxes->addWidget(Label_dom);
    boxes->addWidget(Edit_poisk_dom);
    boxes->addWidget(ComboBox_poisk_tel, 1);
    boxes->addWidget(ComboBox_poisk_name, 1);
    boxes->addWidget(ComboBox_poisk_http, 1);
    boxes->addSpacing(3);
    boxes->addWidget(Button_FIND);
    grid->addLayout(boxes, 4, 0, 1, 2);
    // The minimum keeps row 4 at the same height whichever boxes are visible.
    grid->setRowMinimumHeight(4, 28);
    grid->addWidget(Button_MPShow, 5, 0, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
}

void TQuickSearchPage::connectControls() {
    connect(RadioB_adres, &QRadioButton::clicked, this, &TQuickSearchPage::RadioB_adresClick);
    connect(RadioB_tel, &QRadioButton::clicked, this, &TQuickSearchPage::RadioB_telClick);
    connect(RadioB_name, &QRadioButton::clicked, this, &TQuickSearchPage::RadioB_nameClick);
    // The goods mode searches with the name box, so it shares the name mode's handler.
    connect(RadioB_FindDirect, &QRadioButton::clicked, this, &TQuickSearchPage::RadioB_nameClick);
    connect(RadioB_http, &QRadioButton::clicked, this, &TQuickSearchPage::RadioB_httpClick);
    // A mode checked from code (the loader checks the address mode) shows its boxes too.
    for (QRadioButton* b : {RadioB_adres, RadioB_tel, RadioB_name, RadioB_FindDirect, RadioB_http}) {
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                showBoxes(mode());
            }
        });
    }
    connect(Button_FIND, &QPushButton::clicked, this, &TQuickSearchPage::findRequested);
    connect(Button19, &QToolButton::pressed, this, &TQuickSearchPage::Button19MouseDown);
    connect(Button19, &QToolButton::released, this, &TQuickSearchPage::Button19MouseUp);
    connect(Edit1, &QLineEdit::textChanged, this, &TQuickSearchPage::Edit1Change);
    connect(Timer1, &QTimer::timeout, this, &TQuickSearchPage::Timer1Timer);
    // qOverload picks the QString overload of the overloaded activated signal.
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            &TQuickSearchPage::ComboBox_poisk_adresSelect);
    connect(ComboBox_poisk_adres, &QComboBox::textActivated, this,
            &TQuickSearchPage::ComboBox_poisk_adresSelect);
    // textEdited comes only from the user, so the setText here does not trigger it again. The
    // cursor is put back because setText moves it to the end. Example: typing "12a" gives "12A"
    // with the cursor still after the last character.
    connect(Edit_poisk_dom, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int at = Edit_poisk_dom->cursorPosition();
            Edit_poisk_dom->setText(upper);
            Edit_poisk_dom->setCursorPosition(at);
        }
    });

    // Each line edit gets the bracket guard and the key filter that handles Tab and Enter.
    for (QLineEdit* edit : {Edit1, Edit_poisk_dom, ComboBox_poisk_tel->lineEdit(),
                            ComboBox_poisk_name->lineEdit(), ComboBox_poisk_http->lineEdit()}) {
        guardBrackets(edit);
        edit->installEventFilter(this);
    }
    // A combo box keeps the focus itself and hands its keys to its line edit.
    for (QComboBox* box : {ComboBox_poisk_tel, ComboBox_poisk_name, ComboBox_poisk_http}) {
        box->installEventFilter(this);
    }
}

// Listens to textEdited, so the setText inside does not call the lambda again. A blank replaces
// each "[" one for one, so the saved cursor position stays valid. Example: "ab[c" becomes "ab c".
void TQuickSearchPage::guardBrackets(QLineEdit* edit) {
    connect(edit, &QLineEdit::textEdited, this, [edit](const QString& text) {
        if (text.contains(u'[')) {
            const int at = edit->cursorPosition();
            QString fixed = text;
            fixed.replace(u'[', u' ');
            edit->setText(fixed);
            edit->setCursorPosition(at);
        }
    });
}

// Checks the buttons in a fixed order. The name mode is the answer whenever none of the other four
// is checked.
TQuickSearchMode TQuickSearchPage::mode() const {
    if (RadioB_adres->isChecked()) {
        return TQuickSearchMode::Address;
    }
    if (RadioB_tel->isChecked()) {
        return TQuickSearchMode::Phone;
    }
    if (RadioB_FindDirect->isChecked()) {
        return TQuickSearchMode::Goods;
    }
    if (RadioB_http->isChecked()) {
        return TQuickSearchMode::Web;
    }
    return TQuickSearchMode::Name;
}

QString TQuickSearchPage::phoneText() const {
    return ComboBox_poisk_tel->currentText();
}

QString TQuickSearchPage::nameText() const {
    return ComboBox_poisk_name->currentText();
}

QString TQuickSearchPage::webText() const {
    // Addresses are stored without their scheme or a closing slash; people type them with both.
    QString text = ComboBox_poisk_http->currentText().trimmed();
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")}) {
        if (text.startsWith(scheme, Qt::CaseInsensitive)) {
            text.remove(0, scheme.size());
            break;
        }
    }
    while (text.endsWith(u'/')) {
        text.chop(1);
    }
    return text;
}

QString TQuickSearchPage::streetText() const {
    return Edit1->text();
}

QString TQuickSearchPage::houseText() const {
    return Edit_poisk_dom->text();
}

// The timer is stopped so that a pending timeout cannot reopen the drop-down over the emptied box.
// The blocker keeps Edit1Change from running on the cleared street text.
void TQuickSearchPage::Clear() {
    Timer1->stop();
    completer_->popup()->hide();
    {
        const QSignalBlocker block(Edit1);
        Edit1->clear();
    }
    Edit_poisk_dom->clear();
    streets_->setStringList({});
    ComboBox_poisk_adres->clear();
    for (QComboBox* box : {ComboBox_poisk_tel, ComboBox_poisk_name, ComboBox_poisk_http}) {
        box->clear();
        box->clearEditText();
    }
    // The list it would search in belongs to the module before.
    CheckBox_PvN->setChecked(false);
}

// An unset IsCityModule counts as a city module. Example: in a region module the address mode
// shows only the street box and its arrow, with no house label or box.
void TQuickSearchPage::showBoxes(TQuickSearchMode mode) {
    const bool address = mode == TQuickSearchMode::Address;
    const bool city = !IsCityModule || IsCityModule();
    Edit1->setVisible(address);
    ComboBox_poisk_adres->setVisible(address);
    Label_dom->setVisible(address && city);
    Edit_poisk_dom->setVisible(address && city);
    ComboBox_poisk_tel->setVisible(mode == TQuickSearchMode::Phone);
    ComboBox_poisk_name->setVisible(mode == TQuickSearchMode::Name || mode == TQuickSearchMode::Goods);
    ComboBox_poisk_http->setVisible(mode == TQuickSearchMode::Web);
    if (!address) {
        completer_->popup()->hide();
    }
}

void TQuickSearchPage::RadioB_nameClick() {
    showBoxes(TQuickSearchMode::Name);
    ComboBox_poisk_name->setFocus();
}

void TQuickSearchPage::RadioB_telClick() {
    showBoxes(TQuickSearchMode::Phone);
    ComboBox_poisk_tel->setFocus();
}

void TQuickSearchPage::RadioB_httpClick() {
    showBoxes(TQuickSearchMode::Web);
    ComboBox_poisk_http->setFocus();
}

void TQuickSearchPage::RadioB_adresClick() {
    showBoxes(TQuickSearchMode::Address);
    Edit1->setFocus();
}

// setChecked makes the toggled lambda show the mode's boxes. The click handler then moves the
// focus into the mode's box, as a user's click would.
void TQuickSearchPage::goToMode(TQuickSearchMode mode) {
    switch (mode) {
    case TQuickSearchMode::Address:
        RadioB_adres->setChecked(true);
        RadioB_adresClick();
        break;
    case TQuickSearchMode::Phone:
        RadioB_tel->setChecked(true);
        RadioB_telClick();
        break;
    case TQuickSearchMode::Name:
        RadioB_name->setChecked(true);
        RadioB_nameClick();
        break;
    case TQuickSearchMode::Goods:
        RadioB_FindDirect->setChecked(true);
        RadioB_nameClick();
        break;
    case TQuickSearchMode::Web:
        RadioB_http->setChecked(true);
        RadioB_httpClick();
        break;
    }
}

// Fewer than two characters look nothing up and leave the earlier list in place. Otherwise the
// text is trimmed and upper-cased before StreetsLike gets it: " ab" becomes "AB". The same rows
// fill both the completer's model and the arrow combo, with no item selected. The popup is hidden
// here and reopened by Timer1.
void TQuickSearchPage::Edit1Change() {
    const QString text = Edit1->text();
    if (text.size() < 2) {
        completer_->popup()->hide();
        return;
    }
    const QStringList items = StreetsLike ? StreetsLike(text.trimmed().toUpper()) : QStringList();
    streets_->setStringList(items);
    ComboBox_poisk_adres->clear();
    ComboBox_poisk_adres->addItems(items);
    ComboBox_poisk_adres->setCurrentIndex(-1);
    Timer1->start();
    completer_->popup()->hide();
}

// The list opens only if it is not already open, has rows, and the street box is still visible,
// which it is not if the mode changed meanwhile. An empty completion prefix shows every row of
// streets_.
void TQuickSearchPage::Timer1Timer() {
    Timer1->stop();
    if (!completer_->popup()->isVisible() && streets_->rowCount() > 0 && Edit1->isVisible()) {
        completer_->setCompletionPrefix(QString());
        completer_->complete();
    }
}

bool TQuickSearchPage::streetListOpen() const {
    return completer_->popup()->isVisible();
}

QStringList TQuickSearchPage::streetItems() const {
    return streets_->stringList();
}

// An empty choice is ignored. The blocker keeps Edit1Change from looking the chosen street up and
// reopening the list, and the focus returns to the street box.
void TQuickSearchPage::ComboBox_poisk_adresSelect(const QString& Street) {
    if (Street.isEmpty()) {
        return;
    }
    // Setting the text would fill the drop-down again.
    {
        const QSignalBlocker block(Edit1);
        Edit1->setText(Street);
    }
    Timer1->stop();
    completer_->popup()->hide();
    Edit1->setFocus();
}

// click() emits clicked, which is connected to findRequested.
void TQuickSearchPage::clickFind() {
    if (Button_FIND->isEnabled()) {
        Button_FIND->click();
    }
}

// The hint is placed at the button's lower left corner and stays until the button is released.
void TQuickSearchPage::Button19MouseDown() {
    QToolTip::showText(Button19->mapToGlobal(QPoint(0, Button19->height())), kGoodsHelp, Button19);
}

void TQuickSearchPage::Button19MouseUp() {
    QToolTip::hideText();
}

// Tab moves forward from the street box to the house box (in a city module), then to the phone
// box, the name box, the web box and the goods box, and from the goods box back to the street box.
// Backtab runs the other way, except that the goods box goes to the address mode in both
// directions. Returns false for any other object, so its key goes on as usual.
bool TQuickSearchPage::tabFrom(QObject* box, bool backwards) {
    const bool city = !IsCityModule || IsCityModule();
    const auto is = [box](QComboBox* combo) { return box == combo || box == combo->lineEdit(); };
    if (is(ComboBox_poisk_tel)) {
        goToMode(backwards ? TQuickSearchMode::Address : TQuickSearchMode::Name);
    } else if (is(ComboBox_poisk_name)) {
        if (RadioB_name->isChecked()) {
            goToMode(backwards ? TQuickSearchMode::Phone : TQuickSearchMode::Web);
        } else {
            goToMode(TQuickSearchMode::Address);
        }
    } else if (is(ComboBox_poisk_http)) {
        goToMode(backwards ? TQuickSearchMode::Name : TQuickSearchMode::Goods);
    } else if (box == Edit_poisk_dom) {
        if (backwards) {
            Edit1->setFocus();
        } else {
            goToMode(TQuickSearchMode::Phone);
        }
    } else if (box == Edit1) {
        if (backwards) {
            goToMode(TQuickSearchMode::Goods);
        } else if (city) {
            Edit_poisk_dom->setFocus();
        } else {
            goToMode(TQuickSearchMode::Phone);
        }
    } else {
        return false;
    }
    return true;
}

// Only key presses are handled. A true return swallows the key, so the box or list itself never
// sees Enter or a handled Tab.
bool TQuickSearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // Enter or Tab in the street list takes the highlighted row, if there is one. Tab, or Enter in
    // a city module, then moves on as Tab from the street box does, which with Enter lands in the
    // house box. Enter in a region module searches at once, but only when the street box is not
    // empty.
    if (watched == completer_->popup()) {
        // Enter or Tab in the street list takes the street it stands on.
        if (!enter && !tab) {
            return false;
        }
        const QModelIndex current = completer_->popup()->currentIndex();
        if (current.isValid()) {
            ComboBox_poisk_adresSelect(current.data().toString());
        }
        completer_->popup()->hide();
        Timer1->stop();
        const bool city = !IsCityModule || IsCityModule();
        if (tab || city) {
            tabFrom(Edit1, key->key() == Qt::Key_Backtab);
        } else if (!Edit1->text().isEmpty()) {
            clickFind();
        }
        return true;
    }
    if (tab) {
        // Shift+Tab usually arrives as Key_Backtab; the Shift modifier is checked as well to cover
        // it either way.
        return tabFrom(watched, key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
    }
    if (enter) {
        // Enter in the house box with no street is swallowed and searches nothing.
        if (watched == Edit_poisk_dom && Edit1->text().isEmpty()) {
            return true;
        }
        clickFind();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

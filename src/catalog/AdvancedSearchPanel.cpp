// The advanced search's panel: its fields with their labels, the buttons, and the keys of the
// fields (Enter searches, Tab follows the panel's own order).
#include "catalog/AdvancedSearch.h"

#include "platform/Pictograms.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QValidator>

namespace {

// Sets the object name only when one is given, and returns the same pointer so that a widget can
// be made and named in one expression.
template <typename W> W* named(W* w, const char* name) {
    if (name) {
        w->setObjectName(QLatin1String(name));
    }
    return w;
}

// The street box takes what is typed in upper case, as the map's streets are written.
class TUpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place to upper case and always answers Acceptable, so nothing typed is
    // refused; only its case changes.
    State validate(QString& input, int& /*pos*/) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// With NoInsert, the text typed into the box is never added to its list of items.
QComboBox* editableCombo(QWidget* parent, const char* name) {
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Word wrap lets a long caption take several lines within the 96-pixel width that field() sets on
// each label.
QLabel* fieldLabel(const QString& text, QWidget* parent, const char* name) {
    auto* label = named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Every control is made with the panel, or a widget inside it, as its parent, so the panel owns
// it; the control pointers stay null until this runs.
void TAdvancedSearch::build() {
    QFrame* frame = &Panel_MegaPoisk;
    // Many fields in a narrow panel: its texts are a little smaller than the window's.
    QFont compact = frame->font();
    // The frame's font size times 0.88: a 10-point font becomes 8.8 points.
    compact.setPointSizeF(compact.pointSizeF() * 0.88);
    frame->setFont(compact);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(5, 4, 1, 4);
    outer->setSpacing(2);

    auto* head = new QHBoxLayout;
    Label5 = named(new QLabel(QStringLiteral("Искать организацию по критериям:"), frame), "Label5");
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    Label5->setWordWrap(true);
    Button_MPHide = named(new QToolButton(frame), "Button_MPHide");
    Button_MPHide->setAutoRaise(true);
    Button_MPHide->setIcon(FrameIcon(TFrameIcon::Close));
    Button_MPHide->setToolTip(QStringLiteral("Скрыть поиск"));
    head->addWidget(Label5, 1);
    // Aligned to the top, so the close button stays in the corner when the caption wraps to more
    // lines.
    head->addWidget(Button_MPHide, 0, Qt::AlignTop);
    outer->addLayout(head);

    // A low window scrolls the fields instead of squeezing them.
    auto* scroll = new QScrollArea(frame);
    scroll->setFrameShape(QFrame::NoFrame);
    // The inner widget follows the area's width, and there is no horizontal bar, so only the
    // height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* p = new QWidget(scroll);
    scroll->setWidget(p);
    outer->addWidget(scroll, 1);

    ComboBox_MP_Firm = editableCombo(p, "ComboBox_MP_Firm");
    ComboBox_MP_Adres = editableCombo(p, "ComboBox_MP_Adres");
    // The validator is parented to the box, so it is deleted with the box.
    ComboBox_MP_Adres->lineEdit()->setValidator(new TUpperCase(ComboBox_MP_Adres));
    Edit_MP_Dom = named(new QLineEdit(p), "Edit_MP_Dom");
    Edit_MP_Dom->setMaximumWidth(70);
    DistrictBox = editableCombo(p, "DistrictBox");
    Edit_MP_tel = named(new QLineEdit(p), "Edit_MP_tel");
    kindactedit = named(new QLineEdit(p), "kindactedit");
    Edit_Dop = named(new QLineEdit(p), "Edit_Dop");
    Edit_MP_http = named(new QLineEdit(p), "Edit_MP_http");
    Edit_MP_mail = named(new QLineEdit(p), "Edit_MP_mail");
    // A minimum content length of 8 characters sets how narrow the three boxes may be, so their
    // width need not follow their longest item.
    for (QComboBox* box : {ComboBox_MP_Firm, ComboBox_MP_Adres, DistrictBox}) {
        box->setMinimumContentsLength(8);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    auto* grid = new QGridLayout(p);
    grid->setContentsMargins(0, 2, 2, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Only the field column stretches; the label column keeps its width.
    grid->setColumnStretch(1, 1);
    int row = 0;
    // Each call puts the label in column 0 and the field in column 1 of the current row, then
    // moves to the next row, so the order of the calls is the order of the rows.
    const auto field = [&](QLabel* label, QWidget* w) {
        label->setMaximumWidth(96);
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row++, 1);
    };
    field(fieldLabel(QStringLiteral("Название фирмы:"), p, "Label2"), ComboBox_MP_Firm);
    field(fieldLabel(QStringLiteral("Адрес:"), p, "Label3"), ComboBox_MP_Adres);
    field(fieldLabel(QStringLiteral("Дом:"), p, "Label8"), Edit_MP_Dom);
    field(fieldLabel(QStringLiteral("Район:"), p, "Label10"), DistrictBox);
    field(fieldLabel(QStringLiteral("Телефон:"), p, "Label4"), Edit_MP_tel);
    field(fieldLabel(QStringLiteral("Виды деятельности"), p, "Label29"), kindactedit);
    field(fieldLabel(QStringLiteral("Слово в дополнительной информации:"), p, "Label13"), Edit_Dop);
    field(fieldLabel(QStringLiteral("Сайт (http):"), p, "Label14"), Edit_MP_http);
    // No key of the language files names this label: it stays as it is.
    field(fieldLabel(QStringLiteral("Эл. почта (e-mail):"), p, "Label_MP_mail"), Edit_MP_mail);

    Check_MP_http =
        named(new QCheckBox(QStringLiteral("Обязательное наличие сайта в Интернете"), p), "Check_MP_http");
    Check_MP_mail =
        named(new QCheckBox(QStringLiteral("Обязательное наличие электронной почты"), p), "Check_MP_mail");
    // The two longest captions of the panel.
    QFont small = compact;
    // 0.9 of the compact size: with a 10-point window font, 8.8 becomes 7.92 points.
    small.setPointSizeF(compact.pointSizeF() * 0.9);
    Check_MP_http->setFont(small);
    Check_MP_mail->setFont(small);
    // Each check box spans both columns and takes a row of its own.
    grid->addWidget(Check_MP_http, row++, 0, 1, 2);
    grid->addWidget(Check_MP_mail, row++, 0, 1, 2);

    grid->addWidget(fieldLabel(QStringLiteral("Искать организации в выбранном регионе:"), p, "Label6"), row++,
                    0, 1, 2);
    auto* region = new QHBoxLayout;
    Check_MP_region = named(new QCheckBox(p), "Check_MP_region");
    // The label says what the button does; its picture is the region it starts drawing.
    Button_MP_SelectRegion = named(new QPushButton(p), "Button_MP_SelectRegion");
    Button_MP_SelectRegion->setIcon(MapToolIcon(TMapToolIcon::Region));
    Button_MP_SelectRegion->setIconSize(QSize(20, 20));
    // Not auto-default, so in a dialog this button would not become the default that Enter
    // presses; Enter is handled by the event filter.
    Button_MP_SelectRegion->setAutoDefault(false);
    region->addWidget(Check_MP_region);
    region->addWidget(Button_MP_SelectRegion);
    region->addStretch(1);
    grid->addLayout(region, row++, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    Button_MegaPoisk = named(new QPushButton(QStringLiteral("Осуществить поиск"), p), "Button_MegaPoisk");
    Button2 = named(new QPushButton(QStringLiteral("Очистить поля"), p), "Button2");
    Button_MegaPoisk->setAutoDefault(false);
    Button2->setAutoDefault(false);
    buttons->addWidget(Button_MegaPoisk, 1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, row++, 0, 1, 2);

    auto* line = new QFrame(p);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, row++, 0, 1, 2);
    // With zero margins, what this area holds lines up with the grid's fields.
    OwnDescriptionArea = named(new QWidget(p), "OwnDescriptionArea");
    auto* own = new QVBoxLayout(OwnDescriptionArea);
    own->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(OwnDescriptionArea, row++, 0, 1, 2);
    // The row after the last one takes the spare height, so the fields stay packed at the top.
    grid->setRowStretch(row, 1);

    connect(Button_MPHide, &QToolButton::clicked, this, &TAdvancedSearch::Button_MPHideClick);
    connect(Button2, &QPushButton::clicked, this, &TAdvancedSearch::Button2Click);
    // Checked from code too (the clear button, the region button), as a click.
    connect(Check_MP_region, &QCheckBox::toggled, this, &TAdvancedSearch::Check_MP_regionClick);
    connect(Button_MP_SelectRegion, &QPushButton::clicked, this,
            &TAdvancedSearch::Button_MP_SelectRegionClick);
    connect(Button_MegaPoisk, &QPushButton::clicked, this, &TAdvancedSearch::Button_MegaPoiskClick);
    // The filter is on the nine fields and two check boxes; the region check box and the buttons
    // are not watched, so Enter and Tab there keep their normal behaviour.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ComboBox_MP_Firm, ComboBox_MP_Adres, Edit_MP_Dom, DistrictBox, Edit_MP_tel, kindactedit,
             Edit_Dop, Edit_MP_http, Edit_MP_mail, Check_MP_http, Check_MP_mail}) {
        w->installEventFilter(this);
    }
}

// Looks the field up in a fixed table. Tab from the mail field wraps to the firm field, and
// Shift+Tab from the firm field goes to mail. Any widget not in the table, such as the two check
// boxes, gives nullptr.
QWidget* TAdvancedSearch::next(QWidget* field, bool backwards) const {
    struct TStep {
        QWidget* Field;
        QWidget* Tab;
        QWidget* ShiftTab;
    };
    // Shift+Tab from the district goes back to the street, past the house.
    const TStep steps[] = {
        {ComboBox_MP_Firm, ComboBox_MP_Adres, Edit_MP_mail},
        {ComboBox_MP_Adres, Edit_MP_Dom, ComboBox_MP_Firm},
        {Edit_MP_Dom, DistrictBox, ComboBox_MP_Adres},
        {DistrictBox, Edit_MP_tel, ComboBox_MP_Adres},
        {Edit_MP_tel, kindactedit, DistrictBox},
        {kindactedit, Edit_Dop, Edit_MP_tel},
        {Edit_Dop, Edit_MP_http, kindactedit},
        {Edit_MP_http, Edit_MP_mail, Edit_Dop},
        {Edit_MP_mail, ComboBox_MP_Firm, Edit_MP_http},
    };
    for (const TStep& s : steps) {
        if (s.Field == field) {
            return backwards ? s.ShiftTab : s.Tab;
        }
    }
    return nullptr;
}

void TAdvancedSearch::FieldKeyPress(int Key) {
    // Enter does nothing while the search button is disabled; otherwise click() emits clicked, so
    // Button_MegaPoiskClick runs as it would for a mouse click.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Button_MegaPoisk->isEnabled()) {
        Button_MegaPoisk->click();
    }
}

// Acts on key release, and only for Tab or Backtab; every other key returns at once.
void TAdvancedSearch::FieldKeyUp(QWidget* Field, int Key, Qt::KeyboardModifiers Modifiers) {
    if (Key != Qt::Key_Tab && Key != Qt::Key_Backtab) {
        return;
    }
    // Backtab, or Tab with Shift held, counts as backwards: from DistrictBox that gives
    // ComboBox_MP_Adres, and forwards gives Edit_MP_tel.
    const bool backwards = Key == Qt::Key_Backtab || Modifiers.testFlag(Qt::ShiftModifier);
    if (QWidget* to = next(Field, backwards)) {
        to->setFocus(Qt::TabFocusReason);
    }
}

// Return and Enter presses are consumed (true is returned), so the field itself never handles
// them. Key releases are passed to FieldKeyUp with the widget that received them and then go on as
// usual.
bool TAdvancedSearch::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    if (field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FieldKeyPress(key);
            return true;
        }
    } else if (field && event->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(event);
        FieldKeyUp(field, k->key(), k->modifiers());
    }
    // All other events go to the base class, which does not filter them.
    return QObject::eventFilter(watched, event);
}

// The property frame: its controls, their layout and wiring, and the link with a map.
#include "map/PlentorProperty.h"

#include "map/Plentor.h"
#include "map/PlentorPropertyControls.h"
#include "map/PlentorPropertyDelegates.h"
#include "map/QobViewIcon.h"
#include "platform/ProgramTitle.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Captions given as two words stand on two lines.
QLabel* caption(const QString& text, QWidget* parent) {
    // The line break inside the text makes the second line; the label adds nothing of its own.
    return new QLabel(text, parent);
}

QSlider* track(int min, int max, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(min, max);
    return slider;
}

// Keyboard tracking is off, so valueChanged comes when typing is confirmed or the arrows are used,
// not after each keystroke; handlers never see half-typed numbers.
QDoubleSpinBox* floatSpin(double min, double max, int decimals, QWidget* parent) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setRange(min, max);
    spin->setDecimals(decimals);
    spin->setKeyboardTracking(false);
    return spin;
}

TOwnerDrawList* styleList(const QStringList& items, QWidget* parent) {
    auto* list = new TOwnerDrawList(parent);
    list->addItems(items);
    return list;
}

// Item i of this list shows the style whose map code is kPenStyleCodes[i]; names and codes must
// keep the same length and order, since buildProperties indexes the codes by item number. For
// example, item 0 "psClear" holds code 5, clear.
const QStringList kPenStyleNames{"psClear", "psDash",        "psDashDot", "psDashDotDot",
                                 "psDot",   "psInsideFrame", "psSolid"};
// The map's pen style codes of those items (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 clear, 6 inside frame).
constexpr std::uint8_t kPenStyleCodes[] = {5, 1, 3, 4, 2, 6, 0};
// Same pairing with kBrushStyleCodes: item 2 "bsBDiagonal" holds code 5, backward diagonal.
const QStringList kBrushStyleNames{"bsSolid", "bsClear",     "bsBDiagonal",  "bsFDiagonal",
                                   "bsCross", "bsDiagCross", "bsHorizontal", "bsVertical"};
// 0 solid, 1 clear, 2 horizontal, 3 vertical, 4 forward diagonal, 5 backward diagonal, 6 cross,
// 7 diagonal cross.
constexpr std::uint8_t kBrushStyleCodes[] = {0, 1, 5, 4, 6, 7, 2, 3};

// Linear search for the first item holding the code; -1, which a combo box shows as no selection,
// when the code is not in the table. itemOf(kPenStyleCodes, 3) gives 2.
template <std::size_t N> int itemOf(const std::uint8_t (&codes)[N], std::uint8_t code) {
    for (std::size_t i = 0; i < N; ++i) {
        if (codes[i] == code) {
            return int(i);
        }
    }
    return -1;
}

} // namespace

// The builders must run before the layout, because they create the group boxes and pages it adds.
// The handlers are connected only after every control exists.
TPlentorProperty::TPlentorProperty(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PlentorProperty"));
    // Each dialog defaults to the real Qt dialog parented to this frame and can be replaced
    // afterwards.
    ColorDialog1 = [this](const QColor& initial) { return QColorDialog::getColor(initial, this); };
    LoadPicture = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(this, title, QString(), filter);
    };
    SavePicture = [this](const QString& title, const QString& filter, const QString& suffix) {
        QFileDialog dialog(this, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
        // Returns the first chosen file, with the default suffix added when none was typed, or an
        // empty string when the dialog is cancelled.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    ShowMessage = [this](const QString& message) { QMessageBox::warning(this, ProgramTitle(), message); };
    auto* layout = new QVBoxLayout(this);
    buildProperties();
    buildPlane();
    buildAddress();
    buildPages();
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3);
    layout->addWidget(Pages);
    layout->addStretch();
    connectHandlers();
    connectPages();
    // Gathered only now, since each of these pointers is null until its builder has run.
    inputs_ = {Shape1,       Shape2,          QOBSpinEdit1, TrackBar1,    PenStyle,     BrushStyle,
               PenCaps,      Border,          AlphaTrack,   Ploskost,     Ploskost1,    ID,
               HeightObject, Locked,          Town,         STREET,       House,        STREET1,
               House1,       Button1,         FontName,     FontSize,     AngleText,    AngleText1,
               EditText,     NameLib,         ViewIcon,     ImagePreview, SpeedButton1, SpeedButton2,
               SpeedButton3, AlphaColorShape, AlphaCheckBox};
    // 64 is the middle of Ploskost's 0..128 range. It is set after connectHandlers, so the change
    // reaches PloskostChange.
    Ploskost->setValue(64);
    Pages->hide();
}

// The map is unlinked only if it still points at this frame; a map that has since taken another
// frame keeps it. map_ is a QPointer, so a destroyed map reads as null here.
TPlentorProperty::~TPlentorProperty() {
    if (map_ && map_->PlentorProperty() == this) {
        map_->SetPlentorProperty(nullptr);
    }
}

void TPlentorProperty::SetPlentor(TPlentor* Map) {
    if (map_ && map_ != Map && map_->PlentorProperty() == this) {
        TPlentor* old = map_;
        // map_ is cleared before the old map is told, so any call back into SetPlentor from the
        // map's setter finds no old map and goes no further.
        map_ = nullptr;
        old->SetPlentorProperty(nullptr);
    }
    map_ = Map;
}

void TPlentorProperty::Detach() {
    map_ = nullptr;
    ViewIcon->SetQobIcon(nullptr);
    NameLib->clear();
}

void TPlentorProperty::buildProperties() {
    GroupBox1 = new QGroupBox(QStringLiteral("Свойства объекта"), this);
    auto* grid = new QGridLayout(GroupBox1);
    Shape1 = new TColorShape(GroupBox1);
    Shape1->setToolTip(QStringLiteral("Цвет линий контура объекта"));
    Shape2 = new TColorShape(GroupBox1);
    Shape2->setToolTip(QStringLiteral("Цвет заливки внутренней области объекта"));
    QOBSpinEdit1 = floatSpin(0, 100000, 3, GroupBox1);
    TrackBar1 = track(0, 100, GroupBox1);
    PenStyle = styleList(kPenStyleNames, GroupBox1);
    BrushStyle = styleList(kBrushStyleNames, GroupBox1);
    PenCaps = styleList({"Custom", "Standart", "Square"}, GroupBox1);
    // Each item stores its map code as item data; the loop bounds come from the lists, which hold
    // 7 and 8 items, the same lengths as the code tables.
    for (int i = 0; i < PenStyle->count(); ++i) {
        PenStyle->setItemData(i, kPenStyleCodes[i]);
    }
    for (int i = 0; i < BrushStyle->count(); ++i) {
        BrushStyle->setItemData(i, kBrushStyleCodes[i]);
    }
    PenStyle->setItemDelegate(new TPenStyleDelegate(PenStyle));
    // Only the brush delegate is kept in a member; the pen and caps delegates are owned by their
    // lists.
    brushDelegate_ = new TBrushStyleDelegate(BrushStyle);
    BrushStyle->setItemDelegate(brushDelegate_);
    PenCaps->setItemDelegate(new TPenCapsDelegate(PenCaps));
    Border = new QCheckBox(QStringLiteral("Рамка"), GroupBox1);
    AlphaTrack = track(0, 255, GroupBox1);
    // Caption and control pairs, two to a row.
    const std::tuple<const char16_t*, QWidget*, int, int> pairs[] = {
        {u"Цвет\nлиний", Shape1, 0, 0},          {u"Цвет\nзаливки", Shape2, 0, 2},
        {u"Толщина\nлиний", QOBSpinEdit1, 1, 0}, {u"Стиль\nлиний", PenStyle, 2, 0},
        {u"Тип\nзаливки", BrushStyle, 2, 2},     {u"Доп.\nстиль", PenCaps, 3, 0},
        {u"Прозрачность", AlphaTrack, 4, 0}};
    // Each pair puts its caption in the given column and its control just right of it. For
    // example, "Цвет\nзаливки" goes to row 0, column 2 and Shape2 to column 3.
    for (const auto& [text, control, row, column] : pairs) {
        grid->addWidget(caption(QString::fromUtf16(text), GroupBox1), row, column);
        // Only AlphaTrack spans three columns, filling row 4 from column 1 to 3.
        grid->addWidget(control, row, column + 1, 1, control == AlphaTrack ? 3 : 1);
    }
    // TrackBar1 has no caption and fills the right half of the line-width row; Border fills the
    // right half of row 3 beside the pen caps.
    grid->addWidget(TrackBar1, 1, 2, 1, 2);
    grid->addWidget(Border, 3, 2, 1, 2);
}

void TPlentorProperty::buildPlane() {
    GroupBox2 = new QGroupBox(this);
    auto* grid = new QGridLayout(GroupBox2);
    // Slider 0..128 and spin box -64..64 cover the same number of values, 129.
    Ploskost = track(0, 128, GroupBox2);
    Ploskost1 = new QSpinBox(GroupBox2);
    Ploskost1->setRange(-64, 64);
    ID = new QLineEdit(GroupBox2);
    ID->setReadOnly(true);
    HeightObject = floatSpin(-1e9, 1e9, 2, GroupBox2);
    HeightObject->setToolTip(QStringLiteral("Высота объекта в масштабе схемы"));
    Locked = new QCheckBox(QStringLiteral("Замок"), GroupBox2);
    grid->addWidget(caption(QStringLiteral("Плоскость"), GroupBox2), 0, 0);
    grid->addWidget(Ploskost, 0, 1);
    grid->addWidget(Ploskost1, 0, 2);
    grid->addWidget(caption(QStringLiteral("ID объекта"), GroupBox2), 1, 0);
    grid->addWidget(ID, 1, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Высота:"), GroupBox2), 2, 0);
    grid->addWidget(HeightObject, 2, 1);
    grid->addWidget(Locked, 2, 2);
}

void TPlentorProperty::buildAddress() {
    GroupBox3 = new QGroupBox(QStringLiteral("Адрес объекта:"), this);
    auto* grid = new QGridLayout(GroupBox3);
    Town = new TAddressCombo(GroupBox3);
    STREET = new TAddressCombo(GroupBox3);
    STREET1 = new TAddressCombo(GroupBox3);
    House = new QLineEdit(GroupBox3);
    House1 = new QLineEdit(GroupBox3);
    // One validator serves all five address edits; GroupBox3 is its parent and owns it.
    auto* upper = new TUpperCaseValidator(GroupBox3);
    for (QComboBox* list :
         {static_cast<QComboBox*>(Town), static_cast<QComboBox*>(STREET), static_cast<QComboBox*>(STREET1)}) {
        list->setValidator(upper);
    }
    House->setValidator(upper);
    House1->setValidator(upper);
    Button1 = new QPushButton(QStringLiteral("Применить"), GroupBox3);
    const std::pair<const char16_t*, QWidget*> rows[] = {
        {u"Город:", Town}, {u"Улица:", STREET}, {u"Дом:", House}, {u"Улица1:", STREET1}, {u"Дом1:", House1}};
    int row = 0;
    // The rows fill grid rows 0 to 4, so the apply button lands right-aligned on row 5.
    for (const auto& [text, control] : rows) {
        grid->addWidget(caption(QString::fromUtf16(text), GroupBox3), row, 0);
        grid->addWidget(control, row++, 1);
    }
    grid->addWidget(Button1, row, 1, Qt::AlignRight);
}

void TPlentorProperty::buildPages() {
    // Pages are added in a fixed order, so their stack indexes are 0 text, 1 icon and 2 picture.
    Pages = new QStackedWidget(this);
    TextPage = buildTextPage();
    IconPage = buildIconPage();
    PicturePage = buildPicturePage();
    Pages->addWidget(TextPage);
    Pages->addWidget(IconPage);
    Pages->addWidget(PicturePage);
}

QWidget* TPlentorProperty::buildTextPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    FontName = new QComboBox(page);
    FontSize = floatSpin(0.0001, 20000, 4, page);
    AngleText = new QSpinBox(page);
    // The spin box and the slider share the same 0..3599 range.
    AngleText->setRange(0, 3599);
    AngleText->setKeyboardTracking(false);
    AngleText1 = track(0, 3599, page);
    EditText = new QLineEdit(page);
    grid->addWidget(caption(QStringLiteral("Шрифт"), page), 0, 0);
    grid->addWidget(FontName, 0, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Размер"), page), 1, 0);
    grid->addWidget(FontSize, 1, 1);
    grid->addWidget(caption(QStringLiteral("Угол наклона:"), page), 2, 0);
    grid->addWidget(AngleText, 2, 1);
    grid->addWidget(AngleText1, 2, 2);
    grid->addWidget(caption(QStringLiteral("Текст:"), page), 3, 0);
    grid->addWidget(EditText, 3, 1, 1, 2);
    return page;
}

QWidget* TPlentorProperty::buildIconPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    NameLib = new QComboBox(page);
    ViewIcon = new TQobViewIcon(page);
    ViewIcon->setMinimumHeight(3 * 41);
    ViewIcon->Options().SetXSizeThumbnail(40);
    ViewIcon->Options().SetYSizeThumbnail(40);
    ViewIcon->Options().SetSizeBorder(2);
    ViewIcon->Options().SetColorSelect(clNavy);
    grid->addWidget(caption(QStringLiteral("Библиотека"), page), 0, 0);
    grid->addWidget(NameLib, 0, 1);
    grid->addWidget(ViewIcon, 1, 0, 1, 2);
    return page;
}

QWidget* TPlentorProperty::buildPicturePage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    ImagePreview = new TImagePreview(page);
    // Each tool button shows its hint both as text and as tooltip.
    auto button = [page](const QString& hint) {
        auto* b = new QToolButton(page);
        b->setText(hint);
        b->setToolTip(hint);
        return b;
    };
    SpeedButton1 = button(QStringLiteral("Загрузить растр из файла"));
    SpeedButton2 = button(QStringLiteral("Сохранить растр в файл"));
    SpeedButton3 = button(QStringLiteral("Убрать трансформации растра"));
    AlphaColorShape = new TColorShape(page);
    AlphaColorShape->setToolTip(QStringLiteral("Выбор прозрачного цвета"));
    AlphaCheckBox = new QCheckBox(QStringLiteral("Включить прозрачность заданного цвета"), page);
    // The preview spans rows 0..3 of column 0; the transparency check box takes the whole of row
    // 4.
    grid->addWidget(ImagePreview, 0, 0, 4, 1);
    grid->addWidget(SpeedButton1, 0, 1, 1, 2);
    grid->addWidget(SpeedButton2, 1, 1, 1, 2);
    grid->addWidget(SpeedButton3, 2, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Выбор прозрачного цвета"), page), 3, 1);
    grid->addWidget(AlphaColorShape, 3, 2);
    grid->addWidget(AlphaCheckBox, 4, 0, 1, 3);
    return page;
}

void TPlentorProperty::connectHandlers() {
    connect(Shape1, &TColorShape::pressed, this, &TPlentorProperty::Shape1MouseDown);
    connect(Shape2, &TColorShape::pressed, this, &TPlentorProperty::Shape2MouseDown);
    connect(QOBSpinEdit1, &QDoubleSpinBox::valueChanged, this, &TPlentorProperty::QOBSpinEdit1Change);
    connect(TrackBar1, &QSlider::valueChanged, this, &TPlentorProperty::TrackBar1Change);
    connect(PenStyle, &QComboBox::currentIndexChanged, this, &TPlentorProperty::PenStyleChange);
    connect(BrushStyle, &QComboBox::currentIndexChanged, this, &TPlentorProperty::BrushStyleChange);
    connect(PenCaps, &QComboBox::currentIndexChanged, this, &TPlentorProperty::PenCapsChange);
    // Border and Locked use clicked, which Qt emits only for user clicks, not for setChecked while
    // the frame is being filled; the spin boxes, sliders and combo boxes signal both kinds of
    // change.
    connect(Border, &QCheckBox::clicked, this, &TPlentorProperty::BorderClick);
    connect(AlphaTrack, &QSlider::valueChanged, this, &TPlentorProperty::AlphaTrackChange);
    connect(Ploskost, &QSlider::valueChanged, this, &TPlentorProperty::PloskostChange);
    connect(Ploskost1, &QSpinBox::valueChanged, this, &TPlentorProperty::Ploskost1Change);
    connect(HeightObject, &QDoubleSpinBox::valueChanged, this, &TPlentorProperty::HeightObjectChange);
    connect(Locked, &QCheckBox::clicked, this, &TPlentorProperty::LockedClick);
    // The address lists are filled each time one is about to drop down.
    connect(Town, &TAddressCombo::droppingDown, this, &TPlentorProperty::TownDropDown);
    connect(STREET, &TAddressCombo::droppingDown, this, &TPlentorProperty::STREETDropDown);
    connect(STREET1, &TAddressCombo::droppingDown, this, &TPlentorProperty::STREET1DropDown);
    connect(Button1, &QPushButton::clicked, this, &TPlentorProperty::Button1Click);
    // Enter in an address control applies the address.
    for (QLineEdit* edit : {Town->lineEdit(), STREET->lineEdit(), STREET1->lineEdit(), House, House1}) {
        connect(edit, &QLineEdit::returnPressed, this, &TPlentorProperty::Button1Click);
    }
}

void TPlentorProperty::connectPages() {
    connect(FontName, &QComboBox::currentIndexChanged, this, &TPlentorProperty::FontNameChange);
    connect(FontSize, &QDoubleSpinBox::valueChanged, this, &TPlentorProperty::FontSizeChange);
    connect(AngleText, &QSpinBox::valueChanged, this, &TPlentorProperty::AngleTextChange);
    connect(AngleText1, &QSlider::valueChanged, this, &TPlentorProperty::AngleText1Change);
    // textEdited and activated come only from the user, not from setText or setCurrentIndex during
    // a refresh.
    connect(EditText, &QLineEdit::textEdited, this, &TPlentorProperty::EditTextChange);
    connect(NameLib, &QComboBox::activated, this, &TPlentorProperty::NameLibChange);
    // The thumbnail's position and names are ignored; the handler reads what it needs itself.
    ViewIcon->OnClickThumbnail = [this](int, int, const QString&, const QString&, int) {
        ViewIconClickThumbnail();
    };
    connect(ImagePreview, &TImagePreview::pickedColor, this, &TPlentorProperty::ImagePreviewMouseDown);
    connect(AlphaCheckBox, &QCheckBox::clicked, this, &TPlentorProperty::AlphaCheckBoxClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TPlentorProperty::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TPlentorProperty::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TPlentorProperty::SpeedButton3Click);
}

std::uint8_t TPlentorProperty::PenStyleOfItem(int Item) {
    // An item outside the table, such as -1 for no selection, gives code 0.
    return Item >= 0 && Item < int(std::size(kPenStyleCodes)) ? kPenStyleCodes[Item] : 0;
}
int TPlentorProperty::ItemOfPenStyle(std::uint8_t Style) {
    return itemOf(kPenStyleCodes, Style);
}
std::uint8_t TPlentorProperty::BrushStyleOfItem(int Item) {
    return Item >= 0 && Item < int(std::size(kBrushStyleCodes)) ? kBrushStyleCodes[Item] : 0;
}
int TPlentorProperty::ItemOfBrushStyle(std::uint8_t Style) {
    return itemOf(kBrushStyleCodes, Style);
}

// Item 0 only when the flags equal kPenPixelEvent exactly; any other flags, even with that flag
// among them, give 2 when kPenSquareEnds is set and 1 otherwise.
int TPlentorProperty::CapsItemOf(std::int32_t Flags) {
    // By bit 0 alone, so that an object with a border still shows its ends.
    if (Flags == kPenPixelEvent) {
        return 0;
    }
    return (Flags & kPenSquareEnds) ? 2 : 1;
}

// Item 2 sets kPenSquareEnds and item 1 clears it. Item 0, -1 or any other number returns the
// flags unchanged.
std::int32_t TPlentorProperty::FlagsWithCaps(std::int32_t Flags, int Item) {
    if (Item == 2) {
        return Flags | kPenSquareEnds;
    }
    if (Item == 1) {
        return Flags & ~kPenSquareEnds;
    }
    return Flags;
}

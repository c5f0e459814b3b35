// The options window's four tabs and buttons, laid out; the captions here are the program's own
// until the language file replaces them.
#include "app/FormOptions.h"

#include "app/ColorSwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and hands the same pointer back, so a widget can be built, named and
// stored in one expression.
template <typename T> T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    return named(new QLabel(text, parent), name);
}

QSlider* trackBar(const char* name, int min, int max, QWidget* parent) {
    auto* s = named(new QSlider(Qt::Horizontal, parent), name);
    s->setRange(min, max);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(std::max(1, (max - min) / 10));
    s->setPageStep(std::max(1, (max - min) / 10));
    return s;
}

// The page is appended to the tab widget, so the order of the build calls is the order of the
// tabs; PageControl1 must already exist when this runs.
QWidget* tab(QTabWidget* pages, const char* name, const QString& text) {
    auto* w = named(new QWidget(pages), name);
    pages->addTab(w, text);
    return w;
}

// A track bar with its caption above and the words of its two ends below.
void addTrackBar(QGridLayout* grid, int row, QLabel* caption, QSlider* bar, QLabel* value, QLabel* left,
                 QLabel* right) {
    // One track bar takes three grid rows, row to row+2, across three columns, so the next one on
    // the same grid starts three rows lower; a null value, left or right label simply leaves its
    // cell empty.
    grid->addWidget(caption, row, 0, 1, 2);
    if (value) {
        grid->addWidget(value, row, 2, Qt::AlignRight);
    }
    grid->addWidget(bar, row + 1, 0, 1, 3);
    if (left) {
        grid->addWidget(left, row + 2, 0, Qt::AlignLeft);
    }
    if (right) {
        grid->addWidget(right, row + 2, 2, Qt::AlignRight);
    }
}

} // namespace

void TFormOptions::buildMainTab() {
    QWidget* page = TabSheet5 = tab(PageControl1, "TabSheet5", QStringLiteral("Основное"));
    auto* box = new QVBoxLayout(page);

    GroupBox1 = named(new QGroupBox(QStringLiteral("Цвета"), page), "GroupBox1");
    auto* colours = new QGridLayout(GroupBox1);
    BG_color = new TColorSwatch("BG_color", GroupBox1);
    Color_clickobj = new TColorSwatch("Color_clickobj", GroupBox1);
    Color_findobj = new TColorSwatch("Color_findobj", GroupBox1);
    Color_Form = new TColorSwatch("Color_Form", GroupBox1);
    // The swatches are created above so that each pair holds a live pointer; this table fixes the
    // order in which the four colour rows appear.
    const std::pair<QLabel*, TColorSwatch*> rows[] = {
        {label("Label1", QStringLiteral("Цвет фона карты:"), GroupBox1), BG_color},
        {label("Label2", QStringLiteral("Цвет выбранного объекта:"), GroupBox1), Color_clickobj},
        {label("Label3", QStringLiteral("Цвет найденных объектов:"), GroupBox1), Color_findobj},
        {label("Label4", QStringLiteral("Цвет панелей программы:"), GroupBox1), Color_Form},
    };
    int row = 0;
    for (const auto& [caption, swatch] : rows) {
        colours->addWidget(caption, row, 0);
        // The post-increment moves on only after the swatch is placed, so each caption and its
        // swatch share one row (0 to 3).
        colours->addWidget(swatch, row++, 1);
    }
    box->addWidget(GroupBox1);

    auto* blink = new QGridLayout;
    TrackBar_Timeblink = trackBar("TrackBar_Timeblink", 0, 21, page);
    // Left empty here; per the header its text is written later, by LoadControls and
    // RefreshNumberLabels.
    Label_displtimeblink = label("Label_displtimeblink", QString(), page);
    addTrackBar(blink, 0, label("Label5", QStringLiteral("Время мигания найденных объектов:"), page),
                TrackBar_Timeblink, Label_displtimeblink, nullptr, nullptr);
    box->addLayout(blink);

    GroupBox10 = named(new QGroupBox(QStringLiteral("Номера домов"), page), "GroupBox10");
    auto* numbers = new QGridLayout(GroupBox10);
    FontSizeNumberDom = named(new QSpinBox(GroupBox10), "FontSizeNumberDom");
    // QSpinBox clamps any value set outside 7..20 to the nearer end, so a stored size of 30 would
    // show as 20.
    FontSizeNumberDom->setRange(7, 20);
    CheckedFontDomBold =
        named(new QCheckBox(QStringLiteral("Жирный шрифт"), GroupBox10), "CheckedFontDomBold");
    numbers->addWidget(label("Label6", QStringLiteral("Размер шрифта:"), GroupBox10), 0, 0);
    numbers->addWidget(FontSizeNumberDom, 0, 1);
    numbers->addWidget(CheckedFontDomBold, 1, 0, 1, 2);
    box->addWidget(GroupBox10);

    tray_check = named(new QCheckBox(QStringLiteral("Сворачивать в трей"), page), "tray_check");
    monitors = named(new QCheckBox(QStringLiteral("2 монитора"), page), "monitors");
    box->addWidget(tray_check);
    box->addWidget(monitors);
    // The stretch takes the spare height, keeping the controls packed at the top of the tab.
    box->addStretch();
}

void TFormOptions::buildMouseTab() {
    QWidget* page = TabSheet6 = tab(PageControl1, "TabSheet6", QStringLiteral("Настройки мышки"));
    auto* box = new QVBoxLayout(page);
    GroupBox11 = named(new QGroupBox(QStringLiteral("Колесо мышки"), page), "GroupBox11");
    auto* grid = new QGridLayout(GroupBox11);
    Check_scrolinvert =
        named(new QCheckBox(QStringLiteral("Обратное направление колеса"), GroupBox11), "Check_scrolinvert");
    grid->addWidget(Check_scrolinvert, 0, 0, 1, 3);
    // The range 0..8 gives nine positions between the captions of its two ends.
    TrackBar_scrol = trackBar("TrackBar_scrol", 0, 8, GroupBox11);
    addTrackBar(grid, 1, label("Label7", QStringLiteral("Масштаб меняется:"), GroupBox11), TrackBar_scrol,
                nullptr, label("Label8", QStringLiteral("на каждый щелчок"), GroupBox11),
                label("Label9", QStringLiteral("на каждый девятый"), GroupBox11));
    box->addWidget(GroupBox11);
    box->addStretch();
}

void TFormOptions::buildMapTab() {
    QWidget* page = TabSheet7 = tab(PageControl1, "TabSheet7", QStringLiteral("Настройки карты"));
    auto* grid = new QGridLayout(page);
    ComboBox_sglag = named(new QComboBox(page), "ComboBox_sglag");
    // The items are in rising quality, so index 0 is the lowest and index 2 the highest.
    ComboBox_sglag->addItems({QStringLiteral("Низкое качество"), QStringLiteral("Среднее качество"),
                              QStringLiteral("Высокое качество")});
    grid->addWidget(label("Label11", QStringLiteral("Сглаживание:"), page), 0, 0);
    grid->addWidget(ComboBox_sglag, 0, 1, 1, 2);
    TrackBar_Detal = trackBar("TrackBar_Detal", 0, 10, page);
    addTrackBar(grid, 1, label("Label12", QStringLiteral("Детализация карты:"), page), TrackBar_Detal,
                nullptr, label("Label13", QStringLiteral("Меньше"), page),
                label("Label14", QStringLiteral("Больше"), page));
    TrackBar_3DAngle = trackBar("TrackBar_3DAngle", 0, 360, page);
    Label10 = label("Label10", QString(), page);
    // Starts at row 4 because the detail bar occupies rows 1 to 3; this bar has no end labels, so
    // row 6 stays empty, and its number sits at the right of the caption row.
    addTrackBar(grid, 4, label("Label16", QStringLiteral("Угол 3D:"), page), TrackBar_3DAngle, Label10,
                nullptr, nullptr);
    // The scale bar starts at 2, not 0, so its lowest position is 2.
    TrackBar_scalefind = trackBar("TrackBar_scalefind", 2, 200, page);
    Label15 = label("Label15", QString(), page);
    addTrackBar(grid, 7, label("Label17", QStringLiteral("Масштаб найденных объектов:"), page),
                TrackBar_scalefind, Label15, label("Label18", QStringLiteral("Дальше"), page),
                label("Label19", QStringLiteral("Ближе"), page));
    // Row 10 is the first row below the last track bar (rows 7 to 9); giving it the stretch keeps
    // all the map controls at the top.
    grid->setRowStretch(10, 1);
}

void TFormOptions::buildListTab() {
    QWidget* page = TabSheet8 = tab(PageControl1, "TabSheet8", QStringLiteral("Настройка списка фирм"));
    auto* grid = new QGridLayout(page);
    Check_Expand =
        named(new QCheckBox(QStringLiteral("Раскрывать только одну карточку"), page), "Check_Expand");
    grid->addWidget(Check_Expand, 0, 0, 1, 2);
    Color_in_sp = new TColorSwatch("Color_in_sp", page);
    Color_in_sp2 = new TColorSwatch("Color_in_sp2", page);
    grid->addWidget(named(new QLabel(QStringLiteral("Цвет 1:"), page), "Label_Color1"), 1, 0);
    grid->addWidget(Color_in_sp, 1, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Цвет 2:"), page), "Label_Color2"), 2, 0);
    grid->addWidget(Color_in_sp2, 2, 1);
    // Column 2 absorbs the spare width so the swatches keep their size, and row 3 absorbs the
    // spare height below them.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
}

void TFormOptions::buildButtons() {
    Button_defualt = named(new QPushButton(QStringLiteral("По умолчанию"), this), "Button_defualt");
    Button_Ok = named(new QPushButton(QStringLiteral("Применить"), this), "Button_Ok");
    Button_Cancel = named(new QPushButton(QStringLiteral("Отменить"), this), "Button_Cancel");
    for (QPushButton* b : {Button_defualt, Button_Ok, Button_Cancel}) {
        // A QPushButton inside a QDialog is auto-default unless told otherwise, so Enter would
        // press the focused button; with this off, Enter neither applies, resets nor cancels.
        b->setAutoDefault(false);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(Button_defualt);
    row->addStretch();
    row->addWidget(Button_Ok);
    row->addWidget(Button_Cancel);
    // The row is added to the window's own layout, which must already be a QVBoxLayout set on the
    // dialog before this call; static_cast does no check. The buttons land after whatever that
    // layout already holds.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

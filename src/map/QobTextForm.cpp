// The text dialog: filled from the map's current text, it posts the text on every change and
// renders only the old and the new frame of it.
#include "map/QobTextForm.h"

#include "map/Plentor.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// The stored text the buffer edits, when it is stored.
const TQOBMapObjectMem* storedText(const TPlentor& map) {
    // Returns null unless CurrentIndex lies inside the object list and the object there is a text
    // with the same ID as the buffer's object, so a text typed but not yet stored, or an index
    // left on another object, yields nothing.
    if (map.CurrentIndex < 0 || map.CurrentIndex >= map.ObjectCount()) {
        return nullptr;
    }
    const TQOBMapObjectMem& o = map.Objects()[std::size_t(map.CurrentIndex)];
    return o.ObjectType == cText && o.ID == map.CurrentObject.ID ? &o : nullptr;
}

// Empty when the text is not stored or lies wholly outside the widget, since the object's screen
// rectangle is clipped to the map's own rectangle.
QRect storedTextRect(const TPlentor& map) {
    const TQOBMapObjectMem* o = storedText(map);
    return o ? map.ObjectScreenRect(*o) & map.rect() : QRect();
}

} // namespace

TQobTextForm::TQobTextForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TQobTextForm"));
    setWindowTitle(QStringLiteral("Текстовая метка"));
    setFixedSize(406, 150);
    Label1 = new QLabel(QStringLiteral("Угол наклона"), this);
    Ugol = new QSlider(Qt::Horizontal, this);
    // Tenths of a degree: 0 to 3599 covers 0 to 359.9 degrees, with a tick every 50, that is every
    // 5 degrees.
    Ugol->setRange(0, 3599);
    Ugol->setTickInterval(50);
    Ugol->setTickPosition(QSlider::TicksBelow);
    Label4 = new QLabel(QStringLiteral("Размер шрифта"), this);
    SizeFont = new QDoubleSpinBox(this);
    SizeFont->setRange(1, 10000);
    Label2 = new QLabel(QStringLiteral("Шрифт"), this);
    VybFont = new QComboBox(this);
    Label3 = new QLabel(QStringLiteral("Текст"), this);
    Edit1 = new QLineEdit(this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    Ugol->setObjectName(QStringLiteral("Ugol"));
    SizeFont->setObjectName(QStringLiteral("SizeFont"));
    VybFont->setObjectName(QStringLiteral("VybFont"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Ugol, 0, 1, 1, 3);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(SizeFont, 1, 1);
    grid->addWidget(Label2, 1, 2);
    grid->addWidget(VybFont, 1, 3);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit1, 2, 1, 1, 3);
    grid->addWidget(BitBtn1, 3, 3, Qt::AlignRight);
    grid->setColumnStretch(3, 1);

    // All four controls share one handler, so any change rebuilds and posts the whole text from
    // all four values at once.
    connect(Ugol, &QSlider::valueChanged, this, &TQobTextForm::Edit1Change);
    connect(SizeFont, &QDoubleSpinBox::valueChanged, this, &TQobTextForm::Edit1Change);
    connect(VybFont, &QComboBox::currentIndexChanged, this, &TQobTextForm::Edit1Change);
    connect(Edit1, &QLineEdit::textChanged, this, &TQobTextForm::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TQobTextForm::BitBtn1Click);
}

void TQobTextForm::load(const TPlentor& map) {
    // Without these blockers each setter below would run Edit1Change and post a text mixing new
    // values with the ones left from the last run, adding an undo record each time.
    const QSignalBlocker angle(Ugol);
    const QSignalBlocker size(SizeFont);
    const QSignalBlocker font(VybFont);
    const QSignalBlocker text(Edit1);
    const TQOBMapText& t = map.CurrentText;
    // The list is refilled on every load so it shows the map's current font names; font 1 picks
    // the second entry and any other value the first.
    VybFont->clear();
    VybFont->addItem(map.Options().FontSystem());
    VybFont->addItem(map.Options().FontSystem1());
    VybFont->setCurrentIndex(t.Font == 1 ? 1 : 0);
    Ugol->setValue(t.Angle);
    SizeFont->setValue(t.Size);
    Edit1->setText(t.Text);
}

void TQobTextForm::Execute(TPlentor& Map) {
    // map_ must be set before exec, because Edit1Change does nothing without it and dropEmptyText
    // dereferences it.
    map_ = &Map;
    load(Map);
    Edit1->setFocus();
    exec();
    dropEmptyText();
}

void TQobTextForm::Edit1Change() {
    if (!map_) {
        return;
    }
    TPlentor& map = *map_;
    TQOBMapText& t = map.CurrentText;
    t.Angle = Ugol->value();
    // currentIndex is -1 when the list is empty; that case is stored as font 0.
    t.Font = std::uint8_t(std::max(VybFont->currentIndex(), 0));
    t.Size = float(SizeFont->value());
    t.Text = Edit1->text();
    // Taken before SetText and PostObject, because afterwards the stored object already has the
    // new frame and the old area could no longer be redrawn.
    const QRect before = storedTextRect(map);
    map.SetText(t);
    map.PostObject();
    // Every change, even one letter, records an undo step for the object at CurrentIndex.
    map.SaveUndo(map.CurrentIndex, TPlentorCore::opUndoAppend);
    showChange(before);
}

void TQobTextForm::showChange(const QRect& before) {
    TPlentor& map = *map_;
    std::vector<QRect> rects;
    // At most two rectangles: empty ones are dropped, e.g. the first letter of a new text has no
    // old frame, so only the new one is redrawn.
    for (const QRect& r : {before, storedTextRect(map)}) {
        if (!r.isEmpty()) {
            rects.push_back(r);
        }
    }
    if (rects.empty()) {
        return;
    }
    map.RedrawRects(rects);
    map.PaintRects(rects);
}

void TQobTextForm::BitBtn1Click() {
    accept();
}

// An empty text is never stored, so a text emptied in the dialog would stay on the map with the
// last letters typed: it is deleted instead, as if it had never been typed.
void TQobTextForm::dropEmptyText() {
    TPlentor& map = *map_;
    // Nothing is done when text remains, or when the buffer's text was never stored and so there
    // is nothing on the map to remove.
    if (!Edit1->text().isEmpty() || !storedText(map)) {
        return;
    }
    // Taken before the delete, since storedText finds nothing once the object is gone.
    const QRect before = storedTextRect(map);
    const int index = map.CurrentIndex;
    // The undo record is saved while the object still exists, before it is deleted.
    map.SaveUndo(index, TPlentorCore::opUndoDelete);
    map.DeleteObject(index, true);
    // Empty when the text lay off screen; then no repaint is needed.
    if (!before.isEmpty()) {
        map.InvalidateScreenRect(before);
        map.PaintRect(before);
    }
}

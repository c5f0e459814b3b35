// The map's tool strip: its buttons, the tools they pick, the whole-city view and turning the map.
#include "mapui/MapToolStrip.h"

#include "map/Plentor.h"
#include "platform/Pictograms.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QToolButton>

namespace {

// The button belongs to parent. It has a fixed 30 by 30 size, a 22 pixel icon and takes no
// keyboard focus when clicked.
QToolButton* toolButton(const char* name, TMapToolIcon icon, const QString& hint, QWidget* parent,
                        bool checkable) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(MapToolIcon(icon));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(30, 30);
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Turning every object of a city takes a moment.
class TWaitCursor {
public:
    // The override cursor is set on construction and restored on destruction, so every way out of
    // the scope restores it. Copying is deleted so each set is matched by exactly one restore.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

TMapToolStrip::TMapToolStrip(TPlentor& Map, TPlentor& Map2, QWidget& Strip, QObject* parent)
    : QObject(parent)
    , map_(Map)
    , map2_(Map2) {
    // Strip must already hold a vertical box layout, because the buttons are inserted into it by
    // position.
    auto* strip = qobject_cast<QVBoxLayout*>(Strip.layout());
    Button_Pick = toolButton("Button_Pick", TMapToolIcon::Pick, QStringLiteral("Указатель"), &Strip, true);
    Button_DragMap = toolButton("Button_DragMap", TMapToolIcon::DragMap,
                                QStringLiteral("Перетаскивание карты"), &Strip, true);
    Button_Linza = toolButton("Button_Linza", TMapToolIcon::Lens, QStringLiteral("Линза"), &Strip, true);
    Button_Measure = toolButton("Button_Measure", TMapToolIcon::Measure,
                                QStringLiteral("Измерение расстояний"), &Strip, true);
    Button_CityAll = toolButton("Button_CityAll", TMapToolIcon::WholeMap,
                                QStringLiteral("Видимость всего города"), &Strip, false);
    Button_Rotate1 = toolButton("Button_Rotate1", TMapToolIcon::RotateLeft, QStringLiteral("Вращать карту"),
                                &Strip, false);
    Button_Rotate2 = toolButton("Button_Rotate2", TMapToolIcon::RotateRight, QStringLiteral("Вращать карту"),
                                &Strip, false);
    // Only the four tools join the exclusive group, so exactly one of them stays down. The
    // whole-city and turn buttons are plain one-shot clicks.
    auto* tools = new QButtonGroup(this);
    tools->setExclusive(true);
    // at is the insert position: the tools take 0 to 3 and the other buttons 4 to 6, above
    // anything already in the layout.
    int at = 0;
    for (QToolButton* b : {Button_Pick, Button_DragMap, Button_Linza, Button_Measure}) {
        tools->addButton(b);
        strip->insertWidget(at++, b);
    }
    for (QToolButton* b : {Button_CityAll, Button_Rotate1, Button_Rotate2}) {
        strip->insertWidget(at++, b);
    }
    // setChecked sends no clicked signal, so setTool is not called here.
    Button_Pick->setChecked(true);
    connect(Button_Pick, &QToolButton::clicked, this, &TMapToolStrip::Button_PickClick);
    connect(Button_DragMap, &QToolButton::clicked, this, &TMapToolStrip::Button_DragMapClick);
    connect(Button_Linza, &QToolButton::clicked, this, &TMapToolStrip::Button_LinzaClick);
    connect(Button_Measure, &QToolButton::clicked, this, &TMapToolStrip::Button_MeasureClick);
    connect(Button_CityAll, &QToolButton::clicked, this, &TMapToolStrip::Button_CityAllClick);
    connect(Button_Rotate1, &QToolButton::clicked, this, &TMapToolStrip::Button_Rotate1Click);
    connect(Button_Rotate2, &QToolButton::clicked, this, &TMapToolStrip::Button_Rotate2Click);
}

void TMapToolStrip::endRegionCapture() {
    emit regionCaptureEnded();
}

// Clears the recorded turns and the running angle, so a later whole-city view does not try to undo
// the turns of a previous map.
void TMapToolStrip::forgetRotation() {
    MapRotation.Forget();
    TotalRotation = 0;
}

// Both maps get the same tool. Any tool pick also ends an ongoing region capture.
void TMapToolStrip::setTool(TInstrument tool) {
    map2_.SetInstrument(tool);
    map_.SetInstrument(tool);
    endRegionCapture();
}

void TMapToolStrip::Button_PickClick() {
    setTool(iPick);
}

void TMapToolStrip::Button_DragMapClick() {
    setTool(iDragMap);
}

void TMapToolStrip::Button_LinzaClick() {
    setTool(iLinza);
}

void TMapToolStrip::Button_MeasureClick() {
    setTool(iMeasure);
}

void TMapToolStrip::Button_CityAllClick() {
    Button_CityAll->setEnabled(false);
    TPlentor& map = map_;
    // Both the summed angle and MapRotation are checked. A turn left then right gives
    // TotalRotation 0, yet MapRotation may still report the map as turned.
    if (TotalRotation != 0 || MapRotation.IsRotated()) {
        map.Options().SetUndoLevels(0);
        const TWaitCursor wait;
        map.LockDraw();
        // Back exactly to the map as it was before the first turn.
        MapRotation.Restore(map);
        // The extent is recalculated after the objects move back, because ZoomToRect below reads
        // it.
        map.CalcExtent();
        TotalRotation = 0;
        map.UnlockDraw();
    }
    // This is emitted even when nothing was turned, because the zoom to the whole map changes the
    // view too.
    emit previewOutdated();
    const TMapExtent& e = map.MapExtent();
    map.ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
    Button_CityAll->setEnabled(true);
}

void TMapToolStrip::rotateMap(int angle) {
    TPlentor& map = map_;
    map.Options().SetUndoLevels(0);
    // The centre is read before the turn, so the map turns about the point in the middle of the
    // view.
    const TQobMapPoint c = map.GetCenter();
    // The sum keeps the signs: two left clicks give 90, and a right click after them gives 45.
    TotalRotation += angle;
    const TWaitCursor wait;
    map.LockDraw();
    MapRotation.Rotate(map, angle, c.X, c.Y);
    map.CalcExtent();
    map.UnlockDraw();
    // Several changes of one event give one render: the map renders before it is next shown.
    map.RedrawSoon();
    emit previewOutdated();
}

void TMapToolStrip::Button_Rotate1Click() {
    Button_Rotate1->setEnabled(false);
    rotateMap(45);
    Button_Rotate1->setEnabled(true);
}

void TMapToolStrip::Button_Rotate2Click() {
    Button_Rotate2->setEnabled(false);
    rotateMap(-45);
    Button_Rotate2->setEnabled(true);
}

// The main window: the map's tool buttons, status panes, click hint, description panel and popup
// menu, and the wiring of the map's events to their handlers.
#include "app/FormMain.h"

#include "map/Plentor.h"
#include "platform/Pictograms.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Builds one 30 by 30 tool button with a 22 pixel icon. The NoFocus policy keeps a click on a tool
// from taking keyboard focus away from the map, so the key shortcuts handled by MapKeyDown and
// MapKeyPress keep working after a tool is chosen.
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

// Builds a sunken status pane with a minimum width. Its text cannot be selected, so a press on the
// pane does nothing but the click that TClickFilter turns into a call.
QLabel* statusPane(const char* name, QWidget* parent, int width) {
    auto* pane = new QLabel(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setFrameShadow(QFrame::Sunken);
    pane->setMinimumWidth(width);
    pane->setTextInteractionFlags(Qt::NoTextInteraction);
    return pane;
}

// Adds a captioned action with an object name so it can be found by name. Items created disabled
// here are enabled by other handlers; for example, DrawRoute enables N_PopMap_HideMarsh and
// RestoreRouteHighlight disables it again.
QAction* popupItem(QMenu* menu, const char* name, const QString& caption, bool enabled = true) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setEnabled(enabled);
    return a;
}

// Turns a left click on a label into a call.
class TClickFilter : public QObject {
public:
    TClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent)
        , onClick_(std::move(onClick)) {}
    // Only a left-button release runs the call, and returning true keeps that release from the
    // label. Every other event, including other buttons and presses, goes to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onClick_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The stored call. The filter is made a child of the label it watches, so it is deleted
    // together with that label.
    std::function<void()> onClick_;
};

} // namespace

// Expects Panel_Instr and Panel_InfoStreet to already hold vertical box layouts and Panel_Bottom a
// horizontal one. Map, Map2, TimerBlink, N_SavePic and N_PrintMap must exist before this runs,
// because the connections and lambdas below use them.
void TFormMain::buildMapControls() {
    // Tools on the strip left of the map.
    auto* strip = qobject_cast<QVBoxLayout*>(Panel_Instr->layout());
    Button_Pick =
        toolButton("Button_Pick", TMapToolIcon::Pick, QStringLiteral("Указатель"), Panel_Instr, true);
    Button_DragMap = toolButton("Button_DragMap", TMapToolIcon::DragMap,
                                QStringLiteral("Перетаскивание карты"), Panel_Instr, true);
    Button_Linza = toolButton("Button_Linza", TMapToolIcon::Lens, QStringLiteral("Линза"), Panel_Instr, true);
    Button_Measure = toolButton("Button_Measure", TMapToolIcon::Measure,
                                QStringLiteral("Измерение расстояний"), Panel_Instr, true);
    Button_CityAll = toolButton("Button_CityAll", TMapToolIcon::WholeMap,
                                QStringLiteral("Видимость всего города"), Panel_Instr, false);
    Button_Rotate1 = toolButton("Button_Rotate1", TMapToolIcon::RotateLeft, QStringLiteral("Вращать карту"),
                                Panel_Instr, false);
    Button_Rotate2 = toolButton("Button_Rotate2", TMapToolIcon::RotateRight, QStringLiteral("Вращать карту"),
                                Panel_Instr, false);
    // Only the four mode tools join the exclusive group, so checking one unchecks the other three.
    // Whole-map and the two turn buttons are plain push actions outside the group.
    auto* tools = new QButtonGroup(this);
    tools->setExclusive(true);
    // Counts insert positions so the seven buttons go to the top of the strip in this order, at
    // positions 0 to 6, ahead of anything the strip already holds.
    int at = 0;
    for (QToolButton* b : {Button_Pick, Button_DragMap, Button_Linza, Button_Measure}) {
        tools->addButton(b);
        strip->insertWidget(at++, b);
    }
    for (QToolButton* b : {Button_CityAll, Button_Rotate1, Button_Rotate2}) {
        strip->insertWidget(at++, b);
    }
    // Starts with Pick checked. This matches the iPick tool that MapAfterLoad sets.
    Button_Pick->setChecked(true);
    connect(Button_Pick, &QToolButton::clicked, this, &TFormMain::Button_PickClick);
    connect(Button_DragMap, &QToolButton::clicked, this, &TFormMain::Button_DragMapClick);
    connect(Button_Linza, &QToolButton::clicked, this, &TFormMain::Button_LinzaClick);
    connect(Button_Measure, &QToolButton::clicked, this, &TFormMain::Button_MeasureClick);
    connect(Button_CityAll, &QToolButton::clicked, this, &TFormMain::Button_CityAllClick);
    connect(Button_Rotate1, &QToolButton::clicked, this, &TFormMain::Button_Rotate1Click);
    connect(Button_Rotate2, &QToolButton::clicked, this, &TFormMain::Button_Rotate2Click);

    // Status panes at the left of the bottom panel, where its layout keeps room for them.
    auto* bottom = qobject_cast<QHBoxLayout*>(Panel_Bottom->layout());
    // Panes of 260, 120 and 120 pixels, inserted at positions 0 to 2 with stretch 2:1:1. The first
    // pane gets twice the spare room of each of the other two.
    StatusPane1 = statusPane("StatusPane1", Panel_Bottom, 260);
    StatusPane2 = statusPane("StatusPane2", Panel_Bottom, 120);
    StatusPane3 = statusPane("StatusPane3", Panel_Bottom, 120);
    StatusPane1->setCursor(Qt::PointingHandCursor);
    // A click on the first pane shows its object again. The Space key in MapKeyDown runs the same
    // handler.
    StatusPane1->installEventFilter(new TClickFilter(StatusPane1, [this] { StatusPane1Click(); }));
    bottom->insertWidget(0, StatusPane1, 2);
    bottom->insertWidget(1, StatusPane2, 1);
    bottom->insertWidget(2, StatusPane3, 1);
    // The scale box stays hidden, but MapChangeScale still refills it with the current scale after
    // each change.
    ComboBox_Scale = new QComboBox(Panel_Bottom);
    ComboBox_Scale->setObjectName(QStringLiteral("ComboBox_Scale"));
    ComboBox_Scale->hide();

    // The click hint lies over the map like a balloon.
    MessageHint1 = new QLabel(this);
    MessageHint1->setObjectName(QStringLiteral("MessageHint1"));
    MessageHint1->setStyleSheet(
        QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid "
                       "#767676; border-radius: 4px; padding: 4px 6px; }"));
    // The hint lies over the map, so it must let mouse events through. Otherwise a click under the
    // balloon would never reach the map.
    MessageHint1->setAttribute(Qt::WA_TransparentForMouseEvents);
    MessageHint1->hide();
    // MapMouseUp starts this timer and MapMouseDown stops it. As a result, a hint disappears 700
    // ms after the mouse release, or at once on the next press.
    HoldHintTimer = new QTimer(this);
    HoldHintTimer->setSingleShot(true);
    HoldHintTimer->setInterval(700);
    connect(HoldHintTimer, &QTimer::timeout, MessageHint1, &QWidget::hide);

    // The description of a clicked object, in the street panel.
    Image_info = new QLabel(QStringLiteral("i"), Map);
    Image_info->setObjectName(QStringLiteral("Image_info"));
    Image_info->setAlignment(Qt::AlignCenter);
    Image_info->setFixedSize(22, 22);
    Image_info->setStyleSheet(QStringLiteral("QLabel { background: #2f4a63; color: white; font-weight: bold; "
                                             "border-radius: 11px; }"));
    Image_info->move(6, 6);
    Image_info->hide();
    auto* info = qobject_cast<QVBoxLayout*>(Panel_InfoStreet->layout());
    Panel_InfoTitle = new QLabel(Panel_InfoStreet);
    Panel_InfoTitle->setObjectName(QStringLiteral("Panel_InfoTitle"));
    QFont bold = Panel_InfoTitle->font();
    bold.setBold(true);
    Panel_InfoTitle->setFont(bold);
    Memo_Info = new QPlainTextEdit(Panel_InfoStreet);
    Memo_Info->setObjectName(QStringLiteral("Memo_Info"));
    Memo_Info->setReadOnly(true);
    // Title first, then the text in the room the panel keeps for it.
    info->insertWidget(1, Panel_InfoTitle);
    info->insertWidget(2, Memo_Info, 1);

    PopupMenu_Map = new QMenu(this);
    PopupMenu_Map->setObjectName(QStringLiteral("PopupMenu_Map"));
    // The flag item places a note at Map->MouseWorld, but only when a PlaceNote callback has been
    // set.
    N_PopMap_Flag = popupItem(PopupMenu_Map, "N_PopMap_Flag", QStringLiteral("Поставить флаг с заметкой"));
    PopupMenu_Map->addSeparator()->setObjectName(QStringLiteral("N11"));
    N_PopMap_HideLan =
        popupItem(PopupMenu_Map, "N_PopMap_HideLan", QStringLiteral("Убрать отображение сетей"), false);
    N_PopMap_HideMarsh =
        popupItem(PopupMenu_Map, "N_PopMap_HideMarsh", QStringLiteral("Убрать отображение маршрутов"), false);
    N_PopMap_HideFirmFlag = popupItem(PopupMenu_Map, "N_PopMap_HideFirmFlag",
                                      QStringLiteral("Убрать флаги отображения фирм"), false);
    N27 = popupItem(PopupMenu_Map, "N27", QStringLiteral("Скрыть отображение судебных участков"), false);
    N_PopMap_HSLogo =
        popupItem(PopupMenu_Map, "N_PopMap_HSLogo", QStringLiteral("Скрыть рекламные логотипы на карте"));
    N_PopMap_HSFishki =
        popupItem(PopupMenu_Map, "N_PopMap_HSFishki", QStringLiteral("Скрыть на карте заметки"));
    PopupMenu_Map->addSeparator()->setObjectName(QStringLiteral("N23"));
    N_PopMap_SaveMap =
        popupItem(PopupMenu_Map, "N_PopMap_SaveMap", QStringLiteral("Сохранить фрагмент карты"));
    N_PopMap_PrintMap =
        popupItem(PopupMenu_Map, "N_PopMap_PrintMap", QStringLiteral("Печатать фрагмент карты"));
    N25 = popupItem(PopupMenu_Map, "N25", QStringLiteral("Печатать текущий фрагмент карты"));
    connect(N_PopMap_Flag, &QAction::triggered, this, [this] {
        if (PlaceNote) {
            PlaceNote(Map->MouseWorld);
        }
    });
    connect(N_PopMap_HideLan, &QAction::triggered, this, &TFormMain::N_PopMap_HideLanClick);
    connect(N_PopMap_HideMarsh, &QAction::triggered, this, &TFormMain::N_PopMap_HideMarshClick);
    connect(N_PopMap_HideFirmFlag, &QAction::triggered, this, [this] {
        // The firm-flag item clicks a button found by name. If no such child exists, it does
        // nothing.
        if (auto* b = findChild<QAbstractButton*>(QStringLiteral("Button_SpisHide"))) {
            b->click();
        }
    });
    // Saving and printing forward to the existing N_SavePic and N_PrintMap actions, so they behave
    // exactly like those menu commands.
    connect(N_PopMap_SaveMap, &QAction::triggered, this, [this] { N_SavePic->trigger(); });
    connect(N_PopMap_PrintMap, &QAction::triggered, this, [this] { N_PrintMap->trigger(); });

    // The map's events.
    TPlentor& map = *Map;
    // Each map callback receives its sender, which is dropped here because these handlers serve
    // only Map. Key and Handled are passed by reference so a handler can change them for the map.
    map.OnKeyDown = [this](TMyImage*, int& Key, Qt::KeyboardModifiers Shift) { MapKeyDown(Key, Shift); };
    map.OnKeyPress = [this](TMyImage*, QChar& Key) { MapKeyPress(Key); };
    map.OnMouseDown = [this](TMyImage*, Qt::MouseButton B, Qt::KeyboardModifiers S, int X, int Y) {
        MapMouseDown(B, S, X, Y);
    };
    map.OnMouseMove = [this](TMyImage*, Qt::KeyboardModifiers S, int X, int Y) { MapMouseMove(S, X, Y); };
    map.OnMouseUp = [this](TMyImage*, Qt::MouseButton B, Qt::KeyboardModifiers S, int X, int Y) {
        MapMouseUp(B, S, X, Y);
    };
    map.OnMouseWheel = [this](TMyImage*, Qt::KeyboardModifiers S, int Delta, QPoint Pos, bool& Handled) {
        MapMouseWheel(S, Delta, Pos, Handled);
    };
    map.OnMouseEnter = [this](TMyImage*) { MapMouseEnter(); };
    map.OnMouseLeave = [this](TMyImage*) { MapMouseLeave(); };
    map.OnChangeInstrument = [this](TPlentorCore*) { MapChangeInstrument(); };
    map.OnChangeScale = [this](TPlentorCore*) { MapChangeScale(); };
    map.OnAfterLoad = [this](TPlentorCore*) { MapAfterLoad(); };
    map.OnMeasure = [this](TPlentorCore*, double Dlina, double LastSegment) {
        MapMeasure(Dlina, LastSegment);
    };
    map.OnBlinkObject = [this](const TQOBMapObjectMem& O, TQOBMapPen& Pen, TQOBMapBrush& Brush) {
        MapBlinkObject(O, Pen, Brush);
    };
    map.OnAfterLocate = [this](TPlentorCore*, bool Value) { MapAfterLocate(Value); };
    map.OnPaintObject = [this](const TQOBMapObjectMem& O, std::uint8_t& Alpha, QPen& Pen, QBrush& Brush) {
        MapPaintObject(O, Alpha, Pen, Brush);
    };
    // When the blink timer times out, TimerBlinkTimer ends the blinking.
    connect(TimerBlink, &QTimer::timeout, this, &TFormMain::TimerBlinkTimer);
}

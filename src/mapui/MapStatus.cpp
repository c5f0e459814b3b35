// The map's status panes, click hint, object description and scale box: how they are built into
// the panels of the window and what they show.
#include "mapui/MapStatus.h"

#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "map/MapRound.h"
#include "map/Plentor.h"
#include "mapui/MapUiHost.h"
#include "platform/InterfaceLanguage.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

namespace {

// A sunken label whose text can't be selected. The parent widget owns it.
QLabel* statusPane(const char* name, QWidget* parent, int width) {
    auto* pane = new QLabel(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setFrameShadow(QFrame::Sunken);
    pane->setMinimumWidth(width);
    pane->setTextInteractionFlags(Qt::NoTextInteraction);
    return pane;
}

// Turns a left click on a label into a call.
class TClickFilter : public QObject {
public:
    // The filter is a child of `parent` and is deleted with it.
    TClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent)
        , onClick_(std::move(onClick)) {}
    // Only a left-button release fires the call, and that event is consumed. Presses and every
    // other event pass on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onClick_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

} // namespace

TMapStatus::TMapStatus(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session, QWidget& Window,
                       QWidget& BottomPanel, QWidget& InfoPanel, QAbstractButton& InfoOff, QObject* parent)
    : QObject(parent)
    , map_(Map)
    , host_(Host)
    , lang_(Session.LangMessages)
    , window_(Window)
    , infoPanel_(InfoPanel)
    , infoOff_(InfoOff) {
    buildPanes(BottomPanel);
    buildHint(Window);
    buildInfo(Map, InfoPanel);
}

// The panes stretch 2:1:1 across the layout's first three slots. The scale box stays hidden, and
// only showScale fills it.
void TMapStatus::buildPanes(QWidget& BottomPanel) {
    // Status panes at the left of the bottom panel, where its layout keeps room for them.
    auto* bottom = qobject_cast<QHBoxLayout*>(BottomPanel.layout());
    StatusPane1 = statusPane("StatusPane1", &BottomPanel, 260);
    StatusPane2 = statusPane("StatusPane2", &BottomPanel, 120);
    StatusPane3 = statusPane("StatusPane3", &BottomPanel, 120);
    StatusPane1->setCursor(Qt::PointingHandCursor);
    // The filter lives as long as this feature, which the click calls.
    StatusPane1->installEventFilter(new TClickFilter(this, [this] { StatusPane1Click(); }));
    bottom->insertWidget(0, StatusPane1, 2);
    bottom->insertWidget(1, StatusPane2, 1);
    bottom->insertWidget(2, StatusPane3, 1);
    ComboBox_Scale = new QComboBox(&BottomPanel);
    ComboBox_Scale->setObjectName(QStringLiteral("ComboBox_Scale"));
    ComboBox_Scale->hide();
}

// The 700 ms single-shot timer is started by `released` and hides the hint when it fires.
void TMapStatus::buildHint(QWidget& Window) {
    // The click hint lies over the map like a balloon.
    MessageHint1 = new QLabel(&Window);
    MessageHint1->setObjectName(QStringLiteral("MessageHint1"));
    MessageHint1->setStyleSheet(
        QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid "
                       "#767676; border-radius: 4px; padding: 4px 6px; }"));
    MessageHint1->setAttribute(Qt::WA_TransparentForMouseEvents);
    MessageHint1->hide();
    HoldHintTimer = new QTimer(this);
    HoldHintTimer->setSingleShot(true);
    HoldHintTimer->setInterval(700);
    connect(HoldHintTimer, &QTimer::timeout, this, &TMapStatus::HoldHintTimerTimer);
}

void TMapStatus::HoldHintTimerTimer() {
    HoldHintTimer->stop();
    MessageHint1->hide();
}

// The badge is a 22-pixel circle (radius 11) at the map's top-left corner. Its click filter is its
// own child.
void TMapStatus::buildInfo(TPlentor& Map, QWidget& InfoPanel) {
    // The description of a clicked object, in the street panel.
    Image_info = new QLabel(QStringLiteral("i"), &Map);
    Image_info->setObjectName(QStringLiteral("Image_info"));
    Image_info->setAlignment(Qt::AlignCenter);
    Image_info->setFixedSize(22, 22);
    Image_info->setStyleSheet(QStringLiteral("QLabel { background: #2f4a63; color: white; font-weight: bold; "
                                             "border-radius: 11px; }"));
    Image_info->move(6, 6);
    Image_info->hide();
    Image_info->setToolTip(QStringLiteral("Об этом объекте есть информация"));
    Image_info->setCursor(Qt::PointingHandCursor);
    Image_info->installEventFilter(new TClickFilter(Image_info, [this] { Image_infoClick(); }));
    auto* info = qobject_cast<QVBoxLayout*>(InfoPanel.layout());
    Panel_InfoTitle = new QLabel(&InfoPanel);
    Panel_InfoTitle->setObjectName(QStringLiteral("Panel_InfoTitle"));
    QFont bold = Panel_InfoTitle->font();
    bold.setBold(true);
    Panel_InfoTitle->setFont(bold);
    Memo_Info = new QPlainTextEdit(&InfoPanel);
    Memo_Info->setObjectName(QStringLiteral("Memo_Info"));
    Memo_Info->setReadOnly(true);
    // Title first, then the text in the room the panel keeps for it.
    info->insertWidget(1, Panel_InfoTitle);
    info->insertWidget(2, Memo_Info, 1);
}

// An empty text only hides the hint. adjustSize runs before clamping so the size of the new text
// is used. For example, in an 800-wide window a 200-wide hint at x 700 moves to 600; a hint wider
// than the window goes to 0.
void TMapStatus::ShowMapHint(const QString& Text) {
    if (Text.isEmpty()) {
        MessageHint1->hide();
        return;
    }
    MessageHint1->setText(Text);
    MessageHint1->adjustSize();
    // The point is taken from the window's top-left corner; the hint stays inside the window.
    QPoint at = HintPoint;
    at.setX(std::max(0, std::min(at.x(), window_.width() - MessageHint1->width())));
    at.setY(std::max(0, std::min(at.y(), window_.height() - MessageHint1->height())));
    MessageHint1->move(at);
    MessageHint1->raise();
    MessageHint1->show();
}

void TMapStatus::SetMapStatus(const QString& Text) {
    StatusPane1->setText(Text);
}

// Does nothing when the pane is empty or no object has id StatusPane1Tag. While the catalog panel
// is visible, the view is shifted by a quarter of its width, rounded.
void TMapStatus::StatusPane1Click() {
    if (StatusPane1->text().isEmpty()) {
        return;
    }
    const int i = map_.FindObjectById(StatusPane1Tag);
    if (i < 0) {
        return;
    }
    map_.ShowObjects({i}, -1);
    if (host_.catalogPanelVisible()) {
        map_.SetXWind(map_.XWind() + float(roundInt(map_.ViewWidth() / 4)));
    }
}

// Both values are shown with two decimals in NumberLocale. They are remembered with SecondMap
// false so Retranslate can rebuild the texts.
void TMapStatus::MapMeasure(double Dlina, double LastSegment) {
    StatusPane2->setText(lang_.value(u"length") + NumberLocale.toString(Dlina, 'f', 2) +
                         QStringLiteral(" м."));
    StatusPane3->setText(lang_.value(u"segment") + NumberLocale.toString(LastSegment, 'f', 2) +
                         QStringLiteral(" м."));
    measured_ = {Dlina, LastSegment, false};
}

void TMapStatus::Map2Measure(double Dlina, double LastSegment) {
    // Metres are shown as kilometres; for example, 1500 is shown as 1.50 km in the locale's
    // format.
    const auto km = [this](double metres) {
        return QLatin1Char(' ') + NumberLocale.toString(metres / 1000, 'f', 2) + QStringLiteral(" км.");
    };
    StatusPane2->setText(lang_.valueOr(u"map2_length", QStringLiteral("Расстояние:")) + km(Dlina));
    StatusPane3->setText(lang_.valueOr(u"map2_segment", QStringLiteral("Сегмент:")) + km(LastSegment));
    measured_ = {Dlina, LastSegment, true};
}

// Runs the same measure function again, so the labels pick up the current language. Nothing
// happens after clearMeasure.
void TMapStatus::Retranslate() {
    if (measured_) {
        const TMeasured m = *measured_;
        m.SecondMap ? Map2Measure(m.Length, m.Segment) : MapMeasure(m.Length, m.Segment);
    }
}

void TMapStatus::clearMeasure() {
    StatusPane2->clear();
    StatusPane3->clear();
    measured_.reset();
}

// Hides any hint and cancels a pending hide. The hint point is the press offset by (47, 28) in map
// coordinates, carried into window coordinates for ShowMapHint.
void TMapStatus::pressedAt(int X, int Y) {
    MessageHint1->hide();
    HoldHintTimer->stop();
    HintPoint = map_.mapTo(&window_, QPoint(X + 47, Y + 28));
}

// The hint disappears 700 ms after release unless another press stops the timer first.
void TMapStatus::released() {
    HoldHintTimer->start();
}

// The box always holds one item, the rounded percentage; for example, 37.6 gives "38 %".
void TMapStatus::showScale(double Scale) {
    ComboBox_Scale->clear();
    ComboBox_Scale->addItem(QString::number(roundInt(Scale)) + QStringLiteral(" %"));
}

void TMapStatus::hideObjectInfo() {
    Image_info->hide();
    infoPanel_.hide();
}

void TMapStatus::Image_infoClick() {
    infoPanel_.show();
    infoPanel_.raise();
}

// The texts are always updated. The badge is shown only when the text is non-empty and Openable is
// set, and the panel opens by itself only while infoOff is unchecked.
void TMapStatus::showObjectInfo(const QString& Title, const QString& Text, bool Openable) {
    Panel_InfoTitle->setText(Title);
    Panel_InfoTitle->setToolTip(Title);
    Memo_Info->setPlainText(Text);
    if (Memo_Info->toPlainText().isEmpty() || !Openable) {
        return;
    }
    if (!infoOff_.isChecked()) {
        infoPanel_.show();
        infoPanel_.raise();
    }
    Image_info->show();
    Image_info->raise();
}

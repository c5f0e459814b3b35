// Edge auto-scroll and middle-button panning as steps of a timer.
#include "map/MapScrollGesture.h"

#include "map/MapMouseTools.h"
#include "map/Plentor.h"
#include "map/PlentorCursors.h"
#include "map/ScrollSteps.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// The longest wait between two steps; a host may set any delay.
constexpr int kLongestDelay = 999;

} // namespace

TMapScrollGesture::TMapScrollGesture(TPlentor& map, TMapMouseTools& tools, TMouseGesture& gesture)
    : ButtonsHeld([] { return QGuiApplication::mouseButtons(); })
    , map_(map)
    , tools_(tools)
    , g_(gesture)
    , timer_(new QTimer(&map)) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { tick(); });
}

TMapScrollGesture::~TMapScrollGesture() {
    // The control deletes the timer after its members are gone: it must not tick before that.
    timer_->stop();
    QObject::disconnect(timer_, nullptr, nullptr, nullptr);
}

bool TMapScrollGesture::checkZone(int X, int Y) {
    g_.ScrollZone = 0;
    const tQobMapOptions& o = map_.Options();
    const int zone =
        o.mpNoScroll() ? 0 : EdgeScrollZone(map_.ClientWidth(), map_.ClientHeight(), o.ZoneScroll, X, Y);
    if (zone != 0) {
        map_.ChangeCursor(zone);
        g_.ScrollZone = zone;
        return true;
    }
    if (!g_.MiddleDrag) {
        map_.ChangeCursor(tools_.toolCursor());
    }
    return false;
}

bool TMapScrollGesture::edgePress() {
    // A press while the edge scroll runs only reaches the host.
    if (g_.AutoScrollBusy) {
        g_.ButtonDown = false;
        return true;
    }
    // The zone is the one under the press.
    if (!checkZone(map_.MouseScreen.x(), map_.MouseScreen.y())) {
        return false;
    }
    g_.AutoScrollBusy = true;
    g_.AutoScrolling = true;
    edgeButton_ = g_.LastButton;
    scrolled_ = false;
    active_ = TActive::Edge;
    const QPointer<TPlentor> alive(&map_);
    map_.FireBeforeScroll();
    // The host may have ended it (hiding the map) or taken the map away.
    if (!alive || active_ != TActive::Edge) {
        return true;
    }
    edgeStep();
    restartTimer();
    return true;
}

void TMapScrollGesture::startPan() {
    active_ = TActive::Pan;
    panStep();
}

void TMapScrollGesture::edgeStep() {
    const int zone = g_.ScrollZone;
    if (zone >= crScrollLeft && zone < crScrollLeft + 8) {
        const int step = map_.Options().StepScroll();
        map_.ScrollMap(zone - crScrollLeft, step, step);
        scrolled_ = true;
    }
    if (scrolled_) {
        map_.Paint();
    }
}

void TMapScrollGesture::panStep() {
    const TPanStep s = MiddlePanStep(g_.MiddlePress, map_.MouseScreen);
    if (s.Direction >= 0) {
        map_.ChangeCursor(s.Cursor);
        map_.ScrollMap(s.Direction, s.DX, s.DY);
    }
    map_.Paint();
    map_.RedrawPending = true;
    const QPointer<TPlentor> alive(&map_);
    map_.FireAfterScroll();
    if (!alive || active_ != TActive::Pan) {
        return;
    }
    map_.DrawPreviewFrame();
    restartTimer();
}

void TMapScrollGesture::tick() {
    if (!running()) {
        return;
    }
    if (active_ == TActive::Edge) {
        // The end of the step before: the overview shows where the view is now.
        map_.DrawPreviewFrame();
    }
    if (!(ButtonsHeld() & heldButton())) {
        interrupted();
        return;
    }
    if (active_ == TActive::Edge) {
        checkZone(map_.MouseScreen.x(), map_.MouseScreen.y());
        edgeStep();
        restartTimer();
    } else {
        panStep();
    }
}

void TMapScrollGesture::restartTimer() {
    timer_->start(std::clamp(map_.Options().DelayScroll(), 0, kLongestDelay));
}

Qt::MouseButton TMapScrollGesture::heldButton() const {
    return active_ == TActive::Edge ? edgeButton_ : Qt::MiddleButton;
}

void TMapScrollGesture::interrupted() {
    if (!running()) {
        return;
    }
    const QPoint at = map_.MouseScreen;
    tools_.release(heldButton(), Qt::NoModifier, at.x(), at.y());
}

void TMapScrollGesture::released() {
    timer_->stop();
    active_ = TActive::None;
    if (!g_.AutoScrollBusy) {
        return;
    }
    g_.AutoScrollBusy = false;
    map_.DrawPreviewFrame();
    if (scrolled_) {
        scrolled_ = false;
        g_.ButtonDown = false;
        map_.FireAfterScroll();
    }
}

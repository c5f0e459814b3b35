// Edge auto-scroll and middle-button panning as steps of a timer.
#include "map/MapScrollGesture.h"

#include "map/MapMouseTools.h"
#include "map/Plentor.h"
#include "map/PlentorCursors.h"
#include "map/ScrollSteps.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The longest wait between two steps; a host may set any delay.
constexpr int kLongestDelay = 999;

qint64 steadyMilliseconds() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

} // namespace

TMapScrollGesture::TMapScrollGesture(TPlentor& map, TMapMouseTools& tools, TMouseGesture& gesture)
    : ButtonsHeld([] { return QGuiApplication::mouseButtons(); })
    , map_(map)
    , tools_(tools)
    , g_(gesture)
    , timer_(new QTimer(&map)) {
    SetClock(nullptr);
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
    // A right press in the band is the menu's, as anywhere else: it never scrolls.
    if (g_.LastButton == Qt::RightButton) {
        return false;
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
    startClock();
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
    startClock();
    panStep();
}

int TMapScrollGesture::interval() const {
    const QScreen* screen = map_.screen();
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    const int frame = int(std::lround(1000 / rate));
    return std::max(std::clamp(map_.Options().DelayScroll(), 0, kLongestDelay), frame);
}

void TMapScrollGesture::SetClock(std::function<qint64()> Clock) {
    clock_ = Clock ? std::move(Clock) : std::function<qint64()>(steadyMilliseconds);
}

void TMapScrollGesture::startClock() {
    lastStep_ = clock_() - interval();
    carry_ = 0;
}

int TMapScrollGesture::advance(double Speed) {
    const qint64 now = clock_();
    // After a slow render the view goes on from where it was rather than jumping ahead.
    const qint64 elapsed = std::clamp<qint64>(now - lastStep_, 0, 2 * qint64(interval()));
    lastStep_ = now;
    carry_ += Speed * double(elapsed) / 1000;
    const int pixels = int(carry_);
    carry_ -= pixels;
    return pixels;
}

void TMapScrollGesture::edgeStep() {
    const int zone = g_.ScrollZone;
    const int pixels = advance(ScrollSpeed(map_.Options().StepScroll(), interval()));
    if (zone >= crScrollLeft && zone < crScrollLeft + 8) {
        if (pixels > 0) {
            map_.ScrollMap(zone - crScrollLeft, pixels, pixels);
        }
        scrolled_ = true;
    }
    if (scrolled_) {
        map_.Paint();
    }
}

void TMapScrollGesture::panStep() {
    const TPanStep s = MiddlePanStep(g_.MiddlePress, map_.MouseScreen);
    // The farther the pointer from the press, the faster, up to the top speed.
    const int pixels = advance(ScrollSpeed(std::max(s.DX, s.DY), interval()));
    if (s.Direction >= 0) {
        map_.ChangeCursor(s.Cursor);
        if (pixels > 0) {
            map_.ScrollMap(s.Direction, s.DX > 0 ? pixels : 0, s.DY > 0 ? pixels : 0);
        }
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
    timer_->start(interval());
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

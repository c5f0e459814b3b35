// Edge auto-scroll and middle-button panning. Each holds the press that started it until a
// release and moves the view a step at a time, one step at once and then one per tick of a
// single-shot timer that starts again only after a step is done, so steps never pile up
// behind a slow render. Ticks come no faster than the display shows frames, and each moves the
// view by the time since the last at the gesture's speed, so the map moves at a pace a person
// can follow whatever the delay set. The mouse tools hand it the presses and releases; it never
// waits for anything itself.
#pragma once

#include <Qt>

#include <QtGlobal>

#include <functional>

class QTimer;
class TPlentor;
class TMapMouseTools;
struct TMouseGesture;

class TMapScrollGesture {
public:
    TMapScrollGesture(TPlentor& map, TMapMouseTools& tools, TMouseGesture& gesture);
    ~TMapScrollGesture();
    TMapScrollGesture(const TMapScrollGesture&) = delete;
    TMapScrollGesture& operator=(const TMapScrollGesture&) = delete;

    // The edge zone at a client point becomes the gesture's zone and shows its cursor; out of
    // the zones the tool's cursor shows, unless panning shows its own. True in a zone.
    bool checkZone(int X, int Y);
    // A left or right press: true when it belongs to an edge scroll, one that it starts in a
    // zone or one that runs already. Either way the tool never sees it.
    bool edgePress();
    // A middle press, with the gesture's press point set: panning starts.
    void startPan();
    // After the release steps of the tools, which end both gestures.
    void released();
    // The button went up where the control did not see it, or the control lost the focus or
    // was hidden: the gesture ends as its release would, only the host is not told.
    void interrupted();
    // One step of the gesture that runs; the timer's tick.
    void tick();
    bool running() const { return active_ != TActive::None; }

    QTimer& timer() { return *timer_; }
    // Milliseconds between two ticks: the delay set, at least a frame of the display.
    int interval() const;
    // Which buttons are held now; the platform's state unless replaced.
    std::function<Qt::MouseButtons()> ButtonsHeld;
    // A clock in milliseconds; a steady one unless replaced (none: the steady one again).
    void SetClock(std::function<qint64()> Clock);

private:
    enum class TActive { None, Edge, Pan };
    void edgeStep();
    void panStep();
    void restartTimer();
    // Starts the clock of the steps: the first step moves as far as one tick does.
    void startClock();
    // Whole pixels to move now at Speed pixels per second, the fractions kept for later.
    int advance(double Speed);
    Qt::MouseButton heldButton() const;

    TPlentor& map_;
    TMapMouseTools& tools_;
    TMouseGesture& g_;
    // A child of the control: it dies with it.
    QTimer* timer_;
    // The gesture that steps: the one started last, since a press of the other kind during one
    // starts the other and any release ends both.
    TActive active_ = TActive::None;
    Qt::MouseButton edgeButton_ = Qt::NoButton;
    // The edge scroll stepped in a zone at least once.
    bool scrolled_ = false;
    std::function<qint64()> clock_;
    qint64 lastStep_ = 0;
    double carry_ = 0;
};

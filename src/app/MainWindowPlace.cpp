// The main window's place on the screens between runs.
#include "app/MainWindowPlace.h"

#include "app/OptIni.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Room left for a title bar and borders that the window manager adds only once the window is
// shown, so that a first window "that fits" fits with them.
constexpr QMargins kFrameAllowance{8, 40, 8, 8};

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect both = a & b;
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// The client area of a maximised window: the screen less the frame the window manager draws around
// it.
QRect maximised(const QRect& screen, QMargins frame) {
    return screen.marginsRemoved(frame);
}

} // namespace

TWindowPlace FitWindowPlace(const std::optional<TWindowPlace>& Stored, const QList<QRect>& Screens,
                            qsizetype StartScreen, QSize Preferred, QSize Minimum, QMargins Frame) {
    // With no screens to fit onto, the stored place is used as it stands, or `Preferred` at the
    // origin, unmaximised.
    if (Screens.isEmpty()) {
        return {Stored ? Stored->Normal : QRect(QPoint(0, 0), Preferred), Stored && Stored->Maximized};
    }
    // An out-of-range start index is pulled onto the list: 5 with two screens gives screen 1, and
    // -1 gives screen 0.
    QRect screen = Screens.value(std::clamp<qsizetype>(StartScreen, 0, Screens.size() - 1));
    if (Stored) {
        // Starting at zero means only a screen the window really overlaps replaces the start
        // screen. The strict ">" keeps the first of two equal overlaps. The stored client area is
        // widened by `Frame`, so the whole window is weighed.
        qint64 best = 0;
        for (const QRect& s : Screens) {
            if (const qint64 o = overlap(s, Stored->Normal.marginsAdded(Frame)); o > best) {
                best = o;
                screen = s;
            }
        }
    }
    // The client area that lies on the screen with the frame around it.
    const QRect room = screen.marginsRemoved(Frame);
    // Not even `Minimum` fits, so the window is maximised; this also keeps `boundedTo` below from
    // shrinking the size under `Minimum`.
    if (room.width() < Minimum.width() || room.height() < Minimum.height()) {
        return {maximised(screen, Frame), true};
    }
    if (!Stored) {
        // A first window must fit with the extra allowance as well. With a zero frame on a
        // 1920x1080 screen, `roomy` is 1904x1032, so a 1920x1000 `Preferred` opens maximised.
        const QRect roomy = screen.marginsRemoved(Frame + kFrameAllowance);
        if (Preferred.width() > roomy.width() || Preferred.height() > roomy.height()) {
            return {maximised(screen, Frame), true};
        }
        QRect centred(QPoint(0, 0), Preferred);
        centred.moveCenter(room.center());
        return {centred, false};
    }
    // The size is grown to `Minimum`, then cut to the room. The check above ensures `Minimum`
    // fits, so the result is at least `Minimum`. For example, 3000x500 with a 640x480 minimum in a
    // 1920x1040 room becomes 1920x500.
    const QSize size = Stored->Normal.size().expandedTo(Minimum).boundedTo(room.size());
    // `QRect::right()` is left + width - 1, hence the "+ 1". For a room spanning x 0..1919 and a
    // width of 800, the left edge is clamped to 0..1120. The size never exceeds the room, so the
    // upper bound is never below the lower one.
    const QPoint at(std::clamp(Stored->Normal.left(), room.left(), room.right() - size.width() + 1),
                    std::clamp(Stored->Normal.top(), room.top(), room.bottom() - size.height() + 1));
    return {QRect(at, size), Stored->Maximized};
}

TMainWindowPlace::TMainWindowPlace(QWidget& Window, TOptIni& Record)
    : QObject(&Window)
    , window_(Window)
    , record_(Record) {
    window_.installEventFilter(this);
}

std::optional<TWindowPlace> TMainWindowPlace::Stored(const TOptIni& Record) {
    // A zero or negative width or height, as in a record never written, means there is no stored
    // place.
    if (Record.MainWidth <= 0 || Record.MainHeight <= 0) {
        return std::nullopt;
    }
    return TWindowPlace{QRect(Record.MainLeft, Record.MainTop, Record.MainWidth, Record.MainHeight),
                        Record.MainMaximized};
}

void TMainWindowPlace::Place() {
    if (placed_) {
        return;
    }
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) {
        screens.append(s->availableGeometry());
    }
    const QScreen* start = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    // `indexOf` gives -1 for a screen not in the list; that falls back to screen 0.
    const qsizetype startIndex = std::max<qsizetype>(QGuiApplication::screens().indexOf(start), 0);
    // Known only for a window that has been shown; zero before.
    const QRect frame = window_.frameGeometry();
    const QRect client = window_.geometry();
    // The frame's margins on each side. For example, a client area at (8,31) inside a frame at
    // (0,0) gives left 8 and top 31.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const TWindowPlace place =
        FitWindowPlace(Stored(record_), screens, startIndex, window_.size(), window_.minimumSize(), margins);
    // `placed_` is set before `setGeometry`, so the filter follows any Move or Resize from here
    // on. `normal_` is also set directly, so `Keep` has a place even if no such event arrives.
    placed_ = true;
    window_.setGeometry(place.Normal);
    normal_ = place.Normal;
    if (place.Maximized) {
        // The maximised flag is added to the existing state flags; `normal_` keeps the fitted
        // rectangle for when the window is restored.
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    }
}

void TMainWindowPlace::Keep() {
    if (!placed_) {
        return;
    }
    // It is `normal_` that is stored, not the current geometry, so a maximised window keeps the
    // place it restores to.
    record_.MainLeft = normal_.left();
    record_.MainTop = normal_.top();
    record_.MainWidth = normal_.width();
    record_.MainHeight = normal_.height();
    record_.MainMaximized = window_.windowState().testFlag(Qt::WindowMaximized);
}

bool TMainWindowPlace::eventFilter(QObject* watched, QEvent* event) {
    // Only a window in its normal state shows the place to come back to.
    if (watched == &window_ && placed_ &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        normal_ = window_.geometry();
    }
    // Events are only watched here and are always passed on.
    return QObject::eventFilter(watched, event);
}

// The main window's size, place and maximised state: fitted onto a screen at its first show from
// what "Opt.ini" kept, followed while the user moves it, and handed back for the next run.
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>

#include <optional>

struct TOptIni;
class QWidget;

struct TWindowPlace {
    QRect Normal; // the client area when the window is neither maximised nor minimised
    bool Maximized = false;
    bool operator==(const TWindowPlace&) const = default;
};

// Where the window opens. A stored place goes to the screen it overlaps most (the start screen
// when it overlaps none), moved and shrunk until it lies wholly on it, frame included. Without
// one the window opens centred at `Preferred` on the start screen. Either way it is maximised
// when the screen is too small for `Minimum`; the first time also when `Preferred` does not fit.
// `Frame` is what the window manager adds around the client area, as far as it is known.
TWindowPlace FitWindowPlace(const std::optional<TWindowPlace>& Stored, const QList<QRect>& Screens,
                            qsizetype StartScreen, QSize Preferred, QSize Minimum, QMargins Frame);

class TMainWindowPlace : public QObject {
    Q_OBJECT
public:
    // `Record` holds the keys of "Opt.ini"; the place is read from it and written into it.
    TMainWindowPlace(QWidget& Window, TOptIni& Record);

    // Once, before the window is first shown: sets it at its fitted place on the screens there are.
    void Place();
    bool isPlaced() const { return placed_; }
    // Puts the window's place into the record; a window never placed leaves the record alone.
    void Keep();

    // The place in the record; none when it holds no size.
    static std::optional<TWindowPlace> Stored(const TOptIni& Record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    TOptIni& record_;
    QRect normal_;
    bool placed_ = false;
};

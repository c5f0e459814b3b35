// The right button on a map in pointer mode drags the map until it comes up; a press that moved
// no further than a few pixels is a click, which opens the map's popup menu once.
#pragma once

#include <QPoint>
#include <Qt>

class TPlentorCore;

struct TRightDrag {
    // A press further than this from where it started is a drag, not a click.
    static constexpr int kSlop = 4;
    bool TemporaryDrag = false; // the drag tool stands in for the pointer until the release
    QPoint PressPoint;
    bool Moved = false;

    void press(TPlentorCore& map, Qt::MouseButton button, QPoint at);
    void move(QPoint at);
    // The pointer tool back after a temporary drag.
    void end(TPlentorCore& map);
    // A right click without a drag in pointer mode, true once per press.
    bool popupWanted(const TPlentorCore& map, Qt::MouseButton button);
};

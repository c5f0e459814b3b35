// The right button's drag and click on a map.
#include "mapui/MapRightDrag.h"

#include "map/PlentorCore.h"

// Every press resets Moved. Only a right press in pointer mode swaps in the drag tool, and
// TemporaryDrag records this so `end` can swap it back.
void TRightDrag::press(TPlentorCore& map, Qt::MouseButton button, QPoint at) {
    PressPoint = at;
    Moved = false;
    if (button == Qt::RightButton && map.Instrument() == iPick) {
        TemporaryDrag = true;
        map.SetInstrument(iDragMap);
    }
}

void TRightDrag::move(QPoint at) {
    // Manhattan distance: an offset of (3, 2) is 5, which is more than 4, so it is a drag.
    if ((at - PressPoint).manhattanLength() > kSlop) {
        Moved = true;
    }
}

void TRightDrag::end(TPlentorCore& map) {
    if (TemporaryDrag) {
        TemporaryDrag = false;
        map.SetInstrument(iPick);
    }
}

bool TRightDrag::popupWanted(const TPlentorCore& map, Qt::MouseButton button) {
    if (map.Instrument() != iPick || button != Qt::RightButton || Moved) {
        return false;
    }
    // Marks the press as used, so further calls return false until the next press.
    Moved = true;
    return true;
}

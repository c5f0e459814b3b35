// What a host with editing off needs from the window: the pick tool locates the object under a
// press, the drag tool pans the map with the pointer, and changes render once on the next paint.
#include "map/Plentor.h"

void TPlentor::RedrawSoon() {
    RedrawPending = true;
    viewChanged(true);
}

void TPlentor::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    MouseScreen = QPoint(X, Y);
    MouseMapX();
    if (Instrument() == iPick && (Button == Qt::LeftButton || Button == Qt::RightButton)) {
        LocateObject(MouseWorld.X, MouseWorld.Y);
    } else if (Instrument() == iDragMap && (Button == Qt::LeftButton || Button == Qt::RightButton)) {
        dragMapActive_ = true;
        dragMapPixel_ = QPoint(X, Y);
        dragMapCentre_ = GetCenter();
    }
}

void TPlentor::MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    MouseScreen = QPoint(X, Y);
    // A move that arrives while the previous one still scrolls is dropped.
    if (Instrument() != iDragMap || !dragMapActive_ || dragMapMoving_) {
        return;
    }
    dragMapMoving_ = true;
    const double dx = (X - dragMapPixel_.x()) * 100.0 / Scale();
    const double dy = (Y - dragMapPixel_.y()) * 100.0 / Scale();
    CenterAt(float(dragMapCentre_.X - dx), float(dragMapCentre_.Y - dy), Scale());
    dragMapMoving_ = false;
}

void TPlentor::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    MouseScreen = QPoint(X, Y);
    dragMapActive_ = false;
}

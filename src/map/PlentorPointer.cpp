// The window's mouse: each event goes to the mouse tools after the host has seen it; and
// changes render once, on the next paint.
#include "map/Plentor.h"

#include "map/MapMouseTools.h"

void TPlentor::RedrawSoon() {
    RedrawPending = true;
    viewChanged(true);
}

void TPlentor::SetInstrument(TInstrument v) {
    TPlentorCore::SetInstrument(v);
    tools_->toolChanged();
}

TMouseGesture& TPlentor::Gesture() {
    return tools_->gesture();
}

const TMouseGesture& TPlentor::Gesture() const {
    return tools_->gesture();
}

void TPlentor::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    tools_->press(Button, Shift, X, Y);
}

void TPlentor::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    tools_->move(Shift, X, Y);
}

void TPlentor::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    tools_->release(Button, Shift, X, Y);
}

void TPlentor::DblClick() {
    tools_->doubleClick();
}

// The drawing instruments' share of the mouse: the figure itself is drawn by the control.
#include "map/MapDrawingTool.h"

#include "map/MouseGesture.h"
#include "map/Plentor.h"

namespace {

bool isPolyDrawingTool(TInstrument tool) {
    return tool == iPolygon || tool == iLine || tool == iBezier || tool == iBezierFill;
}

} // namespace

void TDrawingTool::press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    if (map_.Options().mpEdit()) {
        map_.drawingToolPress(Button, Shift, X, Y);
    }
}

void TDrawingTool::move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    const TInstrument tool = map_.Instrument();
    // Right-button moves follow only the tools that add nodes with that button.
    const bool follows = Button == Qt::LeftButton || (Button == Qt::RightButton && isPolyDrawingTool(tool));
    if (map_.Options().mpEdit() && tool != iText && tool != iZametka && follows) {
        map_.drawingToolMove(Shift, X, Y);
    }
}

bool TDrawingTool::doubleClick() {
    return isPolyDrawingTool(map_.Instrument()) && g_.Drawing && map_.finishFigure();
}

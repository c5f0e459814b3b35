// The order of the mouse steps: what a press, a move, a release and a double click do before
// and around the tool in use.
#include "map/MapMouseTools.h"

#include "map/Plentor.h"
#include "map/PlentorCursors.h"

TMapMouseTool& TMapMouseTools::tool() {
    switch (map_.Instrument()) {
    case iMeasure:
        return measure_;
    case iPick:
        return pick_;
    case iLinza:
        return lens_;
    case iRegion:
        return region_;
    case iRegionRect:
        return regionRect_;
    case iDragMap:
        return dragMap_;
    case iPolygon:
    case iRectangle:
    case iLine:
    case iBezier:
    case iBezierFill:
    case iEllipse:
    case iText:
    case iBitmap:
    case iZametka:
        return drawing_;
    default:
        return none_;
    }
}

int TMapMouseTools::toolCursor() {
    return tool().cursor();
}

void TMapMouseTools::storePointer(int X, int Y) {
    map_.MouseScreen = QPoint(X, Y);
    map_.MouseMapX();
}

void TMapMouseTools::press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    if (g_.SkipNextPress) {
        g_.SkipNextPress = false;
        return;
    }
    map_.setFocus(Qt::MouseFocusReason);
    storePointer(X, Y);
    g_.LastButton = Button;
    if (Button == Qt::MiddleButton) {
        g_.MiddleDrag = true;
        g_.MiddlePress = QPoint(X, Y);
        scroll_.startPan();
        return;
    }
    if (Button != Qt::LeftButton && Button != Qt::RightButton) {
        return;
    }
    // A press that an edge scroll holds never reaches the tool, so it is no tool press at all.
    if (scroll_.edgePress()) {
        return;
    }
    g_.ButtonDown = true;
    tool().press(Button, Shift, X, Y);
}

void TMapMouseTools::move(Qt::KeyboardModifiers Shift, int X, int Y) {
    storePointer(X, Y);
    // In an edge zone the zone's cursor shows and no tool follows the pointer. A press that a
    // scrolling gesture holds never set ButtonDown, so no tool drags anything for it.
    if (scroll_.checkZone(X, Y)) {
        return;
    }
    if (map_.SelectedObject()) {
        map_.updateHandleCursor(X, Y);
    }
    tool().move(g_.LastButton, Shift, X, Y);
}

void TMapMouseTools::release(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    g_.clearAxisLock();
    storePointer(X, Y);
    g_.LastButton = Button;
    g_.ButtonDown = false;
    g_.MovingCentre = false;
    repaint_ = false;
    if (g_.LensActive) {
        lens_.finish();
        repaint_ = true;
    }
    if (g_.MiddleDrag) {
        g_.MiddleDrag = false;
        map_.ChangeCursor(toolCursor());
        repaint_ = true;
    }
    if (tool().release()) {
        repaint_ = true;
    }
    if (g_.Dragged) {
        g_.Dragged = false;
        map_.SyncLinkedMaps();
        map_.fire(map_.OnEndDragObject);
    }
    if (g_.Rotating) {
        g_.Rotating = false;
        g_.MovingCentre = false;
    }
    // The release that ends an edge scroll leaves the drags as they were.
    if (!g_.AutoScrolling) {
        g_.DragRef = map_.MouseWorld;
        g_.MovingNode = false;
        g_.Resizing = false;
        g_.DragMapActive = false;
    }
    if (repaint_) {
        map_.Paint();
    }
    g_.AutoScrolling = false;
    // Then the edge scroll ends, after the host's release and the region's events.
    scroll_.released();
}

void TMapMouseTools::doubleClick() {
    TMapMouseTool& current = tool();
    if (!current.takesDoubleClick()) {
        return;
    }
    if (map_.Options().CancelAction == qobRightButton) {
        g_.SkipNextPress = true;
        return;
    }
    if (current.doubleClick()) {
        map_.Paint();
        g_.SkipNextPress = true;
    }
}

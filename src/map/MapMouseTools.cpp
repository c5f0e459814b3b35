// The order of the mouse steps: what a press, a move, a release and a double click do before
// and around the tool in use.
#include "map/MapMouseTools.h"

#include "map/Plentor.h"
#include "map/PlentorCursors.h"

namespace {

bool isDrawingTool(TInstrument tool) {
    switch (tool) {
    case iPolygon:
    case iRectangle:
    case iLine:
    case iBezier:
    case iBezierFill:
    case iEllipse:
    case iText:
    case iBitmap:
    case iZametka:
        return true;
    default:
        return false;
    }
}

bool isPolyDrawingTool(TInstrument tool) {
    return tool == iPolygon || tool == iLine || tool == iBezier || tool == iBezierFill;
}

} // namespace

int TMapMouseTools::toolCursor() const {
    switch (map_.Instrument()) {
    case iLinza:
        return crLinza;
    case iDragMap:
        return crHand;
    default:
        return crDefault;
    }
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
    pressTool(Button, Shift, X, Y);
}

void TMapMouseTools::pressTool(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    const TInstrument tool = map_.Instrument();
    switch (tool) {
    case iMeasure:
        measurePress(Button);
        break;
    case iPick:
        pickPress(Button, Shift, X, Y);
        break;
    case iLinza:
        lensPress(Button);
        break;
    case iRegion:
        regionPress(Button);
        break;
    case iRegionRect:
        regionRectPress();
        break;
    case iDragMap:
        dragMapPress(X, Y);
        break;
    default:
        if (isDrawingTool(tool) && map_.Options().mpEdit()) {
            map_.drawingToolPress(Button, Shift, X, Y);
        }
        break;
    }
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
    moveTool(Shift, X, Y);
}

void TMapMouseTools::moveTool(Qt::KeyboardModifiers Shift, int X, int Y) {
    const TInstrument tool = map_.Instrument();
    const bool left = g_.LastButton == Qt::LeftButton;
    const bool right = g_.LastButton == Qt::RightButton;
    switch (tool) {
    case iMeasure:
        if (left || right) {
            measureMove();
        }
        break;
    case iPick:
        if (left) {
            pickMove(Shift, X, Y);
        }
        break;
    case iLinza:
        if (left) {
            lensMove();
        }
        break;
    case iRegion:
        if (left || right) {
            regionMove();
        }
        break;
    case iRegionRect:
        if (left) {
            regionRectMove();
        }
        break;
    case iDragMap:
        if (left || right) {
            dragMapMove(X, Y);
        }
        break;
    default:
        // Right-button moves follow only the tools that add nodes with that button.
        if (map_.Options().mpEdit() && isDrawingTool(tool) && tool != iText && tool != iZametka &&
            (left || (right && isPolyDrawingTool(tool)))) {
            map_.drawingToolMove(Shift, X, Y);
        }
        break;
    }
}

void TMapMouseTools::release(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    g_.clearAxisLock();
    storePointer(X, Y);
    g_.LastButton = Button;
    g_.ButtonDown = false;
    g_.MovingCentre = false;
    repaint_ = false;
    if (g_.LensActive) {
        finishLens();
    }
    if (g_.MiddleDrag) {
        g_.MiddleDrag = false;
        map_.ChangeCursor(toolCursor());
        repaint_ = true;
    }
    const TInstrument tool = map_.Instrument();
    if (tool == iRegionRect) {
        map_.RegionChanged();
        map_.RegionDone();
        map_.RegionPath.clear();
        repaint_ = true;
    }
    if (tool == iDragMap && map_.Options().View3D() && map_.Scale() >= map_.Options().MinScale3D()) {
        // Walls lean away from the centre: a pan leaves them leaning from the old one.
        map_.RedrawPending = true;
        map_.RedrawMap();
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
    const TInstrument tool = map_.Instrument();
    if (tool == iLinza || tool == iPick) {
        return;
    }
    if (map_.Options().CancelAction == qobRightButton) {
        g_.SkipNextPress = true;
        return;
    }
    bool finished = false;
    if (tool == iMeasure) {
        map_.MeasurePath.clear();
        finished = true;
    } else if (isPolyDrawingTool(tool)) {
        finished = g_.Drawing && map_.finishFigure();
    } else if (tool == iRegion) {
        map_.RegionDone();
        map_.RegionPath.clear();
        finished = true;
    }
    if (finished) {
        map_.Paint();
        g_.SkipNextPress = true;
    }
}

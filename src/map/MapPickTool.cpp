// The pick tool: handles, nodes, locating and selecting objects, and dragging an object or one
// of its nodes when the host allows editing.
#include "map/MapPickTool.h"

#include "map/MapHandleHits.h"
#include "map/MouseGesture.h"
#include "map/Plentor.h"

#include <cmath>
#include <cstdlib>

namespace {

// The pointer must leave a square of this many pixels round the press before an object moves.
constexpr int kDragThreshold = 3;
// With MoveCell the pointer snaps to a grid of this many pixels.
constexpr int kMoveCell = 3;

// Types whose nodes can be grabbed; for any other type pressNode returns false and the press goes
// on to locate an object.
bool hasNodeHandles(std::uint8_t type) {
    return type == cPolygon || type == cLine || type == cPixel || type == cBezier || type == cBezierFill;
}

bool isBezier(std::uint8_t type) {
    return type == cBezier || type == cBezierFill;
}

} // namespace

// Handles come first, and only one kind is tested per edit mode: rotation handles in mode 2, node
// handles in mode 1, resize handles in mode 0. When none is hit, the press selects whatever lies
// under the pointer's map position.
void TPickTool::press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    const bool editing = map_.Options().mpEdit() && map_.SelectedObject();
    if (editing) {
        if (g_.EditMode == 2 && map_.pressRotationHandles(Button, X, Y)) {
            return;
        }
        // A node move already in progress keeps its node, so node handles are not tested again.
        if (g_.EditMode == 1 && !g_.MovingNode && pressNode(Button, X, Y)) {
            return;
        }
        if (g_.EditMode == 0 && !g_.MovingNode) {
            g_.Resizing = map_.pressResizeHandles(X, Y);
            if (g_.Resizing) {
                return;
            }
        }
        // A left press that hits no handle advances the current object's edit mode; if the press
        // then lands on a different object, the mode is reset to 0 below.
        if (Button == Qt::LeftButton) {
            cycleEditMode();
        }
    }
    g_.DragStarted = false;
    const int previous = map_.CurrentIndex;
    const int found = map_.LocateObject(map_.MouseWorld.X, map_.MouseWorld.Y);
    // A press on empty space clears the selection and the edit mode, and it arms no undo step.
    if (found < 0) {
        map_.UndoArmed = false;
        map_.SetSelectedObject(false);
        g_.EditMode = 0;
        map_.SelectedObjects.clear();
        map_.Paint();
        return;
    }
    // The first change of this gesture records one undo step.
    map_.UndoArmed = true;
    // Only the left button changes the selection: Shift toggles the found object in or out of it,
    // and a plain press makes it the only one; a right press keeps the selection.
    if (Button == Qt::LeftButton) {
        if (Shift.testFlag(Qt::ShiftModifier)) {
            map_.ToggleSelection(found);
        } else {
            map_.SelectedObjects = {found};
        }
        if (map_.OnRegion) {
            map_.OnRegion(&map_, map_.SelectedObjects);
        }
    }
    if (found != previous) {
        g_.EditMode = 0;
    }
    const std::uint8_t type = map_.CurrentObject.ObjectType;
    // A text object pressed in mode 0 goes straight to mode 1, and a note is always in mode 1.
    if ((type == cText && g_.EditMode == 0) || type == cZametka) {
        g_.EditMode = 1;
    }
    map_.SetSelectedObject(true);
    // Each drag step is measured from DragRef; PressWorld stays fixed for the distance reported to
    // OnDragObject, and PressScreen is used for the drag threshold.
    g_.DragRef = g_.PressWorld = map_.MouseWorld;
    g_.PressScreen = QPoint(X, Y);
    if (Button == Qt::RightButton && map_.Options().mpEdit()) {
        g_.MovingNode = false;
        map_.popupToolMenu(TPlentor::TToolMenu::Object, QPoint(X, Y));
    }
    map_.Paint();
}

// Handles are tested from the last node to the first, so where handles overlap, the higher index
// wins. Any hit returns true, even when it opens no menu.
bool TPickTool::pressNode(Qt::MouseButton Button, int X, int Y) {
    const TQOBMapObjectMem& object = map_.CurrentObject;
    if (!hasNodeHandles(object.ObjectType)) {
        return false;
    }
    const int size = map_.Options().SizeRect();
    const auto nodes = object.nodes();
    for (int i = int(nodes.size()) - 1; i >= 0; --i) {
        if (!HandleHit(map_.View(), nodes[size_t(i)], QPoint(X, Y), size)) {
            continue;
        }
        // With MovingNode set, move() sends later motion to moveNode for this node.
        g_.NodeIndex = i;
        g_.MovingNode = true;
        if (Button == Qt::LeftButton) {
            if (map_.OnNodeClick) {
                map_.OnNodeClick(object, i);
            }
        } else if (!isBezier(object.ObjectType) || i % 3 == 0) {
            // A Bezier curve's control points have no menu; its anchors and other nodes do.
            g_.MovingNode = false;
            map_.popupToolMenu(TPlentor::TToolMenu::Node, QPoint(X, Y));
        }
        return true;
    }
    return false;
}

// Text cycles 0→1→2→1, so it never returns to 0 here; groups, ellipses and bitmaps alternate 0↔2;
// notes stay at 1; other types go 0→1→2→0.
void TPickTool::cycleEditMode() {
    int& mode = g_.EditMode;
    switch (map_.CurrentObject.ObjectType) {
    case cZametka:
        mode = 1;
        break;
    case cGroup:
    case cEllipse:
    case cBitmap:
        mode = mode == 0 ? 2 : 0;
        break;
    case cText:
        mode = mode == 1 ? 2 : 1;
        break;
    default:
        mode = (mode + 1) % 3;
        break;
    }
}

void TPickTool::move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    if (Button != Qt::LeftButton || !map_.Options().mpEdit() || !map_.SelectedObject() ||
        map_.lockedForEdit(map_.CurrentObject)) {
        return;
    }
    TQobMapPoint target = map_.MouseWorld;
    // The screen position is snapped down to the cell before it is converted, e.g. X=17, Y=22
    // becomes 15, 21.
    if (map_.Options().MoveCell()) {
        float x = float(X - X % kMoveCell);
        float y = float(Y - Y % kMoveCell);
        map_.ScreenToMap(x, y);
        target = {x, y};
    }
    // Resize and rotation handles get first claim on the motion; true means they used it.
    if (map_.moveHandles(target, Shift)) {
        return;
    }
    if (g_.MovingNode) {
        moveNode(Shift, target);
    } else if (g_.ButtonDown) {
        dragObject(Shift, target, X, Y);
    }
}

// Writes the node into a deep copy, posts it, then redraws both the old and the new screen
// rectangles so the node's old place is cleared.
void TPickTool::moveNode(Qt::KeyboardModifiers Shift, const TQobMapPoint& Target) {
    TQOBMapObjectMem& object = map_.CurrentObject;
    const std::uint8_t type = object.ObjectType;
    if (type == cText || type == cBitmap || type == cEllipse || type == cZametka || type == cGroup) {
        return;
    }
    map_.SaveUndo(map_.CurrentIndex, TPlentorCore::opUndoChange);
    const QRect before = map_.ObjectScreenRect(object);
    float nx = 0, ny = 0;
    // A node index GetPixel cannot read leaves the object unchanged.
    if (!map_.GetPixel(g_.NodeIndex, nx, ny)) {
        return;
    }
    // With Shift held, the first step picks the axis by the larger offset from the node, and that
    // axis holds until Shift is released. E.g. node (10,10), target (30,14): 20 > 4, so AxisLockX
    // is set and the node goes to (30,10).
    if (!Shift.testFlag(Qt::ShiftModifier)) {
        g_.clearAxisLock();
    } else if (!g_.AxisLockX && !g_.AxisLockY) {
        const bool horizontal = std::abs(Target.X - nx) > std::abs(Target.Y - ny);
        g_.AxisLockX = horizontal;
        g_.AxisLockY = !horizontal;
    }
    const float x = g_.AxisLockY ? nx : Target.X;
    const float y = g_.AxisLockX ? ny : Target.Y;
    // The buffer gets shape data of its own, so the stored object changes only by the post.
    object = object.deepCopy();
    map_.SetPixel(g_.NodeIndex, x, y);
    map_.PostObject();
    const QRect after = map_.ObjectScreenRect(map_.CurrentObject);
    map_.RedrawRects({before, after});
    map_.PaintRects({before, after});
}

void TPickTool::dragObject(Qt::KeyboardModifiers Shift, const TQobMapPoint& Target, int X, int Y) {
    if (!g_.DragStarted) {
        // E.g. a press at (100,100): a move to (103,102) stays within 3 pixels and moves nothing,
        // while (104,100) starts the drag. The drag then stays started until the next press.
        if (std::abs(X - g_.PressScreen.x()) <= kDragThreshold &&
            std::abs(Y - g_.PressScreen.y()) <= kDragThreshold) {
            return;
        }
        g_.DragStarted = true;
    }
    TQOBMapObjectMem& object = map_.CurrentObject;
    map_.SaveUndo(map_.CurrentIndex, TPlentorCore::opUndoChange);
    // DragRef becomes the target after each step, so each call moves the object only by the step
    // since the last call.
    float dx = Target.X - g_.DragRef.X;
    float dy = Target.Y - g_.DragRef.Y;
    g_.Dragged = true;
    if (map_.OnDragObject) {
        const TQobMapPoint p = map_.MouseWorld;
        // The distance is in map units from the press point to the unsnapped pointer, e.g. from
        // (0,0) to (3,4) gives 5.
        map_.OnDragObject(&map_, std::hypot(double(p.X) - g_.PressWorld.X, double(p.Y) - g_.PressWorld.Y));
    }
    if (!Shift.testFlag(Qt::ShiftModifier)) {
        g_.clearAxisLock();
    } else if (!g_.AxisLockX && !g_.AxisLockY) {
        const bool horizontal = std::abs(dx) > std::abs(dy);
        g_.AxisLockX = horizontal;
        g_.AxisLockY = !horizontal;
    }
    if (g_.AxisLockX) {
        dy = 0;
    }
    if (g_.AxisLockY) {
        dx = 0;
    }
    const QRect before = map_.ObjectScreenRect(object);
    // Moved in a copy of its own, then written over the stored object in one step.
    object = object.deepCopy();
    map_.OffsetObject(object, dx, dy);
    g_.EditMode = object.ObjectType == cText || object.ObjectType == cZametka ? 1 : 0;
    g_.DragRef = Target;
    map_.StoreEditBuffer();
    // A single rectangle covering both the old and the new place is redrawn.
    const QRect changed = before.united(map_.ObjectScreenRect(object));
    map_.RedrawRects({changed});
    map_.PaintRect(changed);
}

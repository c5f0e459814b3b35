// The handles of the selected object in the window: the cursor over them, what a press on one
// grabs and what each move of a grabbed handle does to the object.
#include "map/MapHandleHits.h"
#include "map/MapMouseTools.h"
#include "map/MapTools.h"
#include "map/Plentor.h"
#include "map/PlentorCursors.h"

namespace {

// The rotation centre's mark is repainted this many pixels round its point.
constexpr int kCentreMargin = 20;

QRect around(QPoint p, int margin) {
    return QRect(p, p).adjusted(-margin, -margin, margin, margin);
}

} // namespace

bool TPlentor::CheckHandleCursor(int X, int Y) {
    if (Instrument() == iDragMap) {
        ChangeCursor(crHand);
        return false;
    }
    const TQOBMapObjectMem& o = CurrentObject;
    if (lockedForEdit(o)) {
        return false;
    }
    if (Options().mpEdit()) {
        const ViewTransform view = View();
        const QPoint p(X, Y);
        const int size = Options().SizeRect();
        switch (EditMode()) {
        case emRotate:
            // A press on the centre still grabs it; the cursor only tells it moves.
            if (RotationCentreAt(o, view, p, size)) {
                ChangeCursor(crSizeAll);
                return false;
            }
            if (RotateCornerAt(o, view, p, size) >= 0) {
                ChangeCursor(crRotate);
                return true;
            }
            break;
        case emNodes:
            if (NodeHandleAt(o, view, p, size) >= 0) {
                ChangeCursor(crMovePixel);
                return true;
            }
            break;
        case emResize:
            if (const int h = ResizeHandleAt(o, view, p, size); h >= 0) {
                ChangeCursor(ResizeHandleCursor(h));
                return true;
            }
            break;
        default:
            break;
        }
    }
    if (!Gesture().MiddleDrag) {
        ChangeCursor(tools_->toolCursor());
    }
    return false;
}

bool TPlentor::pressRotationHandles(Qt::MouseButton Button, int X, int Y) {
    const TQOBMapObjectMem& o = CurrentObject;
    // A locked object shows no handles, so there is none to grab.
    if (lockedForEdit(o)) {
        return false;
    }
    TMouseGesture& g = Gesture();
    const ViewTransform view = View();
    const int size = Options().SizeRect();
    if (RotationCentreAt(o, view, QPoint(X, Y), size)) {
        if (Button == Qt::RightButton) {
            g.MovingCentre = false;
            popupToolMenu(TToolMenu::Centre, QPoint(X, Y));
        } else {
            g.MovingCentre = true;
            UndoArmed = true;
        }
        return true;
    }
    if (!g.Rotating && RotateCornerAt(o, view, QPoint(X, Y), size) >= 0) {
        g.Rotating = true;
        g.RotateAngle = LineAngle(o.Center, MouseWorld);
        UndoArmed = true;
        return true;
    }
    return false;
}

bool TPlentor::pressResizeHandles(int X, int Y) {
    const TQOBMapObjectMem& o = CurrentObject;
    const int h = lockedForEdit(o) ? -1 : ResizeHandleAt(o, View(), QPoint(X, Y), Options().SizeRect());
    if (h < 0) {
        return false;
    }
    TMouseGesture& g = Gesture();
    g.HandleIndex = h;
    g.ResizeSource = o.deepCopy();
    // Every handle gesture records one undo step, as a pick does.
    UndoArmed = true;
    return true;
}

bool TPlentor::moveHandles(const TQobMapPoint& /*Target*/, Qt::KeyboardModifiers Shift) {
    // Handles follow the pointer itself: the MoveCell grid is for dragging whole objects.
    const TMouseGesture& g = Gesture();
    if (g.MovingCentre) {
        moveRotationCentre();
    } else if (g.Rotating) {
        rotateStep();
    } else if (g.Resizing) {
        resizeStep(Shift.testFlag(Qt::ShiftModifier));
    } else {
        return false;
    }
    return true;
}

void TPlentor::moveRotationCentre() {
    SaveUndo(CurrentIndex, opUndoChange);
    const QRect before = around(MapToPixel(CurrentObject.Center), kCentreMargin);
    CurrentObject.Center = MouseWorld;
    PaintRects({before, around(MouseScreen, kCentreMargin)});
    PostObject();
}

void TPlentor::rotateStep() {
    SaveUndo(CurrentIndex, opUndoChange);
    TMouseGesture& g = Gesture();
    // On the centre itself the pointer gives no direction to turn to.
    if (MouseWorld == CurrentObject.Center) {
        return;
    }
    const double angle = LineAngle(CurrentObject.Center, MouseWorld);
    const QRect before = ObjectScreenRect(CurrentObject);
    // Turned in blocks of its own, so the stored object changes only by the post.
    CurrentObject = CurrentObject.deepCopy();
    RotateEditObject(angle - g.RotateAngle);
    PostObject();
    g.RotateAngle = LineAngle(CurrentObject.Center, MouseWorld);
    const QRect changed = before.united(ObjectScreenRect(CurrentObject));
    InvalidateScreenRect(changed);
    PaintRect(changed);
    refreshPropertyFrame();
}

void TPlentor::resizeStep(bool keepProportions) {
    SaveUndo(CurrentIndex, opUndoChange);
    const TMouseGesture& g = Gesture();
    const QRect before = ObjectScreenRect(CurrentObject);
    // Each step scales the object as the press found it, so a step that flattens it loses
    // nothing for the next one.
    CurrentObject = g.ResizeSource.deepCopy();
    ScaleObjectByHandle(g.ResizeSource, CurrentObject, keepProportions, g.HandleIndex);
    StoreEditBuffer();
    const QRect changed = before.united(ObjectScreenRect(CurrentObject));
    InvalidateScreenRect(changed);
    PaintRect(changed);
}

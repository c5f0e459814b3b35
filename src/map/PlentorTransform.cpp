// Moving and turning objects and the edit buffer, and the object centre.
#include "map/PlentorCore.h"

#include "map/MapRound.h"
#include "map/MapTools.h"
#include "map/ShapeTransform.h"

#include <cmath>

namespace {

// Shifts shape data, the centre and every frame point by the same delta, and recurses so each
// child's frame and centre move too.
void offsetRecord(TQOBMapObjectMem& object, float dx, float dy) {
    offsetShapeData(object, dx, dy);
    if (TQobMapList* children = object.mutableChildren()) {
        for (TQOBMapObjectMem& child : *children) {
            offsetRecord(child, dx, dy);
        }
    }
    object.Center.X += dx;
    object.Center.Y += dy;
    for (TQobMapPoint& p : object.Frame) {
        p.X += dx;
        p.Y += dy;
    }
}

// Groups turn each child and leave their own shape data alone. Other non-text shapes turn their
// shape data. Only the centre and a text's frame corners are turned here.
void rotateRecord(TQOBMapObjectMem& object, double angle, float cx, float cy) {
    if (object.ObjectType == cText) {
        // Turning a text by less than a tenth of a degree would only add rounding noise.
        if (std::fabs(angle) < 0.1) {
            return;
        }
        if (object.Data && object.Data->Block.size() >= kTextBlockFixed) {
            TQOBMapText text = unpackTextBlock(object.Data->Block);
            TQobMapPoint anchor{text.X, text.Y};
            TQobMapPoint corner = object.Frame[1];
            RotatePointF(anchor.X, anchor.Y, angle, cx, cy);
            RotatePointF(corner.X, corner.Y, angle, cx, cy);
            text.X = anchor.X;
            text.Y = anchor.Y;
            // The stored angle is LineAngle times ten, rounded, so 45.36 becomes 454.
            text.Angle = roundInt(LineAngle(anchor, corner) * 10);
            object.Data->Block = packTextBlock(text);
            object.Frame[0] = anchor;
            object.Frame[1] = corner;
        }
    } else if (TQobMapList* children = object.mutableChildren()) {
        for (TQOBMapObjectMem& child : *children) {
            rotateRecord(child, angle, cx, cy);
        }
    } else {
        rotateShapeData(object, angle, cx, cy);
    }
    RotatePointF(object.Center.X, object.Center.Y, angle, cx, cy);
}

} // namespace

TQobMapPoint TPlentorCore::BuildPoint(float X, float Y) {
    return {X, Y};
}

// Only the move widens the extent. RotateObject and TurnObject leave it unchanged.
void TPlentorCore::OffsetObject(TQOBMapObjectMem& Object, float DX, float DY) {
    offsetRecord(Object, DX, DY);
    ExtendExtent(Object.Frame[0], Object.Frame[2]);
    RedrawPending = true;
}

void TPlentorCore::RotateObject(TQOBMapObjectMem& Object, double Angle, float CX, float CY) {
    rotateRecord(Object, Angle, CX, CY);
    RedrawPending = true;
}

// Same turn as RotateObject, but it sets no RedrawPending.
void TPlentorCore::TurnObject(TQOBMapObjectMem& Object, double Angle, float CX, float CY) {
    rotateRecord(Object, Angle, CX, CY);
}

// Same rule postNewObject applies when posting: a text or note centres on Frame[0], and other
// shapes centre on the middle of the frame.
void TPlentorCore::ResetObjectCentre(TQOBMapObjectMem& Object) {
    const TQobMapPoint* f = Object.Frame;
    if (Object.ObjectType == cText || Object.ObjectType == cZametka) {
        Object.Center = f[0];
    } else {
        Object.Center = {f[0].X + std::abs(f[0].X - f[2].X) / 2, f[0].Y + std::abs(f[0].Y - f[2].Y) / 2};
    }
}

void TPlentorCore::MoveEditObject(float DX, float DY) {
    OffsetObject(CurrentObject, DX, DY);
}

void TPlentorCore::RotateEditObject(double Angle) {
    RotateObject(CurrentObject, Angle, CurrentObject.Center.X, CurrentObject.Center.Y);
}

void TPlentorCore::RotateEditObjectAt(double Angle, float X, float Y) {
    RotateObject(CurrentObject, Angle, X, Y);
}

// Cursor numbers of the map control as Qt cursors: standard shapes, and the control's own
// pictures from the pictogram module.
#include "map/PlentorCursors.h"

#include "platform/Pictograms.h"

#include <QHash>

namespace {

QCursor makeCursor(int number) {
    switch (number) {
    case crDefault:
    case crArrow:
        return QCursor(Qt::ArrowCursor);
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crIBeam:
        return QCursor(Qt::IBeamCursor);
    case crSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS:
        return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case crUpArrow:
        return QCursor(Qt::UpArrowCursor);
    case crHourGlass:
        return QCursor(Qt::WaitCursor);
    case crNo:
        return QCursor(Qt::ForbiddenCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    case crSizeAll:
        return QCursor(Qt::SizeAllCursor);
    case crLinza:
        return LensCursor();
    case crRotate:
        return RotateCursor();
    case crMovePixel:
        return MovePixelCursor();
    case crEyeDropper:
        return EyeDropperCursor();
    case crHand:
        return QCursor(Qt::OpenHandCursor);
    default:
        break;
    }
    // Both ranges run in the order of TScrollDirection.
    if (number >= crScrollLeft && number < crScrollLeft + 8) {
        return EdgeScrollCursor(TScrollDirection(number - crScrollLeft));
    }
    if (number >= crScrollMLeft && number < crScrollMLeft + 8) {
        return MiddleScrollCursor(TScrollDirection(number - crScrollMLeft));
    }
    return QCursor(Qt::ArrowCursor);
}

} // namespace

QCursor plentorCursor(int number) {
    // Pictures are drawn once per number; the user-interface thread alone asks for them.
    static QHash<int, QCursor> cursors;
    const auto it = cursors.constFind(number);
    if (it != cursors.constEnd()) {
        return *it;
    }
    return *cursors.insert(number, makeCursor(number));
}

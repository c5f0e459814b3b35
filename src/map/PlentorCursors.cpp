// Cursor pictures of the map control, drawn at run time.
#include "map/PlentorCursors.h"

#include "platform/FontSubstitutes.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {

// Directions in screen degrees for left, up, right, down, left-up, right-up, right-down, left-down.
constexpr double kDirections[8] = {180, 90, 0, 270, 135, 45, 315, 225};

QPixmap canvas() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void arrow(QPainter& p, QPointF from, double degrees, double length, double head) {
    const double a = degrees * M_PI / 180;
    const QPointF tip(from.x() + length * std::cos(a), from.y() - length * std::sin(a));
    p.drawLine(from, tip);
    QPainterPath wings;
    const QPointF l(tip.x() - head * std::cos(a - 0.5), tip.y() + head * std::sin(a - 0.5));
    const QPointF r(tip.x() - head * std::cos(a + 0.5), tip.y() + head * std::sin(a + 0.5));
    wings.moveTo(tip);
    wings.lineTo(l);
    wings.lineTo(r);
    wings.closeSubpath();
    p.fillPath(wings, p.pen().color());
}

// A black shape with a white outline reads on any map colour.
void outlined(QPainter& p, const std::function<void(QPainter&)>& draw) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    draw(p);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    draw(p);
}

QCursor edgeCursor(int direction) {
    QPixmap pm = canvas();
    QPainter p(&pm);
    outlined(p, [&](QPainter& q) { arrow(q, {16, 16}, kDirections[direction], 13, 7); });
    p.end();
    const double a = kDirections[direction] * M_PI / 180;
    return QCursor(pm, int(16 + 13 * std::cos(a)), int(16 - 13 * std::sin(a)));
}

QCursor middleScrollCursor(int direction) {
    QPixmap pm = canvas();
    QPainter p(&pm);
    outlined(p, [&](QPainter& q) {
        q.drawEllipse(QPointF(16, 16), 3, 3);
        arrow(q, {16, 16}, kDirections[direction], 12, 6);
    });
    p.end();
    return QCursor(pm, 16, 16);
}

QCursor lensCursor() {
    QPixmap pm = canvas();
    QPainter p(&pm);
    outlined(p, [](QPainter& q) {
        q.drawEllipse(QPointF(12, 12), 8, 8);
        q.drawLine(QPointF(18, 18), QPointF(28, 28));
    });
    p.end();
    return QCursor(pm, 12, 12);
}

QCursor rotateCursor() {
    QPixmap pm = canvas();
    QPainter p(&pm);
    outlined(p, [](QPainter& q) {
        q.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 300 * 16);
        arrow(q, {25, 11}, 100, 1, 6);
    });
    p.end();
    return QCursor(pm, 16, 16);
}

QCursor movePixelCursor() {
    QPixmap pm = canvas();
    QPainter p(&pm);
    outlined(p, [](QPainter& q) {
        q.drawLine(QPointF(16, 3), QPointF(16, 29));
        q.drawLine(QPointF(3, 16), QPointF(29, 16));
        q.drawRect(QRectF(12, 12, 8, 8));
    });
    p.end();
    return QCursor(pm, 16, 16);
}

QCursor eyeDropperCursor() {
    QPixmap pm = canvas();
    QPainter p(&pm);
    outlined(p, [](QPainter& q) {
        q.drawLine(QPointF(4, 28), QPointF(20, 12));
        q.drawEllipse(QPointF(24, 8), 4, 4);
    });
    p.end();
    return QCursor(pm, 4, 28);
}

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
        return lensCursor();
    case crRotate:
        return rotateCursor();
    case crMovePixel:
        return movePixelCursor();
    case crEyeDropper:
        return eyeDropperCursor();
    case crHand:
        return QCursor(Qt::OpenHandCursor);
    default:
        break;
    }
    if (number >= crScrollLeft && number < crScrollLeft + 8) {
        return edgeCursor(number - crScrollLeft);
    }
    if (number >= crScrollMLeft && number < crScrollMLeft + 8) {
        return middleScrollCursor(number - crScrollMLeft);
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

QImage scrollAnchorImage() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    outlined(p, [](QPainter& q) {
        q.drawEllipse(QPointF(16, 16), 3, 3);
        for (double d : {0.0, 90.0, 180.0, 270.0}) {
            const double a = d * M_PI / 180;
            arrow(q, {16 + 6 * std::cos(a), 16 - 6 * std::sin(a)}, d, 7, 5);
        }
    });
    return image;
}

QImage errorIconImage() {
    installFontSubstitutes();
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter p(&image);
    p.setPen(Qt::white);
    p.drawRect(0, 0, 31, 31);
    p.setPen(Qt::black);
    p.drawRect(1, 1, 29, 29);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    p.setFont(font);
    p.setPen(Qt::yellow);
    p.drawText(QPoint(3, 4 + QFontMetrics(font).ascent()), QStringLiteral("Error!"));
    return image;
}

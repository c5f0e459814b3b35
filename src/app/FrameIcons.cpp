// Frame button pictures as vector drawings on a 24 by 24 grid.
#include "app/FrameIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

// Fills a star of ten corners around (12, 12.5) in the pen's colour, alternating an outer radius
// of 9.5 with an inner one of 4.2. The caller sets the pen first and so chooses both the fill
// colour and the outline width.
void drawStar(QPainter& p) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 9.5 : 4.2;
        // Starts straight up at -90 degrees and steps 36 degrees. For example, i = 0 gives (12,
        // 3), and i = 1, at -54 degrees with radius 4.2, gives about (14.47, 9.10).
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF pt(12 + r * std::cos(a), 12.5 + r * std::sin(a));
        if (i == 0) {
            path.moveTo(pt);
        } else {
            path.lineTo(pt);
        }
    }
    path.closeSubpath();
    p.setBrush(p.pen().color());
    p.drawPath(path);
}

// Every picture is drawn on 24-unit coordinates, which render scales. The default pen is 2 units
// wide with round caps and joins; a case that needs another width sets its own pen.
void drawIcon(QPainter& p, TFrameIcon kind, QColor c) {
    QPen pen(c, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case TFrameIcon::Catalog:
        for (int i = 0; i < 3; ++i) {
            const double y = 6.5 + i * 5.5;
            p.setBrush(c);
            p.drawEllipse(QPointF(5.5, y), 1.6, 1.6);
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(9.5, y), QPointF(20, y));
        }
        break;
    case TFrameIcon::Search:
        p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap));
        // On the diagonal the ring's centre line reaches about (14.24, 14.24), and the thicker
        // handle starts just beyond it at (14.5, 14.5).
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.setPen(QPen(c, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case TFrameIcon::Transport:
        p.drawRoundedRect(QRectF(4, 3.5, 16, 15), 3, 3);
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawLine(QPointF(8, 6.5), QPointF(16, 6.5));
        p.setBrush(c);
        p.drawEllipse(QPointF(8, 15.2), 1.2, 1.2);
        p.drawEllipse(QPointF(16, 15.2), 1.2, 1.2);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(7, 18.5), QPointF(7, 21));
        p.drawLine(QPointF(17, 18.5), QPointF(17, 21));
        break;
    case TFrameIcon::Favourites:
        p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        drawStar(p);
        break;
    case TFrameIcon::Network:
        p.drawLine(QPointF(12, 7), QPointF(6, 17));
        p.drawLine(QPointF(12, 7), QPointF(18, 17));
        p.drawLine(QPointF(6, 17), QPointF(18, 17));
        p.setBrush(c);
        p.drawEllipse(QPointF(12, 6), 3, 3);
        p.drawEllipse(QPointF(5.5, 17.5), 3, 3);
        p.drawEllipse(QPointF(18.5, 17.5), 3, 3);
        break;
    case TFrameIcon::FoldUp:
        p.drawPolyline(QPolygonF({QPointF(6, 14), QPointF(12, 8), QPointF(18, 14)}));
        p.drawLine(QPointF(6, 18), QPointF(18, 18));
        break;
    case TFrameIcon::FoldDown:
        p.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(12, 16), QPointF(18, 10)}));
        p.drawLine(QPointF(6, 6), QPointF(18, 6));
        break;
    case TFrameIcon::Back:
        p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
        p.drawLine(QPointF(5.5, 12), QPointF(19, 12));
        break;
    case TFrameIcon::Forward:
        p.drawPolyline(QPolygonF({QPointF(13, 6), QPointF(19, 12), QPointF(13, 18)}));
        p.drawLine(QPointF(5, 12), QPointF(18.5, 12));
        break;
    case TFrameIcon::Print:
        p.drawRect(QRectF(7, 3.5, 10, 5));
        p.drawRoundedRect(QRectF(3.5, 8.5, 17, 8), 2, 2);
        // The paper is filled white and drawn after the body, so it hides the body's lower part
        // from y 13.5 down to the body's bottom at 16.5.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 13.5, 10, 7));
        p.setPen(QPen(c, 1.2));
        p.drawLine(QPointF(9, 16.5), QPointF(15, 16.5));
        p.drawLine(QPointF(9, 18.5), QPointF(15, 18.5));
        break;
    case TFrameIcon::Close:
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
        break;
    }
}

// The transparent fill keeps the corners clear. The scale maps the 24-unit grid onto size pixels:
// 2 at 48 px, two thirds at 16 px.
QPixmap render(TFrameIcon kind, QColor colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    drawIcon(p, kind, colour);
    return pixmap;
}

} // namespace

QIcon FrameIcon(TFrameIcon kind, QColor colour) {
    QIcon icon;
    // Each size is drawn twice: in the given colour for the normal state and in a fixed grey for
    // the disabled state. A disabled button therefore gets its own picture instead of one derived
    // from the normal picture.
    for (int size : {16, 24, 32, 48}) {
        icon.addPixmap(render(kind, colour, size), QIcon::Normal);
        icon.addPixmap(render(kind, QColor(0xa0, 0xa8, 0xb0), size), QIcon::Disabled);
    }
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        QPainterPath pin;
        // The outline runs from the tip at (12, 23) up the left side, over the upper half of a
        // circle of radius 8.5 centred on (12, 9), and back down to the tip by a mirrored curve.
        pin.moveTo(12, 23);
        pin.cubicTo(6, 15, 3.5, 12, 3.5, 8.8);
        pin.arcTo(QRectF(3.5, 0.5, 17, 17), 180, -180);
        pin.cubicTo(20.5, 12, 18, 15, 12, 23);
        p.setPen(QPen(QColor(0x1f, 0x34, 0x46), 1.0));
        p.setBrush(QColor(0xd9, 0x4a, 0x38));
        p.drawPath(pin);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 9), 3.6, 3.6);
        // Painting ends before the pixmap goes into the icon; otherwise the painter would stay
        // active on it until the loop body ends.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Tool button pictures: simple strokes on a 24 pixel square, sharp at any screen scale.
#include "mapui/MapToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The head is a closed triangle with its tip at the origin, pointing along +x, 5 units long and 6
// wide at its base. Translating to the tip and rotating by angleDeg aims it, so 0 points right and
// 180 points left. save/restore keeps the translation and rotation from reaching later strokes,
// and the fill takes the current pen's colour.
void drawArrowHead(QPainter& p, QPointF tip, double angleDeg) {
    QPainterPath head;
    head.moveTo(0, 0);
    head.lineTo(-5, -3);
    head.lineTo(-5, 3);
    head.closeSubpath();
    p.save();
    p.translate(tip);
    p.rotate(angleDeg);
    p.fillPath(head, p.pen().color());
    p.restore();
}

// Every figure is laid out on a 24 by 24 square; MapToolIcon scales the painter for bigger
// pixmaps. The round caps and joins keep short strokes from ending square.
void draw(QPainter& p, TMapToolIcon kind) {
    const QColor ink(0x2f, 0x4a, 0x63);
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind) {
    case TMapToolIcon::Pick: {
        QPainterPath arrow;
        arrow.moveTo(7, 3);
        arrow.lineTo(7, 19);
        arrow.lineTo(11, 15);
        arrow.lineTo(14, 21);
        arrow.lineTo(16, 20);
        arrow.lineTo(13, 14);
        arrow.lineTo(18, 14);
        arrow.closeSubpath();
        // The fill comes before the outline so the stroke is drawn on top of the white body.
        p.fillPath(arrow, Qt::white);
        p.drawPath(arrow);
        break;
    }
    case TMapToolIcon::DragMap:
        // The fingers stand at x = 7, 10, 13 and 16 and end at y = 12. The outer two start at y =
        // 7 and the middle two at y = 4, so the middle ones are taller.
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(7 + 3 * i, 12), QPointF(7 + 3 * i, 4 + (i == 0 || i == 3 ? 3 : 0)));
        }
        // Qt angles are in sixteenths of a degree: starting at 180 and spanning 180 draws the
        // lower half of the box, the palm.
        p.drawArc(QRectF(5, 8, 14, 13), 180 * 16, 180 * 16);
        p.drawLine(QPointF(5, 14), QPointF(3, 10));
        break;
    case TMapToolIcon::Lens:
        p.drawEllipse(QRectF(4, 4, 11, 11));
        // The wider pen is set after the circle, so only the handle is thick.
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(20, 20));
        break;
    case TMapToolIcon::Measure:
        p.drawRect(QRectF(3, 9, 18, 6));
        // Ticks fall at x = 6, 9, 12, 15 and 18. Odd x (9, 15) reach y = 12 and even x reach y =
        // 11, so the lengths alternate.
        for (int x = 6; x < 20; x += 3) {
            p.drawLine(QPointF(x, 9), QPointF(x, x % 2 ? 12 : 11));
        }
        break;
    case TMapToolIcon::WholeMap:
        p.drawRect(QRectF(4, 4, 16, 16));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        break;
    case TMapToolIcon::RotateLeft:
    case TMapToolIcon::RotateRight: {
        const bool left = kind == TMapToolIcon::RotateLeft;
        // Each arc spans 270 degrees of the circle centred at (12, 12). The arrowhead sits at its
        // top point (12, 5), facing left for the left turn and right for the right turn.
        p.drawArc(QRectF(5, 5, 14, 14), left ? 90 * 16 : 0, 270 * 16);
        if (left) {
            drawArrowHead(p, QPointF(12, 5), 180);
        } else {
            drawArrowHead(p, QPointF(12, 5), 0);
        }
        break;
    }
    }
}

} // namespace

// Each icon is drawn at 24 and at 48 pixels, with scale factors 1 and 2, so QIcon can pick the
// sharper pixmap on a dense screen. The painter is ended before each pixmap is added.
QIcon MapToolIcon(TMapToolIcon kind) {
    QIcon icon;
    for (const int side : {24, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / 24.0, side / 24.0);
        draw(p, kind);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Map tool button pictures: simple strokes on the 24 by 24 button grid, at 24 and 48 pixels.
#include "platform/PictogramDrawing.h"
#include "platform/Pictograms.h"

using namespace PictogramDrawing;

namespace {

// A small filled triangle at tip, pointing right turned clockwise by angleDeg.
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

void drawPointer(QPainter& p) {
    QPainterPath arrow;
    arrow.moveTo(7, 3);
    arrow.lineTo(7, 19);
    arrow.lineTo(11, 15);
    arrow.lineTo(14, 21);
    arrow.lineTo(16, 20);
    arrow.lineTo(13, 14);
    arrow.lineTo(18, 14);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::white);
    p.drawPath(arrow);
}

void drawHand(QPainter& p) {
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(7 + 3 * i, 12), QPointF(7 + 3 * i, 4 + (i == 0 || i == 3 ? 3 : 0)));
    }
    p.drawArc(QRectF(5, 8, 14, 13), 180 * 16, 180 * 16);
    p.drawLine(QPointF(5, 14), QPointF(3, 10));
}

void drawRuler(QPainter& p) {
    p.drawRect(QRectF(3, 9, 18, 6));
    for (int x = 6; x < 20; x += 3) {
        p.drawLine(QPointF(x, 9), QPointF(x, x % 2 ? 12 : 11));
    }
}

void draw(QPainter& p, TMapToolIcon kind) {
    const QColor ink(kButtonInk);
    p.setPen(roundPen(ink, 1.8));
    switch (kind) {
    case TMapToolIcon::Pick:
        drawPointer(p);
        break;
    case TMapToolIcon::DragMap:
        drawHand(p);
        break;
    case TMapToolIcon::Lens:
        drawMagnifier(p, QRectF(4, 4, 11, 11), QLineF(14, 14, 20, 20), roundCapPen(ink, 3));
        break;
    case TMapToolIcon::Measure:
        drawRuler(p);
        break;
    case TMapToolIcon::WholeMap:
        p.drawRect(QRectF(4, 4, 16, 16));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        break;
    case TMapToolIcon::RotateLeft:
        p.drawArc(QRectF(5, 5, 14, 14), 90 * 16, 270 * 16);
        drawArrowHead(p, QPointF(12, 5), 180);
        break;
    case TMapToolIcon::RotateRight:
        p.drawArc(QRectF(5, 5, 14, 14), 0, 270 * 16);
        drawArrowHead(p, QPointF(12, 5), 0);
        break;
    }
}

} // namespace

QIcon MapToolIcon(TMapToolIcon kind) {
    return buttonIcon({24, 48}, [kind](QPainter& p) { draw(p, kind); });
}

// Map tool button pictures: simple strokes on the 24 by 24 button grid, at 24 and 48 pixels.
#include "platform/PictogramDrawing.h"
#include "platform/Pictograms.h"

using namespace PictogramDrawing;

namespace {

// A small filled triangle at tip, pointing right turned clockwise by angleDeg.
void drawArrowHead(QPainter& p, QPointF tip, double angleDeg) {
    // The head is built with its tip at the origin, pointing along +x: 5 units long and 6 wide.
    // save and restore keep the translate and rotate from leaking into the caller's later strokes.
    QPainterPath head;
    head.moveTo(0, 0);
    head.lineTo(-5, -3);
    head.lineTo(-5, 3);
    head.closeSubpath();
    p.save();
    p.translate(tip);
    p.rotate(angleDeg);
    // The head is filled with the pen's colour, so it always matches the stroke it ends.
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
    // The arrow is filled white first and then stroked, so the outline sits on top of the fill.
    p.fillPath(arrow, Qt::white);
    p.drawPath(arrow);
}

void drawHand(QPainter& p) {
    for (int i = 0; i < 4; ++i) {
        // Fingers stand at x 7, 10, 13 and 16 and rise from y 12. The two outer ones stop at y 7,
        // the inner ones at y 4.
        p.drawLine(QPointF(7 + 3 * i, 12), QPointF(7 + 3 * i, 4 + (i == 0 || i == 3 ? 3 : 0)));
    }
    // Angles are in sixteenths of a degree. Starting at 180 degrees and sweeping 180 draws the
    // lower half of the ellipse, as the palm.
    p.drawArc(QRectF(5, 8, 14, 13), 180 * 16, 180 * 16);
    p.drawLine(QPointF(5, 14), QPointF(3, 10));
}

void drawRuler(QPainter& p) {
    p.drawRect(QRectF(3, 9, 18, 6));
    for (int x = 6; x < 20; x += 3) {
        // Ticks stand at x 6, 9, 12, 15 and 18. The odd positions reach y 12 and the even ones y
        // 11, so the tick lengths alternate.
        p.drawLine(QPointF(x, 9), QPointF(x, x % 2 ? 12 : 11));
    }
}

// A small map in a frame with the view marked on it.
void drawMiniMap(QPainter& p) {
    p.drawRect(QRectF(3, 5, 18, 14));
    p.drawRect(QRectF(9, 9, 6, 5));
}

// A house seen from the side and above.
void drawHouse3D(QPainter& p) {
    const QPolygonF front({{4, 20}, {4, 10}, {13, 10}, {13, 20}});
    const QPolygonF top({{4, 10}, {9, 5}, {18, 5}, {13, 10}});
    const QPolygonF side({{13, 20}, {13, 10}, {18, 5}, {18, 15}});
    // The faces are drawn in the order front, top, side, so a later face's edges lie over those of
    // the one before.
    for (const QPolygonF& face : {front, top, side}) {
        p.drawPolygon(face);
    }
}

// A smooth curve over a stepped one.
void drawSmoothing(QPainter& p) {
    QPainterPath curve;
    curve.moveTo(3, 18);
    curve.cubicTo(8, 2, 16, 22, 21, 6);
    p.drawPath(curve);
}

void drawArrows(QPainter& p) {
    // Each line stops 2 units short of its head's tip, so the head covers the end; for example,
    // the line ends at 18 and the head spans 15 to 20.
    p.drawLine(QPointF(4, 8), QPointF(18, 8));
    drawArrowHead(p, QPointF(20, 8), 0);
    p.drawLine(QPointF(20, 16), QPointF(6, 16));
    // A rotation of 180 turns the head to point left, matching the line drawn from right to left.
    drawArrowHead(p, QPointF(4, 16), 180);
}

// A mast sending in rings.
void drawCoverage(QPainter& p) {
    p.drawLine(QPointF(12, 11), QPointF(12, 21));
    p.drawEllipse(QPointF(12, 9), 2, 2);
    // Both arcs are centred on the ring at (12, 9), with radii 6 and 10. The outer arc spans fewer
    // degrees (100 against 120).
    p.drawArc(QRectF(6, 3, 12, 12), 30 * 16, 120 * 16);
    p.drawArc(QRectF(2, -1, 20, 20), 40 * 16, 100 * 16);
}

// A region drawn on the map: a dashed outline through its points.
void drawRegion(QPainter& p) {
    const QPolygonF outline({{4, 8}, {11, 3}, {20, 7}, {18, 19}, {7, 20}});
    QPen dashed = p.pen();
    dashed.setDashPattern({2, 2});
    // The dashed pen is scoped with save and restore, so the node squares below take the solid
    // pen's colour.
    p.save();
    p.setPen(dashed);
    p.drawPolygon(outline);
    p.restore();
    for (const QPointF& node : outline) {
        // Each node becomes a 3 by 3 square centred on its point of the outline.
        p.fillRect(QRectF(node.x() - 1.5, node.y() - 1.5, 3, 3), p.pen().color());
    }
}

void draw(QPainter& p, TMapToolIcon kind) {
    const QColor ink(kButtonInk);
    // One round pen 1.8 wide is set for every tool. Only the lens passes its own 3-wide pen for
    // the handle.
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
        // The arrow head sits at (12, 5), the top of the circle, which is the arc's starting point
        // at 90 degrees.
        drawArrowHead(p, QPointF(12, 5), 180);
        break;
    case TMapToolIcon::RotateRight:
        p.drawArc(QRectF(5, 5, 14, 14), 0, 270 * 16);
        drawArrowHead(p, QPointF(12, 5), 0);
        break;
    case TMapToolIcon::MiniMap:
        drawMiniMap(p);
        break;
    case TMapToolIcon::Houses3D:
        drawHouse3D(p);
        break;
    case TMapToolIcon::Smoothing:
        drawSmoothing(p);
        break;
    case TMapToolIcon::Arrows:
        drawArrows(p);
        break;
    case TMapToolIcon::Coverage:
        drawCoverage(p);
        break;
    case TMapToolIcon::Region:
        drawRegion(p);
        break;
    }
}

} // namespace

QIcon MapToolIcon(TMapToolIcon kind) {
    // Both sizes, 24 and 48, come from the same drawing on the 24 by 24 grid.
    return buttonIcon({24, 48}, [kind](QPainter& p) { draw(p, kind); });
}

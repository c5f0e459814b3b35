// Frame button pictures and the program's own pin, as vector drawings on a 24 by 24 grid.
#include "platform/BillboardIcon.h"
#include "platform/PictogramDrawing.h"
#include "platform/Pictograms.h"

using namespace PictogramDrawing;

namespace {

void drawCatalog(QPainter& p, QColor c) {
    // Three rows at y 6.5, 12 and 17.5, each a filled dot and a line. The brush is turned off
    // after each dot, so the painter ends with no brush.
    for (int i = 0; i < 3; ++i) {
        const double y = 6.5 + i * 5.5;
        p.setBrush(c);
        p.drawEllipse(QPointF(5.5, y), 1.6, 1.6);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(9.5, y), QPointF(20, y));
    }
}

// A vehicle's front: its two lamps at height y, x off the middle, and its left leg (a wheel or a
// rail) with the right one mirrored.
void drawFront(QPainter& p, QColor c, double y, double x, double radius, QLineF leftLeg) {
    p.setBrush(c);
    p.drawEllipse(QPointF(12 - x, y), radius, radius);
    p.drawEllipse(QPointF(12 + x, y), radius, radius);
    p.setBrush(Qt::NoBrush);
    p.drawLine(leftLeg);
    // The right leg mirrors the left across x = 12 by taking 24 minus each x: the bus's left wheel
    // (7, 18.5)-(7, 21) gives the right one at x 17.
    p.drawLine(QLineF(24 - leftLeg.x1(), leftLeg.y1(), 24 - leftLeg.x2(), leftLeg.y2()));
}

void drawBus(QPainter& p, QColor c) {
    // The body spans x 4 to 20, centred on 12, with a line for the window's bottom and one for the
    // sign above.
    p.drawRoundedRect(QRectF(4, 3.5, 16, 15), 3, 3);
    p.drawLine(QPointF(4, 12), QPointF(20, 12));
    p.drawLine(QPointF(8, 6.5), QPointF(16, 6.5));
    drawFront(p, c, 15.2, 4, 1.2, QLineF(7, 18.5, 7, 21));
}

void drawTrain(QPainter& p, QColor c) {
    p.drawRoundedRect(QRectF(6, 2.5, 12, 15), 4, 4);
    p.drawRect(QRectF(8.5, 5.5, 7, 4.5));
    // The legs splay outward from the body down to the rail at y 21.5.
    drawFront(p, c, 14, 2.5, 1.1, QLineF(8.5, 17.5, 6, 21.5));
    p.drawLine(QPointF(4, 21.5), QPointF(20, 21.5));
}

void drawNetwork(QPainter& p, QColor c) {
    p.drawLine(QPointF(12, 7), QPointF(6, 17));
    p.drawLine(QPointF(12, 7), QPointF(18, 17));
    p.drawLine(QPointF(6, 17), QPointF(18, 17));
    p.setBrush(c);
    p.drawEllipse(QPointF(12, 6), 3, 3);
    p.drawEllipse(QPointF(5.5, 17.5), 3, 3);
    p.drawEllipse(QPointF(18.5, 17.5), 3, 3);
}

void drawPrinter(QPainter& p, QColor c) {
    p.drawRect(QRectF(7, 3.5, 10, 5));
    p.drawRoundedRect(QRectF(3.5, 8.5, 17, 8), 2, 2);
    // The paper is drawn after the body with a white brush, so it hides the body where the two
    // overlap. The two thinner lines on it stand for print.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 13.5, 10, 7));
    p.setPen(QPen(c, 1.2));
    p.drawLine(QPointF(9, 16.5), QPointF(15, 16.5));
    p.drawLine(QPointF(9, 18.5), QPointF(15, 18.5));
}

void drawFlag(QPainter& p, QColor c, bool struck) {
    p.drawLine(QPointF(6, 3.5), QPointF(6, 21));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(6, 4), QPointF(18, 8), QPointF(6, 12)}));
    // The struck variant adds an X below the flag's cloth, to the right of the pole.
    if (struck) {
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(11, 14), QPointF(19, 20));
        p.drawLine(QPointF(19, 14), QPointF(11, 20));
    }
}

// A board on two posts, with two lines of text on it.
void drawBillboard(QPainter& p, QColor c) {
    p.drawRect(QRectF(3, 4, 18, 10));
    p.drawLine(QPointF(8, 14), QPointF(8, 21));
    p.drawLine(QPointF(16, 14), QPointF(16, 21));
    // A thinner pen makes the text lines finer than the board's outline.
    p.setPen(roundCapPen(c, 1.6));
    p.drawLine(QPointF(6.5, 7.5), QPointF(17.5, 7.5));
    p.drawLine(QPointF(6.5, 10.5), QPointF(13.5, 10.5));
}

// Chevrons with a bar: fold the panel up or down, step back or forward.
void drawChevron(QPainter& p, TFrameIcon kind) {
    // Other kinds fall to default and draw nothing. drawIcon sends only these four here.
    switch (kind) {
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
    default:
        break;
    }
}

void drawIcon(QPainter& p, TFrameIcon kind, QColor c) {
    // Every kind starts from a 2-unit round pen and no brush. Branches that need other widths or a
    // fill change them for their own strokes.
    p.setPen(roundPen(c, 2.0));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case TFrameIcon::Catalog:
        drawCatalog(p, c);
        break;
    case TFrameIcon::Search:
        // The glass ring gets a 2.4 pen and the handle a heavier 3.2.
        p.setPen(roundCapPen(c, 2.4));
        drawMagnifier(p, QRectF(4, 4, 12, 12), QLineF(14.5, 14.5, 20, 20), roundCapPen(c, 3.2));
        break;
    case TFrameIcon::Transport:
        drawBus(p, c);
        break;
    case TFrameIcon::Train:
        drawTrain(p, c);
        break;
    case TFrameIcon::Favourites:
        // The star is filled and outlined with a thin pen in the same colour, which rounds off its
        // points.
        p.setPen(roundPen(c, 1.2));
        p.setBrush(c);
        p.drawPath(starPath(QPointF(12, 12.5), 9.5, 4.2));
        break;
    case TFrameIcon::Network:
        drawNetwork(p, c);
        break;
    case TFrameIcon::FoldUp:
    case TFrameIcon::FoldDown:
    case TFrameIcon::Back:
    case TFrameIcon::Forward:
        drawChevron(p, kind);
        break;
    case TFrameIcon::Print:
        drawPrinter(p, c);
        break;
    case TFrameIcon::Close:
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
        break;
    case TFrameIcon::FlagsShow:
    case TFrameIcon::FlagsHide:
        drawFlag(p, c, kind == TFrameIcon::FlagsHide);
        break;
    }
}

void drawProgramPin(QPainter& p) {
    QPainterPath pin;
    pin.moveTo(12, 23);
    // The outline runs from the tip at (12, 23) up the left side, clockwise from 180 degrees over
    // the top of a circle of radius 8.5 centred at (12, 9), and back down to the tip. The white
    // dot sits at that circle's centre. These colours are fixed, not taken from the ink.
    pin.cubicTo(6, 15, 3.5, 12, 3.5, 8.8);
    pin.arcTo(QRectF(3.5, 0.5, 17, 17), 180, -180);
    pin.cubicTo(20.5, 12, 18, 15, 12, 23);
    p.setPen(QPen(QColor(0x1f, 0x34, 0x46), 1.0));
    p.setBrush(QColor(0xd9, 0x4a, 0x38));
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 9), 3.6, 3.6);
}

} // namespace

namespace {

// A frame button's icon at the sizes the frame uses, drawn in the ink or greyed when disabled.
template <typename Draw> QIcon inkedIcon(QColor colour, Draw draw) {
    // Each of the four sizes gets two pixmaps, eight in all: the normal one in the given colour
    // and a disabled one redrawn in this grey. The disabled look is thus a drawing of its own, not
    // one derived from the normal pixmap.
    const QColor disabled(0xa0, 0xa8, 0xb0);
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        for (const auto& [mode, ink] :
             {std::pair{QIcon::Normal, colour}, std::pair{QIcon::Disabled, disabled}}) {
            // The lambda holds ink by reference. gridPixmap calls it before returning, while the
            // loop's binding is still alive.
            icon.addPixmap(gridPixmap(size, kButtonGrid, [&](QPainter& p) { draw(p, ink); }), mode);
        }
    }
    return icon;
}

} // namespace

QIcon FrameIcon(TFrameIcon kind, QColor colour) {
    // kind is captured by value, and drawIcon receives the ink chosen for each mode.
    return inkedIcon(colour, [kind](QPainter& p, QColor ink) { drawIcon(p, kind, ink); });
}

QIcon BillboardIcon(QColor colour) {
    // The billboard does not go through drawIcon, so it sets the same 2-unit round pen and empty
    // brush itself.
    return inkedIcon(colour, [](QPainter& p, QColor ink) {
        p.setPen(roundPen(ink, 2.0));
        p.setBrush(Qt::NoBrush);
        drawBillboard(p, ink);
    });
}

QIcon ProgramIcon() {
    // Five sizes with no disabled variant, drawn on the same 24-unit grid as the buttons.
    return buttonIcon({16, 22, 32, 48, 64}, drawProgramPin);
}

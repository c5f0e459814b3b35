// Pictogram drawing: symbols in a 20 x 20 unit box, placed on pin, circle, square, note and
// flag badges. Badge outlines are drawn without smoothing so that every edge pixel is either the
// key colour or a colour of the badge; the symbols inside are smoothed against the badge.
#include "Pictograms.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace {

using Glyph = std::function<void(QPainter&, const QColor& fg, const QColor& bg)>;

// Fills with the given colour regardless of the painter's pen and brush, so the outline helpers
// below leave nothing behind that affects it.
void fill(QPainter& p, const QPainterPath& path, const QColor& c) {
    p.fillPath(path, c);
}

void rect(QPainter& p, double x, double y, double w, double h, const QColor& c) {
    p.fillRect(QRectF(x, y, w, h), c);
}

// Fills a circle of radius r centred on (x, y).
void disc(QPainter& p, double x, double y, double r, const QColor& c) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    fill(p, path, c);
}

// The subpath is closed so that the last point joins the first.
void poly(QPainter& p, std::initializer_list<QPointF> points, const QColor& c) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    fill(p, path, c);
}

// Strokes the line with round caps, then puts the pen back to NoPen, the state icon() sets before
// glyphs run, so later drawing calls do not pick up this stroke.
void line(QPainter& p, QPointF a, QPointF b, double width, const QColor& c) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
    p.setPen(Qt::NoPen);
}

// Strokes only the outline of a circle; the brush is cleared so the inside keeps whatever lies
// beneath. The brush is left as NoBrush, which the fill helpers ignore.
void ring(QPainter& p, double x, double y, double r, double width, const QColor& c) {
    p.setPen(QPen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(x, y), r, r);
    p.setPen(Qt::NoPen);
}

// Lays the text out at 100 px, then scales it so that the larger side of its outline's bounding
// box becomes size units. For example, a 60 x 73 outline at size 17 gets k = 17 / 73, about 0.233.
// The transform first moves the box centre to the origin, then scales, then moves it to (10, 10),
// the centre of the symbol box.
void text(QPainter& p, const QString& t, const QColor& c, double size = 17) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, t);
    const QRectF box = path.boundingRect();
    const double k = size / std::max(box.width(), box.height());
    QTransform t2;
    t2.translate(10, 10).scale(k, k).translate(-box.center().x(), -box.center().y());
    fill(p, t2.map(path), c);
}

// Symbols, each in the box 0..20.
std::vector<Glyph> glyphs() {
    // The position of each glyph in this list is its number. The index constants further down and
    // kNoteGlyphs refer to those numbers, so inserting or reordering entries shifts what they
    // pick.
    return {
        // 0 star
        [](QPainter& p, const QColor& f, const QColor&) {
            QPainterPath s;
            for (int i = 0; i < 10; ++i) {
                // The ten points alternate between an outer radius of 9.5 and an inner radius of
                // 3.8, every 36 degrees, starting straight up. The centre sits at y 10.5, half a
                // unit below the box centre.
                const double a = -M_PI / 2 + i * M_PI / 5;
                const double r = i % 2 ? 3.8 : 9.5;
                const QPointF q(10 + r * std::cos(a), 10.5 + r * std::sin(a));
                // The first point starts the path and each later point extends it.
                i ? s.lineTo(q) : s.moveTo(q);
            }
            s.closeSubpath();
            fill(p, s, f);
        },
        // 1 flag
        [](QPainter& p, const QColor& f, const QColor&) {
            rect(p, 4, 2, 2, 17, f);
            poly(p, {{6, 2}, {17, 5.5}, {6, 10}}, f);
        },
        // 2 house
        [](QPainter& p, const QColor& f, const QColor& b) {
            poly(p, {{10, 2}, {19, 10}, {1, 10}}, f);
            rect(p, 4, 10, 12, 8, f);
            // Drawing in the badge colour over the foreground cuts a door into the house body; the
            // other glyphs that take b make their windows and holes the same way.
            rect(p, 8.5, 12.5, 3, 5.5, b);
        },
        // 3 medical cross
        [](QPainter& p, const QColor& f, const QColor&) {
            rect(p, 7, 2, 6, 16, f);
            rect(p, 2, 7, 16, 6, f);
        },
        // 4 information
        [](QPainter& p, const QColor& f, const QColor&) { text(p, QStringLiteral("i"), f); },
        // 5 question
        [](QPainter& p, const QColor& f, const QColor&) { text(p, QStringLiteral("?"), f); },
        // 6 exclamation
        [](QPainter& p, const QColor& f, const QColor&) { text(p, QStringLiteral("!"), f); },
        // 7 parking
        [](QPainter& p, const QColor& f, const QColor&) { text(p, QStringLiteral("P"), f); },
        // 8 metro
        [](QPainter& p, const QColor& f, const QColor&) { text(p, QStringLiteral("M"), f); },
        // 9 bus
        [](QPainter& p, const QColor& f, const QColor& b) {
            QPainterPath body;
            body.addRoundedRect(QRectF(3, 3, 14, 12), 2, 2);
            fill(p, body, f);
            rect(p, 5, 5, 10, 4.5, b);
            disc(p, 6.5, 16, 2.2, f);
            disc(p, 13.5, 16, 2.2, f);
        },
        // 10 tram
        [](QPainter& p, const QColor& f, const QColor& b) {
            // The two thin strokes meeting at (10, 5) form a V above the tram body.
            line(p, {10, 5}, {6.5, 1}, 1.3, f);
            line(p, {10, 5}, {13.5, 1}, 1.3, f);
            rect(p, 4, 5, 12, 11, f);
            rect(p, 6, 7, 8, 4, b);
            rect(p, 5, 17, 3, 2, f);
            rect(p, 12, 17, 3, 2, f);
        },
        // 11 train
        [](QPainter& p, const QColor& f, const QColor& b) {
            QPainterPath body;
            body.addRoundedRect(QRectF(4, 1.5, 12, 14), 3, 3);
            fill(p, body, f);
            rect(p, 6, 4, 8, 4.5, b);
            // Two small badge-coloured discs mark the train's lamps inside the body.
            disc(p, 7, 12, 1.3, b);
            disc(p, 13, 12, 1.3, b);
            line(p, {6, 16}, {3, 19.5}, 1.5, f);
            line(p, {14, 16}, {17, 19.5}, 1.5, f);
        },
        // 12 car
        [](QPainter& p, const QColor& f, const QColor& b) {
            poly(p, {{1, 10}, {4, 10}, {6.5, 5}, {13.5, 5}, {16, 10}, {19, 10}, {19, 15}, {1, 15}}, f);
            rect(p, 7.5, 6.5, 5, 3.5, b);
            // The wheels are discs centred at y 15.5, overlapping the bottom edge of the body at y
            // 15.
            disc(p, 5.5, 15.5, 2.5, f);
            disc(p, 14.5, 15.5, 2.5, f);
        },
        // 13 plane
        [](QPainter& p, const QColor& f, const QColor&) {
            poly(p,
                 {{9, 1},
                  {11, 1},
                  {11.5, 7},
                  {19, 11},
                  {19, 13},
                  {11.5, 11},
                  {11, 16},
                  {14, 18.5},
                  {14, 19.5},
                  {10, 18.5},
                  {6, 19.5},
                  {6, 18.5},
                  {9, 16},
                  {8.5, 11},
                  {1, 13},
                  {1, 11},
                  {8.5, 7}},
                 f);
        },
        // 14 anchor
        [](QPainter& p, const QColor& f, const QColor&) {
            // The ring at the top is the anchor's eye. The stem starts at its lower edge, y 5.5,
            // and the crossbar runs along y 8.
            ring(p, 10, 3.5, 2, 1.6, f);
            line(p, {10, 5.5}, {10, 18}, 2, f);
            line(p, {6, 8}, {14, 8}, 2, f);
            p.setPen(QPen(f, 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock.
            // Starting at 200 degrees and sweeping 140 degrees passes through the bottom, giving
            // the curved lower arms.
            p.drawArc(QRectF(3, 6, 14, 12), 200 * 16, 140 * 16);
            p.setPen(Qt::NoPen);
        },
        // 15 fork and knife
        [](QPainter& p, const QColor& f, const QColor&) {
            // Three thin strokes form the fork's tines, which meet in a trapezoid above the
            // handle.
            for (double x : {3.5, 6.0, 8.5}) {
                line(p, {x, 2}, {x, 7}, 1.3, f);
            }
            poly(p, {{3, 7}, {9, 7}, {7, 10}, {5, 10}}, f);
            rect(p, 5.2, 9, 1.6, 10, f);
            QPainterPath knife;
            knife.moveTo(13, 2);
            // The knife blade is one cubic curve bulging to the right, closed back along x 13,
            // with its handle below.
            knife.cubicTo(17, 4, 17, 9, 15.5, 11);
            knife.lineTo(13, 11);
            knife.closeSubpath();
            fill(p, knife, f);
            rect(p, 13, 10, 2, 9, f);
        },
        // 16 cup
        [](QPainter& p, const QColor& f, const QColor&) {
            poly(p, {{3, 7}, {14, 7}, {13, 16}, {4, 16}}, f);
            // The ring at x 15 sticks out of the cup's right side as its handle; the two short
            // strokes above are steam.
            ring(p, 15, 10.5, 2.5, 1.6, f);
            rect(p, 2, 17, 14, 1.6, f);
            line(p, {7, 1.5}, {7, 5}, 1.2, f);
            line(p, {10, 1.5}, {10, 5}, 1.2, f);
        },
        // 17 bed
        [](QPainter& p, const QColor& f, const QColor&) {
            rect(p, 1, 4, 2.5, 14, f);
            rect(p, 1, 12, 18, 3.5, f);
            rect(p, 16.5, 12, 2.5, 6, f);
            rect(p, 4.5, 8.5, 5, 3, f);
            rect(p, 10, 9, 9, 3, f);
        },
        // 18 shopping bag
        [](QPainter& p, const QColor& f, const QColor&) {
            rect(p, 3, 7, 14, 12, f);
            p.setPen(QPen(f, 1.8));
            p.setBrush(Qt::NoBrush);
            // The upper half of an ellipse centred at y 7 forms the handle, and it reaches down to
            // the bag's top edge at y 7.
            p.drawArc(QRectF(6, 2, 8, 10), 0, 180 * 16);
            p.setPen(Qt::NoPen);
        },
        // 19 envelope
        [](QPainter& p, const QColor& f, const QColor& b) {
            rect(p, 1.5, 4.5, 17, 11, f);
            line(p, {2, 5}, {10, 11}, 1.3, b);
            line(p, {18, 5}, {10, 11}, 1.3, b);
        },
        // 20 telephone
        [](QPainter& p, const QColor& f, const QColor& b) {
            QPainterPath handset;
            handset.addRoundedRect(QRectF(2, 3, 16, 4), 2, 2);
            fill(p, handset, f);
            poly(p, {{5, 7}, {15, 7}, {18, 18}, {2, 18}}, f);
            // The badge-coloured ring shows the dial on the telephone body.
            ring(p, 10, 12.5, 2.5, 1.3, b);
        },
        // 21 book
        [](QPainter& p, const QColor& f, const QColor& b) {
            poly(p, {{1, 4}, {9.3, 5.5}, {9.3, 18}, {1, 16.5}}, f);
            poly(p, {{10.7, 5.5}, {19, 4}, {19, 16.5}, {10.7, 18}}, f);
            // One thin badge-coloured stroke on each page stands for a line of text.
            line(p, {3, 8}, {7.5, 9}, 0.9, b);
            line(p, {12.5, 9}, {17, 8}, 0.9, b);
        },
        // 22 church
        [](QPainter& p, const QColor& f, const QColor& b) {
            rect(p, 9.2, 0.5, 1.6, 6, f);
            rect(p, 7.5, 2, 5, 1.5, f);
            poly(p, {{10, 6}, {16, 11}, {4, 11}}, f);
            rect(p, 5, 11, 10, 8, f);
            // Cuts the church door, as the house glyph does.
            rect(p, 8.5, 14, 3, 5, b);
        },
        // 23 tree
        [](QPainter& p, const QColor& f, const QColor&) {
            disc(p, 10, 7.5, 6.5, f);
            rect(p, 8.8, 12, 2.4, 7, f);
        },
        // 24 fuel pump
        [](QPainter& p, const QColor& f, const QColor& b) {
            rect(p, 3, 3, 9, 16, f);
            rect(p, 5, 5, 5, 4, b);
            // The three strokes form the hose leaving the pump at (12, 8) and hanging down to (14,
            // 17).
            line(p, {12, 8}, {16, 10}, 1.5, f);
            line(p, {16, 10}, {16, 16}, 1.5, f);
            line(p, {16, 16}, {14, 17}, 1.5, f);
        },
        // 25 camera
        [](QPainter& p, const QColor& f, const QColor& b) {
            rect(p, 6, 4, 6, 3, f);
            QPainterPath body;
            body.addRoundedRect(QRectF(1.5, 6, 17, 11), 2, 2);
            fill(p, body, f);
            // The badge-coloured disc and the smaller white disc on top of it make the lens look
            // like a ring.
            disc(p, 10, 11.5, 3.8, b);
            disc(p, 10, 11.5, 2, f);
        },
        // 26 heart
        [](QPainter& p, const QColor& f, const QColor&) {
            QPainterPath h;
            h.moveTo(10, 18);
            // Each lobe of the heart is built from two cubics meeting at the notch (10, 6), and
            // the path runs from the bottom point back to it.
            h.cubicTo(0, 11, 1, 2, 6, 3);
            h.cubicTo(8.5, 3.5, 10, 6, 10, 6);
            h.cubicTo(10, 6, 11.5, 3.5, 14, 3);
            h.cubicTo(19, 2, 20, 11, 10, 18);
            fill(p, h, f);
        },
        // 27 ball
        [](QPainter& p, const QColor& f, const QColor& b) {
            disc(p, 10, 10, 8.5, f);
            // A badge-coloured pentagon sits in the centre, with one stroke leaving each of its
            // corners towards the rim.
            poly(p, {{10, 6}, {13.5, 8.5}, {12.3, 12.5}, {7.7, 12.5}, {6.5, 8.5}}, b);
            line(p, {10, 6}, {10, 2}, 1, b);
            line(p, {13.5, 8.5}, {17.5, 7.5}, 1, b);
            line(p, {6.5, 8.5}, {2.5, 7.5}, 1, b);
            line(p, {12.3, 12.5}, {14.5, 16.5}, 1, b);
            line(p, {7.7, 12.5}, {5.5, 16.5}, 1, b);
        },
        // 28 waves
        [](QPainter& p, const QColor& f, const QColor&) {
            // The pen is set once for all three strokes at y 5, 10 and 15. Each wave is two
            // S-shaped cubics across x 2 to 18.
            p.setPen(QPen(f, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            for (double y : {5.0, 10.0, 15.0}) {
                QPainterPath w;
                w.moveTo(2, y);
                w.cubicTo(5, y - 3, 7, y + 3, 10, y);
                w.cubicTo(13, y - 3, 15, y + 3, 18, y);
                p.drawPath(w);
            }
            p.setPen(Qt::NoPen);
        },
        // 29 drop
        [](QPainter& p, const QColor& f, const QColor&) {
            QPainterPath d;
            d.moveTo(10, 1.5);
            d.cubicTo(13, 7, 16, 9, 16, 13);
            d.cubicTo(16, 17, 13, 19, 10, 19);
            d.cubicTo(7, 19, 4, 17, 4, 13);
            // The drop is four cubics, with its tip at (10, 1.5) and its round base reaching y 19.
            d.cubicTo(4, 9, 7, 7, 10, 1.5);
            fill(p, d, f);
        },
        // 30 key
        [](QPainter& p, const QColor& f, const QColor&) {
            // The key's bow is a ring at the left; the shaft starts at its right edge and carries
            // two teeth below.
            ring(p, 5.5, 10, 3.3, 2, f);
            rect(p, 8.5, 9, 10, 2.2, f);
            rect(p, 14, 11, 2, 3, f);
            rect(p, 17, 11, 1.8, 4, f);
        },
        // 31 bell
        [](QPainter& p, const QColor& f, const QColor&) {
            QPainterPath b;
            b.moveTo(10, 2);
            // The bell's sides are drawn as curves down to y 10, then as straight lines flaring
            // out to its rim at y 15, with the clapper as a disc below.
            b.cubicTo(15, 2, 15.5, 7, 15.5, 10);
            b.lineTo(18, 15);
            b.lineTo(2, 15);
            b.lineTo(4.5, 10);
            b.cubicTo(4.5, 7, 5, 2, 10, 2);
            fill(p, b, f);
            disc(p, 10, 17, 2, f);
        },
        // 32 music note
        [](QPainter& p, const QColor& f, const QColor&) {
            QPainterPath head;
            head.addEllipse(QRectF(3, 13, 7, 5));
            fill(p, head, f);
            rect(p, 8.5, 2, 1.8, 13.5, f);
            // The flag on the stem is a quadrilateral sloping down from its top.
            poly(p, {{10, 2}, {16, 5}, {16, 8.5}, {10, 6}}, f);
        },
        // 33 lightning
        [](QPainter& p, const QColor& f, const QColor&) {
            // The bolt is one six-point polygon.
            poly(p, {{12, 1}, {4, 11}, {9.5, 11}, {7, 19}, {16, 8}, {10.5, 8}}, f);
        },
        // 34 sun
        [](QPainter& p, const QColor& f, const QColor&) {
            disc(p, 10, 10, 4.5, f);
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                // Each ray runs from radius 6.5 to radius 9, one every 45 degrees, starting to the
                // right of the centre; the gap between 4.5 and 6.5 separates the rays from the
                // disc.
                line(p, {10 + 6.5 * std::cos(a), 10 + 6.5 * std::sin(a)},
                     {10 + 9 * std::cos(a), 10 + 9 * std::sin(a)}, 1.6, f);
            }
        },
        // 35 check mark
        [](QPainter& p, const QColor& f, const QColor&) {
            // The check mark is a single open stroke with a wide pen; round joins keep its corner
            // smooth.
            p.setPen(QPen(f, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({{3, 10.5}, {8, 15.5}, {17, 4.5}}));
            p.setPen(Qt::NoPen);
        },
        // 36 money
        [](QPainter& p, const QColor& f, const QColor&) { text(p, QStringLiteral("$"), f); },
        // 37 bicycle
        [](QPainter& p, const QColor& f, const QColor&) {
            ring(p, 4.5, 13, 3.5, 1.5, f);
            ring(p, 15.5, 13, 3.5, 1.5, f);
            p.setPen(QPen(f, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            // The frame is two polylines from the rear hub plus the seat tube; the last line is
            // the handlebar.
            p.drawPolyline(QPolygonF({{4.5, 13}, {8, 6}, {14, 6}, {15.5, 13}}));
            p.drawPolyline(QPolygonF({{4.5, 13}, {10, 13}, {14, 6}}));
            p.drawLine(QPointF(8, 6), QPointF(10, 13));
            p.drawLine(QPointF(6.5, 4.5), QPointF(9.5, 4.5));
            p.setPen(Qt::NoPen);
        },
        // 38 mountain
        [](QPainter& p, const QColor& f, const QColor& b) {
            poly(p, {{1, 18}, {8, 5}, {12, 11}, {14, 8}, {19, 18}}, f);
            // A badge-coloured polygon below the peak at (8, 5) makes a snow cap.
            poly(p, {{8, 5}, {10, 8.7}, {8.5, 8}, {6.8, 9}}, b);
        },
        // 39 umbrella
        [](QPainter& p, const QColor& f, const QColor&) {
            QPainterPath u;
            u.moveTo(1, 10);
            // The rect is centred at y 10, so (1, 10) is the arc's start. Sweeping -180 degrees
            // from 180 goes over the top to the right, and closing the path runs along the
            // diameter.
            u.arcTo(QRectF(1, 2, 18, 16), 180, -180);
            u.closeSubpath();
            fill(p, u, f);
            rect(p, 9.2, 10, 1.6, 7, f);
            p.setPen(QPen(f, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Sweeping from 180 degrees through 270 draws the lower half of a small circle, which
            // curls the bottom of the stem.
            p.drawArc(QRectF(6, 14, 4, 4), 180 * 16, 180 * 16);
            p.setPen(Qt::NoPen);
        },
        // 40 clock
        [](QPainter& p, const QColor& f, const QColor& b) {
            disc(p, 10, 10, 8.5, f);
            // The hands are badge-coloured strokes from the centre, one pointing up and one down
            // to the right.
            line(p, {10, 10}, {10, 4.5}, 1.6, b);
            line(p, {10, 10}, {14, 12}, 1.6, b);
        },
        // 41 lock
        [](QPainter& p, const QColor& f, const QColor& b) {
            p.setPen(QPen(f, 2));
            p.setBrush(Qt::NoBrush);
            // The shackle is the upper half of an ellipse centred at y 7. Its short legs run down
            // to y 9, where the body begins.
            p.drawArc(QRectF(5.5, 2, 9, 10), 0, 180 * 16);
            p.drawLine(QPointF(5.5, 7), QPointF(5.5, 9));
            p.drawLine(QPointF(14.5, 7), QPointF(14.5, 9));
            p.setPen(Qt::NoPen);
            rect(p, 3, 9, 14, 10, f);
            rect(p, 9.2, 12, 1.6, 4, b);
        },
        // 42 gift
        [](QPainter& p, const QColor& f, const QColor& b) {
            rect(p, 2, 6, 16, 4, f);
            rect(p, 3, 10.5, 14, 8, f);
            // The badge-coloured stripe runs down through both the lid and the box, as a ribbon.
            rect(p, 9, 6, 2, 13, b);
            ring(p, 7.5, 4, 2, 1.2, f);
            ring(p, 12.5, 4, 2, 1.2, f);
        },
        // 43 tent
        [](QPainter& p, const QColor& f, const QColor& b) {
            poly(p, {{10, 2}, {19, 18}, {1, 18}}, f);
            // The badge-coloured triangle is the tent's opening.
            poly(p, {{10, 9}, {13, 18}, {7, 18}}, b);
        },
        // 44 boat
        [](QPainter& p, const QColor& f, const QColor&) {
            poly(p, {{1, 13}, {19, 13}, {16, 18}, {4, 18}}, f);
            rect(p, 9.3, 2, 1.4, 11, f);
            // Two sails flank the mast, one on each side.
            poly(p, {{10.7, 2}, {17, 11.5}, {10.7, 11.5}}, f);
            poly(p, {{9.3, 4}, {9.3, 11.5}, {4, 11.5}}, f);
        },
        // 45..48 arrows up, right, down, left
        [](QPainter& p, const QColor& f, const QColor&) {
            // The four arrows share one seven-point outline, turned in steps of 90 degrees.
            poly(p, {{10, 1}, {18, 10}, {13, 10}, {13, 19}, {7, 19}, {7, 10}, {2, 10}}, f);
        },
        [](QPainter& p, const QColor& f, const QColor&) {
            poly(p, {{19, 10}, {10, 18}, {10, 13}, {1, 13}, {1, 7}, {10, 7}, {10, 2}}, f);
        },
        [](QPainter& p, const QColor& f, const QColor&) {
            poly(p, {{10, 19}, {2, 10}, {7, 10}, {7, 1}, {13, 1}, {13, 10}, {18, 10}}, f);
        },
        [](QPainter& p, const QColor& f, const QColor&) {
            poly(p, {{1, 10}, {10, 2}, {10, 7}, {19, 7}, {19, 13}, {10, 13}, {10, 18}}, f);
        },
        // 49 dot
        [](QPainter& p, const QColor& f, const QColor&) { disc(p, 10, 10, 5, f); },
        // 50 square
        [](QPainter& p, const QColor& f, const QColor&) { rect(p, 4.5, 4.5, 11, 11, f); },
        // 51 triangle
        [](QPainter& p, const QColor& f, const QColor&) {
            poly(p, {{10, 3}, {18, 17}, {2, 17}}, f);
        },
    };
}

// These are positions in the list glyphs() returns: the boat, the waves and the first of the
// arrows and plain shapes, the range that defaultIcons puts on squares instead of pins.
constexpr int kBoatGlyph = 44;
constexpr int kWavesGlyph = 28;
constexpr int kFirstShapeGlyph = 45;

// Scales each channel by k, so k below 1 darkens, and the result is opaque. For example, (196, 40,
// 40) at 0.55 becomes (107, 22, 22), since each product is truncated.
QColor shade(const QColor& c, double k) {
    return QColor(int(c.red() * k), int(c.green() * k), int(c.blue() * k));
}

// There are eight colours, and callers pick one with an index modulo 8.
const QColor kBadgeColours[] = {{196, 40, 40},  {36, 86, 196}, {30, 130, 60}, {226, 112, 16},
                                {124, 48, 156}, {0, 124, 134}, {140, 90, 40}, {72, 72, 72}};

// Every pixel that no later drawing touches stays the key colour and so stays see-through.
QImage blank() {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor::fromRgb(kIconKey));
    return img;
}

// Badge shapes; the symbol box they leave is returned.
enum class Badge { Pin, Circle, Square, Note, House };

// With antialiasing off, the outline is drawn in a 0.55 shade of the colour and the inside is
// filled with the colour itself. The rect returned is where the symbol goes, in pixels.
QRectF drawBadge(QPainter& p, Badge badge, const QColor& c) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(shade(c, 0.55), 1));
    p.setBrush(c);
    switch (badge) {
    case Badge::Pin: {
        QPainterPath pin;
        pin.addEllipse(QRectF(4, 1, 24, 22));
        QPainterPath tip;
        tip.addPolygon(QPolygonF({{9, 18}, {23, 18}, {16, 31}}));
        // The circle is united with the triangle tip into one path, so the outline runs around
        // both as one shape, with the tip reaching y 31.
        p.drawPath(pin.united(tip));
        return {9, 5, 14, 14};
    }
    case Badge::Circle:
        p.drawEllipse(QRect(1, 1, 29, 29));
        return {7, 7, 18, 18};
    case Badge::Square:
        p.drawRect(QRect(2, 2, 27, 27));
        return {6, 6, 20, 20};
    case Badge::Note: {
        p.drawPolygon(QPolygon({{2, 2}, {23, 2}, {29, 8}, {29, 29}, {2, 29}}));
        // The folded corner is drawn after the page, over its cut corner, in a 0.75 shade.
        p.setBrush(shade(c, 0.75));
        p.drawPolygon(QPolygon({{23, 2}, {23, 8}, {29, 8}}));
        return {5, 7, 19, 19};
    }
    case Badge::House:
        p.drawPolygon(QPolygon({{16, 1}, {30, 13}, {27, 13}, {27, 30}, {5, 30}, {5, 13}, {2, 13}}));
        return {8, 12, 16, 16};
    }
    // Only reached for a value outside the five listed ones; it returns an empty rect.
    return {};
}

// The badge is drawn first without smoothing, then the symbol is drawn with smoothing on top. The
// 20-unit box is mapped onto the rect drawBadge returned; for example, the pin's 14 x 14 rect
// gives a scale of 0.7 and the circle's 18 x 18 rect gives 0.9.
QImage icon(Badge badge, const QColor& colour, const Glyph& glyph) {
    QImage img = blank();
    QPainter p(&img);
    const QRectF box = drawBadge(p, badge, colour);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.translate(box.topLeft());
    p.scale(box.width() / 20, box.height() / 20);
    // The symbol is drawn in white, and the badge colour is passed for cut-outs so that they show
    // the badge through.
    glyph(p, Qt::white, colour);
    return img;
}

// Returns a glyph that draws the number at size 16, one unit smaller than text's default of 17.
Glyph digit(int n) {
    return [n](QPainter& p, const QColor& f, const QColor&) { text(p, QString::number(n), f, 16); };
}

} // namespace

// Each icon's name is the list size before it is added, so names follow insertion order: the three
// loops must stay in this order.
std::vector<NamedIcon> defaultIcons() {
    const std::vector<Glyph> g = glyphs();
    std::vector<NamedIcon> icons;
    auto add = [&](Badge badge, const QColor& colour, const Glyph& glyph) {
        icons.push_back({QString::number(icons.size()), icon(badge, colour, glyph)});
    };
    // 0..44: the symbols on map pins.
    for (int i = 0; i < kFirstShapeGlyph; ++i) {
        // Glyphs 0 to 44 each go on a pin, with the colour cycling through all eight.
        add(Badge::Pin, kBadgeColours[i % 8], g[std::size_t(i)]);
    }
    // 45..54: numbered circles.
    for (int n = 0; n <= 9; ++n) {
        // The colour is offset by one, so 0 gets colour 1 and 7 gets colour 0.
        add(Badge::Circle, kBadgeColours[(n + 1) % 8], digit(n));
    }
    // 55..61: arrows and plain shapes on squares.
    for (std::size_t i = kFirstShapeGlyph; i < g.size(); ++i) {
        // The 7 remaining glyphs, 45 to 51, go on squares. The offset of 3 makes glyph 45 colour
        // 0. Together with 45 pins and 10 circles, this gives 62 icons.
        add(Badge::Square, kBadgeColours[(i + 3) % 8], g[i]);
    }
    return icons;
}

// The colour of each note cycles with its position in the list, not with its glyph number.
std::vector<NamedIcon> noteIcons() {
    const std::vector<Glyph> g = glyphs();
    // Symbols that suit notes: home, work, meetings, places to go, things to remember.
    static constexpr int kNoteGlyphs[30] = {0,  1,  2,  26, 5,  6,  4,  12, 9,  11, 13, 15, 16, 17, 18,
                                            19, 20, 21, 22, 23, 25, 27, 31, 32, 35, 40, 41, 42, 43, 38};
    std::vector<NamedIcon> icons;
    // The loop bound matches the 30 entries of kNoteGlyphs.
    for (int i = 0; i < 30; ++i) {
        icons.push_back({QStringLiteral("ZAM%1.BMP").arg(i + 1),
                         icon(Badge::Note, kBadgeColours[i % 8], g[std::size_t(kNoteGlyphs[i])])});
    }
    // The last three icons reuse the waves and boat glyphs on other badges.
    icons.push_back({QStringLiteral("SwimingHo.bmp"), icon(Badge::House, kBadgeColours[1], g[kWavesGlyph])});
    icons.push_back({QStringLiteral("Swiming.bmp"), icon(Badge::Circle, kBadgeColours[1], g[kWavesGlyph])});
    icons.push_back({QStringLiteral("Boat.bmp"), icon(Badge::Circle, kBadgeColours[5], g[kBoatGlyph])});
    return icons;
}

// Only colours 0 to 6 are used, so the eighth colour never appears on a flag.
std::vector<NamedIcon> flagIcons() {
    std::vector<NamedIcon> icons;
    for (int n = 1; n <= 7; ++n) {
        QImage img = blank();
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor c = kBadgeColours[n - 1];
        p.setPen(Qt::NoPen);
        // The dark pole is drawn first and has no outline. The flag is drawn after it, overlapping
        // the pole's right edge at x 6.
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(3, 1, 3, 30);
        p.setPen(QPen(shade(c, 0.55), 1));
        p.setBrush(c);
        // The point at (25, 10) is a notch in the flag's free edge.
        p.drawPolygon(QPolygon({{6, 2}, {30, 2}, {25, 10}, {30, 18}, {6, 18}}));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        // The number's 20-unit box is mapped to 14 px at (8, 3), inside the flag's body.
        p.translate(8, 3);
        p.scale(14.0 / 20, 14.0 / 20);
        text(p, QString::number(n), Qt::white, 16);
        // Painting is ended before img is stored, so the stored image holds the finished drawing.
        p.end();
        icons.push_back({QString::number(n), img});
    }
    return icons;
}

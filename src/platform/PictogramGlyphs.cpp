// The symbols of the icon libraries, each a small drawing in the 20 by 20 unit box.
#include "platform/PictogramGlyphs.h"
#include "platform/PictogramDrawing.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace PictogramGlyphs {

using namespace PictogramDrawing;

namespace {

// fillPath uses only the given colour and ignores the painter's pen and brush, so filled shapes
// come out the same whatever state earlier strokes left.
void fill(QPainter& p, const QPainterPath& path, const QColor& c) {
    p.fillPath(path, c);
}

void rect(QPainter& p, double x, double y, double w, double h, const QColor& c) {
    p.fillRect(QRectF(x, y, w, h), c);
}

// The disc is centred on (x, y), while rect takes its top left corner.
void disc(QPainter& p, double x, double y, double r, const QColor& c) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    fill(p, path, c);
}

// Closing the subpath joins the last point back to the first, so each list gives every corner just
// once.
void poly(QPainter& p, std::initializer_list<QPointF> points, const QColor& c) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    fill(p, path, c);
}

// Round caps reach half the width past each end point. The pen goes back to NoPen afterwards, the
// state every stroking helper leaves behind, so a later stroke does not pick up this colour and
// width.
void line(QPainter& p, QPointF a, QPointF b, double width, const QColor& c) {
    p.setPen(roundPen(c, width));
    p.drawLine(a, b);
    p.setPen(Qt::NoPen);
}

// The stroke is centred on the radius: r 2 with width 1.6 covers radii 1.2 to 2.8. NoBrush keeps
// the middle open, and the brush stays off afterwards.
void ring(QPainter& p, double x, double y, double r, double width, const QColor& c) {
    p.setPen(QPen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(x, y), r, r);
    p.setPen(Qt::NoPen);
}

// Glyphs without holes leave the badge colour unused.
void star(QPainter& p, const QColor& f, const QColor&) {
    fill(p, starPath(QPointF(10, 10.5), 9.5, 3.8), f);
}

void flag(QPainter& p, const QColor& f, const QColor&) {
    rect(p, 4, 2, 2, 17, f);
    poly(p, {{6, 2}, {17, 5.5}, {6, 10}}, f);
}

// Holes are not cut out: the door is painted over the wall in the badge colour. The order of calls
// therefore matters, and the badge colour has to match what lies under the glyph.
void house(QPainter& p, const QColor& f, const QColor& b) {
    poly(p, {{10, 2}, {19, 10}, {1, 10}}, f);
    rect(p, 4, 10, 12, 8, f);
    rect(p, 8.5, 12.5, 3, 5.5, b);
}

void medicalCross(QPainter& p, const QColor& f, const QColor&) {
    rect(p, 7, 2, 6, 16, f);
    rect(p, 2, 7, 16, 6, f);
}

// The letter glyphs come from drawText below, which scales each one to fill the box.
void information(QPainter& p, const QColor& f, const QColor&) {
    drawText(p, QStringLiteral("i"), f);
}

void question(QPainter& p, const QColor& f, const QColor&) {
    drawText(p, QStringLiteral("?"), f);
}

void exclamation(QPainter& p, const QColor& f, const QColor&) {
    drawText(p, QStringLiteral("!"), f);
}

void parking(QPainter& p, const QColor& f, const QColor&) {
    drawText(p, QStringLiteral("P"), f);
}

void metro(QPainter& p, const QColor& f, const QColor&) {
    drawText(p, QStringLiteral("M"), f);
}

// The wheels, centred at y 16 with radius 2.2, overlap the body's bottom edge at y 15, so the two
// read as one shape.
void bus(QPainter& p, const QColor& f, const QColor& b) {
    QPainterPath body;
    body.addRoundedRect(QRectF(3, 3, 14, 12), 2, 2);
    fill(p, body, f);
    rect(p, 5, 5, 10, 4.5, b);
    disc(p, 6.5, 16, 2.2, f);
    disc(p, 13.5, 16, 2.2, f);
}

void tram(QPainter& p, const QColor& f, const QColor& b) {
    // The two strokes that meet at (10, 5) on the roof form the pantograph.
    line(p, {10, 5}, {6.5, 1}, 1.3, f);
    line(p, {10, 5}, {13.5, 1}, 1.3, f);
    rect(p, 4, 5, 12, 11, f);
    rect(p, 6, 7, 8, 4, b);
    rect(p, 5, 17, 3, 2, f);
    rect(p, 12, 17, 3, 2, f);
}

void train(QPainter& p, const QColor& f, const QColor& b) {
    QPainterPath body;
    body.addRoundedRect(QRectF(4, 1.5, 12, 14), 3, 3);
    fill(p, body, f);
    rect(p, 6, 4, 8, 4.5, b);
    disc(p, 7, 12, 1.3, b);
    disc(p, 13, 12, 1.3, b);
    line(p, {6, 16}, {3, 19.5}, 1.5, f);
    line(p, {14, 16}, {17, 19.5}, 1.5, f);
}

void car(QPainter& p, const QColor& f, const QColor& b) {
    // The outline runs round the body from the left bumper. The wheels are centred near its bottom
    // edge at y 15, so most of each wheel hangs below it.
    poly(p, {{1, 10}, {4, 10}, {6.5, 5}, {13.5, 5}, {16, 10}, {19, 10}, {19, 15}, {1, 15}}, f);
    rect(p, 7.5, 6.5, 5, 3.5, b);
    disc(p, 5.5, 15.5, 2.5, f);
    disc(p, 14.5, 15.5, 2.5, f);
}

void plane(QPainter& p, const QColor& f, const QColor&) {
    // The outline is mirrored about x = 10: (9, 1) pairs with (11, 1), (8.5, 7) with (11.5, 7),
    // and so on round the wings and tail.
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
}

void anchor(QPainter& p, const QColor& f, const QColor&) {
    ring(p, 10, 3.5, 2, 1.6, f);
    line(p, {10, 5.5}, {10, 18}, 2, f);
    line(p, {6, 8}, {14, 8}, 2, f);
    p.setPen(roundCapPen(f, 2));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, counted counter-clockwise from three o'clock. Starting
    // at 200 and sweeping 140 gives the lower arc from 200 to 340 degrees, the anchor's curved
    // arms.
    p.drawArc(QRectF(3, 6, 14, 12), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
}

void forkAndKnife(QPainter& p, const QColor& f, const QColor&) {
    // Three tines at x 3.5, 6 and 8.5 stand above the fork's wedge-shaped neck.
    for (double x : {3.5, 6.0, 8.5}) {
        line(p, {x, 2}, {x, 7}, 1.3, f);
    }
    poly(p, {{3, 7}, {9, 7}, {7, 10}, {5, 10}}, f);
    rect(p, 5.2, 9, 1.6, 10, f);
    QPainterPath knife;
    // The blade bulges right along one cubic curve and closes along its straight back at x 13.
    knife.moveTo(13, 2);
    knife.cubicTo(17, 4, 17, 9, 15.5, 11);
    knife.lineTo(13, 11);
    knife.closeSubpath();
    fill(p, knife, f);
    rect(p, 13, 10, 2, 9, f);
}

void cup(QPainter& p, const QColor& f, const QColor&) {
    poly(p, {{3, 7}, {14, 7}, {13, 16}, {4, 16}}, f);
    // The ring drawn over the cup's right side is the handle.
    ring(p, 15, 10.5, 2.5, 1.6, f);
    rect(p, 2, 17, 14, 1.6, f);
    line(p, {7, 1.5}, {7, 5}, 1.2, f);
    line(p, {10, 1.5}, {10, 5}, 1.2, f);
}

void bed(QPainter& p, const QColor& f, const QColor&) {
    rect(p, 1, 4, 2.5, 14, f);
    rect(p, 1, 12, 18, 3.5, f);
    rect(p, 16.5, 12, 2.5, 6, f);
    rect(p, 4.5, 8.5, 5, 3, f);
    rect(p, 10, 9, 9, 3, f);
}

void shoppingBag(QPainter& p, const QColor& f, const QColor&) {
    rect(p, 3, 7, 14, 12, f);
    p.setPen(QPen(f, 1.8));
    p.setBrush(Qt::NoBrush);
    // Only the upper half of the ellipse, 0 to 180 degrees, is drawn. Its ends at y 7 meet the top
    // of the bag.
    p.drawArc(QRectF(6, 2, 8, 10), 0, 180 * 16);
    p.setPen(Qt::NoPen);
}

void envelope(QPainter& p, const QColor& f, const QColor& b) {
    rect(p, 1.5, 4.5, 17, 11, f);
    line(p, {2, 5}, {10, 11}, 1.3, b);
    line(p, {18, 5}, {10, 11}, 1.3, b);
}

void telephone(QPainter& p, const QColor& f, const QColor& b) {
    QPainterPath handset;
    handset.addRoundedRect(QRectF(2, 3, 16, 4), 2, 2);
    fill(p, handset, f);
    poly(p, {{5, 7}, {15, 7}, {18, 18}, {2, 18}}, f);
    // The dial is a ring in the badge colour on the body.
    ring(p, 10, 12.5, 2.5, 1.3, b);
}

void book(QPainter& p, const QColor& f, const QColor& b) {
    poly(p, {{1, 4}, {9.3, 5.5}, {9.3, 18}, {1, 16.5}}, f);
    poly(p, {{10.7, 5.5}, {19, 4}, {19, 16.5}, {10.7, 18}}, f);
    line(p, {3, 8}, {7.5, 9}, 0.9, b);
    line(p, {12.5, 9}, {17, 8}, 0.9, b);
}

void church(QPainter& p, const QColor& f, const QColor& b) {
    rect(p, 9.2, 0.5, 1.6, 6, f);
    rect(p, 7.5, 2, 5, 1.5, f);
    poly(p, {{10, 6}, {16, 11}, {4, 11}}, f);
    rect(p, 5, 11, 10, 8, f);
    rect(p, 8.5, 14, 3, 5, b);
}

void tree(QPainter& p, const QColor& f, const QColor&) {
    disc(p, 10, 7.5, 6.5, f);
    rect(p, 8.8, 12, 2.4, 7, f);
}

void fuelPump(QPainter& p, const QColor& f, const QColor& b) {
    rect(p, 3, 3, 9, 16, f);
    rect(p, 5, 5, 5, 4, b);
    line(p, {12, 8}, {16, 10}, 1.5, f);
    line(p, {16, 10}, {16, 16}, 1.5, f);
    line(p, {16, 16}, {14, 17}, 1.5, f);
}

void camera(QPainter& p, const QColor& f, const QColor& b) {
    rect(p, 6, 4, 6, 3, f);
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 6, 17, 11), 2, 2);
    fill(p, body, f);
    disc(p, 10, 11.5, 3.8, b);
    disc(p, 10, 11.5, 2, f);
}

void heart(QPainter& p, const QColor& f, const QColor&) {
    QPainterPath h;
    h.moveTo(10, 18);
    h.cubicTo(0, 11, 1, 2, 6, 3);
    h.cubicTo(8.5, 3.5, 10, 6, 10, 6);
    h.cubicTo(10, 6, 11.5, 3.5, 14, 3);
    h.cubicTo(19, 2, 20, 11, 10, 18);
    fill(p, h, f);
}

void ball(QPainter& p, const QColor& f, const QColor& b) {
    disc(p, 10, 10, 8.5, f);
    // A pentagon in the badge colour, with five seams running out from its corners.
    poly(p, {{10, 6}, {13.5, 8.5}, {12.3, 12.5}, {7.7, 12.5}, {6.5, 8.5}}, b);
    line(p, {10, 6}, {10, 2}, 1, b);
    line(p, {13.5, 8.5}, {17.5, 7.5}, 1, b);
    line(p, {6.5, 8.5}, {2.5, 7.5}, 1, b);
    line(p, {12.3, 12.5}, {14.5, 16.5}, 1, b);
    line(p, {7.7, 12.5}, {5.5, 16.5}, 1, b);
}

void waves(QPainter& p, const QColor& f, const QColor&) {
    // Each wave is two S-shaped cubic curves from x 2 to x 18, repeated at three heights.
    p.setPen(roundCapPen(f, 1.8));
    p.setBrush(Qt::NoBrush);
    for (double y : {5.0, 10.0, 15.0}) {
        QPainterPath w;
        w.moveTo(2, y);
        w.cubicTo(5, y - 3, 7, y + 3, 10, y);
        w.cubicTo(13, y - 3, 15, y + 3, 18, y);
        p.drawPath(w);
    }
    p.setPen(Qt::NoPen);
}

void drop(QPainter& p, const QColor& f, const QColor&) {
    QPainterPath d;
    // The four curves run from the tip down the right side, round the bottom and back up, ending
    // at the tip they started from.
    d.moveTo(10, 1.5);
    d.cubicTo(13, 7, 16, 9, 16, 13);
    d.cubicTo(16, 17, 13, 19, 10, 19);
    d.cubicTo(7, 19, 4, 17, 4, 13);
    d.cubicTo(4, 9, 7, 7, 10, 1.5);
    fill(p, d, f);
}

void key(QPainter& p, const QColor& f, const QColor&) {
    // The bow is a ring. The shaft and two teeth of different lengths hang to its right.
    ring(p, 5.5, 10, 3.3, 2, f);
    rect(p, 8.5, 9, 10, 2.2, f);
    rect(p, 14, 11, 2, 3, f);
    rect(p, 17, 11, 1.8, 4, f);
}

void bell(QPainter& p, const QColor& f, const QColor&) {
    QPainterPath b;
    b.moveTo(10, 2);
    b.cubicTo(15, 2, 15.5, 7, 15.5, 10);
    b.lineTo(18, 15);
    b.lineTo(2, 15);
    b.lineTo(4.5, 10);
    b.cubicTo(4.5, 7, 5, 2, 10, 2);
    fill(p, b, f);
    disc(p, 10, 17, 2, f);
}

void musicNote(QPainter& p, const QColor& f, const QColor&) {
    QPainterPath head;
    head.addEllipse(QRectF(3, 13, 7, 5));
    fill(p, head, f);
    rect(p, 8.5, 2, 1.8, 13.5, f);
    poly(p, {{10, 2}, {16, 5}, {16, 8.5}, {10, 6}}, f);
}

void lightning(QPainter& p, const QColor& f, const QColor&) {
    poly(p, {{12, 1}, {4, 11}, {9.5, 11}, {7, 19}, {16, 8}, {10.5, 8}}, f);
}

void sun(QPainter& p, const QColor& f, const QColor&) {
    disc(p, 10, 10, 4.5, f);
    for (int i = 0; i < 8; ++i) {
        // Rays every 45 degrees run from radius 6.5 to 9, leaving a 2-unit gap around the disc of
        // radius 4.5. For i = 2 the ray goes from (10, 16.5) to (10, 19), pointing down.
        const double a = i * M_PI / 4;
        line(p, {10 + 6.5 * std::cos(a), 10 + 6.5 * std::sin(a)},
             {10 + 9 * std::cos(a), 10 + 9 * std::sin(a)}, 1.6, f);
    }
}

void checkMark(QPainter& p, const QColor& f, const QColor&) {
    // The round join rounds off the corner of the tick at (8, 15.5).
    p.setPen(roundPen(f, 3.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{3, 10.5}, {8, 15.5}, {17, 4.5}}));
    p.setPen(Qt::NoPen);
}

void money(QPainter& p, const QColor& f, const QColor&) {
    drawText(p, QStringLiteral("$"), f);
}

void bicycle(QPainter& p, const QColor& f, const QColor&) {
    ring(p, 4.5, 13, 3.5, 1.5, f);
    ring(p, 15.5, 13, 3.5, 1.5, f);
    p.setPen(roundPen(f, 1.5));
    p.setBrush(Qt::NoBrush);
    // The frame is two polylines from the rear hub at (4.5, 13), plus the seat tube and the saddle
    // bar at y 4.5.
    p.drawPolyline(QPolygonF({{4.5, 13}, {8, 6}, {14, 6}, {15.5, 13}}));
    p.drawPolyline(QPolygonF({{4.5, 13}, {10, 13}, {14, 6}}));
    p.drawLine(QPointF(8, 6), QPointF(10, 13));
    p.drawLine(QPointF(6.5, 4.5), QPointF(9.5, 4.5));
    p.setPen(Qt::NoPen);
}

void mountain(QPainter& p, const QColor& f, const QColor& b) {
    poly(p, {{1, 18}, {8, 5}, {12, 11}, {14, 8}, {19, 18}}, f);
    // The snow cap, in the badge colour, hangs from the peak at (8, 5).
    poly(p, {{8, 5}, {10, 8.7}, {8.5, 8}, {6.8, 9}}, b);
}

void umbrella(QPainter& p, const QColor& f, const QColor&) {
    QPainterPath u;
    u.moveTo(1, 10);
    // moveTo puts the pen at the arc's start, the ellipse's left end at (1, 10), so no stray line
    // is added. Sweeping minus 180 degrees from 180 goes clockwise over the top to (19, 10), and
    // closing the path gives the canopy's flat lower edge.
    u.arcTo(QRectF(1, 2, 18, 16), 180, -180);
    u.closeSubpath();
    fill(p, u, f);
    rect(p, 9.2, 10, 1.6, 7, f);
    p.setPen(roundCapPen(f, 1.6));
    p.setBrush(Qt::NoBrush);
    // The hook is the lower half of a small circle, from 180 degrees round through 270.
    p.drawArc(QRectF(6, 14, 4, 4), 180 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
}

void clock(QPainter& p, const QColor& f, const QColor& b) {
    disc(p, 10, 10, 8.5, f);
    // The hands are drawn in the badge colour from the centre: one up towards twelve, one out
    // towards four.
    line(p, {10, 10}, {10, 4.5}, 1.6, b);
    line(p, {10, 10}, {14, 12}, 1.6, b);
}

void lock(QPainter& p, const QColor& f, const QColor& b) {
    p.setPen(QPen(f, 2));
    p.setBrush(Qt::NoBrush);
    // The shackle is the upper half of an ellipse centred at y 7, with short straight legs down to
    // the body's top at y 9.
    p.drawArc(QRectF(5.5, 2, 9, 10), 0, 180 * 16);
    p.drawLine(QPointF(5.5, 7), QPointF(5.5, 9));
    p.drawLine(QPointF(14.5, 7), QPointF(14.5, 9));
    p.setPen(Qt::NoPen);
    rect(p, 3, 9, 14, 10, f);
    rect(p, 9.2, 12, 1.6, 4, b);
}

void gift(QPainter& p, const QColor& f, const QColor& b) {
    rect(p, 2, 6, 16, 4, f);
    rect(p, 3, 10.5, 14, 8, f);
    // The ribbon, in the badge colour, runs down through both the lid and the box. The bows above
    // it are rings.
    rect(p, 9, 6, 2, 13, b);
    ring(p, 7.5, 4, 2, 1.2, f);
    ring(p, 12.5, 4, 2, 1.2, f);
}

void tent(QPainter& p, const QColor& f, const QColor& b) {
    poly(p, {{10, 2}, {19, 18}, {1, 18}}, f);
    // The door is a triangle in the badge colour that opens from the tent's floor.
    poly(p, {{10, 9}, {13, 18}, {7, 18}}, b);
}

void boat(QPainter& p, const QColor& f, const QColor&) {
    poly(p, {{1, 13}, {19, 13}, {16, 18}, {4, 18}}, f);
    rect(p, 9.3, 2, 1.4, 11, f);
    poly(p, {{10.7, 2}, {17, 11.5}, {10.7, 11.5}}, f);
    // The two sails sit on either side of the mast.
    poly(p, {{9.3, 4}, {9.3, 11.5}, {4, 11.5}}, f);
}

void arrowUp(QPainter& p, const QColor& f, const QColor&) {
    // The seven corners run from the tip to the right barb, down the shaft and back up to the left
    // barb. The other three arrows are the same outline turned by 90 degrees.
    poly(p, {{10, 1}, {18, 10}, {13, 10}, {13, 19}, {7, 19}, {7, 10}, {2, 10}}, f);
}

void arrowRight(QPainter& p, const QColor& f, const QColor&) {
    poly(p, {{19, 10}, {10, 18}, {10, 13}, {1, 13}, {1, 7}, {10, 7}, {10, 2}}, f);
}

void arrowDown(QPainter& p, const QColor& f, const QColor&) {
    poly(p, {{10, 19}, {2, 10}, {7, 10}, {7, 1}, {13, 1}, {13, 10}, {18, 10}}, f);
}

void arrowLeft(QPainter& p, const QColor& f, const QColor&) {
    poly(p, {{1, 10}, {10, 2}, {10, 7}, {19, 7}, {19, 13}, {10, 13}, {10, 18}}, f);
}

void dot(QPainter& p, const QColor& f, const QColor&) {
    disc(p, 10, 10, 5, f);
}

void square(QPainter& p, const QColor& f, const QColor&) {
    rect(p, 4.5, 4.5, 11, 11, f);
}

void triangle(QPainter& p, const QColor& f, const QColor&) {
    poly(p, {{10, 3}, {18, 17}, {2, 17}}, f);
}

// A glyph's place in this array is its number through glyphs(). The header's kWavesGlyph (28),
// kBoatGlyph (44) and kFirstShapeGlyph (45) point into it, so inserting or reordering entries
// shifts them. The static_assert holds the count at 52.
constexpr Glyph kGlyphs[] = {
    // 0..9
    star, flag, house, medicalCross, information, question, exclamation, parking, metro, bus,
    // 10..19
    tram, train, car, plane, anchor, forkAndKnife, cup, bed, shoppingBag, envelope,
    // 20..29
    telephone, book, church, tree, fuelPump, camera, heart, ball, waves, drop,
    // 30..39
    key, bell, musicNote, lightning, sun, checkMark, money, bicycle, mountain, umbrella,
    // 40..49
    clock, lock, gift, tent, boat, arrowUp, arrowRight, arrowDown, arrowLeft, dot,
    // 50..51
    square, triangle};
static_assert(std::size(kGlyphs) == 52);

} // namespace

std::span<const Glyph> glyphs() {
    // The span views a static array, so it stays valid for the whole run.
    return kGlyphs;
}

void drawText(QPainter& p, const QString& t, const QColor& c, double size) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The outline is laid out at 100 pixels, so its curves are exact before being scaled down.
    font.setPixelSize(100);
    QPainterPath path;
    // addText puts the baseline at y 0, so the glyph lies mostly above the origin. Position and
    // scale are therefore decided by the outline's bounding box, not by the font metrics.
    path.addText(0, 0, font, t);
    const QRectF box = path.boundingRect();
    // k makes the larger side equal to size. A box 60 wide and 72 tall with size 17 gives k of
    // about 0.236, so the result is 17 tall and about 14.2 wide.
    const double k = size / std::max(box.width(), box.height());
    QTransform t2;
    // Read from right to left: the box centre moves to the origin, is scaled by k, then moves to
    // (10, 10), the middle of the 20-unit box.
    t2.translate(10, 10).scale(k, k).translate(-box.center().x(), -box.center().y());
    fill(p, t2.map(path), c);
}

} // namespace PictogramGlyphs

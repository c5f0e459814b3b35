// The map control's drawn cursors and pictures: scrolling arrows, the lens, rotation, moving by a
// pixel, the colour picker, the middle-button anchor and the picture of a missing note icon.
#include "platform/FontSubstitutes.h"
#include "platform/PictogramDrawing.h"
#include "platform/Pictograms.h"

#include <QFont>
#include <QFontMetrics>

#include <cmath>

using namespace PictogramDrawing;

namespace {

constexpr int kSide = 32;

// Directions in screen degrees, in the order of TScrollDirection.
constexpr double kDirections[8] = {180, 90, 0, 270, 135, 45, 315, 225};

// Indexes the table by the enum's value, so the table must follow the enum's order: Left gives
// 180, Up 90 and LeftUp 135.
double degreesOf(TScrollDirection direction) {
    return kDirections[int(direction)];
}

void drawArrow(QPainter& p, QPointF from, double degrees, double length, double head) {
    // y is subtracted because screen y grows downward, so 90 degrees points up. From (16, 16) with
    // length 13 at 0 degrees, the tip is (29, 16). The wings end `head` units back from the tip,
    // 0.5 radian to either side of the shaft.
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
    // The head takes the pen's colour, so it is white in the outline pass and black in the top
    // pass.
    p.fillPath(wings, p.pen().color());
}

// A black shape with a white outline reads on any map colour.
void outlined(QPainter& p, const Drawing& draw) {
    // The same drawing is done twice: a white 4-wide stroke, then a black 2-wide one over it. This
    // leaves a white rim of 1 unit on each side.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundCapPen(Qt::white, 4));
    draw(p);
    p.setPen(roundCapPen(Qt::black, 2));
    draw(p);
}

QPixmap outlinedPixmap(const Drawing& draw) {
    QPixmap pixmap = clearPixmap(kSide, kSide);
    QPainter p(&pixmap);
    outlined(p, draw);
    p.end();
    return pixmap;
}

} // namespace

QCursor EdgeScrollCursor(TScrollDirection direction) {
    const double degrees = degreesOf(direction);
    const QPixmap pixmap = outlinedPixmap([&](QPainter& q) { drawArrow(q, {16, 16}, degrees, 13, 7); });
    // The hot spot is the arrow's tip.
    const double a = degrees * M_PI / 180;
    // int truncates toward zero: Right gives (29, 16) and Up gives (16, 3), while LeftUp's x of
    // about 6.8 becomes 6.
    return QCursor(pixmap, int(16 + 13 * std::cos(a)), int(16 - 13 * std::sin(a)));
}

QCursor MiddleScrollCursor(TScrollDirection direction) {
    const double degrees = degreesOf(direction);
    const QPixmap pixmap = outlinedPixmap([&](QPainter& q) {
        q.drawEllipse(QPointF(16, 16), 3, 3);
        drawArrow(q, {16, 16}, degrees, 12, 6);
    });
    return QCursor(pixmap, 16, 16);
}

QCursor LensCursor() {
    const QPixmap pixmap = outlinedPixmap(
        [](QPainter& q) { drawMagnifier(q, QRectF(4, 4, 16, 16), QLineF(18, 18, 28, 28), q.pen()); });
    return QCursor(pixmap, 12, 12);
}

QCursor RotateCursor() {
    const QPixmap pixmap = outlinedPixmap([](QPainter& q) {
        // The arc leaves a 60-degree gap on the right. Its start at 30 degrees on the radius-10
        // circle is about (24.7, 11), where the one-unit arrow leaves little more than a head,
        // pointing up and slightly left.
        q.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 300 * 16);
        drawArrow(q, {25, 11}, 100, 1, 6);
    });
    return QCursor(pixmap, 16, 16);
}

QCursor MovePixelCursor() {
    const QPixmap pixmap = outlinedPixmap([](QPainter& q) {
        q.drawLine(QPointF(16, 3), QPointF(16, 29));
        q.drawLine(QPointF(3, 16), QPointF(29, 16));
        q.drawRect(QRectF(12, 12, 8, 8));
    });
    return QCursor(pixmap, 16, 16);
}

QCursor EyeDropperCursor() {
    const QPixmap pixmap = outlinedPixmap([](QPainter& q) {
        q.drawLine(QPointF(4, 28), QPointF(20, 12));
        q.drawEllipse(QPointF(24, 8), 4, 4);
    });
    // The hot spot is the dropper's tip, the lower end of its stroke at (4, 28).
    return QCursor(pixmap, 4, 28);
}

QImage ScrollAnchorImage() {
    QImage image = clearImage(kSide, kSide);
    QPainter p(&image);
    outlined(p, [](QPainter& q) {
        q.drawEllipse(QPointF(16, 16), 3, 3);
        for (double d : {0.0, 90.0, 180.0, 270.0}) {
            const double a = d * M_PI / 180;
            // Each arrow starts 6 units out from the centre and reaches 13 units out.
            drawArrow(q, {16 + 6 * std::cos(a), 16 - 6 * std::sin(a)}, d, 7, 5);
        }
    });
    p.end();
    return image;
}

QImage ErrorIconImage() {
    installFontSubstitutes();
    // RGB32 gives an opaque picture, unlike the see-through cursors. The two rectangles then frame
    // the red in white and, just inside, black.
    QImage image(kSide, kSide, QImage::Format_RGB32);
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
    // The baseline sits one ascent below y 4, so the tops of the letters come to about y 4.
    p.drawText(QPoint(3, 4 + QFontMetrics(font).ascent()), QStringLiteral("Error!"));
    p.end();
    return image;
}

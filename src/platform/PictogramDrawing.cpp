// Shared pieces of the pictogram drawers.
#include "platform/PictogramDrawing.h"

#include <cmath>
#include <numbers>

namespace PictogramDrawing {

QPen roundPen(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen roundCapPen(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap);
}

// A new QPixmap's pixels are undefined, so this fill to transparent is what keeps everything
// outside the drawing see-through.
QPixmap clearPixmap(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QImage clearImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The scale turns grid units into pixels: for side 48 on the 24-unit grid the factor is 2, so the
// grid point (12, 12) lands on pixel (24, 24). The painter is ended before the pixmap is returned.
QPixmap gridPixmap(int side, double grid, const Drawing& draw) {
    QPixmap pixmap = clearPixmap(side, side);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / grid, side / grid);
    draw(p);
    p.end();
    return pixmap;
}

QIcon buttonIcon(std::initializer_list<int> sides, const Drawing& draw) {
    QIcon icon;
    for (const int side : sides) {
        icon.addPixmap(gridPixmap(side, kButtonGrid, draw));
    }
    return icon;
}

// Even corners lie on the outer radius and odd ones on the inner. The angle starts at minus 90
// degrees, straight up since y grows downward, and steps 36 degrees, so corner 0 is (centre.x,
// centre.y - outer).
QPainterPath starPath(QPointF centre, double outer, double inner) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF corner(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0) {
            star.moveTo(corner);
        } else {
            star.lineTo(corner);
        }
    }
    star.closeSubpath();
    return star;
}

// The glass is also filled with the painter's current brush. The painter still holds the handle
// pen after this returns.
void drawMagnifier(QPainter& p, const QRectF& glass, const QLineF& handle, const QPen& handlePen) {
    p.drawEllipse(glass);
    p.setPen(handlePen);
    p.drawLine(handle);
}

} // namespace PictogramDrawing

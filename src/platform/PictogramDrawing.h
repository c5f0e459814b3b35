// Pieces that several groups of pictograms share: pens, see-through canvases, button pictures on
// a grid, and the shapes drawn in more than one place (the star, the magnifier).
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QRectF>

#include <functional>
#include <initializer_list>

namespace PictogramDrawing {

using Drawing = std::function<void(QPainter&)>;

// Button pictures are drawn on this grid and scaled to each pixel size.
inline constexpr double kButtonGrid = 24.0;

// A solid pen with round caps and round joins, for strokes that meet.
QPen roundPen(const QColor& colour, double width);
// A solid pen with round caps and Qt's usual bevel joins, for single strokes.
QPen roundCapPen(const QColor& colour, double width);

QPixmap clearPixmap(int width, int height);
// ARGB32 premultiplied, so that smoothed edges blend into whatever the picture is drawn on.
QImage clearImage(int width, int height);

// The drawing, smoothed, on a square see-through pixmap of `side` pixels that shows `grid` units.
QPixmap gridPixmap(int side, double grid, const Drawing& draw);
// An icon holding the drawing on the button grid at each of the sides.
QIcon buttonIcon(std::initializer_list<int> sides, const Drawing& draw);

// A five-pointed star, point up: ten corners alternating between the outer and inner radius.
QPainterPath starPath(QPointF centre, double outer, double inner);

// A magnifier: the glass in the painter's pen, then the handle in its own pen.
void drawMagnifier(QPainter& p, const QRectF& glass, const QLineF& handle, const QPen& handlePen);

} // namespace PictogramDrawing

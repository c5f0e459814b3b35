// Thin antialiased outlines written straight into a 32-bit picture for the smooth drawing path:
// the outlines of a city's small buildings, many times cheaper than QPainter's stroker.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <span>

namespace SmoothLines {

// Whether a picture can be written into: opaque or premultiplied 32-bit pixels.
bool writable(const QImage& image);

// One-pixel antialiased segments between consecutive points (and back to the first when closed),
// each point on the centre of its pixel: every step along a segment's longer axis shares its
// colour between the two pixels nearest the line, as the smoothing engine's thin lines do. Each
// segment leaves out its last pixel, so corners are not blended twice. Only `clip` is written.
void polyline(QImage& image, const QRect& clip, std::span<const QPoint> points, bool closed, QRgb color);

} // namespace SmoothLines

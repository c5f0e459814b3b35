// Conversions between map units and client pixels: world x = pixel x x 100 / Scale + XWind, and
// back. They all go through the view's ViewTransform, the one the renderer draws with.
#include "map/PlentorCore.h"

void TPlentorCore::ScreenToMap(float& X, float& Y) const {
    const TQobMapPoint p = View().toWorld(X, Y);
    X = p.X;
    Y = p.Y;
}

void TPlentorCore::MapToScreen(float& X, float& Y) const {
    const QPointF s = View().toScreen({X, Y});
    X = float(s.x());
    Y = float(s.y());
}

QPoint TPlentorCore::MapToPixel(const TQobMapPoint& P) const {
    return View().toPixel(P);
}

int TPlentorCore::MapToPixels(std::span<const TQobMapPoint> Points, std::vector<QPoint>& Pixels) const {
    return View().toPixels(Points, Pixels);
}

void TPlentorCore::BezierToPixels(std::span<const TQobMapPoint> Points, std::vector<QPoint>& Pixels) const {
    View().toPixelsExact(Points, Pixels);
}

// Conversions between map units and client pixels: world x = pixel x x 100 / Scale + XWind, and
// back. Computed in double; pixel coordinates saturate instead of overflowing.
#include "map/PlentorCore.h"

#include "map/MapRound.h"

void TPlentorCore::ScreenToMap(float& X, float& Y) const {
    const double perPixel = 100.0 / layoutScale_;
    X = float(X * perPixel + xWind_);
    Y = float(Y * perPixel + yWind_);
}

void TPlentorCore::MapToScreen(float& X, float& Y) const {
    const double k = ZoomFactor();
    X = float((X - xWind_) * k);
    Y = float((Y - yWind_) * k);
}

QPoint TPlentorCore::MapToPixel(const TQobMapPoint& P) const {
    const double k = ZoomFactor();
    return {roundPixel((P.X - xWind_) * k), roundPixel((P.Y - yWind_) * k)};
}

int TPlentorCore::MapToPixels(std::span<const TQobMapPoint> Points, std::vector<QPoint>& Pixels) const {
    Pixels.clear();
    Pixels.reserve(Points.size());
    // Short figures keep every point, so that small shapes keep their corners.
    const bool thin = Points.size() >= 6;
    for (const TQobMapPoint& p : Points) {
        const QPoint q = MapToPixel(p);
        if (thin && !Pixels.empty() && Pixels.back() == q) {
            continue;
        }
        Pixels.push_back(q);
    }
    return int(Pixels.size());
}

void TPlentorCore::BezierToPixels(std::span<const TQobMapPoint> Points, std::vector<QPoint>& Pixels) const {
    Pixels.clear();
    Pixels.reserve(Points.size());
    for (const TQobMapPoint& p : Points) {
        Pixels.push_back(MapToPixel(p));
    }
}

// The world-to-screen mapping of one render: scale, window corner and draw factor, with the
// conversions of single points and of point arrays that everything drawing on the map uses.
#pragma once

#include "map/MapObject.h"
#include "map/MapRound.h"

#include <QPoint>
#include <QPointF>

#include <algorithm>
#include <span>
#include <vector>

struct ViewTransform {
    double Scale = 100; // percent; 100 = one map unit per pixel
    // Map point of the top-left pixel, kept in double so that whole-pixel scrolls far from the
    // origin add up exactly.
    double XWind = 0;
    double YWind = 0;
    float DrawFactor = 1; // extra multiplier of every conversion, pen width and icon size

    // Pixels per map unit, without and with the draw factor.
    double zoom() const { return Scale * 0.01; }
    double factor() const { return zoom() * DrawFactor; }

    // A map length in whole pixels.
    int pixels(double length) const { return pixel(length * factor()); }

    // A single point, kept in single precision (labels, anchors, overlays).
    QPointF toScreen(const TQobMapPoint& p) const {
        const double k = factor();
        return {float((p.X - XWind) * k), float((p.Y - YWind) * k)};
    }
    QPoint toPixel(const TQobMapPoint& p) const {
        const QPointF s = toScreen(p);
        return {pixel(s.x()), pixel(s.y())};
    }

    // A point array for drawing, rounded to pixels into `out` (which is reused, never shrunk in
    // capacity). Arrays of six points or more drop a point that lands on the pixel of the point
    // kept before it; shorter arrays keep every point. Returns the kept count.
    int toPixels(std::span<const TQobMapPoint> points, std::vector<QPoint>& out) const {
        out.resize(points.size());
        if (points.empty()) {
            return 0;
        }
        const bool thin = points.size() >= 6;
        std::size_t kept = 0;
        for (const TQobMapPoint& p : points) {
            const QPoint q = toPixel(p);
            if (thin && kept > 0 && out[kept - 1] == q) {
                continue;
            }
            out[kept++] = q;
        }
        out.resize(kept);
        return int(kept);
    }

    // Control points of curves: one pixel point per point, nothing dropped.
    void toPixelsExact(std::span<const TQobMapPoint> points, std::vector<QPoint>& out) const {
        out.resize(points.size());
        std::transform(points.begin(), points.end(), out.begin(),
                       [this](const TQobMapPoint& p) { return toPixel(p); });
    }

    // Screen to map; 100 / Scale is taken in single precision first, as the view does.
    TQobMapPoint toWorld(double x, double y) const {
        const float step = float(100.0 / Scale);
        return {float(x * step + XWind), float(y * step + YWind)};
    }

    // Pixel coordinates saturate well inside int range, so that the painter's own arithmetic
    // on them (offsets, sizes) cannot overflow.
    static int pixel(double v) {
        constexpr int kLimit = 1 << 30;
        return std::clamp(roundInt(v), -kLimit, kLimit);
    }
};

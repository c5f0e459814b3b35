// Thin antialiased segments with 32.32 fixed-point stepping.
#include "map/SmoothLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// `s` over `d` with coverage c / 256, on all four bytes (premultiplied or opaque pixels).
inline QRgb mix(QRgb d, QRgb s, std::uint32_t c) {
    const std::uint32_t rb = (((s & 0xFF00FFu) * c + (d & 0xFF00FFu) * (256 - c)) >> 8) & 0xFF00FFu;
    const std::uint32_t ag =
        ((((s >> 8) & 0xFF00FFu) * c + ((d >> 8) & 0xFF00FFu) * (256 - c))) & 0xFF00FF00u;
    return rb | ag;
}

struct Target {
    QRgb* bits;
    qsizetype stride; // in pixels
    QRect area;
    QRgb colour;

    void put(std::int64_t x, std::int64_t y, std::uint32_t c) const {
        if (c != 0 && x >= area.left() && x <= area.right() && y >= area.top() && y <= area.bottom()) {
            QRgb& d = bits[y * stride + x];
            d = mix(d, colour, c);
        }
    }
};

void segment(const Target& t, QPoint a, QPoint b) {
    const std::int64_t dx = std::int64_t(b.x()) - a.x();
    const std::int64_t dy = std::int64_t(b.y()) - a.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = std::llabs(xMajor ? dx : dy);
    if (major == 0) {
        return;
    }
    const int step = (xMajor ? dx : dy) < 0 ? -1 : 1;
    // The minor axis position in 1/2^32 of a pixel, advancing by the slope at every step: the
    // same integers whichever step a clipped segment starts from, so clipped pieces agree with
    // the whole, and precise enough for segments that start far outside the picture.
    const std::int64_t slope = (xMajor ? dy : dx) * (std::int64_t(1) << 32) / major;
    std::int64_t along = xMajor ? a.x() : a.y();
    const std::int64_t minor0 = std::int64_t(xMajor ? a.y() : a.x()) * (std::int64_t(1) << 32);
    // Both ends a pixel inside the area: so is every pixel between them, and no test is needed.
    const QRect inner = t.area.adjusted(1, 1, -1, -1);
    if (inner.contains(a) && inner.contains(b)) {
        const qsizetype minorStride = xMajor ? t.stride : 1;
        std::int64_t minor = minor0;
        for (std::int64_t k = 0; k < major; ++k, along += step, minor += slope) {
            const std::int64_t m = minor >> 32;
            const std::uint32_t f = std::uint32_t(minor >> 24) & 0xFF;
            QRgb* p = xMajor ? t.bits + m * t.stride + along : t.bits + along * t.stride + m;
            *p = mix(*p, t.colour, 256 - f);
            if (f != 0) {
                p[minorStride] = mix(p[minorStride], t.colour, f);
            }
        }
        return;
    }
    // Only the steps whose major position lies in the area.
    const std::int64_t lo = xMajor ? t.area.left() : t.area.top();
    const std::int64_t hi = xMajor ? t.area.right() : t.area.bottom();
    const std::int64_t first =
        step > 0 ? std::max<std::int64_t>(0, lo - along) : std::max<std::int64_t>(0, along - hi);
    const std::int64_t last = step > 0 ? std::min(major - 1, hi - along) : std::min(major - 1, along - lo);
    along += step * first;
    std::int64_t minor = minor0 + slope * first;
    for (std::int64_t k = first; k <= last; ++k, along += step, minor += slope) {
        const std::int64_t m = minor >> 32;
        const std::uint32_t f = std::uint32_t(minor >> 24) & 0xFF;
        if (xMajor) {
            t.put(along, m, 256 - f);
            t.put(along, m + 1, f);
        } else {
            t.put(m, along, 256 - f);
            t.put(m + 1, along, f);
        }
    }
}

} // namespace

bool SmoothLines::writable(const QImage& image) {
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

void SmoothLines::polyline(QImage& image, const QRect& clip, std::span<const QPoint> points, bool closed,
                           QRgb color) {
    const QRect area = clip & image.rect();
    if (points.size() < 2 || area.isEmpty() || !writable(image)) {
        return;
    }
    const Target t{reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, area,
                   color | 0xFF000000u};
    for (std::size_t i = 1; i < points.size(); ++i) {
        segment(t, points[i - 1], points[i]);
    }
    if (closed && points.size() > 2) {
        segment(t, points.back(), points.front());
    }
}

// Direct pixel writes of the plain drawing path: line stepping with the clip applied to the
// steps, and scanline fills of polygons.
#include "map/PlainRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Divisions rounding down and up, for any sign of a and a positive b.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return -floorDiv(-a, b);
}

// std::ceil to a whole number, kept inline: without SSE4.1 the library's is a call, which the
// row loops of the fills would make for every crossing. Exact within the writers' 2^28 range.
inline std::int64_t ceilWhole(double x) {
    const auto t = std::int64_t(x); // towards zero
    return t + (double(t) < x);
}

// Pixels from..to - 1 of a row, cut to the area.
void fillSpan(std::uint32_t* row, std::int64_t from, std::int64_t to, const QRect& area,
              std::uint32_t colour) {
    from = std::max<std::int64_t>(from, area.left());
    to = std::min<std::int64_t>(to - 1, area.right());
    if (from <= to) {
        std::fill(row + from, row + to + 1, colour);
    }
}

struct Canvas {
    std::uint32_t* bits;
    qsizetype stride; // in pixels
    QRect clip;
    std::uint32_t colour;
};

// A segment as steps along its major axis: pixel k sits k steps along it and
// round(k * minor / major) along the other axis, halves rounded up. The clip only decides which
// of those steps are written.
struct Segment {
    bool xMajor;
    std::int64_t major, minor;
    int majorStep, minorStep;
    std::int64_t major0, minor0; // the first point on the two axes

    Segment(QPoint a, QPoint b) {
        const std::int64_t dx = std::int64_t(b.x()) - a.x();
        const std::int64_t dy = std::int64_t(b.y()) - a.y();
        xMajor = std::abs(dx) >= std::abs(dy);
        major = std::abs(xMajor ? dx : dy);
        minor = std::abs(xMajor ? dy : dx);
        majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
        minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
        major0 = xMajor ? a.x() : a.y();
        minor0 = xMajor ? a.y() : a.x();
    }

    // The steps first..last that land inside `clip`; false when none does. Steps run from 0 to
    // major - 1: the end point belongs to the next segment.
    bool inside(const QRect& clip, std::int64_t& first, std::int64_t& last) const {
        const std::int64_t majorLo = xMajor ? clip.left() : clip.top();
        const std::int64_t majorHi = xMajor ? clip.right() : clip.bottom();
        const std::int64_t minorLo = xMajor ? clip.top() : clip.left();
        const std::int64_t minorHi = xMajor ? clip.bottom() : clip.right();
        first = majorStep > 0 ? std::max<std::int64_t>(0, majorLo - major0)
                              : std::max<std::int64_t>(0, major0 - majorHi);
        last = majorStep > 0 ? std::min(major - 1, majorHi - major0) : std::min(major - 1, major0 - majorLo);
        // The minor offset t(k) = floor((2 k minor + major) / (2 major)) must stay in [tLo, tHi].
        const std::int64_t tLo = minorStep > 0 ? minorLo - minor0 : minor0 - minorHi;
        const std::int64_t tHi = minorStep > 0 ? minorHi - minor0 : minor0 - minorLo;
        if (tHi < 0 || tLo > minor || (minor == 0 && tLo > 0)) {
            return false;
        }
        if (minor > 0 && tLo > 0) {
            first = std::max(first, ceilDiv(2 * major * tLo - major, 2 * minor));
        }
        if (minor > 0 && tHi < minor) {
            last = std::min(last, ceilDiv(2 * major * (tHi + 1) - major, 2 * minor) - 1);
        }
        return first <= last;
    }
};

void writeSegment(const Canvas& c, QPoint a, QPoint b) {
    const Segment s(a, b);
    if (s.major == 0) {
        return;
    }
    const QRect& r = c.clip;
    const auto within = [&](QPoint p) {
        return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
    };
    std::int64_t first = 0, last = s.major - 1;
    // Most segments lie inside the picture: no cutting to work out.
    if (!(within(a) && within(b)) && !s.inside(c.clip, first, last)) {
        return;
    }
    const std::int64_t twoMajor = 2 * s.major;
    // From the first point (most segments) the stepping starts without a division.
    std::int64_t t = 0;
    std::int64_t rest = s.major;
    if (first > 0) {
        const std::int64_t num = 2 * first * s.minor + s.major;
        t = num / twoMajor;
        rest = num % twoMajor;
    }
    const std::int64_t x = s.xMajor ? s.major0 + s.majorStep * first : s.minor0 + s.minorStep * t;
    const std::int64_t y = s.xMajor ? s.minor0 + s.minorStep * t : s.major0 + s.majorStep * first;
    const qsizetype majorStride = s.xMajor ? s.majorStep : s.majorStep * c.stride;
    const qsizetype minorStride = s.xMajor ? s.minorStep * c.stride : s.minorStep;
    std::uint32_t* p = c.bits + y * c.stride + x;
    for (std::int64_t k = first; k <= last; ++k) {
        *p = c.colour;
        p += majorStride;
        rest += 2 * s.minor;
        if (rest >= twoMajor) {
            rest -= twoMajor;
            p += minorStride;
        }
    }
}

Canvas canvasOf(QImage& image, const QRect& area, QRgb color) {
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4, area,
            std::uint32_t(color | 0xFF000000u)};
}

// The even-odd inside of a convex polygon of up to PlainRaster::kConvexMax corners, scanned
// along rows or, for a polygon taller than wide, along columns: a steep band two or three
// pixels wide is a few long columns instead of many short rows. Between two corners' heights
// (or abscissae) the same two edges cross every line: each stretch of lines is filled between
// them, a line's crossings worked out from the line alone so clipped pieces agree. Only a
// centre exactly on an edge may come out differently in the two directions.
template <bool Columns> void convexFill(const Canvas& c, std::span<const QPointF> points) {
    // Along columns, x and y trade places: "down" is rightwards, "across" downwards.
    const auto down = [](QPointF p) { return Columns ? p.x() : p.y(); };
    const auto across = [](QPointF p) { return Columns ? p.y() : p.x(); };
    const int lineFirst = Columns ? c.clip.left() : c.clip.top();
    const int lineLast = Columns ? c.clip.right() : c.clip.bottom();
    const int acrossFirst = Columns ? c.clip.top() : c.clip.left();
    const int acrossLast = Columns ? c.clip.bottom() : c.clip.right();
    const qsizetype lineStep = Columns ? 1 : c.stride;
    struct Side {
        double top, bottom, at, slope; // across at top, and its change per line
    };
    Side sides[PlainRaster::kConvexMax];
    double heights[PlainRaster::kConvexMax];
    std::size_t n = 0;
    const std::size_t corners = points.size();
    for (std::size_t i = 0; i < corners; ++i) {
        QPointF a = points[i], b = points[(i + 1) % corners];
        heights[i] = down(a);
        if (down(a) == down(b)) {
            continue; // crosses no line's centre
        }
        if (down(a) > down(b)) {
            std::swap(a, b);
        }
        sides[n++] = {down(a), down(b), across(a), (across(b) - across(a)) / (down(b) - down(a))};
    }
    std::sort(heights, heights + corners);
    for (std::size_t k = 0; k + 1 < corners; ++k) {
        if (heights[k] == heights[k + 1]) {
            continue;
        }
        // Lines whose centre lies in [heights[k], heights[k + 1]).
        const std::int64_t first = std::max<std::int64_t>(ceilWhole(heights[k] - 0.5), lineFirst);
        const std::int64_t last = std::min<std::int64_t>(ceilWhole(heights[k + 1] - 0.5) - 1, lineLast);
        if (first > last) {
            continue;
        }
        const Side* pair[2];
        int found = 0;
        const double probe = (heights[k] + heights[k + 1]) / 2;
        for (std::size_t i = 0; i < n && found < 3; ++i) {
            if (sides[i].top <= probe && probe < sides[i].bottom) {
                if (found < 2) {
                    pair[found] = &sides[i];
                }
                ++found;
            }
        }
        if (found != 2) {
            continue; // not convex: nothing sensible to fill
        }
        const Side& l = *pair[0];
        const Side& r = *pair[1];
        std::uint32_t* line = c.bits + first * lineStep;
        for (std::int64_t y = first; y <= last; ++y, line += lineStep) {
            const double centre = double(y) + 0.5;
            const std::int64_t a = ceilWhole(l.at + (centre - l.top) * l.slope - 0.5);
            const std::int64_t b = ceilWhole(r.at + (centre - r.top) * r.slope - 0.5);
            // Pixels from..to across the line, cut to the clip.
            const std::int64_t from = std::max<std::int64_t>(std::min(a, b), acrossFirst);
            const std::int64_t to = std::min<std::int64_t>(std::max(a, b) - 1, acrossLast);
            if (from > to) {
                continue;
            }
            if constexpr (Columns) {
                std::uint32_t* const end = line + to * c.stride;
                for (std::uint32_t* p = line + from * c.stride; p <= end; p += c.stride) {
                    *p = c.colour;
                }
            } else {
                std::fill(line + from, line + to + 1, c.colour);
            }
        }
    }
}

// Every pixel whose centre lies within `radius` of `centre`.
void discFill(const Canvas& c, QPointF centre, double radius) {
    const std::int64_t first = std::max<std::int64_t>(ceilWhole(centre.y() - radius - 0.5), c.clip.top());
    const std::int64_t last =
        std::min<std::int64_t>(ceilWhole(centre.y() + radius - 0.5) - 1, c.clip.bottom());
    for (std::int64_t y = first; y <= last; ++y) {
        const double dy = double(y) + 0.5 - centre.y();
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        fillSpan(c.bits + y * c.stride, ceilWhole(centre.x() - half - 0.5),
                 ceilWhole(centre.x() + half - 0.5), c.clip, c.colour);
    }
}

} // namespace

bool PlainRaster::writable(const QImage& image) {
    const QImage::Format f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

void PlainRaster::polyline(QImage& image, const QRect& clip, std::span<const QPoint> points, bool closed,
                           QRgb color) {
    const QRect area = clip & image.rect();
    if (points.size() < 2 || area.isEmpty() || !writable(image)) {
        return;
    }
    const Canvas c{reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4, area,
                   std::uint32_t(color | 0xFF000000u)};
    for (std::size_t i = 1; i < points.size(); ++i) {
        writeSegment(c, points[i - 1], points[i]);
    }
    if (closed && points.size() > 2) {
        writeSegment(c, points.back(), points.front());
    }
}

PlainRaster::Edge PlainRaster::makeEdge(QPoint a, QPoint b, int firstRow) {
    // On row y the crossing lies at x = a.x + (y + 0.5 - a.y) * w / h; the first pixel whose
    // centre is not left of it is ceil(x - 0.5) = ceil(q / (2h)) with
    // q = (2 a.x - 1) h + (2 (y - a.y) + 1) w, which grows by 2w per row.
    Edge e;
    const std::int64_t w = std::int64_t(b.x()) - a.x();
    const std::int64_t h = std::int64_t(b.y()) - a.y();
    e.Top = std::max(a.y(), firstRow);
    e.End = b.y();
    e.Denominator = 2 * h;
    const std::int64_t q = (2 * std::int64_t(a.x()) - 1) * h + (2 * (std::int64_t(e.Top) - a.y()) + 1) * w;
    e.Column = ceilDiv(q, e.Denominator);
    e.Rest = e.Column * e.Denominator - q;
    e.StepWhole = floorDiv(2 * w, e.Denominator);
    e.StepRest = 2 * w - e.StepWhole * e.Denominator;
    return e;
}

void PlainRaster::collectEdges(std::span<const QPoint> points, int firstRow, int lastRow) {
    edges_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        QPoint a = points[i];
        QPoint b = points[(i + 1) % points.size()];
        if (a.y() == b.y()) {
            continue;
        }
        if (a.y() > b.y()) {
            std::swap(a, b);
        }
        if (b.y() > firstRow && a.y() <= lastRow) {
            edges_.push_back(makeEdge(a, b, firstRow));
        }
    }
    std::sort(edges_.begin(), edges_.end(), [](const Edge& x, const Edge& y) { return x.Top < y.Top; });
}

int PlainRaster::updateActive(int row, std::size_t& next, int lastRow) {
    while (next < edges_.size() && edges_[next].Top <= row) {
        active_.push_back(next++);
    }
    std::erase_if(active_, [&](std::size_t i) { return edges_[i].End <= row; });
    int change = next < edges_.size() ? edges_[next].Top : lastRow + 1;
    for (const std::size_t i : active_) {
        change = std::min(change, edges_[i].End);
    }
    return change;
}

void PlainRaster::fillPolygon(QImage& image, const QRect& clip, std::span<const QPoint> points, QRgb color) {
    const QRect area = clip & image.rect();
    if (points.size() < 3 || area.isEmpty() || !writable(image)) {
        return;
    }
    int top = points[0].y(), bottom = points[0].y();
    for (const QPoint& p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const int firstRow = std::max(top, area.top());
    const int lastRow = std::min(bottom - 1, area.bottom());
    if (firstRow > lastRow) {
        return;
    }
    collectEdges(points, firstRow, lastRow);
    const std::uint32_t colour = color | 0xFF000000u;
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    const auto span = [&](std::uint32_t* row, std::int64_t from, std::int64_t to) {
        fillSpan(row, from, to, area, colour);
    };
    active_.clear();
    std::size_t next = 0;
    // The set of edges crossing a row changes only where an edge begins or ends.
    int change = firstRow;
    for (int y = firstRow; y <= lastRow; ++y) {
        if (y == change) {
            change = updateActive(y, next, lastRow);
        }
        std::uint32_t* row = bits + qsizetype(y) * stride;
        if (active_.size() == 2) {
            // Most rows of most buildings: one span.
            const std::int64_t a = edges_[active_[0]].Column, b = edges_[active_[1]].Column;
            span(row, std::min(a, b), std::max(a, b));
        } else {
            crossings_.clear();
            for (const std::size_t i : active_) {
                crossings_.push_back(edges_[i].Column);
            }
            std::sort(crossings_.begin(), crossings_.end());
            for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
                span(row, crossings_[k], crossings_[k + 1]);
            }
        }
        for (const std::size_t i : active_) {
            Edge& e = edges_[i];
            e.Column += e.StepWhole;
            e.Rest -= e.StepRest;
            if (e.Rest < 0) {
                ++e.Column;
                e.Rest += e.Denominator;
            }
        }
    }
}

void PlainRaster::fillPolygonF(QImage& image, const QRect& clip, std::span<const QPointF> points,
                               QRgb color) {
    const QRect area = clip & image.rect();
    if (points.size() < 3 || area.isEmpty() || !writable(image)) {
        return;
    }
    double top = points[0].y(), bottom = points[0].y();
    for (const QPointF& p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // Rows whose centre line y + 0.5 lies in [top, bottom).
    const int firstRow = std::max<int>(int(std::ceil(top - 0.5)), area.top());
    const int lastRow = std::min<int>(int(std::ceil(bottom - 0.5)) - 1, area.bottom());
    const std::uint32_t colour = color | 0xFF000000u;
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double yc = y + 0.5;
        crossings_.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            QPointF a = points[i], b = points[(i + 1) % points.size()];
            if (a.y() > b.y()) {
                std::swap(a, b);
            }
            // Each row's crossing is worked out on its own, so clipped pieces agree with the whole.
            if (a.y() <= yc && yc < b.y()) {
                const double x = a.x() + (yc - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                crossings_.push_back(ceilWhole(x - 0.5));
            }
        }
        std::sort(crossings_.begin(), crossings_.end());
        std::uint32_t* row = bits + qsizetype(y) * stride;
        for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
            fillSpan(row, crossings_[k], crossings_[k + 1], area, colour);
        }
    }
}

void PlainRaster::fillConvexF(QImage& image, const QRect& clip, std::span<const QPointF> points, QRgb color) {
    const QRect area = clip & image.rect();
    if (points.size() < 3 || area.isEmpty() || !writable(image)) {
        return;
    }
    if (points.size() > kConvexMax) {
        fillPolygonF(image, clip, points, color);
        return;
    }
    convexFill<false>(canvasOf(image, area, color), points);
}

void PlainRaster::fillDisc(QImage& image, const QRect& clip, QPointF centre, double radius, QRgb color) {
    const QRect area = clip & image.rect();
    if (radius <= 0 || area.isEmpty() || !writable(image)) {
        return;
    }
    discFill(canvasOf(image, area, color), centre, radius);
}

void PlainRaster::widePolyline(QImage& image, const QRect& clip, std::span<const QPoint> points, double width,
                               Qt::PenCapStyle cap, QRgb color) {
    const bool squareEnds = cap == Qt::SquareCap;
    const QRect area = clip & image.rect();
    if (points.size() < 2 || width <= 0 || area.isEmpty() || !writable(image)) {
        return;
    }
    const Canvas c = canvasOf(image, area, color);
    const bool thin = width <= 4;
    const double half = width / 2;
    // The band runs through the centres of the pixels at the points, as thin lines do: a line
    // of odd width is centred on its pixels, one of even width covers as many rows above them
    // as from them downwards.
    const auto centreOf = [](QPoint p) { return QPointF(p.x() + 0.5, p.y() + 0.5); };
    for (std::size_t i = 1; i < points.size(); ++i) {
        QPointF a = centreOf(points[i - 1]), b = centreOf(points[i]);
        // Whole pixel steps well inside 2^28: no overflow for hypot's slower care to guard.
        const double length =
            std::sqrt((b.x() - a.x()) * (b.x() - a.x()) + (b.y() - a.y()) * (b.y() - a.y()));
        if (length == 0) {
            continue;
        }
        const QPointF u((b.x() - a.x()) / length, (b.y() - a.y()) / length);
        if (squareEnds) {
            if (i == 1) {
                a -= u * half;
            }
            if (i + 1 == points.size()) {
                b += u * half;
            }
        }
        const QPointF n(-u.y() * half, u.x() * half);
        const QPointF quad[4] = {a + n, b + n, b - n, a - n};
        // A steep thin band is a few long columns; a wide one stays in rows, filled far
        // faster than a column is stepped down.
        if (thin && std::abs(b.y() - a.y()) > std::abs(b.x() - a.x())) {
            convexFill<true>(c, quad);
        } else {
            convexFill<false>(c, quad);
        }
    }
    // Round joins everywhere, and round ends when the cap is round.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool end = i == 0 || i + 1 == points.size();
        if (!end || cap == Qt::RoundCap) {
            discFill(c, centreOf(points[i]), half);
        }
    }
}

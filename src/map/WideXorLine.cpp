// Wide xor lines as runs of pixels: each segment's rows found from its round-ended band, the
// union of all segments gathered in a bit per pixel, then read back row by row.
#include "map/WideXorLine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

__extension__ using Wide = __int128;

bool withinHalfWidth(std::int64_t x, std::int64_t y, std::int64_t width2) {
    return 4 * (x * x + y * y) <= width2;
}

// One bit per pixel of a box, a row of 64-bit words per pixel row.
class PixelBits {
public:
    explicit PixelBits(const QRect& box)
        : box_(box)
        , words_((box.width() + 63) / 64)
        , bits_(store()) {
        // One store kept per thread: a fresh one for every paint cost its page faults each time.
        bits_.assign(std::size_t(words_) * std::size_t(box.height()), 0);
    }

    void mark(int y, int x0, int x1) {
        std::uint64_t* row = bits_.data() + std::size_t(y - box_.top()) * std::size_t(words_);
        const auto from = unsigned(x0 - box_.left());
        const auto to = unsigned(x1 - box_.left());
        const std::uint64_t all = ~std::uint64_t(0);
        const unsigned first = from / 64, last = to / 64;
        const std::uint64_t head = all << (from % 64);
        const std::uint64_t tail = all >> (63 - to % 64);
        if (first == last) {
            row[first] |= head & tail;
            return;
        }
        row[first] |= head;
        for (unsigned w = first + 1; w < last; ++w) {
            row[w] = all;
        }
        row[last] |= tail;
    }

    // Calls take(y, x0, x1) for every run, row by row from the left.
    template <typename Take> void forEachRun(Take take) const {
        const int end = words_ * 64;
        for (int r = 0; r < box_.height(); ++r) {
            const std::uint64_t* row = bits_.data() + std::size_t(r) * std::size_t(words_);
            int x = 0;
            while (x < end) {
                const std::uint64_t rest = row[x / 64] >> (x % 64);
                if (rest == 0) {
                    x = (x / 64 + 1) * 64;
                    continue;
                }
                x += std::countr_zero(rest);
                const int start = x;
                // The ones from x on, word after word while a run reaches a word's end.
                for (;;) {
                    const int n = std::countr_one(row[x / 64] >> (x % 64));
                    x += n;
                    if (n == 0 || x % 64 != 0 || x >= end) {
                        break;
                    }
                }
                take(box_.top() + r, box_.left() + start, box_.left() + x - 1);
            }
        }
    }

private:
    static std::vector<std::uint64_t>& store() {
        thread_local std::vector<std::uint64_t> kept;
        return kept;
    }

    QRect box_;
    int words_;
    std::vector<std::uint64_t>& bits_;
};

// Up to this far out, the ends found in doubles are off by far less than kNearWhole.
constexpr int kFloatSure = 1 << 13;
constexpr double kNearWhole = 1e-6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The x range of a row of a segment's band: two pairs of bounds, each linear in the row.
struct BandRow {
    double Lo = -kInfinity;
    double Hi = kInfinity;
};

// The x where From <= C * x + K <= To, with K = Slope * (y - y0) + Base, as a function of y.
class RowLimit {
public:
    RowLimit(double c, double base, double slope, double from, double to, int y0)
        : y0_(y0) {
        if (c == 0) {
            // No bound on x; the row is in or out as a whole.
            flat_ = true;
            base_ = base;
            slope_ = slope;
            from_ = from;
            to_ = to;
            return;
        }
        const double inverse = 1 / c;
        // x = (From - K) / C and (To - K) / C, the smaller first.
        lo_ = (c > 0 ? from - base : to - base) * inverse;
        hi_ = (c > 0 ? to - base : from - base) * inverse;
        step_ = -slope * inverse;
    }

    void narrow(int y, BandRow& row) const {
        const double t = y - y0_;
        if (flat_) {
            const double k = base_ + slope_ * t;
            if (k < from_ || k > to_) {
                row.Lo = kInfinity;
                row.Hi = -kInfinity;
            }
            return;
        }
        row.Lo = std::max(row.Lo, lo_ + step_ * t);
        row.Hi = std::min(row.Hi, hi_ + step_ * t);
    }

private:
    int y0_;
    bool flat_ = false;
    double lo_ = 0, hi_ = 0, step_ = 0;
    double base_ = 0, slope_ = 0, from_ = 0, to_ = 0;
};

// Widens [lo, hi] by the chord of row y through the disc of radius r round c.
void addDisc(QPoint c, double r, int y, double& lo, double& hi) {
    const double dy = y - c.y();
    const double h2 = r * r - dy * dy;
    if (h2 >= 0) {
        const double h = std::sqrt(h2);
        lo = std::min(lo, c.x() - h);
        hi = std::max(hi, c.x() + h);
    }
}

// The first whole x at or above v (v well inside the int range).
int ceilOf(double v) {
    const int t = int(v);
    return t < v ? t + 1 : t;
}

// Marks the pixels of one segment's round-ended band inside the box.
void markSegment(QPoint a, QPoint b, int width, const QRect& box, PixelBits& bits) {
    const double r = width / 2.0;
    const int top = std::max(box.top(), int(std::ceil(std::min(a.y(), b.y()) - r)));
    const int bottom = std::min(box.bottom(), int(std::floor(std::max(a.y(), b.y()) + r)));
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    const double across = r * std::sqrt(length2);
    // Along the segment: 0 <= (x - ax) dx + (y - ay) dy <= length²; across it:
    // |(x - ax) dy - (y - ay) dx| <= r length.
    const RowLimit along(dx, -a.x() * dx, dy, 0, length2, a.y());
    const RowLimit side(dy, -a.x() * dy, -dx, -across, across, a.y());
    const auto covers = [&](int x, int y) { return WideSegmentCovers(a, b, width, {x, y}); };
    const bool exact =
        std::max({std::abs(a.x()), std::abs(a.y()), std::abs(b.x()), std::abs(b.y())}) > kFloatSure;
    const double left = box.left() - 2;
    const double right = box.right() + 2;
    for (int y = top; y <= bottom; ++y) {
        double lo = kInfinity, hi = -kInfinity;
        if (std::abs(y - a.y()) <= r) {
            addDisc(a, r, y, lo, hi);
        }
        if (std::abs(y - b.y()) <= r) {
            addDisc(b, r, y, lo, hi);
        }
        if (length2 > 0) {
            BandRow band;
            along.narrow(y, band);
            side.narrow(y, band);
            if (band.Lo <= band.Hi) {
                lo = std::min(lo, band.Lo);
                hi = std::max(hi, band.Hi);
            }
        }
        if (lo > hi || lo > right || hi < left) {
            continue;
        }
        // The ends as floating point finds them; one that lies next to a whole pixel, or comes
        // from coordinates too large for doubles to be sure, is set right by the exact test (a
        // row of a convex band holds its pixels in one piece). An end well outside the box is
        // the box's edge.
        int x0 = box.left();
        int x1 = box.right();
        if (lo >= left) {
            x0 = ceilOf(lo);
            if (exact || x0 - lo < kNearWhole || x0 - lo > 1 - kNearWhole) {
                while (covers(x0 - 1, y)) {
                    --x0;
                }
                while (x0 <= x1 && !covers(x0, y)) {
                    ++x0;
                }
            }
        }
        if (hi <= right) {
            x1 = ceilOf(hi);
            if (x1 != hi) {
                --x1;
            }
            if (exact || hi - x1 < kNearWhole || hi - x1 > 1 - kNearWhole) {
                while (covers(x1 + 1, y)) {
                    ++x1;
                }
                while (x1 >= x0 && !covers(x1, y)) {
                    --x1;
                }
            }
        }
        x0 = std::max(x0, box.left());
        x1 = std::min(x1, box.right());
        if (x0 <= x1) {
            bits.mark(y, x0, x1);
        }
    }
}

} // namespace

bool WideSegmentCovers(QPoint A, QPoint B, int Width, QPoint Pixel) {
    const std::int64_t width2 = std::int64_t(Width) * Width;
    const std::int64_t vx = Pixel.x() - std::int64_t(A.x());
    const std::int64_t vy = Pixel.y() - std::int64_t(A.y());
    const std::int64_t dx = B.x() - std::int64_t(A.x());
    const std::int64_t dy = B.y() - std::int64_t(A.y());
    const std::int64_t dot = vx * dx + vy * dy;
    const std::int64_t length2 = dx * dx + dy * dy;
    if (dot <= 0 || length2 == 0) {
        return withinHalfWidth(vx, vy, width2);
    }
    if (dot >= length2) {
        return withinHalfWidth(vx - dx, vy - dy, width2);
    }
    const Wide cross = Wide(vx) * dy - Wide(vy) * dx;
    return 4 * cross * cross <= Wide(width2) * length2;
}

namespace {

// The smallest rectangle holding every point (at least one).
QRect pathBounds(std::span<const QPoint> points) {
    int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPoint& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Hands over the pixels of the path inside Clip, gathered in the thread's bit store.
template <typename Take>
void forEachWideLineRun(std::span<const QPoint> points, int width, bool closed, const QRect& clip,
                        Take take) {
    if (points.size() < 2 || width < 1) {
        return;
    }
    const int reach = width / 2 + 1;
    const QRect box = pathBounds(points).adjusted(-reach, -reach, reach, reach) & clip;
    if (box.isEmpty()) {
        return;
    }
    PixelBits bits(box);
    const std::size_t n = points.size();
    const std::size_t segments = closed && n > 2 ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        markSegment(points[i], points[(i + 1) % n], width, box, bits);
    }
    bits.forEachRun(take);
}

} // namespace

std::vector<TPixelRun> WideLineRuns(std::span<const QPoint> Points, int Width, bool Closed,
                                    const QRect& Clip) {
    std::vector<TPixelRun> out;
    forEachWideLineRun(Points, Width, Closed, Clip, [&](int y, int x0, int x1) {
        out.push_back({y, x0, x1});
    });
    return out;
}

namespace {

// Flips the runs' pixels through the picture's own buffer, never a detached copy: a painter may
// be drawing into it.
class RunFlipper {
public:
    RunFlipper(QImage& image, QRgb colour)
        : bits_(const_cast<uchar*>(image.constBits()))
        , stride_(image.bytesPerLine())
        , flip_(colour & 0x00FFFFFF) {}

    void operator()(int y, int x0, int x1) const {
        auto* row = reinterpret_cast<QRgb*>(bits_ + stride_ * y);
        for (int x = x0; x <= x1; ++x) {
            row[x] ^= flip_;
        }
    }

private:
    uchar* bits_;
    qsizetype stride_;
    QRgb flip_;
};

// The whole pixels x with Lo <= x < Hi, as the raster engine samples a filled edge.
std::pair<int, int> sampled(double lo, double hi) {
    return {int(std::ceil(lo)), int(std::ceil(hi)) - 1};
}

} // namespace

void XorWideLine(QImage& Image, std::span<const QPoint> Points, int Width, bool Closed, const QRect& Clip,
                 QRgb Colour) {
    forEachWideLineRun(Points, Width, Closed, Clip & Image.rect(), RunFlipper(Image, Colour));
}

bool AlongTheAxes(std::span<const QPoint> Points, bool Closed) {
    const std::size_t n = Points.size();
    const std::size_t segments = Closed && n > 2 ? n : n - 1;
    for (std::size_t i = 0; n >= 2 && i < segments; ++i) {
        const QPoint a = Points[i], b = Points[(i + 1) % n];
        if (a.x() != b.x() && a.y() != b.y()) {
            return false;
        }
    }
    return n >= 2;
}

void XorDottedLine(QImage& Image, std::span<const QPoint> Points, int Width, bool Closed, const QRect& Clip,
                   QRgb Colour) {
    const QRect clip = Clip & Image.rect();
    if (!AlongTheAxes(Points, Closed) || Width < 1 || clip.isEmpty()) {
        return;
    }
    const QRect box = pathBounds(Points).adjusted(-Width, -Width, Width, Width) & clip;
    if (box.isEmpty()) {
        return;
    }
    PixelBits bits(box);
    const double half = Width / 2.0;
    // A dot of the given stretch of an edge, with square ends: the box it covers, sampled.
    const auto markDot = [&](QPoint a, QPoint b, double from, double to) {
        const int sx = b.x() > a.x() ? 1 : (b.x() < a.x() ? -1 : 0);
        const int sy = b.y() > a.y() ? 1 : (b.y() < a.y() ? -1 : 0);
        const double x0 = a.x() + sx * from, x1 = a.x() + sx * to;
        const double y0 = a.y() + sy * from, y1 = a.y() + sy * to;
        const auto [c0, c1] = sampled(std::min(x0, x1) - half, std::max(x0, x1) + half);
        const auto [r0, r1] = sampled(std::min(y0, y1) - half, std::max(y0, y1) + half);
        const int xl = std::max(c0, box.left()), xr = std::min(c1, box.right());
        for (int y = std::max(r0, box.top()); xl <= xr && y <= std::min(r1, box.bottom()); ++y) {
            bits.mark(y, xl, xr);
        }
    };
    // Dots of one width with gaps of two, the pattern running on round the corners.
    const double period = 3.0 * Width;
    double walked = 0;
    const std::size_t n = Points.size();
    const std::size_t segments = Closed && n > 2 ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const QPoint a = Points[i], b = Points[(i + 1) % n];
        const double length = std::abs(b.x() - a.x()) + std::abs(b.y() - a.y());
        // The first dot that reaches into this edge.
        double dot = std::floor(walked / period) * period;
        for (; dot < walked + length; dot += period) {
            const double from = std::max(dot, walked) - walked;
            const double to = std::min(dot + Width, walked + length) - walked;
            if (to >= from && dot + Width > walked) {
                markDot(a, b, from, to);
            }
        }
        walked += length;
    }
    bits.forEachRun(RunFlipper(Image, Colour));
}

bool XorWideLineFormat(QImage::Format Format) {
    return Format == QImage::Format_RGB32 || Format == QImage::Format_ARGB32 ||
           Format == QImage::Format_ARGB32_Premultiplied;
}

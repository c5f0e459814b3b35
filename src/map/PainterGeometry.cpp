// Painter geometry helpers.
#include "map/PainterGeometry.h"

#include "map/MapRound.h"

#include <cmath>
#include <limits>

namespace {

// Moves `from` toward `to` by `distance`; the segment's length is taken in whole units, and a
// segment of no length leaves the point where it is.
QPointF toward(QPointF from, QPointF to, double distance) {
    const double length = roundInt(std::hypot(to.x() - from.x(), to.y() - from.y()));
    if (length == 0) {
        return from;
    }
    return from + (to - from) * (distance / length);
}

QPointF mid(QPointF a, QPointF b) {
    return (a + b) / 2;
}

} // namespace

std::array<QPointF, 13> EllipseToBezier(QPointF A, QPointF B, QPointF C, QPointF D) {
    constexpr double k = 0.2761423749154;
    const double ab = k * std::hypot(B.x() - A.x(), B.y() - A.y());
    const double bc = k * std::hypot(C.x() - B.x(), C.y() - B.y());
    const QPointF mAB = mid(A, B), mBC = mid(B, C), mCD = mid(C, D), mDA = mid(D, A);
    return {mAB, toward(mAB, B, ab), toward(mBC, B, bc), mBC, toward(mBC, C, bc), toward(mCD, C, ab),
            mCD, toward(mCD, D, ab), toward(mDA, D, bc), mDA, toward(mDA, A, bc), toward(mAB, A, ab),
            mAB};
}

void FlattenBezier(std::span<const TQobMapPoint> Points, int LastIndex, std::vector<TQobMapPoint>& out) {
    const int last = std::min<int>(LastIndex, int(Points.size()) - 1);
    for (int i = 0; i + 3 <= last; i += 3) {
        const TQobMapPoint p0 = Points[i], p1 = Points[i + 1], p2 = Points[i + 2], p3 = Points[i + 3];
        const double cx = 3.0 * (p1.X - p0.X), cy = 3.0 * (p1.Y - p0.Y);
        const double bx = 3.0 * (p2.X - p1.X) - cx, by = 3.0 * (p2.Y - p1.Y) - cy;
        const double ax = p3.X - p0.X - cx - bx, ay = p3.Y - p0.Y - cy - by;
        for (int s = 0; s < 20; ++s) {
            const double t = s * 0.05;
            out.push_back({float(p0.X + cx * t + bx * t * t + ax * t * t * t),
                           float(p0.Y + cy * t + by * t * t + ay * t * t * t)});
        }
        out.push_back(p3);
    }
}

bool PointInPolygon(std::span<const TQobMapPoint> Points, float X, float Y) {
    // Half-open crossings: an edge counts when exactly one of its ends lies below the point's row,
    // so a vertex on that row is counted once, by the edge that leaves it downwards. Counting
    // every edge whose lower end is on the row would count a side vertex twice and put whole rows
    // of a diamond outside it.
    const std::size_t n = Points.size();
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const TQobMapPoint a = Points[j];
        const TQobMapPoint b = Points[i];
        if ((a.Y > Y) == (b.Y > Y)) {
            continue;
        }
        const double t = (double(Y) - a.Y) / (double(b.Y) - a.Y);
        if (X <= a.X + t * (double(b.X) - a.X)) {
            inside = !inside;
        }
    }
    return inside;
}

void LabelPoint(const TQOBMapObjectMem& Object, float& X, float& Y) {
    if (Object.ObjectType != cPolygon) {
        return;
    }
    const auto nodes = Object.nodes();
    if (PointInPolygon(nodes, X, Y)) {
        return;
    }
    const TQobMapPoint p1 = Object.Frame[0];
    const double sx = std::abs(double(Object.Frame[1].X) - p1.X) / 7;
    const double sy = std::abs(double(Object.Frame[3].Y) - p1.Y) / 7;
    double best = std::numeric_limits<double>::infinity();
    float bx = X, by = Y;
    for (int r = 0; r <= 6; ++r) {
        for (int j = 1; j <= 7; ++j) {
            const float gx = float(p1.X + sx * j);
            const float gy = float(p1.Y + sy * r);
            if (!PointInPolygon(nodes, gx, gy)) {
                continue;
            }
            const double d = std::hypot(double(gx) - X, double(gy) - Y);
            if (d < best) {
                best = d;
                bx = gx;
                by = gy;
            }
        }
    }
    X = bx;
    Y = by;
}

TColor ContrastColor(TColor Color) {
    const QColor c = toQColor(Color);
    const int sum = c.isValid() ? c.red() + c.green() + c.blue() : 0;
    return sum >= 450 ? clBlack : clWhite;
}

QPointF rotateAbout(QPointF p, QPointF centre, double degrees) {
    const double a = degrees * M_PI / 180;
    const double dx = p.x() - centre.x();
    const double dy = p.y() - centre.y();
    return {centre.x() + dx * std::cos(a) + dy * std::sin(a),
            centre.y() - dx * std::sin(a) + dy * std::cos(a)};
}

double distanceFromLine(QPointF P1, QPointF P2, QPointF Q) {
    double a = std::hypot(P2.x() - P1.x(), P2.y() - P1.y());
    if (a == 0) {
        a = 1e-5;
    }
    const double cross = (P2.x() - P1.x()) * (Q.y() - P1.y()) - (P2.y() - P1.y()) * (Q.x() - P1.x());
    return std::abs(cross) / a;
}

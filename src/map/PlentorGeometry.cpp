// Frames of objects, the extent of the map and the point tests of polygons and lines.
#include "map/PlentorCore.h"

#include "map/MapRound.h"
#include "map/MapTools.h"
#include "map/PainterGeometry.h"
#include "map/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

// A running min/max box; every use seeds it with a real point, so there is no empty state to
// handle.
struct Bounds {
    float minX, minY, maxX, maxY;
    void add(const TQobMapPoint& p) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
};

// Widens the box by margin on each side and writes the corners in the order min-min, max-min,
// max-max, min-max, so Frame[0] and Frame[2] are the opposite corners CalcExtent reads; e.g. x
// 0..10 with margin 1 gives corners at -1 and 11.
void setBox(TQOBMapObjectMem& o, Bounds b, float margin) {
    b.minX -= margin;
    b.minY -= margin;
    b.maxX += margin;
    b.maxY += margin;
    o.Frame[0] = {b.minX, b.minY};
    o.Frame[1] = {b.maxX, b.minY};
    o.Frame[2] = {b.maxX, b.maxY};
    o.Frame[3] = {b.minX, b.maxY};
}

} // namespace

// Rewrites Object.Frame according to the object's type. An unknown type, missing data or an
// unreadable payload returns early and leaves the old frame untouched.
void TPlentorCore::CalcBounds(TQOBMapObjectMem& Object) const {
    if (Object.ObjectType >= kObjectTypeCount || !Object.Data) {
        return;
    }
    // Node-based shapes and groups are widened by this so the drawn stroke stays inside the frame;
    // bitmaps get no margin.
    const float halfPen = Object.Pen.Width / 2;
    switch (Object.ObjectType) {
    case cText: {
        TQOBMapText text;
        if (!GetObjectText(Object, text)) {
            return;
        }
        // Font 1 picks the second face; any other value falls back to the first.
        const QString face = text.Font == 1 ? options_.FontSystem1() : options_.FontSystem();
        const QSizeF size = TextMetrics::measure(face, text.Size, text.Text);
        const TQobMapPoint a{text.X, text.Y};
        const float w = float(size.width());
        const float h = float(size.height());
        // The box turns about the anchor, counter-clockwise on the screen for a positive angle.
        Object.Frame[0] = a;
        Object.Frame[1] = {a.X + w, a.Y};
        Object.Frame[2] = {a.X + w, a.Y + h};
        Object.Frame[3] = {a.X, a.Y + h};
        for (int i = 1; i < 4; ++i) {
            // Frame[0] is the pivot and stays put; the stored angle is divided by ten before
            // turning the other three corners.
            RotatePointF(Object.Frame[i].X, Object.Frame[i].Y, text.Angle / 10.0, a.X, a.Y);
        }
        return;
    }
    case cBitmap: {
        TQOBMapBitmap bitmap;
        if (!GetObjectBitmapData(Object, bitmap)) {
            return;
        }
        Bounds b{bitmap.Corners[0].X, bitmap.Corners[0].Y, bitmap.Corners[0].X, bitmap.Corners[0].Y};
        for (const TQobMapPoint& p : bitmap.Corners) {
            b.add(p);
        }
        setBox(Object, b, 0);
        return;
    }
    case cZametka: {
        // blockAnchor needs the first 8 bytes. The frame collapses onto the anchor, and the hit
        // test measures the icon around it instead.
        if (Object.Data->Block.size() < 8) {
            return;
        }
        const TQobMapPoint a = blockAnchor(Object.Data->Block);
        std::fill(std::begin(Object.Frame), std::end(Object.Frame), a);
        return;
    }
    case cGroup: {
        TQobMapList* children = Object.mutableChildren();
        if (!children || children->empty()) {
            return;
        }
        // Children are framed first, recursing into nested groups, so the group box is built from
        // their current frames.
        for (TQOBMapObjectMem& child : *children) {
            CalcBounds(child);
        }
        // Seeded from the first child, so a child whose frame could not be recomputed still counts
        // with its old frame.
        const TQobMapPoint first = children->front().Frame[0];
        Bounds b{first.X, first.Y, first.X, first.Y};
        for (const TQOBMapObjectMem& child : *children) {
            for (const TQobMapPoint& p : child.Frame) {
                b.add(p);
            }
        }
        setBox(Object, b, halfPen);
        return;
    }
    default: {
        const auto nodes = Object.nodes();
        if (nodes.empty()) {
            return;
        }
        Bounds b{nodes[0].X, nodes[0].Y, nodes[0].X, nodes[0].Y};
        for (const TQobMapPoint& p : nodes) {
            b.add(p);
        }
        setBox(Object, b, halfPen);
        return;
    }
    }
}

// P0 is taken as the low corner and P2 as the high one, matching setBox's Frame[0] and Frame[2].
void TPlentorCore::ExtendExtent(const TQobMapPoint& P0, const TQobMapPoint& P2) {
    TMapExtent& e = document_->Extent;
    e.MinX = std::min(e.MinX, P0.X);
    e.MinY = std::min(e.MinY, P0.Y);
    e.MaxX = std::max(e.MaxX, P2.X);
    e.MaxY = std::max(e.MaxY, P2.Y);
}

void TPlentorCore::CalcExtent() {
    TMapDocument& doc = *document_;
    doc.Extent = TMapExtent();
    if (doc.Objects.empty()) {
        return;
    }
    // Seeded from the first object rather than the default extent, so the default values never
    // widen the result.
    const TQobMapPoint first = doc.Objects.front().Frame[0];
    doc.Extent = {first.X, first.Y, first.X, first.Y};
    for (const TQOBMapObjectMem& o : doc.Objects) {
        ExtendExtent(o.Frame[0], o.Frame[2]);
    }
}

bool TPlentorCore::PointInPolygon(std::span<const TQobMapPoint> Points, float X, float Y) {
    return ::PointInPolygon(Points, X, Y);
}

bool TPlentorCore::PointOnLine(double Width, const TQobMapPoint& P1, const TQobMapPoint& P2,
                               const TQobMapPoint& P) {
    // A zero width still gets half a unit of slack. The box test rejects distant points before any
    // root is taken.
    const double margin = Width == 0 ? 0.5 : Width / 2;
    if (P.X < std::min(P1.X, P2.X) - margin || P.X > std::max(P1.X, P2.X) + margin ||
        P.Y < std::min(P1.Y, P2.Y) - margin || P.Y > std::max(P1.Y, P2.Y) + margin) {
        return false;
    }
    const double bx = double(P2.X) - P1.X, by = double(P2.Y) - P1.Y;
    const double base = std::hypot(bx, by);
    double height = 0;
    if (base == 0) {
        // A segment of no length stands for one of 0.001: the triangle's height is then the
        // distance from the point, the product under the root kept from going negative.
        constexpr double eps = 0.001;
        const double a = std::hypot(double(P.X) - P1.X, double(P.Y) - P1.Y);
        const double s = (2 * a + eps) / 2;
        height = 2 * std::sqrt(std::max(0.0, s * (s - a) * (s - a) * (s - eps))) / eps;
    } else {
        // The cross product gives twice the area without the cancellation that makes the
        // triangle formula negative for points on the segment.
        height = std::fabs(bx * (double(P.Y) - P1.Y) - by * (double(P.X) - P1.X)) / base;
    }
    // The distance is rounded before the compare, so with Width 4 a height of 2.4 hits and 2.6
    // misses.
    return roundInt(height) <= Width / 2;
}

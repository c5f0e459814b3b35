// Street pieces inside a district polygon. Only street pieces are looked at, only those the grid
// index puts near the polygon's frame, and only those whose own frame meets it.
#include "catalog/DistrictFilter.h"

#include "catalog/MapKinds.h"
#include "map/PlentorCore.h"

#include <algorithm>

namespace DistrictFilter {
namespace {

// The side of R against the line through U and V: its sign, or 0 on the line.
float side(const TQobMapPoint& R, const TQobMapPoint& U, const TQobMapPoint& V) {
    // This is the cross product of R−U with V−U: for U = (0,0), V = (1,0) and R = (0,1), s = 0·0 −
    // 1·1 = −1.
    const float s = (R.X - U.X) * (V.Y - U.Y) - (R.Y - U.Y) * (V.X - U.X);
    return s;
}

// A zero on either side is never opposite, so an endpoint lying on the other line gives no
// crossing.
bool opposite(float a, float b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

bool crosses(const TQobMapPoint& P, const TQobMapPoint& Q, const TQobMapPoint& A, const TQobMapPoint& B) {
    // A proper crossing needs both tests: P and Q on opposite sides of AB, and A and B on opposite
    // sides of PQ.
    return opposite(side(P, A, B), side(Q, A, B)) && opposite(side(A, P, Q), side(B, P, Q));
}

struct TFrame {
    float X0, Y0, X1, Y1;
    bool meets(const TQOBMapObjectMem& o) const {
        float ox0 = o.Frame[0].X, oy0 = o.Frame[0].Y, ox1 = ox0, oy1 = oy0;
        for (const TQobMapPoint& c : o.Frame) {
            ox0 = std::min(ox0, c.X);
            oy0 = std::min(oy0, c.Y);
            ox1 = std::max(ox1, c.X);
            oy1 = std::max(oy1, c.Y);
        }
        // The comparisons are inclusive, so boxes that share only an edge or a corner still meet.
        return ox0 <= X1 && ox1 >= X0 && oy0 <= Y1 && oy1 >= Y0;
    }
};

TFrame frameOf(std::span<const TQobMapPoint> polygon) {
    // Seeded from the first point, so the polygon must not be empty; StreetsIn returns early on an
    // empty one.
    TFrame f{polygon[0].X, polygon[0].Y, polygon[0].X, polygon[0].Y};
    for (const TQobMapPoint& p : polygon) {
        f.X0 = std::min(f.X0, p.X);
        f.Y0 = std::min(f.Y0, p.Y);
        f.X1 = std::max(f.X1, p.X);
        f.Y1 = std::max(f.Y1, p.Y);
    }
    return f;
}

} // namespace

bool Inside(std::span<const TQobMapPoint> polygon, const TQobMapPoint& P) {
    const std::size_t n = polygon.size();
    if (n == 0) {
        return false;
    }
    const TQobMapPoint Q{P.X + 100.0f, P.Y + 100000.0f};
    int crossings = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // (k + 1) % n joins the last vertex back to the first; a square with 4 vertices tests
        // edges 0-1, 1-2, 2-3 and 3-0.
        if (crosses(P, Q, polygon[k], polygon[(k + 1) % n])) {
            ++crossings;
        }
    }
    // A point inside a convex polygon crosses one edge and counts as inside; a point outside it
    // crosses zero or two edges.
    return crossings % 2 == 1;
}

QStringList StreetsIn(const TPlentorCore& map, std::span<const TQobMapPoint> polygon) {
    QStringList streets;
    if (polygon.empty()) {
        return streets;
    }
    const TFrame frame = frameOf(polygon);
    const TQobMapList& objects = map.Objects();
    std::vector<std::int32_t> near;
    const TQobMapIndex& index = map.Document().Index;
    if (index.enabled()) {
        near = index.candidates(frame.X0, frame.Y0, frame.X1, frame.Y1);
        // std::unique drops only repeated indices that sit next to each other.
        near.erase(std::unique(near.begin(), near.end()), near.end());
    } else {
        // Without an index, every object is a candidate, in object order.
        near.resize(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            near[i] = std::int32_t(i);
        }
    }
    TAdres address;
    for (const std::int32_t i : near) {
        // Indices outside the object list are skipped rather than read.
        if (i < 0 || std::size_t(i) >= objects.size()) {
            continue;
        }
        const TQOBMapObjectMem& o = objects[std::size_t(i)];
        // The cheap tests come first (kind, address, frame overlap), so the per-node polygon test
        // runs only on street pieces near the district.
        if (o.Kind != MapKind::StreetLine || !o.address() || !frame.meets(o)) {
            continue;
        }
        map.GetObjectAddress(o, address);
        if (address.Street.isEmpty()) {
            continue;
        }
        const auto nodes = o.nodes();
        // One node inside is enough; a piece whose nodes all lie outside is not counted, even if
        // it crosses the district. Each piece adds its own name, so a street can appear several
        // times.
        if (std::any_of(nodes.begin(), nodes.end(),
                        [&](const TQobMapPoint& p) { return Inside(polygon, p); })) {
            streets << address.Street;
        }
    }
    return streets;
}

} // namespace DistrictFilter

// Whether a world point lies on one object, by type: polygons with their 3D walls, lines and
// curves within the pick zone, turned texts and pictures, note icons and groups.
#include "map/PlentorCore.h"

#include "map/MapTools.h"
#include "map/PainterGeometry.h"

#include <algorithm>

namespace {

// Buildings with more nodes than this are drawn flat, so they have no walls to hit either.
constexpr size_t kMaxWallNodes = 500;
constexpr float kMinWallHeight = 0.000001f;

} // namespace

bool TPlentorCore::hitPolygon3D(float X, float Y, std::span<const TQobMapPoint> Nodes, float Height) const {
    // The roof is the base moved by (Height, 0) turned by the 3D angle.
    float dx = Height;
    float dy = 0;
    RotatePointF(dx, dy, options_.View3DAngle(), 0, 0);
    std::vector<TQobMapPoint> roof(Nodes.begin(), Nodes.end());
    for (TQobMapPoint& p : roof) {
        p.X += dx;
        p.Y += dy;
    }
    if (PointInPolygon(roof, X, Y)) {
        return true;
    }
    const size_t n = Nodes.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const TQobMapPoint wall[4] = {roof[i], roof[j], Nodes[j], Nodes[i]};
        if (PointInPolygon(wall, X, Y)) {
            return true;
        }
    }
    return false;
}

bool TPlentorCore::hitPolyline(float X, float Y, std::span<const TQobMapPoint> Points,
                               double Tolerance) const {
    const TQobMapPoint p{X, Y};
    for (size_t i = 0; i + 1 < Points.size(); ++i) {
        if (PointOnLine(Tolerance, Points[i], Points[i + 1], p)) {
            return true;
        }
    }
    return false;
}

int TPlentorCore::HitTestObject(float X, float Y, int Index, const TQobMapList& List) {
    if (Index < 0 || size_t(Index) >= List.size()) {
        return -1;
    }
    const bool in3D = options_.View3D() && Scale() >= options_.MinScale3D();
    float height = List[size_t(Index)].Height;
    if (in3D && OnHeightObject) {
        OnHeightObject(List[size_t(Index)], height);
        // The handler belongs to the host; the list is read again in case it changed.
        if (size_t(Index) >= List.size()) {
            return -1;
        }
    }
    const TQOBMapObjectMem& o = List[size_t(Index)];
    if (!options_.mpEdit() && o.Kind == 0) {
        return -1;
    }
    // Texts and notes have no box test of their own, but a text's box holds its turned frame and
    // a note's box is unbounded, so the one test serves every type.
    if (THitBox::of(o, height).excludes(X, Y)) {
        return -1;
    }
    const double tolerance = options_.ZoneFindLine() * 100.0 / Scale() + o.Pen.Width;
    const auto nodes = o.nodes();
    bool hit = false;
    switch (o.ObjectType) {
    case cPolygon:
        hit = PointInPolygon(nodes, X, Y) ||
              (in3D && height >= kMinWallHeight && nodes.size() <= kMaxWallNodes && !nodes.empty() &&
               hitPolygon3D(X, Y, nodes, height));
        break;
    case cLine:
        hit = nodes.size() >= 2 && hitPolyline(X, Y, nodes, tolerance);
        break;
    case cText:
        hit = PointInPolygon(o.Frame, X, Y);
        break;
    case cBitmap: {
        TQOBMapBitmap bitmap;
        hit = GetObjectBitmapData(o, bitmap) && PointInPolygon(bitmap.Corners, X, Y);
        break;
    }
    case cBezier:
        flattened_.clear();
        FlattenBezier(nodes, int(nodes.size()) - 1, flattened_);
        hit = hitPolyline(X, Y, flattened_, tolerance);
        break;
    case cEllipse:
        if (nodes.size() >= 4) {
            const auto toPoint = [](const TQobMapPoint& p) { return QPointF(p.X, p.Y); };
            const auto arcs =
                EllipseToBezier(toPoint(nodes[0]), toPoint(nodes[1]), toPoint(nodes[2]), toPoint(nodes[3]));
            std::array<TQobMapPoint, 13> controls;
            std::transform(arcs.begin(), arcs.end(), controls.begin(), [](const QPointF& p) {
                return TQobMapPoint{float(p.x()), float(p.y())};
            });
            flattened_.clear();
            FlattenBezier(controls, int(controls.size()) - 1, flattened_);
            hit = PointInPolygon(flattened_, X, Y);
        }
        break;
    case cZametka:
        // The anchor alone is read: notes skip the frame test, so this runs for every note.
        if (o.Data && o.Data->Block.size() >= 8) {
            const TQobMapPoint a = blockAnchor(o.Data->Block);
            const QSize icon = noteIconSize(o);
            const double halfW = icon.width() * 100.0 / Scale() / 2;
            const double halfH = icon.height() * 100.0 / Scale() / 2;
            hit = X >= a.X - halfW && X <= a.X + halfW && Y >= a.Y - halfH && Y <= a.Y + halfH;
        }
        break;
    case cGroup: {
        const TQobMapList& children = o.children();
        for (int i = 0; i < int(children.size()) && !hit; ++i) {
            hit = HitTestObject(X, Y, i, children) >= 0;
        }
        break;
    }
    case cBezierFill:
        flattened_.clear();
        FlattenBezier(nodes, int(nodes.size()) - 1, flattened_);
        hit = PointInPolygon(flattened_, X, Y);
        break;
    default:
        hit = true; // points and unknown types: the frame decides
        break;
    }
    return hit ? Index : -1;
}

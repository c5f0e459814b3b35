// Handle positions of the selected object.
#include "map/MapHandles.h"

#include <cmath>

namespace {

float mid(float a, float b) {
    return a + std::abs(a - b) / 2;
}

// The node's place in a curve's run of anchor, control, control, anchor, ...: 0 for the first
// node, then 1, 2, 3 over and over; 0 and 3 are anchors.
int bezierStep(int node) {
    return node == 0 ? 0 : (node - 1) % 3 + 1;
}

void addNodeHandles(const TQOBMapObjectMem& o, std::vector<TObjectHandle>& out) {
    const std::span<const TQobMapPoint> nodes = o.nodes();
    const int n = int(nodes.size());
    const bool curve = o.ObjectType == cBezier || o.ObjectType == cBezierFill;
    for (int i = 0; i < n; ++i) {
        TObjectHandle h{TObjectHandle::Node, i, nodes[std::size_t(i)], {}};
        if (curve) {
            const int k = bezierStep(i);
            if (k == 0 || k == 3) {
                h.Kind = TObjectHandle::BezierAnchor;
            } else {
                // The first control point belongs to the anchor before it, the second to the one
                // after it; a curve cut short leaves the second with its own place.
                const int anchor = k == 1 ? i - 1 : std::min(i + 1, n - 1);
                h.Kind = TObjectHandle::BezierControl;
                h.Linked = nodes[std::size_t(anchor)];
            }
        }
        out.push_back(h);
    }
}

} // namespace

TQobMapPoint ResizeHandlePoint(const TQOBMapObjectMem& Object, int Index) {
    const TQobMapPoint* c = Object.Frame;
    switch (Index) {
    case 0:
        return c[0];
    case 1:
        return {mid(c[0].X, c[1].X), c[0].Y};
    case 2:
        return c[1];
    case 3:
        return {c[1].X, mid(c[1].Y, c[2].Y)};
    case 4:
        return c[2];
    case 5:
        return {mid(c[0].X, c[1].X), c[2].Y};
    case 6:
        return c[3];
    case 7:
        return {c[0].X, mid(c[1].Y, c[2].Y)};
    default:
        return {};
    }
}

std::vector<TObjectHandle> ObjectHandles(const TQOBMapObjectMem& Object, int EditMode) {
    std::vector<TObjectHandle> out;
    switch (EditMode) {
    case emResize:
        for (const int i : {0, 2, 4, 6, 1, 5, 7, 3}) {
            out.push_back({TObjectHandle::Resize, i, ResizeHandlePoint(Object, i), {}});
        }
        break;
    case emNodes:
        switch (Object.ObjectType) {
        case cPolygon:
        case cLine:
        case cPixel:
        case cBezier:
        case cBezierFill:
            addNodeHandles(Object, out);
            break;
        default:
            break;
        }
        break;
    case emRotate:
        for (int i = 0; i < 4; ++i) {
            out.push_back({TObjectHandle::RotateCorner, i, Object.Frame[i], {}});
        }
        if (Object.ObjectType != cZametka) {
            out.push_back({TObjectHandle::RotationCentre, 0, Object.Center, {}});
        }
        break;
    default:
        break;
    }
    return out;
}

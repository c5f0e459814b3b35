// Hit tests of the handles of a selected object.
#include "map/MapHandleHits.h"

#include "map/PlentorCursors.h"

#include <algorithm>
#include <cmath>

namespace {

// The indexes of the handles of the kinds accepted that P hits, in drawing order.
template <typename Accept>
std::vector<int> hits(const TQOBMapObjectMem& object, int editMode, Accept accept, const ViewTransform& view,
                      QPoint p, int sizeRect) {
    // Handles are visited in the order ObjectHandles returns them, and each one that passes both
    // the kind filter and the hit test adds its Index.
    std::vector<int> out;
    for (const TObjectHandle& h : ObjectHandles(object, editMode)) {
        if (accept(h.Kind) && HandleHit(view, h.At, p, sizeRect)) {
            out.push_back(h.Index);
        }
    }
    return out;
}

// Used as the kind filter for handle types that accept a single kind.
template <TObjectHandle::TKind Kind> bool is(TObjectHandle::TKind kind) {
    return kind == Kind;
}

// Node editing accepts plain nodes and both kinds of Bezier handle.
bool isNode(TObjectHandle::TKind kind) {
    return kind == TObjectHandle::Node || kind == TObjectHandle::BezierAnchor ||
           kind == TObjectHandle::BezierControl;
}

// Returns -1 when nothing was hit; otherwise the smallest index wins when handles overlap at small
// zoom.
int lowest(const std::vector<int>& indexes) {
    return indexes.empty() ? -1 : *std::min_element(indexes.begin(), indexes.end());
}

} // namespace

// The test is an inclusive square around the handle. With SizeRect 4 and the handle at x = 100.5,
// client x from 97 to 104 hits.
bool HandleHit(const ViewTransform& View, const TQobMapPoint& Handle, QPoint P, int SizeRect) {
    const QPointF s = View.toScreen(Handle);
    return std::abs(P.x() - s.x()) <= SizeRect && std::abs(P.y() - s.y()) <= SizeRect;
}

int ResizeHandleAt(const TQOBMapObjectMem& Object, const ViewTransform& View, QPoint P, int SizeRect) {
    return lowest(hits(Object, emResize, is<TObjectHandle::Resize>, View, P, SizeRect));
}

int RotateCornerAt(const TQOBMapObjectMem& Object, const ViewTransform& View, QPoint P, int SizeRect) {
    return lowest(hits(Object, emRotate, is<TObjectHandle::RotateCorner>, View, P, SizeRect));
}

bool RotationCentreAt(const TQOBMapObjectMem& Object, const ViewTransform& View, QPoint P, int SizeRect) {
    return !hits(Object, emRotate, is<TObjectHandle::RotationCentre>, View, P, SizeRect).empty();
}

// When nodes overlap, the highest index is returned, unlike the resize and corner tests, which
// take the lowest.
int NodeHandleAt(const TQOBMapObjectMem& Object, const ViewTransform& View, QPoint P, int SizeRect) {
    const std::vector<int> nodes = hits(Object, emNodes, isNode, View, P, SizeRect);
    return nodes.empty() ? -1 : *std::max_element(nodes.begin(), nodes.end());
}

// Handles whose index differs by 4 share one sizing cursor, and any index outside 0..7 gets the
// default cursor.
int ResizeHandleCursor(int Index) {
    switch (Index) {
    case 0:
    case 4:
        return crSizeNWSE;
    case 2:
    case 6:
        return crSizeNESW;
    case 1:
    case 5:
        return crSizeNS;
    case 3:
    case 7:
        return crSizeWE;
    default:
        return crDefault;
    }
}

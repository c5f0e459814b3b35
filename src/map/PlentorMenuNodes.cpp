// The node menu's commands on the grabbed node of the edited object: remove it, insert one beside
// it, or move it onto the nearest node of another polygon or line.
#include "map/PlentorMenus.h"

#include "map/MouseGesture.h"
#include "map/Plentor.h"

namespace {

bool isBezier(std::uint8_t type) {
    return type == cBezier || type == cBezierFill;
}

// Screen pixels between a node and the one inserted beside it.
constexpr double kInsertOffset = 1000;

} // namespace

void TPlentorMenus::nodeCommand(const QString& Name) {
    if (bufferLoaded()) {
        const QRect rect = map_.ObjectScreenRect(map_.CurrentObject);
        // The stored object changes only by the post.
        map_.CurrentObject = map_.CurrentObject.deepCopy();
        if (Name == QLatin1String("DeletePixel")) {
            removeNode();
        } else if (Name == QLatin1String("InsertPixel")) {
            insertNode();
        } else {
            alignNode();
        }
        map_.InvalidateScreenRect(rect);
        map_.PaintRect(rect);
    }
    TMouseGesture& g = map_.Gesture();
    g.NodeIndex = -1;
    g.MovingNode = false;
    g.ButtonDown = false;
}

void TPlentorMenus::removeNode() {
    const TQOBMapObjectMem& object = map_.CurrentObject;
    const int n = int(object.nodes().size());
    const int k = map_.Gesture().NodeIndex;
    if (k < 0 || k >= n) {
        return;
    }
    if (isBezier(object.ObjectType)) {
        // Two anchors and their control points are the least a curve has.
        if (n <= 6) {
            map_.DeleteObject(map_.CurrentIndex, true);
            return;
        }
        // The anchor goes with its control points.
        const int first = k == 0 ? 0 : k == n - 1 ? n - 3 : k - 1;
        for (int i = 0; i < 3; ++i) {
            map_.DeletePixel(first);
        }
    } else {
        if (n <= 2) {
            map_.DeleteObject(map_.CurrentIndex, true);
            return;
        }
        map_.DeletePixel(k);
    }
    map_.PostObject();
}

void TPlentorMenus::insertNode() {
    const int k = map_.Gesture().NodeIndex;
    float x = 0, y = 0;
    if (!map_.GetPixel(k, x, y)) {
        return;
    }
    const float offset = float(kInsertOffset / map_.Scale());
    if (isBezier(map_.CurrentObject.ObjectType)) {
        for (int i = 0; i < 3; ++i) {
            map_.InsertPixel(k, x + offset, y + offset);
        }
    } else {
        map_.InsertPixel(k, x, y);
        // The first node's new copy moves aside before it; any other node moves aside itself,
        // after its copy.
        map_.SetPixel(k == 0 ? 0 : k + 1, x + offset, y + offset);
    }
    map_.PostObject();
}

void TPlentorMenus::alignNode() {
    const int k = map_.Gesture().NodeIndex;
    float x = 0, y = 0;
    if (!map_.GetPixel(k, x, y)) {
        return;
    }
    TQobMapPoint p{x, y};
    map_.SnapToNode(p);
    map_.SetPixel(k, p.X, p.Y);
    map_.PostObject();
}

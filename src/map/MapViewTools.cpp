// The tools that work on the view rather than on objects: the measure line, the two region
// outlines, the lens and dragging the map.
#include "map/MapViewTools.h"

#include "map/MouseGesture.h"
#include "map/Plentor.h"

#include <cmath>

namespace {

// Zooming in by the lens stops at this scale.
constexpr double kLensMaxScale = 20000;
// A band narrower than this on either axis, in screen pixels, is a click: a hand's jitter
// must not zoom to a band a few map units wide, whatever the scale.
constexpr double kLensMinBandPixels = 5;

} // namespace

void TMeasureTool::press(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    std::vector<TQobMapPoint>& path = map_.MeasurePath;
    if (Button == Qt::RightButton) {
        // A right click does nothing unless the options make it the cancel action.
        if (map_.Options().CancelAction == qobRightButton) {
            path.clear();
            map_.Paint();
        }
        return;
    }
    const TQobMapPoint p = map_.MouseWorld;
    if (path.empty()) {
        // The first press stores the point twice: a fixed start and a loose end that moves
        // overwrite. Each later press fixes the current end by appending a new loose end.
        path = {p, p};
    } else {
        path.push_back(p);
    }
    map_.Paint();
    map_.DoMeasure();
}

void TMeasureTool::move(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    if (Button != Qt::LeftButton && Button != Qt::RightButton) {
        return;
    }
    std::vector<TQobMapPoint>& path = map_.MeasurePath;
    // Before the first press there is no loose end to follow.
    if (path.size() < 2) {
        return;
    }
    path.back() = map_.MouseWorld;
    map_.DoMeasure();
    map_.Paint();
}

void TRegionTool::press(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    std::vector<TQobMapPoint>& path = map_.RegionPath;
    if (Button == Qt::RightButton) {
        if (map_.Options().CancelAction == qobRightButton) {
            // RegionDone runs while the path still holds the outline, before it is cleared.
            map_.RegionDone();
            path.clear();
            map_.Paint();
        }
        return;
    }
    const TQobMapPoint p = map_.MouseWorld;
    if (path.empty()) {
        // The outline starts as three copies of the press point; only the last one follows the
        // pointer, and each press appends a new loose point.
        path = {p, p, p};
    } else {
        path.push_back(p);
    }
    map_.Paint();
    map_.RegionChanged();
}

void TRegionTool::move(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    if (Button != Qt::LeftButton && Button != Qt::RightButton) {
        return;
    }
    std::vector<TQobMapPoint>& path = map_.RegionPath;
    if (path.size() < 2) {
        return;
    }
    path.back() = map_.MouseWorld;
    map_.Paint();
    map_.RegionChanged();
}

bool TMeasureTool::doubleClick() {
    map_.MeasurePath.clear();
    return true;
}

bool TRegionTool::doubleClick() {
    map_.RegionDone();
    map_.RegionPath.clear();
    return true;
}

void TRegionRectTool::press(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    std::vector<TQobMapPoint>& path = map_.RegionPath;
    if (path.empty()) {
        // Only the first press seeds the four corners; a press while a rectangle exists just
        // repaints.
        path.assign(4, map_.MouseWorld);
    }
    map_.Paint();
}

void TRegionRectTool::move(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    if (Button != Qt::LeftButton) {
        return;
    }
    std::vector<TQobMapPoint>& path = map_.RegionPath;
    if (path.size() < 2) {
        return;
    }
    // Corners in the order start, (pointer X, start Y), pointer, (start X, pointer Y).
    const TQobMapPoint start = path[0];
    const TQobMapPoint p = map_.MouseWorld;
    path.resize(4);
    path[1] = {p.X, start.Y};
    path[2] = p;
    path[3] = {start.X, p.Y};
    map_.Paint();
}

bool TRegionRectTool::release() {
    // RegionChanged and RegionDone both run before the path is emptied.
    map_.RegionChanged();
    map_.RegionDone();
    map_.RegionPath.clear();
    return true;
}

double TLensTool::step(bool zoomIn) const {
    const double scale = map_.Scale();
    if (map_.Options().mpLinzaDouble()) {
        // With doubling, zooming in adds the whole scale, so the scale doubles, and zooming out
        // takes half, so it halves. Otherwise, with a step of 25 percent, 400 becomes 500 going in
        // and 300 going out.
        return zoomIn ? scale : scale / 2;
    }
    return scale * map_.Options().StepLinza() / 100;
}

void TLensTool::press(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    const TQobMapPoint p = map_.MouseWorld;
    if (Button == Qt::LeftButton) {
        g_.LensActive = true;
        g_.LensStart = g_.LensEnd = QPointF(p.X, p.Y);
        map_.Paint();
        return;
    }
    const double scale = map_.Scale() - step(false);
    // A step that would bring the scale to zero or below is ignored, for example a 100 percent
    // step.
    if (scale > 0) {
        map_.CenterAt(p.X, p.Y, scale);
    }
}

void TLensTool::move(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    if (Button != Qt::LeftButton || !g_.LensActive) {
        return;
    }
    g_.LensEnd = QPointF(map_.MouseWorld.X, map_.MouseWorld.Y);
    map_.LensBandMoved();
}

void TLensTool::finish() {
    g_.LensActive = false;
    g_.LensShown = false;
    const QPointF a = g_.LensStart;
    const QPointF b = g_.LensEnd;
    // The scale is in percent, so this is screen pixels per map unit. Example: at 200, a band 2
    // units wide is 4 pixels, below 5, and counts as a click that zooms in around the pointer,
    // capped at 20000.
    const double pixels = map_.Scale() / 100;
    if (std::abs(a.x() - b.x()) * pixels >= kLensMinBandPixels &&
        std::abs(a.y() - b.y()) * pixels >= kLensMinBandPixels) {
        map_.ZoomToRect(float(a.x()), float(a.y()), float(b.x()), float(b.y()));
    } else {
        const double scale = std::min(map_.Scale() + step(true), kLensMaxScale);
        map_.CenterAt(map_.MouseWorld.X, map_.MouseWorld.Y, scale);
    }
}

void TDragMapTool::press(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    g_.DragMapActive = true;
    g_.DragStartCentre = map_.GetCenter();
    g_.DragStartPixel = QPoint(X, Y);
}

void TDragMapTool::move(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    // A move that arrives while the previous one still scrolls is dropped.
    if ((Button != Qt::LeftButton && Button != Qt::RightButton) || !g_.DragMapActive || g_.DragMapMoving) {
        return;
    }
    g_.DragMapMoving = true;
    // Offsets are taken from the press, not from the previous move, so rounding does not build up.
    // Example: at scale 200, a 50-pixel move right shifts the centre 25 units left, so the map
    // follows the pointer.
    const double dx = (X - g_.DragStartPixel.x()) * 100.0 / map_.Scale();
    const double dy = (Y - g_.DragStartPixel.y()) * 100.0 / map_.Scale();
    const double cx = g_.DragStartCentre.X - dx;
    const double cy = g_.DragStartCentre.Y - dy;
    const TMapExtent& e = map_.MapExtent();
    const bool inside = cx >= e.MinX && cx <= e.MaxX && cy >= e.MinY && cy <= e.MaxY;
    // A centre outside the map's extent is refused only while LockScrollOutMap is on.
    if (inside || !map_.Options().LockScrollOutMap) {
        map_.CenterAt(float(cx), float(cy), map_.Scale());
    }
    g_.DragMapMoving = false;
}

bool TDragMapTool::release() {
    // Without 3D at this scale there are no walls to redraw, and false is returned.
    if (!map_.Options().View3D() || map_.Scale() < map_.Options().MinScale3D()) {
        return false;
    }
    // Walls lean away from the centre: a pan leaves them leaning from the old one.
    map_.RedrawPending = true;
    map_.RedrawMap();
    return true;
}

// The view of the map core: scale and window origin, centring, zooming to a rectangle, scrolling
// by whole pixels, the tool switch, the cursor and the drawing switch. Conversions are in
// PlentorConvert.cpp.
#include "map/PlentorCore.h"

#include "map/MapRound.h"
#include "map/PlentorCursors.h"

#include <cmath>

namespace {

bool validScale(double v) {
    return std::isfinite(v) && v > 0;
}

// Which way each scroll direction moves the view.
struct ScrollParts {
    bool left, up, right, down;
};
constexpr ScrollParts kScrollParts[8] = {
    {true, false, false, false}, {false, true, false, false}, {false, false, true, false},
    {false, false, false, true}, {true, true, false, false},  {false, true, true, false},
    {false, false, true, true},  {true, false, false, true},
};

// The strips a scroll uncovers, as (left, top, right, bottom) for a client of W x H.
std::vector<QRect> uncoveredStrips(int direction, int W, int H, int DX, int DY) {
    const auto r = [](int l, int t, int rr, int b) { return QRect(l, t, rr - l, b - t); };
    switch (direction) {
    case 0:
        return {r(0, 0, DX, H)};
    case 1:
        return {r(0, 0, W, DY)};
    case 2:
        return {r(W - DX, 0, W, H)};
    case 3:
        return {r(0, H - DY, W, H)};
    case 4:
        return {r(0, 0, DX, H), r(DX, 0, W, DY)};
    case 5:
        return {r(0, 0, W - DX, DY), r(W - DX, 0, W, H)};
    case 6:
        return {r(W - DX, 0, W, H), r(0, H - DY, W - DX, H)};
    default:
        return {r(0, 0, DX, H), r(DX, H - DY, W, H)};
    }
}

} // namespace

TQobMapPoint TPlentorCore::GetCenter() const {
    return {float(xWind_ + viewWidth() / 2), float(yWind_ + viewHeight() / 2)};
}

void TPlentorCore::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

void TPlentorCore::SetScale(double v) {
    // Every division by the scale needs a positive, finite one.
    if (!validScale(v)) {
        return;
    }
    // The world point at the centre of the view stays where it is.
    const double cx = xWind_ + viewWidth() / 2;
    const double cy = yWind_ + viewHeight() / 2;
    scale_ = v;
    fire(OnChangeScale);
    // The handler may have written the scale again (hosts keep it within their limits that way),
    // so the view is laid out with the field, not with v.
    layoutScale_ = scale_;
    xWind_ = cx - viewWidth() / 2;
    yWind_ = cy - viewHeight() / 2;
    RedrawPending = true;
    DrawPreviewFrame();
    viewChanged(true);
}

void TPlentorCore::SetXWind(float v) {
    xWind_ = v;
    RedrawPending = true;
    DrawPreviewFrame();
    viewChanged(true);
}

void TPlentorCore::SetYWind(float v) {
    yWind_ = v;
    RedrawPending = true;
    DrawPreviewFrame();
    viewChanged(true);
}

void TPlentorCore::CenterAt(float X, float Y, double Scale) {
    if (!std::isfinite(X) || !std::isfinite(Y) || !validScale(Scale)) {
        return;
    }
    if (Scale == scale_) {
        // Close targets are reached by scrolling, which renders only the strips that come in.
        const double k = ZoomFactor();
        const double dx = k * (X - (xWind_ + viewWidth() / 2));
        const double dy = k * (Y - (yWind_ + viewHeight() / 2));
        if (std::abs(dx) < ClientWidth() && std::abs(dy) < ClientHeight()) {
            scrollCentreTo(dx, dy);
            return;
        }
    }
    // The corner is taken at the scale the view has now: the scale setter keeps the centre it finds,
    // so the point ends in the middle whatever the new scale is.
    xWind_ = X - viewWidth() / 2;
    yWind_ = Y - viewHeight() / 2;
    SetScale(Scale);
}

// Scrolls so that the point dx, dy pixels from the centre comes to the centre; less than half a
// pixel away nothing moves.
void TPlentorCore::scrollCentreTo(double dx, double dy) {
    const int px = roundPixel(std::abs(dx));
    const int py = roundPixel(std::abs(dy));
    const bool dyStill = dy >= -0.5 && dy <= 0.5;
    int direction = -1;
    int sx = px;
    int sy = py;
    if (dx < -0.5) {
        direction = dyStill ? 0 : dy < -0.5 ? 4 : 7;
    } else if (dx > 0.5) {
        direction = dyStill ? 2 : dy < -0.5 ? 5 : 6;
    } else if (dy <= -0.5 || dy >= 0.5) {
        direction = dy < 0 ? 1 : 3;
        sx = 0;
    }
    if (direction < 0) {
        return;
    }
    if (direction == 0 || direction == 2) {
        sy = 0;
    }
    ScrollMap(direction, sx, sy);
    viewChanged(false);
    DrawPreviewFrame();
}

void TPlentorCore::ZoomToRect(float X1, float Y1, float X2, float Y2) {
    if (!std::isfinite(X1) || !std::isfinite(Y1) || !std::isfinite(X2) || !std::isfinite(Y2)) {
        return;
    }
    const double left = std::min(X1, X2);
    const double top = std::min(Y1, Y2);
    const double w = double(std::max(X1, X2)) - left;
    const double h = double(std::max(Y1, Y2)) - top;
    xWind_ = left + w / 2 - viewWidth() / 2;
    yWind_ = top + h / 2 - viewHeight() / 2;
    // The rectangle fills the view along its tighter axis; a flat side counts as one unit.
    const double fitW = 100.0 * ClientWidth() / (w == 0 ? 1.0 : w);
    const double fitH = 100.0 * ClientHeight() / (h == 0 ? 1.0 : h);
    const double scale = std::min(fitW, fitH);
    if (validScale(scale)) {
        SetScale(scale);
        return;
    }
    // A control without a size has no scale to fit; it still shows the new centre.
    RedrawPending = true;
    DrawPreviewFrame();
    viewChanged(true);
}

void TPlentorCore::ScrollMap(int Direction, int DX, int DY) {
    if (Direction < 0 || Direction > 7) {
        return;
    }
    const ScrollParts parts = kScrollParts[Direction];
    const double dxw = DX * 100.0 / layoutScale_;
    const double dyw = DY * 100.0 / layoutScale_;
    if (options_.LockScrollOutMap && scrollRefused(parts.left, parts.up, parts.right, parts.down, dxw, dyw)) {
        return;
    }
    if (parts.left) {
        xWind_ -= dxw;
    }
    if (parts.right) {
        xWind_ += dxw;
    }
    if (parts.up) {
        yWind_ -= dyw;
    }
    if (parts.down) {
        yWind_ += dyw;
    }
    const int W = ClientWidth();
    const int H = ClientHeight();
    const QPoint shift(parts.left ? DX : parts.right ? -DX : 0, parts.up ? DY : parts.down ? -DY : 0);
    const bool usesX = parts.left || parts.right;
    const bool usesY = parts.up || parts.down;
    // A step that is negative or leaves nothing of the old picture uncovers the whole view.
    if ((usesX && (DX < 0 || DX >= W)) || (usesY && (DY < 0 || DY >= H))) {
        viewScrolled(shift, {QRect(0, 0, W, H)});
        return;
    }
    viewScrolled(shift, uncoveredStrips(Direction, W, H, DX, DY));
}

// The view may not go further than a third of its width beyond the map; a diagonal step stops
// when either of its parts would.
bool TPlentorCore::scrollRefused(bool left, bool up, bool right, bool down, double dxw, double dyw) const {
    const TMapExtent& e = document_->Extent;
    const double t = ClientWidth() / 3.0 * 100.0 / layoutScale_;
    const double rightEdge = xWind_ + viewWidth();
    const double bottomEdge = yWind_ + viewHeight();
    return (left && e.MinX - t > xWind_ - dxw) || (up && e.MinY - t > yWind_ - dyw) ||
           (right && e.MaxX + t < rightEdge + dxw) || (down && e.MaxY + t < bottomEdge + dyw);
}

float TPlentorCore::MouseMapX() {
    float x = float(MouseScreen.x());
    float y = float(MouseScreen.y());
    ScreenToMap(x, y);
    MouseWorld = {x, y};
    return x;
}

float TPlentorCore::MouseMapY() {
    MouseMapX();
    return MouseWorld.Y;
}

void TPlentorCore::SetInstrument(TInstrument v) {
    if (instrument_ == iMeasure) {
        MeasurePath.clear();
        viewChanged(false);
    }
    if (instrument_ == iRegion || instrument_ == iRegionRect) {
        RegionPath.clear();
        viewChanged(false);
    }
    instrument_ = v;
    ChangeCursor(v == iLinza ? crLinza : v == iDragMap ? crHand : crDefault);
    // Node markers depend on the tool.
    if (options_.ShowPointsObject()) {
        RedrawPending = true;
        viewChanged(true);
    }
    fire(OnChangeInstrument);
}

void TPlentorCore::ChangeCursor(int Cursor) {
    int cursor = Cursor;
    bool active = false;
    if (OnCursorChange) {
        OnCursorChange(cursor, active);
    }
    // A host that takes over the cursor replaces the one asked for.
    if (active && cursor == cursorNumber_) {
        return;
    }
    cursorNumber_ = active ? cursor : Cursor;
    showCursor(cursorNumber_);
}

void TPlentorCore::LockDraw() {
    drawingEnabled_ = false;
    for (TPlentorCore* map : linkedMaps_) {
        map->drawingEnabled_ = false;
    }
}

void TPlentorCore::UnlockDraw() {
    drawingEnabled_ = true;
    for (TPlentorCore* map : linkedMaps_) {
        map->drawingEnabled_ = true;
    }
    // RedrawPending says whether anything changed while drawing was off.
    viewChanged(RedrawPending);
    SyncLinkedMaps();
}

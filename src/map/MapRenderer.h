// The map's render without a window: draws a view of a map control's core (its document, options
// and hooks) onto a picture, any paint device, or through any drawing engine.
#pragma once

#include "map/MapRenderHost.h"
#include "map/MapRenderView.h"
#include "map/ObjectPainter.h"
#include "map/PainterDrawEngine.h"

#include <QImage>
#include <QRect>

#include <vector>

class QPaintDevice;
class QPainter;
class TPlentorCore;

class MapRenderer {
public:
    // Draws the objects of `map`, chosen through its index and filter, with its object hooks.
    explicit MapRenderer(TPlentorCore& map);
    MapRenderer(const MapRenderer&) = delete;
    MapRenderer& operator=(const MapRenderer&) = delete;

    // Renders the view through `engine`, which draws on `canvas`: the background, what the host
    // draws behind, every layer's objects, what the host draws over them and last. With `rects`
    // only those pixel rectangles, each choosing just the objects that reach it. A render asked
    // for from inside a render draws nothing.
    void render(DrawEngine& engine, QPainter& canvas, const MapRenderView& view,
                const std::vector<QRect>& rects = {}, MapRenderHost* host = nullptr);
    // The same through the renderer's own engine, bound to the view's profile.
    void render(QPainter& painter, const MapRenderView& view, const std::vector<QRect>& rects = {},
                MapRenderHost* host = nullptr);
    // The whole view onto any paint device (a printer, a picture), from its top-left corner.
    void render(QPaintDevice& device, const MapRenderView& view, MapRenderHost* host = nullptr);
    // Into a picture that takes the view's size first (at least one pixel each way); a picture
    // already of that size keeps what lies outside `rects`.
    void renderInto(QImage& target, const MapRenderView& view, const std::vector<QRect>& rects = {},
                    MapRenderHost* host = nullptr);
    // A new picture of the whole view.
    QImage toImage(const MapRenderView& view);

    PainterDrawEngine& engine() { return engine_; }
    ObjectPainter& painter() { return painter_; }

private:
    struct Pass;
    void prepareScene(Pass& pass);
    // The whole view, or each of the rectangles clipped to it.
    void drawAreas(Pass& pass, const std::vector<QRect>& rects);
    // One area: the objects reaching `select` are chosen, those meeting `window` drawn.
    void drawArea(Pass& pass, const QRect& area, const QRectF& select, const QRectF& window);
    QRectF widenedForWalls(const MapRenderView& view, QRectF world) const;
    void bindProfile(const MapRenderView& view);

    TPlentorCore& map_;
    PainterDrawEngine engine_;
    ObjectPainter painter_;
    std::vector<int> blinkSorted_;
    bool rendering_ = false;
    bool failureReported_ = false;
};

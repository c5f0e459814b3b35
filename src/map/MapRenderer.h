// The map's render without a window: draws a view of a scene (a map's objects, kind filter and
// hooks, read only) onto a picture, any paint device, or through any drawing engine.
#pragma once

#include "map/MapLayers.h"
#include "map/MapRenderHost.h"
#include "map/MapRenderScene.h"
#include "map/MapRenderView.h"
#include "map/MapWindow.h"
#include "map/ObjectPainter.h"
#include "map/PainterDrawEngine.h"

#include <QImage>
#include <QRect>

#include <vector>

class QPaintDevice;
class QPainter;

// What a render hands back: the caller keeps what it needs of it (a control its map window).
struct MapRenderResult {
    // Whether any area was drawn; only then do the lists and Window hold the render's choice.
    bool Drawn = false;
    // The map window the objects of the last area drawn were chosen in.
    TMapWindow Window;
};

class MapRenderer {
public:
    MapRenderer() = default;
    MapRenderer(const MapRenderer&) = delete;
    MapRenderer& operator=(const MapRenderer&) = delete;

    // Renders the view of the scene through `engine`, which draws on `canvas`: the background,
    // what the host draws behind, every layer's objects, what the host draws over them and last.
    // With `rects` only those pixel rectangles, each choosing just the objects that reach it. The
    // objects of the last area are left in `lists`. A render asked for from inside a render draws
    // nothing.
    MapRenderResult render(DrawEngine& engine, QPainter& canvas, const MapRenderView& view,
                           const MapRenderScene& scene, TLayerLists& lists,
                           const std::vector<QRect>& rects = {}, MapRenderHost* host = nullptr);
    // The same through the renderer's own engine, bound to the view's profile.
    MapRenderResult render(QPainter& painter, const MapRenderView& view, const MapRenderScene& scene,
                           TLayerLists& lists, const std::vector<QRect>& rects = {},
                           MapRenderHost* host = nullptr);
    // The whole view onto any paint device (a printer, a picture), from its top-left corner.
    MapRenderResult render(QPaintDevice& device, const MapRenderView& view, const MapRenderScene& scene,
                           MapRenderHost* host = nullptr);
    // Into a picture that takes the view's size first (at least one pixel each way); a picture
    // already of that size keeps what lies outside `rects`.
    MapRenderResult renderInto(QImage& target, const MapRenderView& view, const MapRenderScene& scene,
                               TLayerLists& lists, const std::vector<QRect>& rects = {},
                               MapRenderHost* host = nullptr);
    // A new picture of the whole view.
    QImage toImage(const MapRenderView& view, const MapRenderScene& scene);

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

    PainterDrawEngine engine_;
    ObjectPainter painter_;
    std::vector<int> blinkSorted_;
    // Where pictures without lists of their caller's collect their objects.
    TLayerLists ownLists_;
    bool rendering_ = false;
    bool failureReported_ = false;
};

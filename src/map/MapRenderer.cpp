// The map's render: the background, the host's drawings and the layers of objects, for the whole
// view or for some rectangles of it, onto whatever the caller paints on.
#include "map/MapRenderer.h"

#include "map/MapScene.h"
#include "map/MapSelect.h"
#include "map/MapStyle.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

TMapWindow windowOf(const QRectF& r) {
    return {float(r.left()), float(r.top()), float(r.right()), float(r.bottom())};
}

QRectF grown(const QRectF& r, double by) {
    return r.adjusted(-by, -by, by, by);
}

// Marks a render in progress for as long as it runs, also when it ends by an exception.
class BusyMark {
public:
    explicit BusyMark(bool& flag)
        : flag_(flag) {
        flag_ = true;
    }
    ~BusyMark() { flag_ = false; }
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

private:
    bool& flag_;
};

// Binds the engine to a painter for one render; others write into the picture afterwards (stamps,
// pixel reads), so no painter stays bound to it.
class CanvasBinding {
public:
    CanvasBinding(PainterDrawEngine& engine, QPainter& painter)
        : engine_(engine) {
        engine_.SetCanvas(&painter);
    }
    ~CanvasBinding() { engine_.SetCanvas(nullptr); }
    CanvasBinding(const CanvasBinding&) = delete;
    CanvasBinding& operator=(const CanvasBinding&) = delete;

private:
    PainterDrawEngine& engine_;
};

void fillBackground(QPainter& canvas, const QRect& area, const MapRenderView& view) {
    const QImage& texture = view.Texture;
    if (view.Options->Texture() && texture.width() > 0 && texture.height() > 0) {
        // The texture is laid on the map, not on the picture: it moves with a scroll, so strips
        // rendered after one meet the shifted picture without a seam.
        const ViewTransform& v = view.View;
        const double ox = std::fmod(-v.XWind * v.zoom(), double(texture.width()));
        const double oy = std::fmod(-v.YWind * v.zoom(), double(texture.height()));
        QBrush brush(texture);
        brush.setTransform(QTransform::fromTranslate(std::round(ox), std::round(oy)));
        canvas.fillRect(area, brush);
    } else {
        canvas.fillRect(area, drawColor(view.Background));
    }
}

PaintParams paintParams(const MapRenderView& view, const MapRenderScene& scene) {
    PaintParams p;
    p.View = view.View;
    p.Options = view.Options;
    p.Target = view.Size;
    p.Tool = view.Tool;
    p.Reference1 = view.Reference3D.p1();
    p.Reference2 = view.Reference3D.p2();
    p.Icons = view.Icons;
    p.MissingIcon = view.MissingIcon;
    static_cast<PaintHooks&>(p) = scene.Paint;
    return p;
}

// How the objects of the view are chosen, each area setting its own window: the view's own
// choice with its options, or the scene's kind filter with the scene's options.
SelectParams selectParams(const MapRenderView& view, const MapRenderScene& scene) {
    SelectParams p = documentSelection(scene.Document);
    p.Scale = view.View.Scale;
    if (view.Choose) {
        p.Options = view.Options;
        static_cast<KindFilter&>(p) = acceptedBy(view.Choose);
    } else {
        p.Options = scene.Options ? scene.Options : view.Options;
        static_cast<KindFilter&>(p) = scene.Kinds;
    }
    p.OnHeightObject = scene.Paint.OnHeightObject;
    p.Reference1 = view.Reference3D.p1();
    p.Reference2 = view.Reference3D.p2();
    return p;
}

} // namespace

// The state of one render, shared by its areas.
struct MapRenderer::Pass {
    DrawEngine& Engine;
    QPainter& Canvas;
    const MapRenderView& View;
    const MapRenderScene& Map;
    MapRenderHost* Host;
    TLayerLists& Lists;
    QRectF World;
    SelectParams Select;
    SceneParams Scene;
    MapRenderResult Result;
    int Failures = 0;
};

QRectF MapRenderer::widenedForWalls(const MapRenderView& view, QRectF world) const {
    const double scale = view.View.Scale;
    if (!walls3D(*view.Options, scale)) {
        return world;
    }
    // Room for the lean of a wall 200 pixels high, on the side the walls lean in from.
    const double a = view.Options->View3DAngle() * std::numbers::pi / 180.0;
    const double length = 20000.0 / scale;
    const double vx = length * std::cos(a);
    const double vy = -length * std::sin(a);
    QRectF r = world;
    if (vy >= 0) {
        r.setTop(r.top() - vy);
    } else {
        r.setBottom(r.bottom() - vy);
    }
    if (vx >= 0) {
        r.setLeft(r.left() - vx);
    } else {
        r.setRight(r.right() - vx);
    }
    return r;
}

void MapRenderer::drawArea(Pass& pass, const QRect& area, const QRectF& select, const QRectF& window) {
    // What reaches `select` is chosen; buildings whose walls lean in from outside are tested
    // against the selection itself.
    pass.Lists.clear();
    pass.Select.Window = windowOf(select);
    selectVisibleObjects(pass.Select, pass.Lists);
    pass.Result = {true, pass.Select.Window};
    pass.Scene.Window = windowOf(window);
    pass.Scene.WallWindow = windowOf(select);
    pass.Scene.Paint.Window = pass.Scene.Window;
    fillBackground(pass.Canvas, area, pass.View);
    if (pass.Host) {
        pass.Failures += pass.Host->drawBehind(pass.Engine, pass.Canvas, pass.World);
    }
    pass.Failures += drawLayers(painter_, pass.Engine, pass.Scene);
    if (pass.Host) {
        pass.Failures += pass.Host->drawInFront(pass.Engine, pass.Canvas, pass.World);
    }
}

void MapRenderer::prepareScene(Pass& pass) {
    const MapRenderView& view = pass.View;
    SceneParams& scene = pass.Scene;
    pass.Select = selectParams(view, pass.Map);
    scene.Objects = pass.Select.Objects;
    scene.Layers = &pass.Lists;
    scene.Paint = paintParams(view, pass.Map);
    scene.Walls = walls3D(*view.Options, view.View.Scale);
    scene.SecondPass = view.SecondPass;
    scene.WindowTest = view.VisibilityTest;
    blinkSorted_.clear();
    if (view.Blinking) {
        blinkSorted_ = view.BlinkObjects;
        std::sort(blinkSorted_.begin(), blinkSorted_.end());
    }
    scene.Blinking = blinkSorted_;
    scene.BlinkOn = view.BlinkOn;
    scene.OnBlinkObject = pass.Map.OnBlinkObject;
}

void MapRenderer::drawAreas(Pass& pass, const std::vector<QRect>& rects) {
    const MapRenderView& view = pass.View;
    const double perPixel = view.perPixel();
    const QRect client(QPoint(0, 0), view.Size);
    const QRectF& v = pass.World;
    if (rects.empty()) {
        drawArea(pass, client, grown(widenedForWalls(view, v), 5 * perPixel), grown(v, 3));
        return;
    }
    for (const QRect& r : rects) {
        const QRect area = r & client;
        if (area.isEmpty()) {
            continue;
        }
        pass.Canvas.save();
        // The clip is set on whole pixels, whatever offset the engine last drew with.
        pass.Canvas.setWorldTransform(QTransform());
        pass.Canvas.setClipRect(area);
        const QRectF box(v.left() + area.left() * perPixel, v.top() + area.top() * perPixel,
                         area.width() * perPixel, area.height() * perPixel);
        // The margin covers what objects draw beyond their frames (casings, caps, labels): so
        // many pixels, and at least so many map units where a unit takes several pixels.
        const double u = (area.width() > 29 || area.height() > 29) ? 15 : 20;
        const double margin = std::max(u, u * perPixel);
        drawArea(pass, area, grown(widenedForWalls(view, box), margin), grown(box, margin));
        pass.Canvas.restore();
    }
}

MapRenderResult MapRenderer::render(DrawEngine& engine, QPainter& canvas, const MapRenderView& view,
                                    const MapRenderScene& scene, TLayerLists& lists,
                                    const std::vector<QRect>& rects, MapRenderHost* host) {
    // Host hooks that render again would overwrite the lists this render is drawing from.
    if (rendering_ || !view.Options) {
        return {};
    }
    const BusyMark busy(rendering_);
    Pass pass{engine, canvas, view, scene, host, lists, view.world(), {}, {}, {}};
    prepareScene(pass);
    drawAreas(pass, rects);
    if (host) {
        pass.Failures += host->drawLast(canvas);
    }
    if (pass.Failures > 0 && !failureReported_) {
        qWarning("The map could not draw %d objects: a handler failed while drawing them.", pass.Failures);
    }
    failureReported_ = pass.Failures > 0;
    return pass.Result;
}

void MapRenderer::bindProfile(const MapRenderView& view) {
    engine_.SetUseGDIPlus(view.Profile.Smooth);
    engine_.SetSmoothingMode(view.Profile.SmoothingMode);
    engine_.Alpha = view.Alpha;
}

MapRenderResult MapRenderer::render(QPainter& painter, const MapRenderView& view, const MapRenderScene& scene,
                                    TLayerLists& lists, const std::vector<QRect>& rects,
                                    MapRenderHost* host) {
    // The engine is bound to the painter of the render in progress.
    if (rendering_) {
        return {};
    }
    bindProfile(view);
    const CanvasBinding binding(engine_, painter);
    return render(engine_, painter, view, scene, lists, rects, host);
}

MapRenderResult MapRenderer::render(QPaintDevice& device, const MapRenderView& view,
                                    const MapRenderScene& scene, MapRenderHost* host) {
    QPainter painter(&device);
    if (!painter.isActive()) {
        return {};
    }
    return render(painter, view, scene, ownLists_, {}, host);
}

MapRenderResult MapRenderer::renderInto(QImage& target, const MapRenderView& view,
                                        const MapRenderScene& scene, TLayerLists& lists,
                                        const std::vector<QRect>& rects, MapRenderHost* host) {
    if (rendering_) {
        return {};
    }
    const QSize size = view.Size.expandedTo(QSize(1, 1));
    if (target.size() != size) {
        target = QImage(size, QImage::Format_RGB32);
    }
    QPainter painter(&target);
    return render(painter, view, scene, lists, rects, host);
}

QImage MapRenderer::toImage(const MapRenderView& view, const MapRenderScene& scene) {
    QImage image;
    renderInto(image, view, scene, ownLists_);
    return image;
}

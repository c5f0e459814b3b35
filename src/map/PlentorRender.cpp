// The window's side of a render: the view it hands its renderer, what it draws around the
// objects (host background, raster layer, last drawing), and the engine following the options.
#include "map/Plentor.h"

#include "map/MapRenderer.h"
#include "map/PlentorRenderHost.h"

#include <QPainter>

namespace {

// Host code may throw; the picture must still be finished.
template <typename F> bool guarded(F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

MapRenderView TPlentor::renderView(bool blinkOn) const {
    MapRenderView view = mapRenderView(*this);
    view.Background = backgroundColor_;
    view.Texture = grass_;
    view.Icons = noteIcons();
    view.MissingIcon = errorBitmap_;
    view.BlinkOn = blinkOn;
    return view;
}

MapRenderView TPlentor::RenderView() const {
    return renderView(BlinkPhase());
}

MapRenderScene TPlentor::renderScene() {
    // A list filled behind the store's back (a test's fixture) is copied again first, so that
    // renders choose their objects through the renderer's index.
    if (!document_->Draw.inStep()) {
        document_->Draw.rebuild();
    }
    return mapRenderScene(*this);
}

void TPlentor::keepRender(const MapRenderResult& result) {
    if (result.Drawn) {
        keepRendered(renderLists_, result.Window);
    }
}

void TPlentor::RenderScene(DrawEngine& Engine, QPainter& Canvas, const std::vector<QRect>& Rects,
                           bool BlinkOn) {
    keepRender(renderer_->render(Engine, Canvas, renderView(BlinkOn), renderScene(), renderLists_, Rects,
                                 renderHost_.get()));
}

int TPlentor::RenderHost::drawBehind(DrawEngine& engine, QPainter& canvas, const QRectF& world) {
    if (!Map.OnPaintBackground) {
        Map.paintRasterLayer(engine, canvas, world, false);
        return 0;
    }
    const bool done = guarded([&] {
        Map.OnPaintBackground(canvas, float(world.left()), float(world.top()), float(world.right()),
                              float(world.bottom()));
    });
    return done ? 0 : 1;
}

int TPlentor::RenderHost::drawInFront(DrawEngine& engine, QPainter& canvas, const QRectF& world) {
    Map.paintRasterLayer(engine, canvas, world, true);
    return 0;
}

int TPlentor::RenderHost::drawLast(QPainter& canvas) {
    if (!Map.OnAfterRisovan) {
        return 0;
    }
    return guarded([&] { Map.OnAfterRisovan(canvas); }) ? 0 : 1;
}

TDrawObject& TPlentor::DrawObjectEngine() {
    return renderer_->engine();
}

void TPlentor::drawingOptionsChanged() {
    TDrawObject& engine = renderer_->engine();
    engine.SetUseGDIPlus(options_.UseGDIPlus());
    engine.SetSmoothingMode(options_.AntiAliasing());
    engine.Alpha = options_.AlphaBlending();
    const CanvasFont font{options_.FontSystem(), options_.mpNumberDomSizeFont(), clBlack,
                          options_.mpNumberDomBold()};
    houseNumberBox_ = engine.CanvasTextExtent(font, QStringLiteral("WWWWWWWWWWWWW"));
}

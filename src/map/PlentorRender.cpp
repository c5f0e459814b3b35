// The scene of the map window: background, host background, the layers of objects and the host's
// last drawing, for the whole view or for some rectangles of it; and the drawing engine's binding.
#include "map/MapScene.h"
#include "map/MapSelect.h"
#include "map/MapStyle.h"
#include "map/Plentor.h"

#include <QDebug>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

TMapWindow windowOf(const QRectF& r) {
    return {float(r.left()), float(r.top()), float(r.right()), float(r.bottom())};
}

QRectF grown(const QRectF& r, double by) {
    return r.adjusted(-by, -by, by, by);
}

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

QRectF TPlentor::widenedForWalls(QRectF world) const {
    const double scale = View().Scale;
    if (!walls3D(options_, scale)) {
        return world;
    }
    // Room for the lean of a wall 200 pixels high, on the side the walls lean in from.
    const double a = options_.View3DAngle() * std::numbers::pi / 180.0;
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

void TPlentor::fillBackground(QPainter& canvas, const QRect& area) const {
    if (options_.Texture() && grass_.width() > 0 && grass_.height() > 0) {
        // The texture is laid on the map, not on the window: it moves with a scroll, so strips
        // rendered after one meet the shifted picture without a seam.
        const ViewTransform v = View();
        const double ox = std::fmod(-v.XWind * v.zoom(), double(grass_.width()));
        const double oy = std::fmod(-v.YWind * v.zoom(), double(grass_.height()));
        QBrush texture(grass_);
        texture.setTransform(QTransform::fromTranslate(std::round(ox), std::round(oy)));
        canvas.fillRect(area, texture);
    } else {
        canvas.fillRect(area, drawColor(backgroundColor_));
    }
}

void TPlentor::RenderScene(DrawEngine& Engine, QPainter& Canvas, const std::vector<QRect>& Rects,
                           bool BlinkOn) {
    const ViewTransform view = View();
    const double perPixel = 100.0 / view.Scale;
    const QRect client(0, 0, ClientWidth(), ClientHeight());
    const QRectF V(view.XWind, view.YWind, client.width() * perPixel, client.height() * perPixel);

    SceneParams scene;
    scene.Objects = &document_->Objects;
    scene.Layers = &LayerLists();
    scene.Paint = makePaintParams(*this);
    scene.Paint.Icons = &ActiveIcons();
    scene.Paint.MissingIcon = ErrorBitmap();
    scene.Walls = walls3D(options_, view.Scale);
    blinkSorted_ = blinkObjects_;
    std::sort(blinkSorted_.begin(), blinkSorted_.end());
    scene.Blinking = blinkSorted_;
    scene.BlinkOn = BlinkOn;
    scene.OnBlinkObject = OnBlinkObject;
    int failures = 0;

    // One area: what reaches `select` is chosen, objects meeting `window` are drawn, buildings
    // whose walls lean in from outside are tested against the selection itself.
    const auto drawArea = [&](const QRect& area, const QRectF& select, const QRectF& window) {
        SelectVisibleObjects(LayerLists(), true, float(select.left()), float(select.top()),
                             float(select.right()), float(select.bottom()), false);
        scene.Window = windowOf(window);
        scene.WallWindow = windowOf(select);
        scene.Paint.Window = scene.Window;
        fillBackground(Canvas, area);
        if (OnPaintBackground) {
            if (!guarded([&] {
                    OnPaintBackground(Canvas, float(V.left()), float(V.top()), float(V.right()),
                                      float(V.bottom()));
                })) {
                ++failures;
            }
        } else {
            paintRasterLayer(Engine, Canvas, V, false);
        }
        failures += drawLayers(painter_, Engine, scene);
        paintRasterLayer(Engine, Canvas, V, true);
    };

    if (Rects.empty()) {
        drawArea(client, grown(widenedForWalls(V), 5 * perPixel), grown(V, 3));
    } else {
        for (const QRect& r : Rects) {
            const QRect area = r & client;
            if (area.isEmpty()) {
                continue;
            }
            Canvas.save();
            // The clip is set on whole pixels, whatever offset the engine last drew with.
            Canvas.setWorldTransform(QTransform());
            Canvas.setClipRect(area);
            const QRectF box(V.left() + area.left() * perPixel, V.top() + area.top() * perPixel,
                             area.width() * perPixel, area.height() * perPixel);
            // The margin covers what objects draw beyond their frames (casings, caps, labels): so
            // many pixels, and at least so many map units where a unit takes several pixels.
            const double u = (area.width() > 29 || area.height() > 29) ? 15 : 20;
            const double margin = std::max(u, u * perPixel);
            drawArea(area, grown(widenedForWalls(box), margin), grown(box, margin));
            Canvas.restore();
        }
    }
    if (OnAfterRisovan && !guarded([&] { OnAfterRisovan(Canvas); })) {
        ++failures;
    }
    if (failures > 0 && !drawFailureReported_) {
        qWarning("The map could not draw %d objects: a handler failed while drawing them.", failures);
    }
    drawFailureReported_ = failures > 0;
}

void TPlentor::drawingOptionsChanged() {
    engine_.SetUseGDIPlus(options_.UseGDIPlus());
    engine_.SetSmoothingMode(options_.AntiAliasing());
    engine_.Alpha = options_.AlphaBlending();
    const CanvasFont font{options_.FontSystem(), options_.mpNumberDomSizeFont(), clBlack,
                          options_.mpNumberDomBold()};
    houseNumberBox_ = engine_.CanvasTextExtent(font, QStringLiteral("WWWWWWWWWWWWW"));
}

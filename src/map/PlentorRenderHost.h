// The map window as the host of its own renders: it draws the host's background or the raster
// layer behind the objects, the raster layer over them, and the host's last drawing.
#pragma once

#include "map/MapRenderHost.h"
#include "map/Plentor.h"

struct TPlentor::RenderHost : MapRenderHost {
    explicit RenderHost(TPlentor& map)
        : Map(map) {}
    int drawBehind(DrawEngine& engine, QPainter& canvas, const QRectF& world) override;
    int drawInFront(DrawEngine& engine, QPainter& canvas, const QRectF& world) override;
    int drawLast(QPainter& canvas) override;
    TPlentor& Map;
};

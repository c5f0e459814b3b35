// What a host draws into a render besides the objects: behind them, over them in each area, and
// once over the finished picture. The map window is one; an overview or an export needs none.
#pragma once

#include <QRectF>

class DrawEngine;
class QPainter;

class MapRenderHost {
public:
    virtual ~MapRenderHost() = default;

    // Each is called with the engine and canvas of the render and the map rectangle of the whole
    // view, and returns how many of its drawings failed (they are reported with the objects').
    // After the background of an area, before its objects.
    virtual int drawBehind(DrawEngine& engine, QPainter& canvas, const QRectF& world) = 0;
    // After the objects of an area.
    virtual int drawInFront(DrawEngine& engine, QPainter& canvas, const QRectF& world) = 0;
    // Once, after every area.
    virtual int drawLast(QPainter& canvas) = 0;
};

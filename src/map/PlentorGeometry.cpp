// Frames of objects and the extent of the map.
#include "map/PlentorCore.h"

#include "map/TextMetrics.h"

#include <QTransform>

#include <algorithm>

namespace {

struct Bounds {
    float minX, minY, maxX, maxY;
    void add(const TQobMapPoint& p) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
};

void setBox(TQOBMapObjectMem& o, Bounds b, float margin) {
    b.minX -= margin;
    b.minY -= margin;
    b.maxX += margin;
    b.maxY += margin;
    o.Frame[0] = {b.minX, b.minY};
    o.Frame[1] = {b.maxX, b.minY};
    o.Frame[2] = {b.maxX, b.maxY};
    o.Frame[3] = {b.minX, b.maxY};
}

} // namespace

void TPlentorCore::CalcBounds(TQOBMapObjectMem& Object) const {
    if (Object.ObjectType >= kObjectTypeCount || !Object.Data) {
        return;
    }
    const float halfPen = Object.Pen.Width / 2;
    switch (Object.ObjectType) {
    case cText: {
        TQOBMapText text;
        if (!GetObjectText(Object, text)) {
            return;
        }
        const QString face = text.Font == 1 ? options_.FontSystem1() : options_.FontSystem();
        const QSizeF size = TextMetrics::measure(face, text.Size, text.Text);
        const TQobMapPoint a{text.X, text.Y};
        // The box turns about the anchor, counter-clockwise on the screen for a positive angle.
        QTransform turn;
        turn.translate(a.X, a.Y).rotate(-text.Angle / 10.0).translate(-a.X, -a.Y);
        const QPointF corners[4] = {{a.X, a.Y},
                                    {a.X + size.width(), a.Y},
                                    {a.X + size.width(), a.Y + size.height()},
                                    {a.X, a.Y + size.height()}};
        Object.Frame[0] = a;
        for (int i = 1; i < 4; ++i) {
            const QPointF p = turn.map(corners[i]);
            Object.Frame[i] = {float(p.x()), float(p.y())};
        }
        return;
    }
    case cBitmap: {
        TQOBMapBitmap bitmap;
        if (!GetObjectBitmapData(Object, bitmap)) {
            return;
        }
        Bounds b{bitmap.Corners[0].X, bitmap.Corners[0].Y, bitmap.Corners[0].X, bitmap.Corners[0].Y};
        for (const TQobMapPoint& p : bitmap.Corners) {
            b.add(p);
        }
        setBox(Object, b, 0);
        return;
    }
    case cZametka: {
        if (Object.Data->Block.size() < 8) {
            return;
        }
        const TQobMapPoint a = blockAnchor(Object.Data->Block);
        std::fill(std::begin(Object.Frame), std::end(Object.Frame), a);
        return;
    }
    case cGroup: {
        TQobMapList* children = Object.mutableChildren();
        if (!children || children->empty()) {
            return;
        }
        for (TQOBMapObjectMem& child : *children) {
            CalcBounds(child);
        }
        const TQobMapPoint first = children->front().Frame[0];
        Bounds b{first.X, first.Y, first.X, first.Y};
        for (const TQOBMapObjectMem& child : *children) {
            for (const TQobMapPoint& p : child.Frame) {
                b.add(p);
            }
        }
        setBox(Object, b, halfPen);
        return;
    }
    default: {
        const auto nodes = Object.nodes();
        if (nodes.empty()) {
            return;
        }
        Bounds b{nodes[0].X, nodes[0].Y, nodes[0].X, nodes[0].Y};
        for (const TQobMapPoint& p : nodes) {
            b.add(p);
        }
        setBox(Object, b, halfPen);
        return;
    }
    }
}

void TPlentorCore::ExtendExtent(const TQobMapPoint& P0, const TQobMapPoint& P2) {
    TMapExtent& e = document_->Extent;
    e.MinX = std::min(e.MinX, P0.X);
    e.MinY = std::min(e.MinY, P0.Y);
    e.MaxX = std::max(e.MaxX, P2.X);
    e.MaxY = std::max(e.MaxY, P2.Y);
}

void TPlentorCore::CalcExtent() {
    TMapDocument& doc = *document_;
    doc.Extent = TMapExtent();
    if (doc.Objects.empty()) {
        return;
    }
    const TQobMapPoint first = doc.Objects.front().Frame[0];
    doc.Extent = {first.X, first.Y, first.X, first.Y};
    for (const TQOBMapObjectMem& o : doc.Objects) {
        ExtendExtent(o.Frame[0], o.Frame[2]);
    }
}

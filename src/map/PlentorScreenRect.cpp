// The client rectangle an object covers on the map window: its shape, the lean of its walls, the
// icon of a note, room for handles and for its house number.
#include "map/MapSelect.h"
#include "map/MapStyle.h"
#include "map/Plentor.h"
#include "platform/ByteReader.h"
#include "platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

QRect pixelBox(const ViewTransform& v, const QRectF& world) {
    return QRect(v.toPixel({float(world.left()), float(world.top())}),
                 v.toPixel({float(world.right()), float(world.bottom())}))
        .normalized();
}

QRectF frameBox(const TQOBMapObjectMem& o) {
    const auto& f = o.Frame;
    return QRectF(
        QPointF(std::min({f[0].X, f[1].X, f[2].X, f[3].X}), std::min({f[0].Y, f[1].Y, f[2].Y, f[3].Y})),
        QPointF(std::max({f[0].X, f[1].X, f[2].X, f[3].X}), std::max({f[0].Y, f[1].Y, f[2].Y, f[3].Y})));
}

// A note: its icon at any zoom and 40 pixels round it.
QRect noteRect(const TPlentor& map, const TQOBMapObjectMem& o) {
    const ViewTransform v = map.View();
    QSize size = map.ErrorBitmap().size();
    TQobMapPoint anchor = o.Frame[0];
    if (o.Data && o.Data->Block.size() >= 8) {
        ByteReader r(QByteArrayView(o.Data->Block));
        r.skip(8);
        const QString library = Cp1251::decode(r.shortString(kNoteNameCapacity));
        const QString icon = Cp1251::decode(r.shortString(kNoteNameCapacity));
        size = map.GetIconBitmap(library, icon).size();
        anchor = blockAnchor(o.Data->Block);
    }
    const QPoint p = v.toPixel(anchor);
    const int w = roundInt(size.width() * v.DrawFactor + 40);
    const int h = roundInt(size.height() * v.DrawFactor + 40);
    return QRect(QPoint(p.x() - w, p.y() - h), QPoint(p.x() + w, p.y() + h));
}

// Any other object: its frame, or its points and half its pen for curves, with what texts, walls
// and square line ends add.
QRect shapeRect(const TPlentor& map, const TQOBMapObjectMem& o) {
    const ViewTransform v = map.View();
    const auto& f = o.Frame;
    QRectF box = QRectF(QPointF(f[0].X, f[0].Y), QPointF(f[2].X, f[2].Y)).normalized();
    const auto nodes = o.nodes();
    if (o.ObjectType == cText) {
        // A turned text's frame is turned too: its corners 0 and 2 need not be the outermost.
        const QRectF frame = frameBox(o);
        box = QRectF(QPointF(frame.left() - 10, frame.top() - 5),
                     QPointF(frame.right() + 30, frame.bottom() + 10));
    } else if ((o.ObjectType == cBezier || o.ObjectType == cEllipse || o.ObjectType == cBezierFill) &&
               !nodes.empty()) {
        const auto [minX, maxX] = std::minmax_element(nodes.begin(), nodes.end(),
                                                      [](const auto& a, const auto& b) { return a.X < b.X; });
        const auto [minY, maxY] = std::minmax_element(nodes.begin(), nodes.end(),
                                                      [](const auto& a, const auto& b) { return a.Y < b.Y; });
        const double half = o.Pen.Width / 2;
        box = QRectF(QPointF(minX->X - half, minY->Y - half), QPointF(maxX->X + half, maxY->Y + half));
    }
    float height = o.Height;
    if (o.ObjectType == cPolygon && walls3D(map.Options(), v.Scale)) {
        if (map.OnHeightObject) {
            map.OnHeightObject(o, height);
        }
        if (height > 0) {
            const double a = map.Options().View3DAngle() * std::numbers::pi / 180.0;
            box |=
                box.translated(roundInt((height + 1) * std::cos(a)), roundInt(-(height + 1) * std::sin(a)));
        }
    }
    if (o.ObjectType == cLine && (o.Pen.Flags & kPenSquareEnds)) {
        box.adjust(-o.Pen.Width, -o.Pen.Width, o.Pen.Width, o.Pen.Width);
    }
    return pixelBox(v, box);
}

} // namespace

QRect TPlentor::ObjectScreenRect(const TQOBMapObjectMem& Object) const {
    QRect r;
    if (Object.ObjectType == cGroup) {
        r = pixelBox(View(), frameBox(Object));
        for (const TQOBMapObjectMem& child : Object.children()) {
            if (child.ObjectType == cZametka || child.ObjectType == cGroup) {
                r |= ObjectScreenRect(child);
            }
        }
    } else if (Object.ObjectType == cZametka) {
        r = noteRect(*this, Object);
    } else {
        r = shapeRect(*this, Object);
    }
    const int m = options_.SizeRect() + 4;
    r.adjust(-m, -m, m, m);
    if (Object.address()) {
        // Room for the house number around the middle of the object.
        const QPoint c = r.center();
        if (r.width() < houseNumberBox_.width()) {
            r.setLeft(c.x() - houseNumberBox_.width() / 2);
            r.setWidth(houseNumberBox_.width());
        }
        if (r.height() < houseNumberBox_.height()) {
            r.setTop(c.y() - houseNumberBox_.height() / 2);
            r.setHeight(houseNumberBox_.height());
        }
    }
    return r & QRect(0, 0, ClientWidth(), ClientHeight());
}

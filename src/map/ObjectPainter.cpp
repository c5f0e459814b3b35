// The object painter: dispatch by type, pens and brushes, polygons with walls, lines, curves,
// ellipses, groups, pixel lines and node markers.
#include "map/ObjectPainter.h"

#include "map/LineStepper.h"
#include "map/MapStyle.h"
#include "map/PainterGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

bool isDouble(const TQOBMapObjectMem& o) {
    return (o.Pen.Flags & kPenDoubleLine) != 0;
}

} // namespace

// Both points lie 10^9 units to the left of the centre, one above and one below it, and are then
// turned about the centre by `angle`. For example, with angle 0 and centre (100, 200), before any
// turn the points are (100-1e9, 200-1e9) and (100-1e9, 200+1e9): a vertical line far to the left.
void referenceLine3D(QPointF centre, int angle, QPointF& p1, QPointF& p2) {
    p1 = rotateAbout(centre + QPointF(-1e9, -1e9), centre, angle);
    p2 = rotateAbout(centre + QPointF(-1e9, 1e9), centre, angle);
}

// A stored line whose two ends coincide counts as unset, so the line is built from the view centre
// and the current 3D angle instead.
void referenceLine3D(const TPlentorCore& map, QPointF& p1, QPointF& p2) {
    const QLineF& line = map.ReferenceLine3D();
    if (line.p1() != line.p2()) {
        p1 = line.p1();
        p2 = line.p2();
        return;
    }
    // Options never changed yet: the line for the current view.
    const TQobMapPoint c = map.GetCenter();
    referenceLine3D(QPointF(c.X, c.Y), map.Options().View3DAngle(), p1, p2);
}

// The hooks are copied as they stand, so a hook the host left empty stays empty and the painter
// skips it.
PaintHooks paintHooks(const TPlentorCore& map) {
    return {map.OnPaintObject, map.OnHeightObject, map.OnPaintAddress, map.OnPixelLineEvent};
}

PaintParams makePaintParams(const TPlentorCore& map) {
    PaintParams p;
    p.View = map.View();
    const float w = map.ViewWidth();
    const float h = map.ViewHeight();
    // The window reaches 3 units past the visible area on every side; group children are tested
    // against it, not against the bare view.
    p.Window = {map.XWind() - 3, map.YWind() - 3, map.XWind() + w + 3, map.YWind() + h + 3};
    p.Options = &map.Options();
    p.Target = QSize(map.ClientWidth(), map.ClientHeight());
    p.Tool = map.Instrument();
    referenceLine3D(map, p.Reference1, p.Reference2);
    // Only the PaintHooks base of `p` is assigned here; the fields set above are left as they are.
    static_cast<PaintHooks&>(p) = paintHooks(map);
    return p;
}

void ObjectPainter::ClearCaches() {
    pictures_.clear();
    anchors_.clear();
    brushes_.clear();
    pens_.clear();
}

// Without options or shape data nothing is drawn, node markers included. Each draw method below
// sets the pen, brush and alpha on the engine itself, so an object never inherits them from the
// one drawn before it.
void ObjectPainter::DrawObject(const TQOBMapObjectMem& Object, DrawEngine& Engine, const PaintParams& Params,
                               bool SecondPass) {
    if (!Params.Options || !Object.Data) {
        return;
    }
    Context c{Engine, Params, *Params.Options, Params.View.factor()};
    // firePaintObject overwrites Engine.Alpha, so the caller's alpha is put back after drawing.
    // The next object and the node markers then start from the caller's value.
    const std::uint8_t savedAlpha = Engine.Alpha;
    switch (Object.ObjectType) {
    case cPolygon:
        drawPolygon(c, Object, SecondPass);
        break;
    case cLine:
        drawLine(c, Object, SecondPass);
        break;
    case cPixel:
        drawPoints(c, Object);
        break;
    case cText:
        drawText(c, Object);
        break;
    case cBitmap:
        drawBitmap(c, Object);
        break;
    case cBezier:
        drawBezier(c, Object, SecondPass);
        break;
    case cEllipse:
        drawEllipse(c, Object);
        break;
    case cZametka:
        drawNote(c, Object);
        break;
    case cGroup:
        drawGroup(c, Object);
        break;
    case cBezierFill:
        drawFilledBezier(c, Object, SecondPass);
        break;
    // A type not listed draws nothing here, and drawNodeMarkers ignores it too.
    default:
        break;
    }
    Engine.Alpha = savedAlpha;
    drawNodeMarkers(c, Object);
}

QBrush ObjectPainter::brush(const QColor& color, Qt::BrushStyle style) {
    // A city view has a few dozen distinct brushes: made once, shared after.
    const quint64 key = quint64(color.rgba()) | (quint64(style) << 32);
    if (const auto it = brushes_.constFind(key); it != brushes_.constEnd()) {
        return *it;
    }
    // Once more than 4096 brushes are held, the whole cache is dropped before the new one is
    // added, which keeps its size bounded.
    if (brushes_.size() > 4096) {
        brushes_.clear();
    }
    return *brushes_.insert(key, QBrush(color, style));
}

QPen ObjectPainter::pen(const QColor& color, Qt::PenStyle style, int width, Qt::PenCapStyle cap) {
    // The key holds RGBA in bits 0–31, the low 4 style bits at 32–35, a square-cap flag at bit 36
    // and the width from bit 40. A width under 2^22 fits below bit 64; a negative or larger width
    // gets a fresh, uncached pen on every call.
    const bool cacheable = width >= 0 && width < (1 << 22);
    const quint64 key = quint64(color.rgba()) | (quint64(style & 0xF) << 32) |
                        (quint64(cap == Qt::SquareCap) << 36) | (quint64(cacheable ? width : 0) << 40);
    if (cacheable) {
        if (const auto it = pens_.constFind(key); it != pens_.constEnd()) {
            return *it;
        }
    }
    QPen q(color);
    q.setStyle(style);
    q.setJoinStyle(Qt::RoundJoin);
    q.setCapStyle(cap);
    q.setWidth(width);
    if (!cacheable) {
        return q;
    }
    if (pens_.size() > 4096) {
        pens_.clear();
    }
    return *pens_.insert(key, q);
}

// A positive `extra` widens the pen by that many pixels and takes the brush colour: this is the
// casing of a double line. A pen with no flags and either style 0 or width 0 keeps the plain
// scaled width and round ends, and `extra` is ignored. For example, Width scaling to 6 px with
// flags set and extra 2 gives 8 px.
void ObjectPainter::setupObjectPen(Context& c, const TQOBMapObjectMem& o, int extra) {
    const TQOBMapPen& p = o.Pen;
    // A width of 0 or less draws as 1 pixel at any scale.
    const int scaled = p.Width > 0 ? c.P.View.pixels(p.Width) : 1;
    const QColor color = drawColor(extra <= 0 ? p.Color : o.Brush.Color);
    const Qt::PenStyle style = qtPenStyle(p.Style);
    c.E.CapMode = p.Flags & kPenSquareEnds;
    int width = scaled;
    Qt::PenCapStyle cap = Qt::RoundCap;
    if (p.Flags != 0 || (p.Style != 0 && p.Width > 0)) {
        if (c.E.UseGDIPlus()) {
            width = scaled + extra;
        } else {
            // A geometric pen: square or round ends, round joins; thin lines get no casing.
            width = p.Width > 0 ? scaled + extra : 1;
            cap = (p.Flags & kPenSquareEnds) ? Qt::SquareCap : Qt::RoundCap;
        }
    }
    c.E.Pen = pen(color, style, width, cap);
}

// The host may change the object's alpha, pen and brush. The engine alpha is then the options'
// AlphaBlending scaled by that alpha: 200 with alpha 128 gives round(100.4) = 100.
void ObjectPainter::firePaintObject(Context& c, const TQOBMapObjectMem& o) {
    std::uint8_t alpha = o.Alpha;
    if (c.P.OnPaintObject) {
        c.P.OnPaintObject(o, alpha, c.E.Pen, c.E.Brush);
    }
    c.E.Alpha = std::uint8_t(roundInt(c.O.AlphaBlending() * alpha / 255.0));
}

// The pen is set before the hook, so the host sees the final pen and its changes stick.
void ObjectPainter::drawPolygon(Context& c, const TQOBMapObjectMem& o, bool second) {
    c.E.Brush = brush(o.Brush);
    setupObjectPen(c, o, 0);
    firePaintObject(c, o);
    const int n = c.P.View.toPixels(o.nodes(), points_);
    float height = o.Height;
    // Only in the 3D view may the host replace the stored height.
    if (c.O.View3D() && c.P.OnHeightObject) {
        c.P.OnHeightObject(o, height);
    }
    // With fewer than 2 pixel points nothing is drawn, but the house number still is.
    if (n >= 2) {
        const int h = c.P.View.pixels(height);
        if (!isDouble(o) || height != 0) {
            DrawPolygon3D(c, points_, h);
        } else if (second) {
            c.E.Pen.setStyle(Qt::NoPen);
            DrawPolygon3D(c, points_, h);
        } else {
            c.E.Brush.setStyle(Qt::NoBrush);
            DrawPolygon3D(c, points_, h);
        }
    }
    drawHouseNumber(c, o, height);
}

// The roof points must already be in roof_, one for each base point, as DrawPolygon3D sets them.
void ObjectPainter::buildWalls(const Context& c, std::span<const QPoint> points, QPoint lean, bool cull) {
    const std::size_t n = points.size();
    std::int64_t area = 0;
    // The shoelace sum gives twice the signed area, and its sign is the winding. For the square
    // (0,0),(10,0),(10,10),(0,10) it gives 200, so orientation is 1. A zero area turns culling
    // off.
    for (std::size_t i = 0; i < n; ++i) {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % n];
        area += std::int64_t(a.x()) * b.y() - std::int64_t(b.x()) * a.y();
    }
    const int orientation = area > 0 ? 1 : area < 0 ? -1 : 0;
    // Keys are distances from the reference line (as distanceFromLine has them): the cross
    // product with its unit direction.
    const QPointF r1 = c.P.Reference1;
    const QPointF d = c.P.Reference2 - r1;
    double length = std::hypot(d.x(), d.y());
    // When the two reference points coincide, the direction is zero, so every key is 0 and the
    // walls keep their edge order.
    if (length == 0) {
        length = 1e-5;
    }
    const double ux = d.x() / length, uy = d.y() / length;
    walls_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (cull && orientation != 0) {
            // Outward normal of the edge against the lean: positive means the wall faces away.
            const std::int64_t ex = points[j].x() - points[i].x(), ey = points[j].y() - points[i].y();
            // Take the square above with the lean (5,0). The edge (10,0)→(10,10) gives 10·5 = 50 >
            // 0, so it is culled. The edge (0,10)→(0,0) gives -50 and is kept. An edge parallel to
            // the lean gives 0 and is kept.
            if (orientation * (ey * lean.x() - ex * lean.y()) > 0) {
                continue;
            }
        }
        Wall& w = walls_.emplace_back();
        // Roof i, roof j, base j, base i: the four corners run in order around the wall.
        w.Corners = {roof_[i], roof_[j], points[j], points[i]};
        // The wall is a parallelogram: its diagonals cross at their common middle.
        const QPointF crossing = (QPointF(roof_[i]) + QPointF(points[j])) / 2;
        // This is the absolute cross product of the unit direction with the offset from
        // Reference1, which is the perpendicular distance to the reference line.
        w.Key = std::abs(ux * (crossing.y() - r1.y()) - uy * (crossing.x() - r1.x()));
    }
    // Farthest first, so nearer walls cover them; equal keys keep their order. Buildings mostly
    // have a handful of walls: those are sorted in place, sparing a stable sort's buffer.
    const auto farther = [](const Wall& x, const Wall& y) { return x.Key > y.Key; };
    if (walls_.size() > 32) {
        std::stable_sort(walls_.begin(), walls_.end(), farther);
        return;
    }
    // This is an insertion sort with a strict comparison, so walls with equal keys keep their
    // order, just as in the stable sort above.
    for (std::size_t i = 1; i < walls_.size(); ++i) {
        for (std::size_t k = i; k > 0 && farther(walls_[k], walls_[k - 1]); --k) {
            std::swap(walls_[k], walls_[k - 1]);
        }
    }
}

void ObjectPainter::DrawPolygon3D(Context& c, std::span<const QPoint> points, int height) {
    const std::size_t n = points.size();
    // The polygon is drawn flat when the 3D view is off, the scale is below MinScale3D, the height
    // is 0 or there are more than 500 points.
    if (!(c.O.View3D() && c.P.View.Scale >= c.O.MinScale3D() && height != 0 && n <= 500)) {
        c.E.Polygon(points);
        return;
    }
    // The sine and cosine are worked out again only when the angle changes.
    if (leanAngle_ != c.O.View3DAngle()) {
        leanAngle_ = c.O.View3DAngle();
        const double a = leanAngle_ * M_PI / 180;
        leanCos_ = std::cos(a);
        leanSin_ = std::sin(a);
    }
    // Screen y grows downward, hence the minus. A height of 20 px at 0° shifts the roof by (20,
    // 0); at 90° it shifts it by (0, -20), which is straight up.
    const QPoint lean(roundInt(height * leanCos_), roundInt(-height * leanSin_));
    roof_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        roof_[i] = points[i] + lean;
    }
    // An opaque building hides the walls that face away from the viewer behind its roof and its
    // front walls, whatever its shape: those need not be drawn at all.
    const bool opaque = c.E.Brush.style() == Qt::SolidPattern && (!c.E.UseGDIPlus() || c.E.Alpha == 255);
    buildWalls(c, points, lean, opaque);
    const QBrush roofBrush = c.E.Brush;
    const QColor rc = roofBrush.color();
    // Walls get 75% of the roof's RGB, for example (200, 100, 40) becomes (150, 75, 30). The roof
    // is drawn last, over all walls.
    c.E.Brush =
        brush(QColor(roundInt(rc.red() * 0.75), roundInt(rc.green() * 0.75), roundInt(rc.blue() * 0.75)),
              roofBrush.style());
    for (const Wall& w : walls_) {
        c.E.Wall(w.Corners);
    }
    c.E.Brush = roofBrush;
    c.E.Polygon(roof_);
}

void ObjectPainter::drawLine(Context& c, const TQOBMapObjectMem& o, bool second) {
    // Only the brush colour changes here; the engine's current brush style is kept.
    c.E.Brush = brush(drawColor(o.Brush.Color), c.E.Brush.style());
    // Pen flags equal to exactly kPenPixelEvent mean the line is drawn only through the host's
    // pixel hook, one segment at a time. Without that hook nothing is drawn, and neither path
    // draws a house number.
    const bool pixels = o.Pen.Flags == kPenPixelEvent;
    const int n = c.P.View.toPixels(o.nodes(), points_);
    if (n >= 2) {
        if (pixels) {
            if (c.P.OnPixelLineEvent) {
                firePaintObject(c, o);
                for (int j = 1; j < n; ++j) {
                    pixelLine(c, o, points_[j - 1], points_[j]);
                }
            }
            return;
        }
        // A double line's first pass draws the casing. The second pass, or a single line, draws
        // with the object's own pen.
        if (isDouble(o) && !second) {
            // The casing: two pixels wider, in the brush colour even if the host recoloured it.
            setupObjectPen(c, o, 2);
            firePaintObject(c, o);
            c.E.Pen.setColor(drawColor(o.Brush.Color));
        } else {
            setupObjectPen(c, o, 0);
            firePaintObject(c, o);
        }
        c.E.Polyline(points_);
    }
    if (!pixels) {
        drawHouseNumber(c, o, 0);
    }
}

void ObjectPainter::pixelLine(Context& c, const TQOBMapObjectMem& o, QPoint a, QPoint b) {
    // Clipped to the picture being drawn, which an export makes larger than the window.
    int counter = 0;
    const double koef = c.P.View.DrawFactor;
    QPainter* canvas = c.E.Canvas();
    LineStepper::walkInside(a.x(), a.y(), b.x(), b.y(), c.P.Target.width(), c.P.Target.height(),
                            [&](int x, int y) { c.P.OnPixelLineEvent(o, x, y, counter++, koef, canvas); });
}

void ObjectPainter::drawPoints(Context& c, const TQOBMapObjectMem& o) {
    c.E.Brush = brush(drawColor(o.Brush.Color), Qt::SolidPattern);
    setupObjectPen(c, o, 0);
    firePaintObject(c, o);
    const float r = c.P.PointRadius;
    // Each node becomes an ellipse of radius PointRadius in map units. With a radius of 0 both
    // corners fall on the same pixel.
    for (const TQobMapPoint& p : o.nodes()) {
        const QPoint a = c.P.View.toPixel({p.X - r, p.Y - r});
        const QPoint b = c.P.View.toPixel({p.X + r, p.Y + r});
        c.E.Ellipse(a.x(), a.y(), b.x(), b.y());
    }
    drawHouseNumber(c, o, 0);
}

void ObjectPainter::drawBezier(Context& c, const TQOBMapObjectMem& o, bool second) {
    c.E.Brush = brush(o.Brush);
    // The host sees the object first here; the pen set up afterwards wins over its changes.
    firePaintObject(c, o);
    // A double curve's first pass gets the casing width and the brush colour, just as lines do.
    setupObjectPen(c, o, isDouble(o) && !second ? 2 : 0);
    c.P.View.toPixelsExact(o.nodes(), points_);
    c.E.PolyBezier(points_);
    drawHouseNumber(c, o, 0);
}

void ObjectPainter::drawEllipse(Context& c, const TQOBMapObjectMem& o) {
    c.E.Brush = brush(o.Brush);
    setupObjectPen(c, o, 0);
    firePaintObject(c, o);
    const auto nodes = o.nodes();
    // Only the first four nodes are used, as the corners the ellipse is fitted to; with fewer than
    // four, no ellipse is drawn.
    if (nodes.size() >= 4) {
        QPointF corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = c.P.View.toPixel(nodes[i]);
        }
        const auto arcs = EllipseToBezier(corners[0], corners[1], corners[2], corners[3]);
        points_.resize(arcs.size());
        std::transform(arcs.begin(), arcs.end(), points_.begin(), [](QPointF p) {
            return QPoint(ViewTransform::pixel(p.x()), ViewTransform::pixel(p.y()));
        });
        c.E.ClosedBezier(points_);
    }
    drawHouseNumber(c, o, 0);
}

void ObjectPainter::drawFilledBezier(Context& c, const TQOBMapObjectMem& o, bool second) {
    c.E.Brush = brush(o.Brush);
    setupObjectPen(c, o, 0);
    firePaintObject(c, o);
    c.P.View.toPixelsExact(o.nodes(), points_);
    // A double curve follows the same split as a flat double polygon: the outline in the first
    // pass and the fill in the second.
    if (isDouble(o)) {
        if (second) {
            c.E.Pen.setStyle(Qt::NoPen);
        } else {
            c.E.Brush.setStyle(Qt::NoBrush);
        }
    }
    c.E.ClosedBezier(points_);
    drawHouseNumber(c, o, 0);
}

// Frame sizes are turned into pixels by the zoom and compared with the ObjectView threshold. For
// example, a 4 × 2 unit frame at zoom 3 is 12 × 6 px; with a threshold of 10 it is drawn, because
// its width passes.
void ObjectPainter::drawGroup(Context& c, const TQOBMapObjectMem& o) {
    const TQobMapList& children = o.children();
    const double zoom = c.P.View.zoom();
    const int view = c.O.ObjectView();
    auto frameWidth = [&](const TQOBMapObjectMem& ch) {
        return std::abs(ch.Frame[0].X - ch.Frame[2].X) * zoom;
    };
    auto frameHeight = [&](const TQOBMapObjectMem& ch) {
        return std::abs(ch.Frame[0].Y - ch.Frame[2].Y) * zoom;
    };
    for (const TQOBMapObjectMem& child : children) {
        if (!c.P.Window.IsObjectVisible(child)) {
            continue;
        }
        // Notes are drawn whatever their size; any other child needs either side above the
        // threshold. Nested groups come back through DrawObject.
        if (child.ObjectType == cZametka || frameWidth(child) > view || frameHeight(child) > view) {
            DrawObject(child, c.E, c.P, false);
        }
    }
    // Second passes run after every child's first pass, so all casings lie under all lines in the
    // group. This pass checks only the frame width and does not test the window.
    for (const TQOBMapObjectMem& child : children) {
        if (isDouble(child) && child.ObjectType != cZametka && frameWidth(child) > view) {
            DrawObject(child, c.E, c.P, true);
        }
    }
}

void ObjectPainter::drawNodeMarkers(Context& c, const TQOBMapObjectMem& o) {
    // Node markers are drawn only when the option is on, the tool is a line or polygon tool and
    // the object is a polygon or a line.
    if (!c.O.ShowPointsObject() || (c.P.Tool != iLine && c.P.Tool != iPolygon) ||
        (o.ObjectType != cPolygon && o.ObjectType != cLine)) {
        return;
    }
    const int s = c.O.SizeRect();
    const QRect client(QPoint(0, 0), c.P.Target);
    for (const TQobMapPoint& p : o.nodes()) {
        const QPoint q = c.P.View.toPixel(p);
        if (client.contains(q)) {
            // Each marker is a square with side 2·SizeRect centred on the node, drawn only for
            // nodes inside the target picture.
            c.E.NodeMarker(QRect(q.x() - s, q.y() - s, 2 * s, 2 * s));
        }
    }
}

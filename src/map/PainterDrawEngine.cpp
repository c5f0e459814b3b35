// The QPainter drawing engine: both profiles of every operation.
#include "map/PainterDrawEngine.h"

#include "map/LineMasks.h"
#include "map/PlainRaster.h"
#include "map/SmoothLines.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace {

// A path of cubic segments; points past the last whole segment are left out. A segment whose
// control points all lie outside `visible` lies outside it too, and so does its chord: it is
// drawn as that chord, which looks the same inside and spares flattening curves that may run
// for millions of pixels beyond the picture.
QPainterPath bezierPath(std::span<const QPoint> points, const QRectF& visible) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    if (points.size() < 4) {
        return path;
    }
    path.moveTo(points[0]);
    for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
        QRectF hull(points[i], QSizeF(0, 0));
        for (std::size_t k = 1; k <= 3; ++k) {
            hull |= QRectF(points[i + k], QSizeF(0, 0));
        }
        hull = hull.normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
        if (hull.intersects(visible)) {
            path.cubicTo(points[i + 1], points[i + 2], points[i + 3]);
        } else {
            path.lineTo(points[i + 3]);
        }
    }
    return path;
}

// The same curve for stroking, as short straight pieces of which only those near `visible`
// are kept: the stroker and the rasteriser then work on what can be seen, not on a river that
// runs for thousands of pixels beyond the picture. Pieces are left out between subpaths only
// where they lie outside `visible`, so caps and joins that change are never seen.
QPainterPath bezierStroke(std::span<const QPoint> points, const QRectF& visible) {
    QPainterPath path;
    if (points.size() < 4) {
        return path;
    }
    bool open = false;
    QPointF last = points[0];
    const auto piece = [&](QPointF to) {
        if (QRectF(last, to).normalized().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(visible)) {
            if (!open) {
                path.moveTo(last);
                open = true;
            }
            path.lineTo(to);
        } else {
            open = false;
        }
        last = to;
    };
    for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
        const QPointF p0 = points[i], p1 = points[i + 1], p2 = points[i + 2], p3 = points[i + 3];
        QRectF hull = QRectF(p0, p3).normalized();
        hull |= QRectF(p1, p2).normalized();
        if (!hull.adjusted(-0.5, -0.5, 0.5, 0.5).intersects(visible)) {
            piece(p3);
            continue;
        }
        // Pieces short enough to stay within a quarter pixel of the curve.
        const QPointF d1 = p0 - 2 * p1 + p2, d2 = p1 - 2 * p2 + p3;
        const double bend = std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
        const int n = std::clamp(int(std::ceil(std::sqrt(3.0 * bend))), 1, 1024);
        for (int k = 1; k <= n; ++k) {
            const double t = double(k) / n, u = 1 - t;
            piece(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
        }
    }
    return path;
}

int screenDpi() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            return std::max(1, qRound(screen->logicalDotsPerInchY()));
        }
    }
    return 96;
}

} // namespace

bool smoothingAntialiases(std::uint8_t mode) {
    return mode == 2 || mode == 4;
}

void applyDrawProfile(QPainter& painter, const DrawProfile& profile) {
    const bool aa = profile.Smooth && smoothingAntialiases(profile.SmoothingMode);
    painter.setRenderHint(QPainter::Antialiasing, aa);
    // The smoothing engine always antialiases text; the plain one never does.
    painter.setRenderHint(QPainter::TextAntialiasing, profile.Smooth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, profile.Smooth);
    painter.setOpacity(1);
}

PainterDrawEngine::PainterDrawEngine()
    : PainterDrawEngine(screenDpi()) {}

PainterDrawEngine::PainterDrawEngine(int dpi)
    : dpi_(dpi > 0 ? dpi : 96) {}

void PainterDrawEngine::SetUseGDIPlus(bool Value) {
    profile_.Smooth = Value;
    if (painter_) {
        applyDrawProfile(*painter_, profile_);
    }
}

void PainterDrawEngine::SetSmoothingMode(std::uint8_t Mode) {
    profile_.SmoothingMode = Mode;
    if (painter_) {
        applyDrawProfile(*painter_, profile_);
    }
}

void PainterDrawEngine::SetCanvas(QPainter* Canvas) {
    painter_ = Canvas;
    lineMasks_.finish();
    if (painter_) {
        base_ = painter_->worldTransform();
        offset_ = QTransform::fromTranslate(0.5, 0.5) * base_;
        applyDrawProfile(*painter_, profile_);
    }
}

void PainterDrawEngine::prepare(bool geometry) {
    // Checked every time, since host callbacks draw on the same painter and may have changed it;
    // set only when different, since every change costs the painter more than a small polygon.
    const qreal opacity = profile_.Smooth ? Alpha / 255.0 : 1.0;
    if (painter_->opacity() != opacity) {
        painter_->setOpacity(opacity);
    }
    // Integer points lie on pixel centres for the smoothing engine; Qt puts them on corners.
    const QTransform& wanted = geometry && antialiased() ? offset_ : base_;
    if (painter_->worldTransform() != wanted) {
        painter_->setWorldTransform(wanted);
    }
}

namespace {

// A solid opaque pen (thin ones are drawn by the plain path's own writers), or a solid opaque
// brush.
bool solidPen(const QPen& pen) {
    return pen.style() == Qt::SolidLine && pen.color().alpha() == 255 &&
           pen.brush().style() == Qt::SolidPattern;
}

bool solidBrush(const QBrush& brush) {
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
}

} // namespace

const QPen& PainterDrawEngine::drawingPen() {
    // Objects in a row mostly share their pen: the derived pen is made once for them.
    if (penSource_ == Pen && penProfile_ == profile_.Smooth && penCapMode_ == CapMode) {
        return pen_;
    }
    penSource_ = Pen;
    penProfile_ = profile_.Smooth;
    penCapMode_ = CapMode;
    pen_ = Pen;
    penSolid_ = solidPen(Pen);
    penThin_ = Pen.widthF() <= 1;
    if (Pen.style() == Qt::NoPen) {
        return pen_;
    }
    if (!profile_.Smooth) {
        // A one-pixel pen is GDI's thin line: Qt draws it with its line stepper (a cosmetic
        // pen) instead of outlining it as a shape, many times faster.
        if (Pen.widthF() <= 1) {
            pen_.setWidth(0);
        }
        return pen_;
    }
    if (CapMode == 1) {
        pen_.setCapStyle(Qt::SquareCap);
        pen_.setJoinStyle(Qt::MiterJoin);
    } else {
        pen_.setCapStyle(Qt::RoundCap);
        pen_.setJoinStyle(Qt::RoundJoin);
    }
    return pen_;
}

QRectF PainterDrawEngine::visibleArea(const QPen& pen) const {
    QRectF area = painter_->hasClipping()
                      ? painter_->clipBoundingRect()
                      : painter_->worldTransform().inverted().mapRect(QRectF(painter_->viewport()));
    // Room for the pen and its joins (miters reach twice its width).
    const double room = pen.style() == Qt::NoPen ? 1 : 2 * std::max(1.0, pen.widthF()) + 2;
    return area.adjusted(-room, -room, room, room);
}

QImage* PainterDrawEngine::rasterTarget(std::span<const QPoint> points, QRect& clip, QPointF& shift) const {
    if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver) {
        return nullptr;
    }
    QPaintDevice* device = painter_->device();
    if (!device || device->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(device);
    // A picture's own transform is the identity: only the world transform moves points.
    const QTransform& t = painter_->worldTransform();
    if (!PlainRaster::writable(*image) || image->devicePixelRatio() != 1 ||
        painter_->viewTransformEnabled() || t.type() > QTransform::TxTranslate) {
        return nullptr;
    }
    shift = QPointF(t.dx(), t.dy());
    // Far beyond the picture the stepping arithmetic would need more than 64 bits.
    constexpr int kFar = 1 << 28;
    for (const QPoint& p : points) {
        if (std::abs(p.x()) > kFar || std::abs(p.y()) > kFar) {
            return nullptr;
        }
    }
    clip = image->rect();
    if (painter_->hasClipping()) {
        if (painter_->clipRegion().rectCount() > 1) {
            return nullptr;
        }
        // Only a clip of whole pixels on the picture is one the writers can keep to.
        const QRectF onPicture = t.mapRect(painter_->clipBoundingRect());
        const QRect pixels = onPicture.toRect();
        if (QRectF(pixels) != onPicture) {
            return nullptr;
        }
        clip &= pixels;
    }
    return image;
}

bool PainterDrawEngine::plainTarget(std::span<const QPoint> points, QImage*& image, QRect& clip) const {
    if (profile_.Smooth) {
        return false;
    }
    QPointF shift;
    image = rasterTarget(points, clip, shift);
    return image && shift.isNull();
}

bool PainterDrawEngine::smoothPolygon(std::span<const QPoint> points, const QPen& pen) {
    if (points.size() < 3 || !penSolid_ || painter_->opacity() != 1) {
        return false;
    }
    // An antialiased fill differs from a plain one only in its edge pixels, and an opaque solid
    // outline covers those: under one the fill is written directly (many times faster).
    const bool fill = Brush.style() != Qt::NoBrush;
    if (fill && (!solidBrush(Brush) || points.size() > 64)) {
        return false;
    }
    QRect clip;
    QPointF shift;
    QImage* image = rasterTarget(points, clip, shift);
    if (!image) {
        return false;
    }
    // Points sit on pixel centres: with the half-pixel offset, the rest of the shift is whole.
    const QPointF whole = shift - QPointF(0.5, 0.5);
    const bool thin = penThin_ && SmoothLines::writable(*image) && whole.x() == std::floor(whole.x()) &&
                      whole.y() == std::floor(whole.y());
    if (!fill && !thin) {
        return false;
    }
    if (fill) {
        shifted_.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            shifted_[i] = QPointF(points[i]) + shift;
        }
        raster_.fillPolygonF(*image, clip, shifted_, Brush.color().rgb());
    }
    if (thin) {
        std::span<const QPoint> pixels = points;
        if (!whole.isNull()) {
            moved_.assign(points.begin(), points.end());
            for (QPoint& p : moved_) {
                p += whole.toPoint();
            }
            pixels = moved_;
        }
        SmoothLines::polyline(*image, clip, pixels, true, pen.color().rgb());
        return true;
    }
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawPolygon(points.data(), int(points.size()), Qt::OddEvenFill);
    return true;
}

void PainterDrawEngine::Polygon(std::span<const QPoint> Points) {
    if (!painter_ || Points.empty()) {
        return;
    }
    prepare(true);
    const QPen& pen = drawingPen();
    if (antialiased() && smoothPolygon(Points, pen)) {
        return;
    }
    // A wide solid outline with round joins is written as the wide lines of streets are.
    const bool penWide = penSolid_ && !penThin_ && pen.joinStyle() == Qt::RoundJoin;
    const bool penDirect = pen.style() == Qt::NoPen || (penSolid_ && penThin_) || penWide;
    const bool brushDirect = Brush.style() == Qt::NoBrush || solidBrush(Brush);
    QImage* image = nullptr;
    QRect clip;
    if ((penDirect || brushDirect) && plainTarget(Points, image, clip)) {
        if (brushDirect) {
            if (Brush.style() != Qt::NoBrush) {
                raster_.fillPolygon(*image, clip, Points, Brush.color().rgb());
            }
        } else {
            painter_->setPen(Qt::NoPen);
            painter_->setBrush(Brush);
            painter_->drawPolygon(Points.data(), int(Points.size()), Qt::OddEvenFill);
        }
        if (penDirect) {
            if (penWide) {
                // Round ends at the first point, met again at the last, make its round join.
                closed_.assign(Points.begin(), Points.end());
                closed_.push_back(Points.front());
                raster_.widePolyline(*image, clip, closed_, pen.widthF(), Qt::RoundCap, pen.color().rgb());
            } else if (pen.style() != Qt::NoPen) {
                raster_.polyline(*image, clip, Points, true, pen.color().rgb());
            }
        } else {
            painter_->setPen(pen);
            painter_->setBrush(Qt::NoBrush);
            painter_->drawPolygon(Points.data(), int(Points.size()), Qt::OddEvenFill);
        }
        return;
    }
    painter_->setPen(pen);
    painter_->setBrush(Brush);
    painter_->drawPolygon(Points.data(), int(Points.size()), Qt::OddEvenFill);
}

void PainterDrawEngine::Wall(std::span<const QPoint> Corners) {
    if (!painter_ || Corners.size() < 3) {
        return;
    }
    prepare(true);
    const QPen& pen = drawingPen();
    QImage* image = nullptr;
    QRect clip;
    // A plain one-pixel edge is the same whichever polygon draws it in the same direction: the
    // roof's own outline sets the top edge's pixels again, so only the other edges are drawn.
    if (penSolid_ && penThin_ && (Brush.style() == Qt::NoBrush || solidBrush(Brush)) &&
        plainTarget(Corners, image, clip)) {
        if (Brush.style() != Qt::NoBrush) {
            raster_.fillPolygon(*image, clip, Corners, Brush.color().rgb());
        }
        wallEdges_.assign(Corners.begin() + 1, Corners.end());
        wallEdges_.push_back(Corners.front());
        raster_.polyline(*image, clip, wallEdges_, false, pen.color().rgb());
        return;
    }
    Polygon(Corners);
}

void PainterDrawEngine::Polyline(std::span<const QPoint> Points) {
    if (!painter_ || Points.empty()) {
        return;
    }
    prepare(true);
    const QPen& pen = drawingPen();
    QImage* image = nullptr;
    QRect clip;
    if (lineShortcuts_ && Points.size() == 2 && penSolid_ && antialiased() && painter_->opacity() == 1) {
        // A street piece: QPainter's own pixels for it, laid from a mask it drew once.
        QPointF shift;
        image = rasterTarget(Points, clip, shift);
        if (image && lineMasks_.draw(*image, clip, Points[0], Points[1], pen, shift)) {
            return;
        }
    }
    if (Points.size() > 1 && penSolid_ && plainTarget(Points, image, clip)) {
        if (pen.widthF() <= 1) {
            raster_.polyline(*image, clip, Points, false, pen.color().rgb());
            return;
        }
        if (pen.joinStyle() == Qt::RoundJoin) {
            raster_.widePolyline(*image, clip, Points, pen.widthF(), pen.capStyle(), pen.color().rgb());
            return;
        }
    }
    painter_->setPen(pen);
    // A recording has no extent yet: nothing of it lies outside.
    const QPaintDevice* device = painter_->device();
    if (lineShortcuts_ && pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.widthF() > 1 && device &&
        device->devType() != QInternal::Picture) {
        strokeSeen(Points, pen);
        return;
    }
    painter_->drawPolyline(Points.data(), int(Points.size()));
}

void PainterDrawEngine::strokeSeen(std::span<const QPoint> points, const QPen& pen) {
    // A wide solid line is filled as one outline: the pieces lying wholly outside the picture,
    // with their caps and joins, add nothing to any pixel that can be seen, and are left out (a
    // bus route crosses a street view with a few of its pieces and runs thousands of pixels
    // beyond it with the rest).
    const QRectF visible = visibleArea(pen);
    QPainterPath seen;
    bool cut = false;
    bool open = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QRectF box = QRectF(QPointF(points[i - 1]), QPointF(points[i])).normalized();
        if (!box.adjusted(-0.5, -0.5, 0.5, 0.5).intersects(visible)) {
            cut = true;
            open = false;
            continue;
        }
        if (!open) {
            seen.moveTo(points[i - 1]);
            open = true;
        }
        seen.lineTo(points[i]);
    }
    if (!cut) {
        painter_->drawPolyline(points.data(), int(points.size()));
    } else if (!seen.isEmpty()) {
        painter_->strokePath(seen, pen);
    }
}

void PainterDrawEngine::PolyBezier(std::span<const QPoint> Points) {
    if (!painter_ || Points.size() < 4) {
        return;
    }
    prepare(true);
    const QPen& pen = drawingPen();
    painter_->strokePath(bezierStroke(Points, visibleArea(pen)), pen);
}

void PainterDrawEngine::ClosedBezier(std::span<const QPoint> Points) {
    if (!painter_ || Points.size() < 4) {
        return;
    }
    prepare(true);
    const QPen& pen = drawingPen();
    QPainterPath path = bezierPath(Points, visibleArea(pen));
    path.closeSubpath();
    painter_->setPen(pen);
    painter_->setBrush(Brush);
    painter_->drawPath(path);
}

void PainterDrawEngine::Ellipse(int X1, int Y1, int X2, int Y2) {
    if (!painter_ || X1 == X2 || Y1 == Y2) {
        return;
    }
    prepare(true);
    painter_->setPen(drawingPen());
    painter_->setBrush(Brush);
    if (profile_.Smooth) {
        // The smoothing engine takes the first corner and the extents.
        painter_->drawEllipse(QRectF(X1, Y1, std::abs(X2 - X1), std::abs(Y2 - Y1)));
    } else {
        painter_->drawEllipse(QRectF(QPointF(X1, Y1), QPointF(X2, Y2)).normalized());
    }
}

void PainterDrawEngine::TextOut(int X, int Y, const QString& Text, int Angle) {
    if (!painter_ || Text.isEmpty()) {
        return;
    }
    const bool smooth = profile_.Smooth;
    int em;
    if (smooth) {
        em = MapFonts::emForSmoothSize(Font.Size, dpi_);
    } else if (Font.Size > 0) {
        em = fonts_.emForCellHeight(Font.Name, Font.Size, Font.Bold);
    } else {
        em = -Font.Size;
    }
    if (em <= 0) {
        return;
    }
    const MapFont& f = fonts_.font(Font.Name, em, Font.Bold, smooth);
    prepare(false);
    QTransform t = base_;
    t.translate(X, Y);
    if (Angle != 0) {
        t.rotate(-Angle / 10.0);
    }
    painter_->setWorldTransform(t);
    // The smoothing engine sets its text one descent lower than the cell's top.
    const double top = smooth ? f.Descent : 0;
    if (Brush.style() == Qt::SolidPattern) {
        painter_->fillRect(QRectF(0, top, textAdvance(f, Text), f.Height), Brush.color());
    }
    if (Angle != 0) {
        // Turned glyphs are rasterised anew for every angle (and a city's street names come at
        // every angle, overflowing the glyph cache): each label is filled from its outline once
        // and its picture blended from then on. The smoothing engine antialiases them as it
        // does all text.
        const double baseline = top + f.Ascent;
        const QPainterPath& outline = fonts_.textPath(f, Text);
        // The device's rectangle as the anchor sees it: a label reaching beyond it is no picture.
        const QRect visible = QRect(QPoint(0, 0), painter_->device() ? QSize(painter_->device()->width(),
                                                                             painter_->device()->height())
                                                                     : QSize())
                                  .translated(-QPoint(int(base_.dx()) + X, int(base_.dy()) + Y));
        if (base_.type() <= QTransform::TxTranslate && base_.dx() == std::round(base_.dx()) &&
            base_.dy() == std::round(base_.dy()) &&
            TurnedLabels::worthAPicture(outline, Angle, baseline, visible)) {
            const TurnedLabels::Label& label = labels_.picture(outline, f.Key + QChar(0x1F) + Text,
                                                               toQColor(Font.Color), Angle, baseline, smooth);
            painter_->setWorldTransform(base_);
            const QPoint at(X + label.Offset.x(), Y + label.Offset.y());
            QRect clip;
            QPointF shift;
            QImage* image = painter_->opacity() == 1 ? rasterTarget({}, clip, shift) : nullptr;
            if (image && image->format() != QImage::Format_ARGB32) {
                TurnedLabels::blend(*image, clip, label, at + shift.toPoint());
            } else {
                painter_->drawImage(at, label.Picture);
            }
            return;
        }
        painter_->translate(0, baseline);
        const bool aa = painter_->testRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::Antialiasing, smooth);
        painter_->fillPath(outline, toQColor(Font.Color));
        painter_->setRenderHint(QPainter::Antialiasing, aa);
        return;
    }
    painter_->setPen(toQColor(Font.Color));
    drawTextLine(f, QPointF(0, top + f.Ascent), Text);
}

void PainterDrawEngine::Draw(int X, int Y, const QImage& Graphic) {
    if (!painter_ || Graphic.isNull()) {
        return;
    }
    prepare(false);
    painter_->drawImage(X, Y, Graphic);
}

void PainterDrawEngine::drawMapped(const QImage& image, QPointF a, QPointF b, QPointF d) {
    const double w = image.width();
    const double h = image.height();
    if (a.y() == b.y() && a.x() == d.x() && b.x() > a.x() && d.y() > a.y()) {
        painter_->drawImage(QRectF(a, QPointF(b.x(), d.y())), image);
        return;
    }
    const QTransform map((b.x() - a.x()) / w, (b.y() - a.y()) / w, (d.x() - a.x()) / h, (d.y() - a.y()) / h,
                         a.x(), a.y());
    if (std::abs(map.determinant()) < 1e-12) {
        return;
    }
    painter_->setWorldTransform(map * base_);
    painter_->drawImage(0, 0, image);
}

void PainterDrawEngine::StretchDraw(const QRect& Rect, const QImage& Bitmap) {
    if (!painter_ || Bitmap.isNull()) {
        return;
    }
    prepare(false);
    // A rectangle given right to left or bottom to top mirrors the picture.
    const QPointF a(Rect.left(), Rect.top());
    const QPointF b(Rect.left() + Rect.width(), Rect.top());
    const QPointF d(Rect.left(), Rect.top() + Rect.height());
    drawMapped(Bitmap, a, b, d);
}

void PainterDrawEngine::DrawRotated(QPoint P1, const QImage& Bitmap, QPoint P2, QPoint P3, QPoint P4) {
    if (!painter_ || Bitmap.isNull()) {
        return;
    }
    const double angle = std::atan2(double(P2.y() - P1.y()), double(P2.x() - P1.x()));
    if (std::abs(angle) <= 0.0001) {
        StretchDraw(QRect(P1, QSize(P3.x() - P1.x(), P3.y() - P1.y())), Bitmap);
        return;
    }
    // The plain profile turns pictures without smoothing and opacity, as it stretches them.
    prepare(false);
    drawMapped(Bitmap, P1, P2, P4);
}

const MapFont& PainterDrawEngine::canvasFont(const CanvasFont& font) {
    return fonts_.font(font.Name, MapFonts::pixelsForPoints(font.PointSize, dpi_), font.Bold, false);
}

double PainterDrawEngine::textAdvance(const MapFont& font, const QString& text) {
    return layoutCache_ ? fonts_.textRun(font, text).Advance : font.Metrics.horizontalAdvance(text);
}

void PainterDrawEngine::drawTextLine(const MapFont& font, QPointF at, const QString& text) {
    if (!layoutCache_) {
        painter_->setFont(font.Font);
        painter_->drawText(at, text);
        return;
    }
    for (const QGlyphRun& glyphs : fonts_.textRun(font, text).Glyphs) {
        painter_->drawGlyphRun(at, glyphs);
    }
}

QSize PainterDrawEngine::CanvasTextExtent(const CanvasFont& Font, const QString& Text) {
    const MapFont& f = canvasFont(Font);
    return {qRound(textAdvance(f, Text)), qRound(f.Height)};
}

void PainterDrawEngine::CanvasTextOut(int X, int Y, const QString& Text, const CanvasFont& Font) {
    if (!painter_ || Text.isEmpty()) {
        return;
    }
    const MapFont& f = canvasFont(Font);
    prepare(false);
    painter_->setOpacity(1);
    const bool textAa = painter_->testRenderHint(QPainter::TextAntialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    if (Brush.style() == Qt::SolidPattern) {
        painter_->fillRect(QRectF(X, Y, textAdvance(f, Text), f.Height), Brush.color());
    }
    painter_->setPen(toQColor(Font.Color));
    drawTextLine(f, QPointF(X, Y + f.Ascent), Text);
    painter_->setRenderHint(QPainter::TextAntialiasing, textAa);
}

void PainterDrawEngine::CanvasPolyline(std::span<const QPoint> Points) {
    if (!painter_ || Points.empty()) {
        return;
    }
    prepare(false);
    painter_->setOpacity(1);
    const bool aa = painter_->testRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setPen(Pen);
    painter_->drawPolyline(Points.data(), int(Points.size()));
    painter_->setRenderHint(QPainter::Antialiasing, aa);
}

void PainterDrawEngine::NodeMarker(const QRect& Rect) {
    if (!painter_ || Rect.isEmpty()) {
        return;
    }
    prepare(false);
    painter_->save();
    painter_->setOpacity(1);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Fill and frame do not overlap, so no pixel is xor-ed twice.
    painter_->fillRect(Rect.adjusted(1, 1, -1, -1), Qt::red);
    painter_->setPen(QPen(Qt::white, 1));
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(Rect.adjusted(0, 0, -1, -1));
    painter_->restore();
}

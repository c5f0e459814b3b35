// What the window draws over the shown buffer, in this order: the measure line, the region
// outline, the scroll anchor and guide grid, the selection frames and handles, the lens band.
// Every paint draws them anew over the buffer it has just shown, so xor marks never pile up and
// the buffer itself never holds them.
#include "map/Plentor.h"

#include "map/MapHandles.h"
#include "map/MapTools.h"
#include "map/MouseGesture.h"
#include "map/OverlayGeometry.h"
#include "map/PainterOverlayCanvas.h"
#include "platform/FontSubstitutes.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

QFont overlayFont(const QString& face) {
    // Substitutes are installed before the font is made, so the face name resolves through them.
    installFontSubstitutes();
    QFont font(face);
    font.setWeight(QFont::Normal);
    return font;
}

// Corners run clockwise from the top-left, as Polygon expects for a closed box.
std::array<QPoint, 4> boxCorners(const QRect& r) {
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

// The pixels a band's outline of pen width `width` covers, with a pixel to spare.
QRegion bandRing(const QRect& band, int width) {
    // For example, width 3 gives m = 4: the ring covers the band grown by 4 pixels minus the band
    // shrunk by 4. A band narrower than 2m has an invalid inner rectangle and is invalidated
    // whole.
    const int m = std::max(width, 1) + 1;
    const QRect outer = band.adjusted(-m, -m, m, m);
    const QRect inner = band.adjusted(m, m, -m, -m);
    return inner.isValid() ? QRegion(outer) - QRegion(inner) : QRegion(outer);
}

// A path of map points as whole pixels, every point kept.
std::vector<QPoint> pixelsOf(const TPlentor& map, std::span<const TQobMapPoint> points) {
    std::vector<QPoint> out;
    out.reserve(points.size());
    for (const TQobMapPoint& p : points) {
        out.push_back(map.MapToPixel(p));
    }
    return out;
}

// A pen for outlines, with nothing filled.
void useOutlinePen(TOverlayCanvas& canvas, TPenMode mode, const QPen& pen) {
    canvas.Mode = mode;
    canvas.Brush = Qt::NoBrush;
    canvas.Pen = pen;
}

// One overlay drawn with a painter.
template <void (TPlentor::*Draw)(TOverlayCanvas&)> void drawWith(TPlentor& map, QPainter& painter) {
    PainterOverlayCanvas canvas(painter);
    (map.*Draw)(canvas);
}

} // namespace

// ---- Painting ----

void TPlentor::paintOverlays(QPainter& painter) {
    // A paint of the whole window shows a fresh band, drawn as if none had been shown.
    if (!painter.hasClipping() || (QRegion(rect()) - painter.clipRegion()).isEmpty()) {
        Gesture().LensShown = false;
    }
    // A raster painter can xor against the pixels it already has, so the overlays are drawn
    // directly.
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
        drawOverlays(painter);
        return;
    }
    // Xor needs the pixels under it: the overlays go onto a copy of the buffer, shown whole.
    const QRect area =
        (painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : rect()) & buffer_.rect();
    if (area.isEmpty()) {
        return;
    }
    QImage composed = buffer_.copy(area);
    {
        QPainter p(&composed);
        // The translation keeps the overlays in window coordinates on a copy whose origin is
        // area.topLeft().
        p.translate(-area.topLeft());
        drawOverlays(p);
    }
    painter.drawImage(area.topLeft(), composed);
}

// The call order is the drawing order, so later overlays lie over earlier ones and the lens band
// is topmost.
void TPlentor::drawOverlays(QPainter& painter) {
    paintMeasureOverlay(painter);
    paintRegionPathOverlay(painter);
    paintScrollAnchor(painter);
    paintGuideOverlay(painter);
    paintSelectionOverlay(painter);
    paintLensOverlay(painter);
}

void TPlentor::paintMeasureOverlay(QPainter& painter) {
    // Each paint wrapper hands its Draw method a PainterOverlayCanvas over this painter.
    drawWith<&TPlentor::DrawMeasure>(*this, painter);
}

void TPlentor::paintRegionPathOverlay(QPainter& painter) {
    drawWith<&TPlentor::DrawRegionOutline>(*this, painter);
}

void TPlentor::paintGuideOverlay(QPainter& painter) {
    drawWith<&TPlentor::DrawGuideLines>(*this, painter);
}

void TPlentor::paintSelectionOverlay(QPainter& painter) {
    drawWith<&TPlentor::DrawSelection>(*this, painter);
}

void TPlentor::paintLensOverlay(QPainter& painter) {
    drawWith<&TPlentor::DrawLensRect>(*this, painter);
}

// ---- The measure line ----

void TPlentor::DrawMeasure(TOverlayCanvas& Canvas) {
    if (Instrument() != iMeasure || MeasurePath.size() < 2) {
        return;
    }
    const std::vector<QPoint> pixels = pixelsOf(*this, MeasurePath);
    useOutlinePen(Canvas, pmXor, QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const std::span<const QPoint> all(pixels);
    // All segments but the last are drawn white. With four points that is two white segments and
    // then a yellow one; with two points only the yellow segment is drawn.
    if (all.size() > 2) {
        Canvas.Polyline(all.first(all.size() - 1));
    }
    // The segment that follows the pointer stands out.
    Canvas.Pen.setColor(Qt::yellow);
    Canvas.Polyline(all.last(2));
    if (Options().ShowMeasure()) {
        DrawMeasureLabel(Canvas);
    }
}

void TPlentor::SetNumberLocale(const QLocale& Locale) {
    numberLocale_ = Locale;
    // Repaints so the labels use the new number format.
    update();
}

void TPlentor::DrawMeasureLabel(TOverlayCanvas& Canvas) {
    if (MeasurePath.size() < 2) {
        return;
    }
    const TQobMapPoint& a = MeasurePath[MeasurePath.size() - 2];
    const TQobMapPoint& b = MeasurePath.back();
    // The last segment's map distance is scaled by Mashtab()/1000; for example, a distance of 250
    // with Mashtab 2000 gives 500.
    const QString text = MeasureLabelText(double(DistanceF(a, b)) * Mashtab() / 1000, NumberLocale());
    const TMeasureLabelTurn turn = MeasureLabelTurn(LineAngle(a, b));
    QFont font = overlayFont(Options().FontSystem());
    // The size is kept at least one pixel even if the option is zero or negative.
    font.setPixelSize(std::max(1, Options().MeasureFontSize()));
    const double width = Canvas.TextExtent(font, text).width();
    const TMeasureLabelPlace place = MeasureLabelPlace(
        MapToPixel(a), MapToPixel(b), QSize(ClientWidth(), ClientHeight()), turn.Direction, width);
    useOutlinePen(Canvas, pmCopy, QPen(Qt::black, 3, Qt::SolidLine));
    // OutlinedText takes its angle in tenths of a degree, so 12.34 becomes 123.
    Canvas.OutlinedText(place.Anchor.toPoint(), int(std::lround(turn.TextAngle * 10)), font, text, Qt::white);
}

// ---- The region outline ----

void TPlentor::DrawRegionOutline(TOverlayCanvas& Canvas) {
    if ((Instrument() != iRegion && Instrument() != iRegionRect) || RegionPath.size() < 2) {
        return;
    }
    useOutlinePen(Canvas, pmXor,
                  QPen(Qt::white, Options().WidthRectLinza, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Polygon closes the outline back to the first point.
    Canvas.Polygon(pixelsOf(*this, RegionPath));
}

// ---- The scroll anchor and the guide grid ----

QRect TPlentor::scrollAnchorRect() const {
    const QSize size = scrollAnchor_.size();
    // The rectangle is centred on the anchor point: a 32×32 picture at (100,100) starts at
    // (84,84).
    return QRect(scrollAnchorAt_ - QPoint(size.width() / 2, size.height() / 2), size);
}

void TPlentor::ShowScrollAnchor(QPoint At) {
    if (scrollAnchorShown_) {
        // The old place is invalidated too, so the anchor drawn there is erased.
        update(scrollAnchorRect());
    }
    scrollAnchorShown_ = true;
    scrollAnchorAt_ = At;
    update(scrollAnchorRect());
}

void TPlentor::HideScrollAnchor() {
    if (scrollAnchorShown_) {
        scrollAnchorShown_ = false;
        update(scrollAnchorRect());
    }
}

void TPlentor::DrawGuideLines(TOverlayCanvas& Canvas) {
    if (scrollAnchorShown_) {
        // The anchor is drawn even when the guide lines are off.
        Canvas.Picture(scrollAnchorRect().topLeft(), scrollAnchor_);
    }
    if (!Options().mpGuideLines()) {
        return;
    }
    const int w = ClientWidth();
    const int h = ClientHeight();
    const QColor colour = toQColor(guideColor_);
    // Steps below one pixel draw nothing on their axis (and never divide by zero).
    const std::vector<int> xs = GuideLinePositions(w, guideStepX_, 0);
    const std::vector<int> ys = GuideLinePositions(h, guideStepY_, 1);
    useOutlinePen(Canvas, pmCopy, QPen(colour, 1, Qt::DotLine));
    for (const int x : xs) {
        const QPoint line[2] = {{x, 0}, {x, h}};
        Canvas.Polyline(line);
    }
    for (const int y : ys) {
        const QPoint line[2] = {{0, y}, {w, y}};
        Canvas.Polyline(line);
    }
    QFont font = overlayFont(Options().FontSystem());
    font.setPointSize(7);
    Canvas.Pen = QPen(colour);
    const ViewTransform view = View();
    // Labels appear only for steps above kGuideLabelMinStep. Each shows the world coordinate of
    // its line.
    if (guideStepX_ > kGuideLabelMinStep) {
        for (const int x : xs) {
            Canvas.Text({x + 2, 1}, font, GuideLabelText(view.toWorld(x, 0).X, NumberLocale()));
        }
    }
    if (guideStepY_ > kGuideLabelMinStep) {
        for (const int y : ys) {
            Canvas.Text({2, y + 2}, font, GuideLabelText(view.toWorld(0, y).Y, NumberLocale()));
        }
    }
}

// ---- Selection frames and handles ----

void TPlentor::DrawHandleRect(TOverlayCanvas& Canvas, TPenMode Mode, float X, float Y) {
    const QPoint p = MapToPixel({X, Y});
    const int s = Options().SizeRect();
    Canvas.Mode = Mode;
    // The square is 2s wide, centred on the point, with s taken from SizeRect.
    Canvas.HandleSquare(QRect(p.x() - s, p.y() - s, 2 * s, 2 * s));
}

void TPlentor::DrawHandleCircle(TOverlayCanvas& Canvas, TPenMode Mode, float X, float Y) {
    const QPoint p = MapToPixel({X, Y});
    const int s = Options().SizeRect();
    Canvas.Mode = Mode;
    // The circle reaches two pixels beyond the square handle on every side.
    Canvas.Ellipse(QRect(QPoint(p.x() - s - 2, p.y() - s - 2), QPoint(p.x() + s + 2, p.y() + s + 2)));
}

void TPlentor::DrawSelection(TOverlayCanvas& Canvas) {
    // Both frames use a dotted line in the background colour, drawn in xor mode.
    const QPen framePen(toQColor(backgroundColor_), 1, Qt::DotLine);
    // The group frame is the bounding box of every Frame corner of the valid selected objects.
    // Invalid indices are skipped, and if none is valid no frame is drawn.
    if (Options().ShowRegion && SelectedObjects.size() > 1) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool any = false;
        for (const int i : SelectedObjects) {
            if (!document_->validIndex(i)) {
                continue;
            }
            for (const TQobMapPoint& c : Objects()[std::size_t(i)].Frame) {
                // The first corner sets all four bounds; later corners only widen them.
                x0 = any ? std::min(x0, c.X) : c.X;
                y0 = any ? std::min(y0, c.Y) : c.Y;
                x1 = any ? std::max(x1, c.X) : c.X;
                y1 = any ? std::max(y1, c.Y) : c.Y;
                any = true;
            }
        }
        if (any) {
            useOutlinePen(Canvas, pmXor, framePen);
            Canvas.Polygon(boxCorners(QRect(MapToPixel({x0, y0}), MapToPixel({x1, y1}))));
        }
    }
    if (!SelectedObject()) {
        return;
    }
    const TQOBMapObjectMem& o = CurrentObject;
    if (Options().BorderSelectedObject && SelectedObjects.size() <= 1) {
        const std::array<QPoint, 4> frame = {MapToPixel(o.Frame[0]), MapToPixel(o.Frame[1]),
                                             MapToPixel(o.Frame[2]), MapToPixel(o.Frame[3])};
        useOutlinePen(Canvas, pmXor, framePen);
        Canvas.Polygon(frame);
    }
    // A locked object, or one shown while editing is off, keeps its frame but gets no handles.
    if (lockedForEdit(o) || !Options().mpEdit()) {
        return;
    }
    const QPen white(Qt::white, 1, Qt::SolidLine);
    const QPen black(Qt::black, 1, Qt::SolidLine);
    // Resize handles are filled black, nodes and anchors are hollow, control points are blue with
    // a dashed link to their anchor, and rotation corners are circles drawn in copy mode.
    for (const TObjectHandle& h : ObjectHandles(o, Gesture().EditMode)) {
        switch (h.Kind) {
        case TObjectHandle::Resize:
            Canvas.Pen = white;
            Canvas.Brush = QBrush(Qt::black);
            DrawHandleRect(Canvas, pmXor, h.At.X, h.At.Y);
            break;
        case TObjectHandle::Node:
        case TObjectHandle::BezierAnchor:
            Canvas.Pen = white;
            Canvas.Brush = Qt::NoBrush;
            DrawHandleRect(Canvas, pmXor, h.At.X, h.At.Y);
            break;
        case TObjectHandle::BezierControl: {
            const QPoint link[2] = {MapToPixel(h.At), MapToPixel(h.Linked)};
            Canvas.Mode = pmXor;
            Canvas.Pen = QPen(Qt::white, 1, Qt::DashLine);
            Canvas.Brush = Qt::NoBrush;
            Canvas.Polyline(link);
            Canvas.Pen = white;
            Canvas.Brush = QBrush(Qt::blue);
            DrawHandleRect(Canvas, pmXor, h.At.X, h.At.Y);
            break;
        }
        case TObjectHandle::RotateCorner:
            Canvas.Pen = black;
            Canvas.Brush = Qt::NoBrush;
            DrawHandleCircle(Canvas, pmCopy, h.At.X, h.At.Y);
            break;
        case TObjectHandle::RotationCentre: {
            // Black, then white one pixel lower right: the mark reads on light and dark maps.
            const QPoint c = MapToPixel(h.At);
            const int s = Options().SizeRect();
            Canvas.Mode = pmCopy;
            Canvas.Brush = Qt::NoBrush;
            for (const int d : {0, 1}) {
                Canvas.Pen = d == 0 ? black : white;
                const int x = c.x() + d, y = c.y() + d;
                Canvas.Ellipse(QRect(QPoint(x - s, y - s), QPoint(x + s + 1, y + s + 1)));
                const QPoint vertical[2] = {{x, y - s - 3}, {x, y + s + 4}};
                const QPoint horizontal[2] = {{x - s - 3, y}, {x + s + 4, y}};
                Canvas.Polyline(vertical);
                Canvas.Polyline(horizontal);
            }
            break;
        }
        }
    }
}

// ---- The lens band ----

QRect TPlentor::LensBandRect() const {
    const TMouseGesture& g = Gesture();
    const QPoint a = MapToPixel({float(g.LensStart.x()), float(g.LensStart.y())});
    const QPoint b = MapToPixel({float(g.LensEnd.x()), float(g.LensEnd.y())});
    // The rectangle is normalised, so dragging in any direction gives the same band.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

const QRect* TPlentor::LensShown() const {
    return Gesture().LensShown ? &Gesture().LensShownRect : nullptr;
}

void TPlentor::LensBandMoved() {
    const int width = Options().WidthRectLinza;
    // Only the outline pixels of the new band and of the one last drawn are repainted. Repainting
    // the old ring from the buffer erases the old xor band.
    QRegion area = bandRing(LensBandRect(), width);
    if (const QRect* shown = LensShown()) {
        area += bandRing(*shown, width);
    }
    update(area);
}

int TPlentor::EditMode() const {
    return Gesture().EditMode;
}

void TPlentor::SetEditMode(int v) {
    Gesture().EditMode = v;
    // Repaints so the handles match the new mode.
    update();
}

void TPlentor::DrawLensRect(TOverlayCanvas& Canvas) {
    TMouseGesture& g = Gesture();
    if (!g.LensActive) {
        return;
    }
    const QRect band = LensBandRect();
    useOutlinePen(Canvas, pmXor, QPen(Qt::white, Options().WidthRectLinza, Qt::DotLine));
    Canvas.Polygon(boxCorners(band));
    // Records what was drawn so the next LensBandMoved also erases it.
    g.LensShownRect = band;
    g.LensShown = true;
}

// Overlay drawing with QPainter.
#include "map/PainterOverlayCanvas.h"

#include "map/MapFonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

// Saves the painter's state and gives it back when the call ends.
class SavedState {
public:
    explicit SavedState(QPainter& p)
        : p_(p) {
        p_.save();
    }
    ~SavedState() { p_.restore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    QPainter& p_;
};

// Shapes of up to this many points are xor-ed straight onto the target.
constexpr std::size_t kDirectXorPoints = 5;

QPainter::CompositionMode compositionOf(TPenMode mode) {
    return mode == pmXor ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver;
}

} // namespace

void PainterOverlayCanvas::prepare(bool withBrush) {
    setUp(painter_, withBrush);
    painter_.setCompositionMode(compositionOf(Mode));
}

void PainterOverlayCanvas::setUp(QPainter& painter, bool withBrush) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setOpacity(1);
    QPen pen = Pen;
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(withBrush ? Brush : QBrush(Qt::NoBrush));
}

template <typename Draw>
void PainterOverlayCanvas::drawShape(std::span<const QPoint> Points, bool withBrush, Draw draw) {
    const SavedState saved(painter_);
    // A few edges (a frame, a band) xor directly: a picture of their whole box would cost more.
    if (Mode != pmXor || Points.size() <= kDirectXorPoints) {
        prepare(withBrush);
        draw(painter_);
        return;
    }
    // The raster engine xors a line pixel by pixel, at a cost a long measure line or outline feels
    // on every paint; so the shape is drawn plainly onto a clear picture, which is then xor-ed on
    // in whole rows (a clear pixel xors nothing).
    const int margin = std::max(Pen.width(), 1) + 1;
    QRect area = QPolygon(QList<QPoint>(Points.begin(), Points.end()))
                     .boundingRect()
                     .adjusted(-margin, -margin, margin, margin);
    if (painter_.hasClipping()) {
        area &= painter_.clipBoundingRect().toAlignedRect();
    }
    if (area.isEmpty()) {
        return;
    }
    QImage shape(area.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        setUp(p, withBrush);
        p.translate(-area.topLeft());
        draw(p);
    }
    painter_.setOpacity(1);
    painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter_.drawImage(area.topLeft(), shape);
}

void PainterOverlayCanvas::Polyline(std::span<const QPoint> Points) {
    if (Points.size() < 2) {
        return;
    }
    drawShape(Points, false, [&](QPainter& p) { p.drawPolyline(Points.data(), int(Points.size())); });
}

void PainterOverlayCanvas::Polygon(std::span<const QPoint> Points) {
    if (Points.size() < 2) {
        return;
    }
    drawShape(Points, true, [&](QPainter& p) { p.drawPolygon(Points.data(), int(Points.size())); });
}

void PainterOverlayCanvas::Ellipse(const QRect& Box) {
    const SavedState saved(painter_);
    prepare(true);
    // The platform's ellipse fills the box but its right and bottom edges.
    painter_.drawEllipse(Box.adjusted(0, 0, -1, -1));
}

void PainterOverlayCanvas::HandleSquare(const QRect& R) {
    if (R.isEmpty()) {
        return;
    }
    const SavedState saved(painter_);
    prepare(false);
    // Outline and inside do not overlap, so no pixel is xor-ed twice.
    painter_.drawRect(R.adjusted(0, 0, -1, -1));
    if (Brush.style() != Qt::NoBrush && R.width() > 2 && R.height() > 2) {
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.fillRect(R.adjusted(1, 1, -1, -1), Brush);
    }
}

void PainterOverlayCanvas::OutlinedText(QPoint At, int Angle, const QFont& Font, const QString& Text,
                                        const QColor& Fill) {
    const SavedState saved(painter_);
    prepare(false);
    drawOutlinedText(painter_, At.x(), At.y(), Angle, Font, Text, Pen.color(), Pen.width(), Fill);
}

void PainterOverlayCanvas::Text(QPoint At, const QFont& Font, const QString& Text) {
    const SavedState saved(painter_);
    prepare(false);
    painter_.setFont(Font);
    painter_.drawText(At + QPoint(0, QFontMetrics(Font).ascent()), Text);
}

void PainterOverlayCanvas::Picture(QPoint TopLeft, const QImage& Image) {
    const SavedState saved(painter_);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(TopLeft, Image);
}

QSize PainterOverlayCanvas::TextExtent(const QFont& Font, const QString& Text) {
    const QFontMetrics m(Font);
    return {m.horizontalAdvance(Text), m.height()};
}

// Overlay drawing with QPainter.
#include "map/PainterOverlayCanvas.h"

#include "map/MapFonts.h"

#include <QFontMetrics>
#include <QPainter>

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

QPainter::CompositionMode compositionOf(TPenMode mode) {
    return mode == pmXor ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver;
}

} // namespace

void PainterOverlayCanvas::prepare(bool withBrush) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setOpacity(1);
    painter_.setCompositionMode(compositionOf(Mode));
    QPen pen = Pen;
    pen.setCosmetic(true);
    painter_.setPen(pen);
    painter_.setBrush(withBrush ? Brush : QBrush(Qt::NoBrush));
}

void PainterOverlayCanvas::Polyline(std::span<const QPoint> Points) {
    if (Points.size() < 2) {
        return;
    }
    const SavedState saved(painter_);
    prepare(false);
    painter_.drawPolyline(Points.data(), int(Points.size()));
}

void PainterOverlayCanvas::Polygon(std::span<const QPoint> Points) {
    if (Points.size() < 2) {
        return;
    }
    const SavedState saved(painter_);
    prepare(true);
    painter_.drawPolygon(Points.data(), int(Points.size()));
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

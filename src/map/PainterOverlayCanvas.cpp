// Overlay drawing with QPainter.
#include "map/PainterOverlayCanvas.h"

#include "map/MapFonts.h"
#include "map/WideXorLine.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

// An outlined label drawn once onto a clear picture, to be put down at its anchor plus Offset:
// stroking the glyph outlines anew cost more than a millisecond on every paint of the measure line.
struct OutlinedLabel {
    QString Key;
    QPoint Offset;
    QImage Picture;
};

QString labelKey(int angle, const QFont& font, const QString& text, const QPen& pen, const QColor& fill) {
    return QStringLiteral("%1|%2|%3|%4|%5|")
               .arg(angle)
               .arg(pen.color().rgba())
               .arg(pen.width())
               .arg(fill.rgba())
               .arg(font.key()) +
           text;
}

const OutlinedLabel& outlinedLabel(int angle, const QFont& font, const QString& text, const QPen& pen,
                                   const QColor& fill) {
    // The few labels last drawn: the measure line shows one, and a move of its end changes it.
    constexpr std::size_t kKept = 8;
    thread_local std::vector<OutlinedLabel> kept;
    const QString key = labelKey(angle, font, text, pen, fill);
    const auto found =
        std::find_if(kept.begin(), kept.end(), [&](const OutlinedLabel& l) { return l.Key == key; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front();
    }
    QPainterPath path;
    path.addText(0, QFontMetricsF(font).ascent(), font, text);
    QTransform turn;
    turn.rotate(-angle / 10.0);
    const int margin = pen.width() + 2;
    const QRect box =
        turn.map(path).boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    OutlinedLabel label{key, box.topLeft(), QImage(box.size(), QImage::Format_ARGB32_Premultiplied)};
    label.Picture.fill(Qt::transparent);
    {
        // Whole-pixel shifts only, so the picture holds exactly the pixels a direct drawing gives.
        QPainter p(&label.Picture);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        drawOutlinedText(p, -box.left(), -box.top(), angle, font, text, pen.color(), pen.width(), fill);
    }
    if (kept.size() >= kKept) {
        kept.pop_back();
    }
    kept.insert(kept.begin(), std::move(label));
    return kept.front();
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

bool PainterOverlayCanvas::xorWideLine(std::span<const QPoint> Points, bool Closed) {
    const int width = Pen.width();
    const bool solid = Pen.style() == Qt::SolidLine && Pen.capStyle() == Qt::RoundCap &&
                       Pen.joinStyle() == Qt::RoundJoin && width >= 3 && width % 2 == 1;
    const bool dotted = Pen.style() == Qt::DotLine && Pen.capStyle() == Qt::SquareCap && width >= 2 &&
                        AlongTheAxes(Points, Closed);
    if (Mode != pmXor || !(solid || dotted) || (Closed && Brush.style() != Qt::NoBrush)) {
        return false;
    }
    QPaintEngine* engine = painter_.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image) {
        return false;
    }
    // The raster engine's own picture: the backing store, or the picture a painter was opened on.
    auto& image = *static_cast<QImage*>(engine->paintDevice());
    const QTransform toDevice = painter_.deviceTransform();
    if (!XorWideLineFormat(image.format()) || toDevice.type() > QTransform::TxTranslate ||
        toDevice.dx() != std::trunc(toDevice.dx()) || toDevice.dy() != std::trunc(toDevice.dy())) {
        return false;
    }
    const QPoint offset(int(toDevice.dx()), int(toDevice.dy()));
    std::vector<QPoint> points;
    points.reserve(Points.size());
    for (const QPoint& p : Points) {
        const QPoint q = p + offset;
        if (std::abs(q.x()) > kWideLineReach || std::abs(q.y()) > kWideLineReach) {
            return false;
        }
        points.push_back(q);
    }
    QRegion clip(image.rect());
    if (painter_.hasClipping()) {
        clip &= painter_.clipRegion().translated(offset);
    }
    if (const QRegion system = engine->systemClip(); !system.isEmpty()) {
        clip &= system;
    }
    // The clip's rectangles never overlap, so each pixel is flipped once.
    for (const QRect& r : clip) {
        if (solid) {
            XorWideLine(image, points, width, Closed, r, Pen.color().rgb());
        } else {
            XorDottedLine(image, points, width, Closed, r, Pen.color().rgb());
        }
    }
    return true;
}

void PainterOverlayCanvas::Polyline(std::span<const QPoint> Points) {
    if (Points.size() < 2 || xorWideLine(Points, false)) {
        return;
    }
    drawShape(Points, false, [&](QPainter& p) { p.drawPolyline(Points.data(), int(Points.size())); });
}

void PainterOverlayCanvas::Polygon(std::span<const QPoint> Points) {
    if (Points.size() < 2 || xorWideLine(Points, true)) {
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
    // Xor would flip where outline and fill overlap twice; a picture put down cannot.
    if (Mode == pmXor) {
        drawOutlinedText(painter_, At.x(), At.y(), Angle, Font, Text, Pen.color(), Pen.width(), Fill);
        return;
    }
    const OutlinedLabel& label = outlinedLabel(Angle, Font, Text, Pen, Fill);
    painter_.drawImage(At + label.Offset, label.Picture);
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

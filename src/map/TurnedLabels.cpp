// Turned label pictures, filled once and kept within a memory budget.
#include "map/TurnedLabels.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

// A few hundred labels of a city view fit many times over.
constexpr qsizetype kBudget = 48 << 20;

} // namespace

const QImage& TurnedLabels::picture(const QPainterPath& outline, const QString& key, QColor color, int angle,
                                    double baseline, bool antialiased, QPoint& offset) {
    const Key k{key, color.rgba(), angle, baseline, antialiased};
    if (const auto it = entries_.constFind(k); it != entries_.constEnd()) {
        offset = it->Offset;
        return it->Picture;
    }
    // The same steps as drawing the label in place, so the picture holds the same pixels.
    QTransform local;
    local.rotate(-angle / 10.0);
    local.translate(0, baseline);
    const QRectF box = local.map(outline).boundingRect().adjusted(-1, -1, 1, 1);
    const QPoint origin(int(std::floor(box.left())), int(std::floor(box.top())));
    const QSize size(int(std::ceil(box.right())) - origin.x() + 1,
                     int(std::ceil(box.bottom())) - origin.y() + 1);
    Entry e;
    e.Offset = origin;
    e.Picture = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    e.Picture.fill(Qt::transparent);
    QPainter p(&e.Picture);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setWorldTransform(local * QTransform::fromTranslate(-origin.x(), -origin.y()));
    p.fillPath(outline, color);
    p.end();
    const qsizetype bytes = e.Picture.sizeInBytes();
    if (bytes_ + bytes > kBudget) {
        clear();
    }
    bytes_ += bytes;
    offset = origin;
    return entries_.insert(k, e)->Picture;
}

void TurnedLabels::clear() {
    entries_.clear();
    bytes_ = 0;
}

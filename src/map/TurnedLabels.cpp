// Turned label pictures, filled once and kept within a memory budget.
#include "map/TurnedLabels.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A few hundred labels of a city view fit many times over.
constexpr qsizetype kBudget = 48 << 20;

// Each of the four bytes of x times a / 255, rounded as QPainter rounds it.
inline QRgb byteMul(QRgb x, unsigned a) {
    std::uint64_t t = ((std::uint64_t(x) | (std::uint64_t(x) << 24)) & 0x00FF00FF00FF00FFull) * a;
    t = (t + ((t >> 8) & 0x00FF00FF00FF00FFull) + 0x0080008000800080ull) >> 8;
    t &= 0x00FF00FF00FF00FFull;
    return QRgb(t | (t >> 24));
}

QTransform turn(int angle, double baseline) {
    QTransform local;
    local.rotate(-angle / 10.0);
    local.translate(0, baseline);
    return local;
}

// The pixels a picture of the outline covers; `exact` turns every point, else only the corners
// of its box, which covers at least as much.
QRect pictureBox(const QPainterPath& outline, int angle, double baseline, bool exact) {
    const QTransform t = turn(angle, baseline);
    const QRectF b =
        (exact ? t.map(outline).boundingRect() : t.mapRect(outline.boundingRect())).adjusted(-1, -1, 1, 1);
    const QPoint origin(int(std::floor(b.left())), int(std::floor(b.top())));
    return {origin,
            QSize(int(std::ceil(b.right())) - origin.x() + 1, int(std::ceil(b.bottom())) - origin.y() + 1)};
}

} // namespace

bool TurnedLabels::worthAPicture(const QPainterPath& outline, int angle, double baseline,
                                 const QRect& visible) {
    const QRect box = pictureBox(outline, angle, baseline, false);
    // The picture and its packed ink.
    const double bytes = double(box.width()) * box.height() * 2 * sizeof(QRgb);
    return bytes <= double(kBudget) / 4 && visible.contains(box);
}

const TurnedLabels::Label& TurnedLabels::picture(const QPainterPath& outline, const QString& key,
                                                 QColor color, int angle, double baseline, bool antialiased) {
    const Key k{key, color.rgba(), angle, baseline, antialiased};
    if (const auto it = entries_.constFind(k); it != entries_.constEnd()) {
        return *it;
    }
    // The same steps as drawing the label in place, so the picture holds the same pixels.
    const QTransform local = turn(angle, baseline);
    const QRect area = pictureBox(outline, angle, baseline, true);
    const QPoint origin = area.topLeft();
    const QSize size = area.size();
    Label e;
    e.Offset = origin;
    e.Picture = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    e.Picture.fill(Qt::transparent);
    QPainter p(&e.Picture);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setWorldTransform(local * QTransform::fromTranslate(-origin.x(), -origin.y()));
    p.fillPath(outline, color);
    p.end();
    e.Rows.resize(std::size_t(e.Picture.height()));
    for (int y = 0; y < e.Picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(e.Picture.constScanLine(y));
        int first = 0, last = e.Picture.width() - 1;
        while (first <= last && row[first] == 0) {
            ++first;
        }
        while (last >= first && row[last] == 0) {
            --last;
        }
        e.Rows[std::size_t(y)] = {first, last, e.Ink.size()};
        e.Ink.insert(e.Ink.end(), row + first, row + last + 1);
    }
    e.Ink.shrink_to_fit();
    const qsizetype bytes = e.Picture.sizeInBytes() + qsizetype(e.Ink.size() * sizeof(QRgb));
    if (bytes_ + bytes > kBudget) {
        clear();
    }
    bytes_ += bytes;
    return *entries_.insert(k, std::move(e));
}

void TurnedLabels::blend(QImage& target, const QRect& clip, const Label& label, QPoint at) {
    const QRect area = clip & target.rect() & QRect(at, label.Picture.size());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Label::Row& r = label.Rows[std::size_t(y - at.y())];
        const int from = std::max(area.left(), at.x() + r.First);
        const int to = std::min(area.right(), at.x() + r.Last);
        if (from > to) {
            continue;
        }
        // src[x] is the ink at picture column x - at.x().
        const QRgb* src = label.Ink.data() + r.Start - (at.x() + r.First);
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = from; x <= to; ++x) {
            const QRgb s = src[x];
            if (s >= 0xFF000000u) {
                dst[x] = s;
            } else if (s != 0) {
                dst[x] = s + byteMul(dst[x], 255 - qAlpha(s));
            }
        }
    }
}

void TurnedLabels::clear() {
    entries_.clear();
    bytes_ = 0;
}

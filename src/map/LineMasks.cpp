// Line masks: drawn by QPainter, checked, and laid into pictures with QPainter's blending.
#include "map/LineMasks.h"

#include <QHashFunctions>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Masks kept at most; past it they are drawn anew as lines come.
constexpr qsizetype kBudget = 16 << 20;

// Qt's rounding of a pixel times a coverage, on all four bytes.
inline QRgb byteMul(QRgb x, std::uint32_t a) {
    std::uint32_t t = (x & 0xFF00FFu) * a;
    t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    x = ((x >> 8) & 0xFF00FFu) * a;
    x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return x | t;
}

// A solid colour laid with coverage c, as QPainter's raster engine blends its spans.
inline void put(QRgb& d, QRgb colour, std::uint32_t c) {
    if (c == 255) {
        d = colour;
    } else if (c != 0) {
        d = byteMul(colour, c) + byteMul(d, 255 - c);
    }
}

} // namespace

size_t qHash(const LineMasks::Key& key, size_t seed) {
    return qHashMulti(seed, key.Width, key.FracX, key.FracY, key.Length, key.Cap, key.Join, key.Cosmetic,
                      key.Horizontal, key.Forward);
}

size_t qHash(const LineMasks::PlacedKey& key, size_t seed) {
    return qHashMulti(seed, key.A.x(), key.A.y(), key.B.x(), key.B.y(), key.Width, key.ShiftX, key.ShiftY,
                      key.Picture.width(), key.Picture.height(), key.Cap, key.Join, key.Cosmetic);
}

LineMasks::LineMasks() = default;
LineMasks::~LineMasks() = default;

void LineMasks::clear() {
    finish();
    masks_.clear();
    placed_.clear();
    bytes_ = 0;
}

void LineMasks::finish() {
    scratchPainter_.reset();
}

void LineMasks::keep(qsizetype size) {
    if (bytes_ + size > kBudget) {
        masks_.clear();
        placed_.clear();
        bytes_ = 0;
    }
    bytes_ += size;
}

LineMasks::Mask LineMasks::drawMask(const Key& key, const QPen& pen) {
    Mask m;
    const double halfWidth = std::max(0.5, key.Width / 2);
    m.Margin = int(std::ceil(halfWidth)) + 3;
    const int across = 2 * m.Margin + 1;
    const int along = key.Length + across;
    m.Columns = key.Horizontal ? along : across;
    m.Rows = key.Horizontal ? across : along;
    const QPoint start(m.Margin, m.Margin);
    const QPoint end = start + (key.Horizontal ? QPoint(key.Length, 0) : QPoint(0, key.Length));
    const QPoint line[2] = {key.Forward ? start : end, key.Forward ? end : start};
    // White on clear gives the coverage; black on white its complement, unless QPainter laid some
    // pixel twice (joined pieces of a thin line), which no single coverage reproduces.
    const auto drawn = [&](QRgb ground, const QColor& ink) {
        QImage picture(m.Columns, m.Rows, QImage::Format_ARGB32_Premultiplied);
        picture.fill(ground);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(QTransform::fromTranslate(key.FracX, key.FracY));
        QPen inked = pen;
        inked.setColor(ink);
        p.setPen(inked);
        p.drawPolyline(line, 2);
        return picture;
    };
    const QImage coverage = drawn(0, Qt::white);
    // QPainter's thin lines (up to a pixel wide) are stepped, not filled.
    const bool thin = key.Cosmetic || key.Width <= 1;
    const QImage complement = thin ? drawn(0xFFFFFFFFu, Qt::black) : QImage();
    m.Coverage.resize(std::size_t(m.Columns) * std::size_t(m.Rows));
    for (int y = 0; y < m.Rows; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        const auto* other = thin ? reinterpret_cast<const QRgb*>(complement.constScanLine(y)) : nullptr;
        for (int x = 0; x < m.Columns; ++x) {
            const std::uint32_t c = qBlue(row[x]);
            if (qAlpha(row[x]) != int(c) || qRed(row[x]) != int(c) ||
                (other && qBlue(other[x]) != int(255 - c))) {
                return m;
            }
            const bool edge = x == 0 || y == 0 || x == m.Columns - 1 || y == m.Rows - 1;
            if (edge && c != 0) {
                return m; // the line reaches beyond the margin
            }
            m.Coverage[std::size_t(y) * m.Columns + x] = std::uint8_t(c);
            if (c != 0) {
                m.Ink |= QRect(x, y, 1, 1);
            }
        }
    }
    if (key.Length >= kStretchFrom) {
        // Away from its ends the line must be the same at every step along it.
        const int middle = m.Margin + key.Length / 2;
        for (int s = m.Margin + 3; s <= m.Margin + key.Length - 3; ++s) {
            for (int k = 0; k < across; ++k) {
                const bool same =
                    key.Horizontal ? m.at(s, k) == m.at(middle, k) : m.at(k, s) == m.at(k, middle);
                if (!same) {
                    return m;
                }
            }
        }
    }
    m.Usable = true;
    return m;
}

const LineMasks::Mask& LineMasks::mask(const Key& key, const QPen& pen) {
    if (const auto it = masks_.constFind(key); it != masks_.constEnd()) {
        return *it;
    }
    Mask m = drawMask(key, pen);
    keep(qsizetype(m.Coverage.size()) + qsizetype(sizeof(Mask) + sizeof(Key)));
    return *masks_.insert(key, std::move(m));
}

bool LineMasks::draw(QImage& image, const QRect& clip, QPoint a, QPoint b, const QPen& pen, QPointF shift) {
    if (a == b ||
        (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)) {
        return false;
    }
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255) {
        return false;
    }
    // The round ends of a two-pixel pen come out a level or so apart by where they lie (their
    // curves sit on a step of QPainter's flattening), like the pixels of slanted lines.
    const bool anywhere = a.x() == b.x() || a.y() == b.y();
    if (anywhere && !(pen.capStyle() == Qt::RoundCap && pen.widthF() == 2)) {
        return drawAlongAxis(image, clip, a, b, pen, shift);
    }
    return drawPlaced(image, clip, a, b, pen, shift);
}

bool LineMasks::drawAlongAxis(QImage& image, const QRect& clip, QPoint a, QPoint b, const QPen& pen,
                              QPointF shift) {
    const bool horizontal = a.y() == b.y();
    const int length = horizontal ? std::abs(b.x() - a.x()) : std::abs(b.y() - a.y());
    const QPointF whole(std::floor(shift.x()), std::floor(shift.y()));
    Key key;
    key.Width = pen.widthF();
    key.FracX = shift.x() - whole.x();
    key.FracY = shift.y() - whole.y();
    key.Length = std::min(length, kStretchFrom);
    key.Cap = std::uint8_t(pen.capStyle() >> 4);
    key.Join = std::uint8_t(pen.joinStyle() >> 6);
    key.Cosmetic = pen.isCosmetic();
    key.Horizontal = horizontal;
    key.Forward = horizontal ? b.x() > a.x() : b.y() > a.y();
    const Mask& m = mask(key, pen);
    if (!m.Usable) {
        return false;
    }
    if (m.Ink.isEmpty()) {
        return true;
    }
    // The mask's corner on the picture, and how far the line's body stretches beyond the mask's.
    const QPoint first(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPoint corner = first + whole.toPoint() - QPoint(m.Margin, m.Margin);
    const int stretch = length - key.Length;
    const QRect reach =
        m.Ink.translated(corner).adjusted(0, 0, horizontal ? stretch : 0, horizontal ? 0 : stretch);
    const QRect area = reach & clip & image.rect();
    if (area.isEmpty()) {
        return true;
    }
    // Steps along the line up to the mask's middle are its first end, as many before its end the
    // last; the body between takes the middle step.
    const int middle = m.Margin + key.Length / 2;
    const auto step = [&](int s) { return s <= middle ? s : (s >= middle + stretch ? s - stretch : middle); };
    const QRgb ink = pen.color().rgba();
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = bits + y * stride;
        const int v = y - corner.y();
        if (!horizontal) {
            const std::uint8_t* cover = &m.Coverage[std::size_t(step(v)) * m.Columns];
            for (int x = area.left(); x <= area.right(); ++x) {
                put(row[x], ink, cover[x - corner.x()]);
            }
            continue;
        }
        // Both ends from the mask, the body between them in its middle's coverage.
        const std::uint8_t* cover = &m.Coverage[std::size_t(v) * m.Columns];
        QRgb* at = row + area.left(); // at[s - from] is step s
        const int from = area.left() - corner.x();
        const int to = area.right() - corner.x();
        for (int s = from; s <= std::min(to, middle); ++s) {
            put(at[s - from], ink, cover[s]);
        }
        const int bodyFrom = std::max(from, middle + 1);
        const int bodyTo = std::min(to, middle + stretch - 1);
        if (const std::uint32_t c = cover[middle]; bodyFrom <= bodyTo && c == 255) {
            std::fill(at + (bodyFrom - from), at + (bodyTo - from) + 1, ink);
        } else if (c != 0) {
            for (int s = bodyFrom; s <= bodyTo; ++s) {
                put(at[s - from], ink, c);
            }
        }
        for (int s = std::max(from, middle + std::max(1, stretch)); s <= to; ++s) {
            put(at[s - from], ink, cover[s - stretch]);
        }
    }
    return true;
}

LineMasks::Placed LineMasks::drawPlacedMask(const PlacedKey& key, const QPen& pen) {
    Placed placed;
    if (scratch_.size() != key.Picture) {
        finish();
        scratch_ = QImage(key.Picture, QImage::Format_ARGB32_Premultiplied);
        scratch_.fill(0);
    }
    const double reach = std::max(0.5, key.Width / 2) + 3;
    const QRect around = QRectF(QPointF(key.A), QPointF(key.B))
                             .normalized()
                             .translated(key.ShiftX, key.ShiftY)
                             .adjusted(-reach, -reach, reach, reach)
                             .toAlignedRect();
    const QRect box = around & scratch_.rect();
    if (box.isEmpty()) {
        placed.Usable = true;
        return placed;
    }
    if (!scratchPainter_) {
        scratchPainter_ = std::make_unique<QPainter>(&scratch_);
        scratchPainter_->setRenderHint(QPainter::Antialiasing);
    }
    QPainter& p = *scratchPainter_;
    p.setTransform(QTransform::fromTranslate(key.ShiftX, key.ShiftY));
    auto* bits = reinterpret_cast<QRgb*>(scratch_.bits());
    const qsizetype stride = scratch_.bytesPerLine() / 4;
    const auto fillBox = [&](QRgb ground) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            std::fill(bits + y * stride + box.left(), bits + y * stride + box.right() + 1, ground);
        }
    };
    const QPoint line[2] = {key.A, key.B};
    const auto drawn = [&](QRgb ground, const QColor& ink) {
        fillBox(ground);
        QPen inked = pen;
        inked.setColor(ink);
        p.setPen(inked);
        p.drawPolyline(line, 2);
    };
    // White on clear gives the coverage, black on white its complement (for thin lines, whose
    // pixels QPainter might lay twice).
    drawn(0, Qt::white);
    std::vector<std::uint8_t> coverage(std::size_t(box.width()) * std::size_t(box.height()));
    bool sound = true;
    for (int y = box.top(); y <= box.bottom() && sound; ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb c = bits[y * stride + x];
            // The margin stays clear, but where the picture ends.
            const bool edge =
                (x == around.left() || x == around.right() || y == around.top() || y == around.bottom());
            if (qAlpha(c) != qBlue(c) || qRed(c) != qBlue(c) || (edge && c != 0)) {
                sound = false;
                break;
            }
            coverage[std::size_t(y - box.top()) * box.width() + (x - box.left())] = std::uint8_t(qBlue(c));
            if (c != 0) {
                placed.Ink |= QRect(x, y, 1, 1);
            }
        }
    }
    if (sound && (key.Cosmetic || key.Width <= 1)) {
        drawn(0xFFFFFFFFu, Qt::black);
        for (int y = box.top(); y <= box.bottom() && sound; ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const std::uint8_t c = coverage[std::size_t(y - box.top()) * box.width() + (x - box.left())];
                if (qBlue(bits[y * stride + x]) != 255 - c) {
                    sound = false;
                    break;
                }
            }
        }
    }
    fillBox(0);
    if (!sound) {
        return placed;
    }
    // Only the inked rectangle is kept.
    placed.Coverage.reserve(std::size_t(placed.Ink.width()) * std::size_t(placed.Ink.height()));
    for (int y = placed.Ink.top(); y <= placed.Ink.bottom(); ++y) {
        const auto* row =
            &coverage[std::size_t(y - box.top()) * box.width() + (placed.Ink.left() - box.left())];
        placed.Coverage.insert(placed.Coverage.end(), row, row + placed.Ink.width());
    }
    placed.Usable = true;
    return placed;
}

bool LineMasks::drawPlaced(QImage& image, const QRect& clip, QPoint a, QPoint b, const QPen& pen,
                           QPointF shift) {
    // Short lines only, on a picture no larger than a screen: their masks are drawn on a picture
    // of the target's size, where QPainter's arithmetic meets the same numbers.
    if (std::abs(b.x() - a.x()) > kPlacedReach || std::abs(b.y() - a.y()) > kPlacedReach ||
        image.width() > 4096 || image.height() > 4096) {
        return false;
    }
    PlacedKey key;
    key.A = a;
    key.B = b;
    key.Width = pen.widthF();
    key.ShiftX = shift.x();
    key.ShiftY = shift.y();
    key.Picture = image.size();
    key.Cap = std::uint8_t(pen.capStyle() >> 4);
    key.Join = std::uint8_t(pen.joinStyle() >> 6);
    key.Cosmetic = pen.isCosmetic();
    const bool thin = key.Cosmetic || key.Width <= 1;
    // A thin line a clip cuts is stepped from where the clip cuts it.
    if (thin && clip != image.rect()) {
        const double reach = 4;
        const QRect around = QRectF(QPointF(a), QPointF(b))
                                 .normalized()
                                 .translated(shift)
                                 .adjusted(-reach, -reach, reach, reach)
                                 .toAlignedRect();
        if (!clip.contains(around & image.rect())) {
            return false;
        }
    }
    auto it = placed_.constFind(key);
    if (it == placed_.constEnd()) {
        Placed m = drawPlacedMask(key, pen);
        keep(qsizetype(m.Coverage.size()) + qsizetype(sizeof(Placed) + sizeof(PlacedKey)));
        it = placed_.insert(key, std::move(m));
    }
    const Placed& m = *it;
    if (!m.Usable) {
        return false;
    }
    const QRect area = m.Ink & clip & image.rect();
    const QRgb ink = pen.color().rgba();
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = bits + y * stride;
        const std::uint8_t* cover = &m.Coverage[std::size_t(y - m.Ink.top()) * m.Ink.width()];
        for (int x = area.left(); x <= area.right(); ++x) {
            put(row[x], ink, cover[x - m.Ink.left()]);
        }
    }
    return true;
}

// The object painter's pictures: BMP and JPEG bitmap objects, decoded once per size level and
// kept in the picture cache (a JPEG too big for it at its shown size), with a placeholder for
// pictures that are missing or unreadable.
#include "map/ObjectPainter.h"

#include "map/JpegDecoder.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QImage ObjectPainter::bmpPicture(const QByteArray& bytes, bool keyed, TColor key) {
    const PictureCache::Key k = PictureCache::keyFor(bytes, 1, keyed, key);
    if (auto cached = pictures_.find(k)) {
        return *cached;
    }
    QImage picture = decodeBmp(bytes);
    if (!picture.isNull()) {
        if (picture.hasAlphaChannel()) {
            // Drawn onto a bitmap filled with the key colour, as the picture's own see-through
            // parts show that colour.
            QImage base(picture.size(), QImage::Format_RGB32);
            base.fill(toQColor(key).isValid() ? toQColor(key) : QColor(Qt::black));
            QPainter p(&base);
            p.drawImage(0, 0, picture);
            p.end();
            picture = base;
        }
        picture = keyed ? applyColourKey(picture, key) : picture.convertToFormat(QImage::Format_RGB32);
    }
    pictures_.insert(k, bytes, picture);
    return picture;
}

namespace {

// The size a picture too big for the cache is kept at: its shown size, never more than it was
// decoded at, and within `budget` bytes.
QSize keptSize(QSize shown, QSize decoded, qsizetype budget) {
    QSize kept(std::clamp(shown.width(), 1, decoded.width()),
               std::clamp(shown.height(), 1, decoded.height()));
    const double bytes = 4.0 * kept.width() * kept.height();
    if (bytes > double(budget)) {
        const double f = std::sqrt(double(budget) / bytes);
        kept = QSize(std::max(1, int(kept.width() * f)), std::max(1, int(kept.height() * f)));
    }
    return kept;
}

} // namespace

QImage ObjectPainter::jpegPicture(const QByteArray& bytes, int denominator, QSize shown) {
    const PictureCache::Key k = PictureCache::keyFor(bytes, denominator, false, 0);
    if (auto cached = pictures_.find(k)) {
        return *cached;
    }
    const PictureCache::Key atShown = PictureCache::keyForShown(bytes, denominator, shown);
    if (auto cached = pictures_.find(atShown)) {
        return *cached;
    }
    const QImage picture = JpegDecoder::decode(bytes, denominator);
    // A picture that would fill a good part of the cache would be pushed out by the next ones
    // and decoded again at every repaint; what the screen shows of it is kept instead.
    const qsizetype share = pictures_.byteLimit() / 4;
    if (picture.sizeInBytes() <= share) {
        pictures_.insert(k, bytes, picture);
        return picture;
    }
    const QImage kept = picture.scaled(keptSize(shown, picture.size(), 2 * share), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    pictures_.insert(atShown, bytes, kept);
    return kept;
}

void ObjectPainter::drawBitmap(Context& c, const TQOBMapObjectMem& o) {
    firePaintObject(c, o);
    if (o.Data->Block.size() >= kBitmapBlockSize) {
        const TQOBMapBitmap b = unpackBitmapBlock(o.Data->Block);
        QPoint p[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = c.P.View.toPixel(b.Corners[i]);
        }
        const QByteArray& bytes = o.Data->Image;
        bool placeholder = bytes.isEmpty();
        QImage picture;
        if (!placeholder && b.Format == kBitmapFormatBmp) {
            picture = bmpPicture(bytes, b.Transparent == 1, b.TransparentColor);
            placeholder = picture.isNull();
        } else if (!placeholder && b.Format == kBitmapFormatJpeg) {
            const QSize full = pictures_.jpegSize(bytes);
            if (full.width() > 0 && full.height() > 0) {
                // The decoding covers the picture's shown width and height alike.
                const double shownWidth =
                    std::hypot(double(p[1].x() - p[0].x()), double(p[1].y() - p[0].y()));
                const double shownHeight =
                    std::hypot(double(p[2].x() - p[1].x()), double(p[2].y() - p[1].y()));
                const double ratio = std::max(shownWidth / full.width(), shownHeight / full.height());
                const QSize shown(int(std::min(std::ceil(shownWidth), 1e9)),
                                  int(std::min(std::ceil(shownHeight), 1e9)));
                picture = jpegPicture(bytes, JpegDecoder::scaleForRatio(ratio), shown);
            }
            placeholder = picture.isNull();
        }
        if (!picture.isNull()) {
            c.E.DrawRotated(p[0], picture, p[1], p[2], p[3]);
        } else if (placeholder) {
            c.E.Pen = QPen(Qt::white, 1, Qt::DashDotLine);
            const QPoint outline[5] = {p[0], p[1], p[2], p[3], p[0]};
            const QPoint d1[2] = {p[0], p[2]};
            const QPoint d2[2] = {p[1], p[3]};
            c.E.CanvasPolyline(outline);
            c.E.CanvasPolyline(d1);
            c.E.CanvasPolyline(d2);
            // Bytes that are there but cannot be read say so in the middle.
            if (!bytes.isEmpty() && !c.P.MissingIcon.isNull()) {
                const QPoint centre = (p[0] + p[2]) / 2;
                c.E.Draw(centre.x() - c.P.MissingIcon.width() / 2, centre.y() - c.P.MissingIcon.height() / 2,
                         c.P.MissingIcon);
            }
        }
    }
    drawHouseNumber(c, o, 0);
}

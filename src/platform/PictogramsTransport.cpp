// The transport pictures on a 16 by 16 grid: a stop sign, and a bus, trolleybus and tram from
// the front.
#include "platform/PictogramDrawing.h"
#include "platform/Pictograms.h"

#include <QBuffer>

#include <array>

using namespace PictogramDrawing;

namespace {

QImage drawPicture(TTransportPicture picture) {
    QImage image = clearImage(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor colours[] = {QColor(20, 60, 160), QColor(40, 110, 200), QColor(30, 160, 90),
                                     QColor(200, 90, 40)};
    // The colours are indexed by the enum value, so their order must follow the enum: stop, bus,
    // trolleybus, tram.
    const QColor colour = colours[int(picture)];
    p.setPen(QPen(colour, 1.2));
    if (picture == TTransportPicture::Stop) {
        // A stop sign on its pole.
        p.drawLine(QPointF(8, 9), QPointF(8, 15));
        p.setBrush(colour);
        p.drawEllipse(QRectF(3, 1, 10, 9));
        // The white strokes form an "H" on the sign, and the function returns early, so a stop
        // gets no vehicle parts.
        p.setPen(Qt::white);
        p.drawLine(QPointF(6, 3.5), QPointF(6, 7.5));
        p.drawLine(QPointF(10, 3.5), QPointF(10, 7.5));
        p.drawLine(QPointF(6, 5.5), QPointF(10, 5.5));
        return image;
    }
    // A vehicle from the front: body, windscreen, wheels; a trolleybus has its poles, a tram its bow.
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(3, 4, 10, 10), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 5.5, 7, 4));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(4, 13, 2.5, 2.5));
    p.drawEllipse(QRectF(9.5, 13, 2.5, 2.5));
    // A bus matches neither branch and keeps only the body, windscreen and wheels.
    if (picture == TTransportPicture::Trolleybus) {
        p.drawLine(QPointF(6, 4), QPointF(4, 0.5));
        p.drawLine(QPointF(10, 4), QPointF(8, 0.5));
    } else if (picture == TTransportPicture::Tram) {
        p.drawLine(QPointF(8, 4), QPointF(5, 1.5));
        p.drawLine(QPointF(5, 1.5), QPointF(11, 1.5));
    }
    return image;
}

// kPictures lists every picture once. Both caches fill their slots by looping over it.
constexpr std::array<TTransportPicture, 4> kPictures = {
    TTransportPicture::Stop, TTransportPicture::Bus, TTransportPicture::Trolleybus, TTransportPicture::Tram};

} // namespace

const QImage& TransportPicture(TTransportPicture picture) {
    // Built once, on the first call, by the immediately invoked lambda. The array slots are
    // indexed by size_t(p), so the enum values must be 0 to 3.
    static const std::array<QImage, 4> pictures = [] {
        std::array<QImage, 4> out;
        for (const TTransportPicture p : kPictures) {
            out[size_t(p)] = drawPicture(p);
        }
        return out;
    }();
    return pictures[size_t(picture)];
}

const QByteArray& TransportPictureBytes(TTransportPicture picture) {
    static const std::array<QByteArray, 4> bytes = [] {
        std::array<QByteArray, 4> out;
        for (const TTransportPicture p : kPictures) {
            QBuffer buffer(&out[size_t(p)]);
            buffer.open(QIODevice::WriteOnly);
            // The bytes are encoded from the cached images, so the first call here also builds
            // TransportPicture's array. Each QBuffer writes straight into its slot of out.
            TransportPicture(p).save(&buffer, "PNG");
        }
        return out;
    }();
    return bytes[size_t(picture)];
}

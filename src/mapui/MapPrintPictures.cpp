// Our logo and caption pictures, drawn in code.
#include "mapui/MapPrintPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace MapPrintPictures {

QImage logo() {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 84, 166));
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
    // A map pin over a road.
    p.setPen(QPen(QColor(255, 204, 0), 2));
    p.drawLine(QPointF(2, 15), QPointF(18, 11));
    QPainterPath pin;
    pin.moveTo(10, 16);
    pin.cubicTo(4, 9, 5, 3, 10, 3);
    pin.cubicTo(15, 3, 16, 9, 10, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 7.5), 2, 2);
    return image;
}

QImage caption() {
    QImage image(344, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    // Crisp letters: every pixel that is not white is stamped, so smoothed edges would show as a halo.
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(QColor(0, 84, 166));
    p.drawText(QRect(0, 0, 344, 20), Qt::AlignCenter,
               QStringLiteral("Интерактивная справочная система Quelto"));
    return image;
}

} // namespace MapPrintPictures

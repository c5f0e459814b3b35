// Pictures of the result lists as vector drawings on a 16 by 16 grid: e-mail, web, fax, address,
// phone, more information, page, own description, flags, priority, director and the hotspot.
#include "platform/PictogramDrawing.h"
#include "platform/Pictograms.h"

#include <QHash>

using namespace PictogramDrawing;

namespace {

// Drawn at twice the size, so that the pictures stay sharp on screens of double density.
constexpr int kScale = 2;

// All list drawings use 16-unit coordinates. render scales them up, so nothing here depends on the
// pixel size.
void drawEnvelope(QPainter& p) {
    p.setPen(QPen(QColor(0x3b, 0x5b, 0x8c), 1.1));
    p.setBrush(QColor(0xf4, 0xf7, 0xfc));
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1.2, 1.2);
    QPainterPath flap;
    flap.moveTo(1.8, 4);
    flap.lineTo(8, 8.8);
    flap.lineTo(14.2, 4);
    // The brush is cleared so the open flap path is only stroked. With the brush still set, it
    // would be filled as a closed triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

void drawGlobe(QPainter& p) {
    const QColor c(0x1f, 0x6f, 0xb8);
    p.setPen(QPen(c, 1.1));
    p.setBrush(QColor(0xe3, 0xf0, 0xfb));
    p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
    // The disc is filled first. The meridian ellipse and the three latitude lines are then stroked
    // without a brush, so they do not paint over the disc's fill.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 2.8, 6.3);
    p.drawLine(QPointF(1.8, 8), QPointF(14.2, 8));
    p.drawLine(QPointF(2.8, 5), QPointF(13.2, 5));
    p.drawLine(QPointF(2.8, 11), QPointF(13.2, 11));
}

void drawFax(QPainter& p) {
    const QColor c(0x4a, 0x4f, 0x57);
    p.setPen(QPen(c, 1.0));
    p.setBrush(Qt::white);
    // The paper is drawn before the body, whose top edge at 6.5 covers the paper's lower edge.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(0xc9, 0xcd, 0xd3));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 7.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The keys form a 3 by 2 grid: columns at x 3.5, 5.8 and 8.1, rows at y 9 and 11.2. Each key
    // is 1.4 units square.
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(3.5 + i * 2.3, 9, 1.4, 1.4));
        p.drawRect(QRectF(3.5 + i * 2.3, 11.2, 1.4, 1.4));
    }
    p.setBrush(QColor(0x3c, 0x9a, 0x4a));
    p.drawRect(QRectF(10.5, 8.8, 2.5, 1.6));
}

// The outline starts at the tip (8, 15.2), curves up to the left edge (2.6, 6.2), then arcs
// clockwise over the top of a circle centred at (8, 6.2) to its right edge, and curves back to the
// tip. The white hole shares that centre.
void drawPin(QPainter& p) {
    QPainterPath pin;
    pin.moveTo(8, 15.2);
    pin.cubicTo(8, 15.2, 2.6, 9.4, 2.6, 6.2);
    pin.arcTo(QRectF(2.6, 0.8, 10.8, 10.8), 180, -180);
    pin.cubicTo(13.4, 9.4, 8, 15.2, 8, 15.2);
    p.setPen(QPen(QColor(0x9c, 0x1d, 0x1d), 1.0));
    p.setBrush(QColor(0xd9, 0x3b, 0x30));
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 6.2), 2.1, 2.1);
}

void drawHandset(QPainter& p) {
    QPainterPath h;
    h.moveTo(3.2, 2.2);
    h.lineTo(5.6, 1.8);
    h.lineTo(6.8, 5.2);
    h.lineTo(5.2, 6.6);
    h.cubicTo(6.2, 8.6, 7.6, 10, 9.4, 10.9);
    h.lineTo(10.8, 9.3);
    h.lineTo(14.2, 10.5);
    h.lineTo(13.8, 13);
    h.cubicTo(13.2, 14.2, 11.6, 14.6, 10.2, 14);
    h.cubicTo(6.4, 12.4, 3.6, 9.6, 2, 5.8);
    // The last curve ends at the starting point, so the handset's outline closes without
    // closeSubpath.
    h.cubicTo(1.4, 4.4, 2, 2.8, 3.2, 2.2);
    p.setPen(QPen(QColor(0x1e, 0x5e, 0x2e), 0.9));
    p.setBrush(QColor(0x2f, 0x8f, 0x46));
    p.drawPath(h);
}

void drawInfo(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x73, 0xc9));
    p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.6), 1.2, 1.2);
    // The "i" is made of a white dot above a rounded bar, on a disc with no outline.
    p.drawRoundedRect(QRectF(6.9, 6.7, 2.2, 6), 0.6, 0.6);
}

void drawPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(10, 1.5);
    page.lineTo(13, 4.5);
    page.lineTo(13, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x12), 1.0));
    p.setBrush(QColor(0xff, 0xf4, 0xd6));
    p.drawPath(page);
    // The corner triangle is drawn over the page in a darker fill, with the page's pen still set,
    // so its edges match the page outline.
    p.setBrush(QColor(0xf0, 0xc0, 0x60));
    QPainterPath corner;
    corner.moveTo(10, 1.5);
    corner.lineTo(10, 4.5);
    corner.lineTo(13, 4.5);
    corner.closeSubpath();
    p.drawPath(corner);
    p.setPen(QPen(QColor(0xb0, 0x80, 0x30), 0.9));
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(5.2, 7 + i * 2.3), QPointF(11.3, 7 + i * 2.3));
    }
}

void drawNote(QPainter& p) {
    p.setPen(QPen(QColor(0xa0, 0x86, 0x1a), 1.0));
    p.setBrush(QColor(0xff, 0xe8, 0x6e));
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setPen(roundCapPen(QColor(0x5a, 0x4a, 0x10), 1.6));
    p.drawLine(QPointF(5, 11), QPointF(12.5, 3.5));
    p.setPen(roundCapPen(QColor(0xd9, 0x5a, 0x3a), 1.6));
    // The orange segment is drawn over the upper end of the dark pencil line, from (11.2, 4.8) to
    // (12.5, 3.5), as its tip.
    p.drawLine(QPointF(11.2, 4.8), QPointF(12.5, 3.5));
}

void drawFlag(QPainter& p) {
    // The pole is drawn before the cloth, so the cloth's left edge at 4.2 lies over it.
    p.setPen(roundCapPen(QColor(0x55, 0x3a, 0x22), 1.4));
    p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 14.8));
    QPainterPath flag;
    flag.moveTo(4.2, 2);
    flag.cubicTo(7, 0.8, 9, 3.8, 13.8, 2.6);
    flag.lineTo(13.8, 8.6);
    flag.cubicTo(9, 9.8, 7, 6.8, 4.2, 8);
    flag.closeSubpath();
    p.setPen(QPen(QColor(0xa3, 0x1a, 0x1a), 0.8));
    p.setBrush(QColor(0xe2, 0x3a, 0x2a));
    p.drawPath(flag);
}

void drawStar(QPainter& p) {
    p.setPen(QPen(QColor(0xb8, 0x7a, 0x00), 0.9));
    p.setBrush(QColor(0xff, 0xc4, 0x1f));
    p.drawPath(starPath(QPointF(8, 8.6), 7.2, 3.0));
}

void drawPerson(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4b, 0x5d, 0x7a));
    p.drawEllipse(QPointF(8, 4.8), 3, 3);
    QPainterPath body;
    body.moveTo(2.2, 15);
    body.cubicTo(2.2, 10.4, 4.6, 8.6, 8, 8.6);
    body.cubicTo(11.4, 8.6, 13.8, 10.4, 13.8, 15);
    body.closeSubpath();
    p.drawPath(body);
    // The tie is drawn last, over the body, starting at the body's top at y 9.
    p.setBrush(QColor(0xc8, 0x3a, 0x3a));
    QPainterPath tie;
    tie.moveTo(8, 9);
    tie.lineTo(9.1, 11);
    tie.lineTo(8, 14.6);
    tie.lineTo(6.9, 11);
    tie.closeSubpath();
    p.drawPath(tie);
}

void drawHotspot(QPainter& p) {
    p.setPen(QPen(QColor(0xb0, 0x3a, 0x00), 1.0));
    p.setBrush(QColor(0xf2, 0x72, 0x13));
    p.drawEllipse(QPointF(8, 8), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white bar and dot form an exclamation mark on the orange disc.
    p.drawRoundedRect(QRectF(6.9, 3.2, 2.2, 6.6), 1, 1);
    p.drawEllipse(QPointF(8, 12.2), 1.3, 1.3);
}

// Every enumerator has a case. A value outside them draws nothing and leaves the image clear.
void draw(QPainter& p, TListImage image) {
    switch (image) {
    case TListImage::Email:
        return drawEnvelope(p);
    case TListImage::Web:
        return drawGlobe(p);
    case TListImage::Fax:
        return drawFax(p);
    case TListImage::Address:
        return drawPin(p);
    case TListImage::Phone:
        return drawHandset(p);
    case TListImage::DopInfo:
        return drawInfo(p);
    case TListImage::Page:
        return drawPage(p);
    case TListImage::OwnDescription:
        return drawNote(p);
    case TListImage::Flags:
        return drawFlag(p);
    case TListImage::Priority:
        return drawStar(p);
    case TListImage::Director:
        return drawPerson(p);
    case TListImage::Hotspot:
        return drawHotspot(p);
    }
}

// The image is kListIconSize times kScale pixels on a side, and the painter is scaled so the
// drawings fill it in 16-unit coordinates. Marking the device pixel ratio makes Qt show it at
// kListIconSize logical pixels, so a size of 16 gives 32 by 32 real pixels.
QImage render(TListImage image) {
    QImage out = clearImage(kListIconSize * kScale, kListIconSize * kScale);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    draw(p, image);
    // The painter is ended before the image is returned, so all drawing is finished on it.
    p.end();
    out.setDevicePixelRatio(kScale);
    return out;
}

} // namespace

// Each picture is rendered on its first request and kept in the static hash. Later calls return
// the stored image without drawing it again.
const QImage& ListIcon(TListImage image) {
    static QHash<int, QImage> cache;
    auto it = cache.find(int(image));
    if (it == cache.end()) {
        it = cache.insert(int(image), render(image));
    }
    return *it;
}

// Pictures of the module tree on a 16 by 16 grid: the globe of a top node (or the flag of
// Ukraine), a region's outline, a city's houses, and the state discs shown left of them.
#include "platform/PictogramDrawing.h"
#include "platform/Pictograms.h"

using namespace PictogramDrawing;

namespace {

// The icon is two squares of this side: the state disc on the left and the image on the right.
constexpr int kSide = 16;

void drawImage(QPainter& p, TTreeImage image) {
    p.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case TTreeImage::Ukraine:
        // Integer rectangles are filled whole, so the two stripes meet on an exact pixel row at y
        // 8.
        p.fillRect(QRect(1, 3, 14, 5), QColor(0x00, 0x57, 0xB7));
        p.fillRect(QRect(1, 8, 14, 5), QColor(0xFF, 0xD7, 0x00));
        p.setPen(QColor(0x55, 0x55, 0x55));
        // The outline is placed at half-unit coordinates, so the 1-unit pen at scale 1 covers
        // exactly one row or column of pixels at each edge.
        p.drawRect(QRectF(0.5, 2.5, 15, 11));
        break;
    case TTreeImage::TopNode:
        p.setPen(QPen(QColor(0x1F, 0x5F, 0x9F), 1.2));
        p.setBrush(QColor(0xCF, 0xE4, 0xF7));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
        break;
    case TTreeImage::Region: {
        QPainterPath area;
        area.moveTo(2, 4);
        area.lineTo(7, 2);
        area.lineTo(14, 4);
        area.lineTo(13, 11);
        area.lineTo(8, 14);
        area.lineTo(3, 11);
        area.closeSubpath();
        p.setPen(QPen(QColor(0x3C, 0x7A, 0x2E), 1.2));
        p.setBrush(QColor(0xC8, 0xE6, 0xB0));
        p.drawPath(area);
        break;
    }
    case TTreeImage::City:
        p.setPen(QPen(QColor(0x6A, 0x4A, 0x2A), 1));
        p.setBrush(QColor(0xF2, 0xD4, 0xA8));
        p.drawRect(QRectF(2.5, 6.5, 5, 8));
        p.drawRect(QRectF(8.5, 2.5, 5, 12));
        p.setPen(QColor(0x6A, 0x4A, 0x2A));
        for (int y = 5; y < 14; y += 3) {
            p.drawPoint(10, y);
            p.drawPoint(12, y);
        }
        break;
    }
}

// A disc with a white mark: a tick when current, "!" when old, an arrow down when offered.
void drawState(QPainter& p, TTreeState state) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(2, 2, 12, 12);
    switch (state) {
    // Only the three marked states draw a disc. None leaves the left square empty.
    case TTreeState::Current:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0x9E, 0x3E));
        p.drawEllipse(disc);
        p.setPen(roundPen(Qt::white, 1.8));
        p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7.2, 10.5), QPointF(11, 5.5)}));
        break;
    case TTreeState::Old:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE8, 0x9A, 0x10));
        p.drawEllipse(disc);
        p.setPen(roundCapPen(Qt::white, 1.8));
        p.drawLine(QPointF(8, 4.8), QPointF(8, 8.8));
        p.drawPoint(QPointF(8, 11.3));
        break;
    case TTreeState::NotInstalled:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9A, 0x9A, 0x9A));
        p.drawEllipse(disc);
        p.setPen(roundPen(Qt::white, 1.8));
        p.drawLine(QPointF(8, 4.5), QPointF(8, 10.5));
        p.drawPolyline(QPolygonF({QPointF(5.2, 8), QPointF(8, 10.8), QPointF(10.8, 8)}));
        break;
    case TTreeState::None:
        break;
    }
}

} // namespace

// Builds two pixmaps, at ratios 1 and 2, that is 32 by 16 and 64 by 32 pixels. Both are drawn in
// the same 32 by 16 logical units, so the icon stays sharp on dense screens.
QIcon TreeNodeIcon(TTreeImage image, TTreeState state) {
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(2 * kSide * scale, kSide * scale);
        pixmap.setDevicePixelRatio(scale);
        // The transparent fill keeps the left half clear when there is no state, so every icon
        // keeps the same width and the images line up in the tree.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        if (state != TTreeState::None) {
            drawState(p, state);
        }
        // Shifting by kSide moves the image into the right square, after the state disc has been
        // drawn in the left one.
        p.translate(kSide, 0);
        drawImage(p, image);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

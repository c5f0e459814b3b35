// Pictures of the rubric tree on a 16 by 16 grid: a closed folder, and the same folder in the
// marker's yellow for a rubric that matches the filter.
#include "platform/PictogramDrawing.h"
#include "platform/Pictograms.h"

using namespace PictogramDrawing;

namespace {

void drawFolder(QPainter& p, bool matched) {
    const QColor ink = matched ? QColor(0xA0, 0x6A, 0x00) : QColor(0x4A, 0x6A, 0x8A);
    const QColor fill = matched ? QColor(0xFF, 0xD8, 0x40) : QColor(0xD4, 0xE2, 0xF0);
    p.setPen(roundPen(ink, 1.1));
    p.setBrush(fill);
    QPainterPath folder;
    folder.moveTo(1.5, 4);
    folder.lineTo(6, 4);
    folder.lineTo(7.5, 5.5);
    folder.lineTo(14.5, 5.5);
    folder.lineTo(14.5, 13.5);
    folder.lineTo(1.5, 13.5);
    folder.closeSubpath();
    p.drawPath(folder);
    p.drawLine(QPointF(1.5, 7.5), QPointF(14.5, 7.5));
}

} // namespace

QIcon RubricIcon(bool matched) {
    return buttonIcon({16, 32}, [matched](QPainter& p) {
        p.scale(kButtonGrid / 16, kButtonGrid / 16);
        drawFolder(p, matched);
    });
}

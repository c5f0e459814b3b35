// Shifting a picture onto itself without smearing.
#include "map/ImageShift.h"

#include <QPainter>

#include <cstdlib>
#include <cstring>

void shiftImage(QImage& image, int dx, int dy) {
    const int w = image.width();
    const int h = image.height();
    // With no overlap between old and new places, the picture is left as it is.
    if ((dx == 0 && dy == 0) || std::abs(dx) >= w || std::abs(dy) >= h) {
        return;
    }
    // Depths below a byte cannot be moved by byte offsets, so a copy is drawn back at the offset
    // instead.
    if (image.depth() % 8 != 0) {
        const QImage old = image.copy();
        QPainter painter(&image);
        painter.drawImage(dx, dy, old);
        return;
    }
    const int bytesPerPixel = image.depth() / 8;
    const qsizetype bytesPerLine = image.bytesPerLine();
    uchar* bits = image.bits();
    // At width 100, dx = -3 and 4 bytes per pixel, each row moves 388 bytes from byte 12 down to
    // byte 0. memmove handles that overlap within a row.
    const size_t rowBytes = size_t(w - std::abs(dx)) * size_t(bytesPerPixel);
    const qsizetype srcX = qsizetype(dx < 0 ? -dx : 0) * bytesPerPixel;
    const qsizetype dstX = qsizetype(dx > 0 ? dx : 0) * bytesPerPixel;
    const int rows = h - std::abs(dy);
    const auto moveRow = [&](int dst, int src) {
        std::memmove(bits + dst * bytesPerLine + dstX, bits + src * bytesPerLine + srcX, rowBytes);
    };
    if (dy > 0) {
        // Moving down: start at the bottom so that each source row is read before it is written.
        for (int i = rows - 1; i >= 0; --i) {
            moveRow(i + dy, i);
        }
    } else {
        // When rows move up or stay, going top-down reads each lower source row before it is
        // overwritten.
        for (int i = 0; i < rows; ++i) {
            moveRow(i, i - dy);
        }
    }
}

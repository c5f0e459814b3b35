// Pictures for the icon libraries the viewer and note dialog tests build: one colour, as a BMP file.
#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>

inline QByteArray bmpFile(QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes;
}

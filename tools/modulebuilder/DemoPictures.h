// Pictures of the demo modules, drawn with QPainter: the photograph of the picture object
// (JPEG), firm logos (BMP), banners (GIF), icons of the module's icon library, and the small
// HTML pages that stand for the firms' compiled help pages.
#pragma once

#include "DemoRandom.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace Demo::Pictures {

QByteArray parkPhoto(int width, int height, Random& random);
QByteArray logoBmp(const QString& text, QColor colour);
QImage banner(const QString& title, const QString& subtitle, QColor colour, int width, int height);
// A picture as a GIF file: 256 colours of a fixed palette, LZW coded.
QByteArray gif(const QImage& image);
// An icon of the module library: a pictogram of a few letters.
QImage pictogram(const QString& letters, QColor colour);
QByteArray bmp(const QImage& image);

// A page about a firm or a network: its name, what it offers and how to reach it.
QByteArray page(const QString& title, const QStringList& lines);

} // namespace Demo::Pictures

// The symbols of the icon libraries, each drawn in a 20 by 20 unit box in a foreground colour,
// with the badge colour for the holes; the libraries put them on their badges.
#pragma once

#include <QColor>
#include <QPainter>
#include <QString>

#include <span>

namespace PictogramGlyphs {

using Glyph = void (*)(QPainter& p, const QColor& fg, const QColor& bg);

// The symbols by number: 0..44 pictures, 45..48 arrows up, right, down and left, 49..51 a dot,
// a square and a triangle.
std::span<const Glyph> glyphs();
inline constexpr int kWavesGlyph = 28;
inline constexpr int kBoatGlyph = 44;
inline constexpr int kFirstShapeGlyph = 45;

// Bold text centred in the box, its larger side `size` units.
void drawText(QPainter& p, const QString& text, const QColor& c, double size = 17);

} // namespace PictogramGlyphs

// What the overlays over the shown map draw with: a canvas state (pen, brush, pen mode) and the
// few calls the measure line, the guide grid, the frames, the handles and the bands need.
// PainterOverlayCanvas draws with QPainter; tests record the calls instead.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>

// How a pen and brush meet what is already there: painted over it, or xor-ed into it so that
// the mark shows on any colour.
enum TPenMode : std::uint8_t { pmCopy, pmXor };

class TOverlayCanvas {
public:
    virtual ~TOverlayCanvas() = default;

    // ---- State, set before each call; widths are in pixels ----
    QPen Pen{Qt::white};
    QBrush Brush{Qt::NoBrush};
    TPenMode Mode = pmCopy;

    // ---- Calls ----
    virtual void Polyline(std::span<const QPoint> Points) = 0;
    // A closed outline, filled with the brush.
    virtual void Polygon(std::span<const QPoint> Points) = 0;
    // The ellipse inside Box, outlined with the pen and filled with the brush.
    virtual void Ellipse(const QRect& Box) = 0;
    // A handle: the outline of R in the pen and mode, its inside filled with the brush as it is,
    // so a black or blue handle reads as such whatever lies under it.
    virtual void HandleSquare(const QRect& R) = 0;
    // Text with the top-left of its cell at At, turned counter-clockwise by Angle tenths of a
    // degree: its glyph outlines stroked with the pen, then filled with Fill.
    virtual void OutlinedText(QPoint At, int Angle, const QFont& Font, const QString& Text,
                              const QColor& Fill) = 0;
    // Text in the pen's colour with the top-left of its cell at At, on no background.
    virtual void Text(QPoint At, const QFont& Font, const QString& Text) = 0;
    virtual void Picture(QPoint TopLeft, const QImage& Image) = 0;
    virtual QSize TextExtent(const QFont& Font, const QString& Text) = 0;
};

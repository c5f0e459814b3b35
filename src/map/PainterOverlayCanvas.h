// The overlay canvas on a QPainter: xor is the raster operation of that name, drawn without
// smoothing (xor ignores coverage, so half-covered edge pixels would flip whole).
#pragma once

#include "map/OverlayCanvas.h"

class QPainter;

class PainterOverlayCanvas : public TOverlayCanvas {
public:
    // The painter's state is restored after every call.
    explicit PainterOverlayCanvas(QPainter& painter)
        : painter_(painter) {}

    void Polyline(std::span<const QPoint> Points) override;
    void Polygon(std::span<const QPoint> Points) override;
    void Ellipse(const QRect& Box) override;
    void HandleSquare(const QRect& R) override;
    void OutlinedText(QPoint At, int Angle, const QFont& Font, const QString& Text,
                      const QColor& Fill) override;
    void Text(QPoint At, const QFont& Font, const QString& Text) override;
    void Picture(QPoint TopLeft, const QImage& Image) override;
    QSize TextExtent(const QFont& Font, const QString& Text) override;

private:
    // A solid round xor line of odd width three or more, or a dotted one at least two wide along
    // the axes (the lens band), goes straight into a raster picture as runs of pixels; false
    // where the pen, the painter's target or its transform does not allow it.
    bool xorWideLine(std::span<const QPoint> Points, bool Closed);
    // Sets pen, brush and mode on the painter.
    void prepare(bool withBrush);
    void setUp(QPainter& painter, bool withBrush) const;
    // Draws a shape through these points in the pen, brush and mode.
    template <typename Draw> void drawShape(std::span<const QPoint> Points, bool withBrush, Draw draw);

    QPainter& painter_;
};

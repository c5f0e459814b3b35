// The drawing engine interface of a map control: the canvas state the painter sets (pen, brush,
// font, opacity, cap mode) and the drawing operations it calls. PainterDrawEngine draws with
// QPainter; tests plug in a recording engine.
#pragma once

#include "map/MapColor.h"

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>

class QPainter;

// The font of the next TextOut. Size is in pixels: the character cell height on the plain path,
// a size turned into an em height on the smooth path.
struct ObjectFont {
    QString Name;
    std::int32_t Size = 0;
    TColor Color = 0;
    bool Bold = false;
};

// A canvas font given in points, as house numbers are sized.
struct CanvasFont {
    QString Name;
    int PointSize = 8;
    TColor Color = 0;
    bool Bold = false;
};

class DrawEngine {
public:
    virtual ~DrawEngine() = default;

    // ---- Canvas state, set by the painter before each call ----
    // Pen style NoPen draws no outline; a brush of style NoBrush fills nothing.
    QPen Pen;
    QBrush Brush;
    ObjectFont Font;
    std::uint8_t Alpha = 255; // opacity of everything drawn on the smooth path
    std::uint8_t CapMode = 0; // smooth path: 0 round caps and joins, 1 square caps and miter joins

    // True when bound to the smoothing engine (the option UseGDIPlus).
    virtual bool UseGDIPlus() const = 0;
    // Vertical pixels per inch of the screen, for sizes given in points.
    virtual int ScreenDpi() const = 0;

    // ---- The drawing operations ----
    virtual void Polygon(std::span<const QPoint> Points) = 0;
    // A wall of a building: a polygon whose first edge the roof, drawn next with the same pen,
    // draws again. An engine may leave that edge out where the roof's gives the same pixels.
    virtual void Wall(std::span<const QPoint> Corners) { Polygon(Corners); }
    virtual void Polyline(std::span<const QPoint> Points) = 0;
    virtual void PolyBezier(std::span<const QPoint> Points) = 0;
    virtual void ClosedBezier(std::span<const QPoint> Points) = 0;
    virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
    // Text with its top-left at (X, Y), turned counter-clockwise by Angle tenths of a degree.
    virtual void TextOut(int X, int Y, const QString& Text, int Angle) = 0;
    virtual void Draw(int X, int Y, const QImage& Graphic) = 0;
    // Pictures come with their colour key already turned into transparent pixels.
    virtual void StretchDraw(const QRect& Rect, const QImage& Bitmap) = 0;
    // The picture mapped onto the four screen corners of a bitmap object, in frame order.
    virtual void DrawRotated(QPoint P1, const QImage& Bitmap, QPoint P2, QPoint P3, QPoint P4) = 0;

    // ---- Plain canvas calls, drawn the same in both bindings ----
    virtual QSize CanvasTextExtent(const CanvasFont& Font, const QString& Text) = 0;
    // Text with its top-left at (X, Y) on a box of the brush when the brush is solid.
    virtual void CanvasTextOut(int X, int Y, const QString& Text, const CanvasFont& Font) = 0;
    // A thin line without smoothing or opacity, with the current pen.
    virtual void CanvasPolyline(std::span<const QPoint> Points) = 0;
    // A node marker: white frame and red fill, both xor-ed onto the picture.
    virtual void NodeMarker(const QRect& Rect) = 0;

    // The painter that host callbacks draw with; null when none is bound.
    virtual QPainter* Canvas() = 0;
};

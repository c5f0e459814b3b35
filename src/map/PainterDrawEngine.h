// The drawing engine over QPainter with its two profiles: plain (aliased, opacity ignored, fonts
// sized by their character cell) and smooth (antialiased, with opacity, a half-pixel offset and
// fonts sized by the smoothing engine's rule).
#pragma once

#include "map/DrawEngine.h"
#include "map/LineMasks.h"
#include "map/MapFonts.h"
#include "map/PlainRaster.h"
#include "map/TurnedLabels.h"

#include <QTransform>

#include <cstdint>
#include <vector>

// The profile of a render: which engine binding, and the smoothing mode (0..4: default, high
// speed, high quality, none, antialias) that the smooth binding applies.
struct DrawProfile {
    bool Smooth = false;
    std::uint8_t SmoothingMode = 1;
};

// Whether a smoothing mode antialiases geometry: high quality and antialias do.
bool smoothingAntialiases(std::uint8_t mode);

// The one place where a profile becomes QPainter render hints.
void applyDrawProfile(QPainter& painter, const DrawProfile& profile);

class PainterDrawEngine : public DrawEngine {
public:
    // Takes the screen's vertical resolution from the primary screen (96 without one).
    PainterDrawEngine();
    explicit PainterDrawEngine(int screenDpi);

    // Binds every operation to the smoothing engine or to the plain one.
    void SetUseGDIPlus(bool Value);
    bool UseGDIPlus() const override { return profile_.Smooth; }
    // Binds the engine to an active painter (null unbinds) and applies the profile to it.
    void SetCanvas(QPainter* Canvas);
    void SetSmoothingMode(std::uint8_t Mode);
    std::uint8_t SmoothingMode() const { return profile_.SmoothingMode; }
    const DrawProfile& Profile() const { return profile_; }
    // Drops the cached fonts, label pictures and line masks.
    void ClearCaches() {
        fonts_.clear();
        labels_.clear();
        lineMasks_.clear();
    }
    MapFonts& Fonts() { return fonts_; }
    // Bytes the kept label pictures take.
    qsizetype LabelPictureBytes() const { return labels_.bytes(); }
    // Unturned texts are laid out once and drawn from their kept glyphs; off, every text is
    // measured and shaped anew (the picture is the same).
    void SetTextLayoutCache(bool On) { layoutCache_ = On; }
    bool TextLayoutCache() const { return layoutCache_; }

    // Street pieces are laid from kept masks of QPainter's own pixels and wide lines stroked only
    // where they can be seen; off, QPainter draws every line whole (the picture is the same).
    void SetLineShortcuts(bool On) { lineShortcuts_ = On; }
    bool LineShortcuts() const { return lineShortcuts_; }
    qsizetype LineMaskBytes() const { return lineMasks_.bytes(); }

    int ScreenDpi() const override { return dpi_; }

    void Polygon(std::span<const QPoint> Points) override;
    void Wall(std::span<const QPoint> Corners) override;
    void Polyline(std::span<const QPoint> Points) override;
    void PolyBezier(std::span<const QPoint> Points) override;
    void ClosedBezier(std::span<const QPoint> Points) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void TextOut(int X, int Y, const QString& Text, int Angle) override;
    void Draw(int X, int Y, const QImage& Graphic) override;
    void StretchDraw(const QRect& Rect, const QImage& Bitmap) override;
    void DrawRotated(QPoint P1, const QImage& Bitmap, QPoint P2, QPoint P3, QPoint P4) override;

    QSize CanvasTextExtent(const CanvasFont& Font, const QString& Text) override;
    void CanvasTextOut(int X, int Y, const QString& Text, const CanvasFont& Font) override;
    void CanvasPolyline(std::span<const QPoint> Points) override;
    void NodeMarker(const QRect& Rect) override;

    QPainter* Canvas() override { return painter_; }

private:
    // Sets opacity and transform for geometry (with the half-pixel offset when smoothing) or for
    // pictures and text (without it).
    void prepare(bool geometry);
    const QPen& drawingPen();
    // Whether the plain path may write these points straight into the picture painted on (a
    // 32-bit picture, no transform, a rectangular clip), and where.
    bool plainTarget(std::span<const QPoint> points, QImage*& image, QRect& clip) const;
    // The 32-bit picture painted on, when its pixels may be written directly (a translation at
    // most, which `shift` receives, and a clip, if any, of whole pixels on it); null otherwise.
    QImage* rasterTarget(std::span<const QPoint> points, QRect& clip, QPointF& shift) const;
    // Smooth path: a polygon with an opaque solid outline, its fill (if any, opaque) written
    // directly, and a thin outline too; false leaves it to QPainter.
    bool smoothPolygon(std::span<const QPoint> points, const QPen& pen);
    // A wide solid line without its pieces that cannot be seen.
    void strokeSeen(std::span<const QPoint> points, const QPen& pen);
    // What of the picture can be seen, in the painter's coordinates, with room for the pen.
    QRectF visibleArea(const QPen& pen) const;
    bool antialiased() const { return profile_.Smooth && smoothingAntialiases(profile_.SmoothingMode); }
    // Draws the picture with its top-left, top-right and bottom-left corners at a, b and d.
    void drawMapped(const QImage& image, QPointF a, QPointF b, QPointF d);
    const MapFont& canvasFont(const CanvasFont& font);
    double textAdvance(const MapFont& font, const QString& text);
    // A line of text with its baseline starting at `at`, in the painter's pen colour.
    void drawTextLine(const MapFont& font, QPointF at, const QString& text);

    QPainter* painter_ = nullptr;
    PlainRaster raster_;
    QPen penSource_{Qt::NoPen};
    QPen pen_{Qt::NoPen};
    bool penProfile_ = false;
    std::uint8_t penCapMode_ = 0;
    // Whether the derived pen is solid and opaque, and at most a pixel wide.
    bool penSolid_ = false;
    bool penThin_ = false;
    std::vector<QPointF> shifted_;
    std::vector<QPoint> moved_;
    std::vector<QPoint> wallEdges_;
    std::vector<QPoint> closed_;
    QTransform base_;
    QTransform offset_;
    DrawProfile profile_;
    int dpi_ = 96;
    MapFonts fonts_;
    TurnedLabels labels_;
    LineMasks lineMasks_;
    bool layoutCache_ = true;
    bool lineShortcuts_ = true;
};

// The engine of a map control goes by this name.
using TDrawObject = PainterDrawEngine;

// The object painter: draws one map object of any type through a drawing engine, with its pen
// and brush, double lines, 3D walls, texts, pictures, note icons and house numbers. Everything
// it needs comes in one parameter object, so the screen, the picture export and the overview
// can each paint with their own view and hooks.
#pragma once

#include "map/DrawEngine.h"
#include "map/MapPicture.h"
#include "map/MapStyle.h"
#include "map/MapWindow.h"
#include "map/PlentorCore.h"
#include "map/QobIcon.h"
#include "map/ViewTransform.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <memory>
#include <vector>

// The host's hooks objects are painted with, each fired only when set.
struct PaintHooks {
    TPaintObjectEvent OnPaintObject;
    THeightObject OnHeightObject;
    TPaintAddress OnPaintAddress;
    TPixelLineEvent OnPixelLineEvent;
};

// The paint hooks a map control has set.
PaintHooks paintHooks(const TPlentorCore& map);

struct PaintParams : PaintHooks {
    ViewTransform View;
    // Children of groups are drawn only when their frame meets it.
    TMapWindow Window;
    // The control's options; never null while painting.
    const tQobMapOptions* Options = nullptr;
    // Pixel size of the picture painted into: node markers and pixel lines stay inside it.
    QSize Target;
    TInstrument Tool = iPick;
    // Two far map points on the 3D reference line: walls farther from it are drawn first.
    QPointF Reference1;
    QPointF Reference2;
    // The note icons (no set: every note shows MissingIcon, as does one no library holds).
    TNoteIconLookup Icons;
    QImage MissingIcon;
    // Radius of point objects in map units; points show no area in this program.
    float PointRadius = 0;
};

// The 3D reference line for a view centre: two points 10^9 map units away on the side opposite
// to the lean of the walls, turned with the lean by View3DAngle.
void referenceLine3D(QPointF centre, int angle, QPointF& p1, QPointF& p2);
// The line a control sorts its walls against: the one its options set, or the one of its view.
void referenceLine3D(const TPlentorCore& map, QPointF& p1, QPointF& p2);

// Parameters for painting on the control's own view: its scale and window, options, client
// size, tool, hooks and 3D reference line. The caller adds the icon set and the window margin.
PaintParams makePaintParams(const TPlentorCore& map);

class ObjectPainter {
public:
    // Draws one object. SecondPass draws what double lines add in the second pass: the line over
    // its casing, the fill of a double-outlined polygon.
    void DrawObject(const TQOBMapObjectMem& Object, DrawEngine& Engine, const PaintParams& Params,
                    bool SecondPass);

    PictureCache& Pictures() { return pictures_; }
    // Forgets decoded pictures and label positions (for instance after the map was replaced).
    void ClearCaches();

private:
    struct Context {
        DrawEngine& E;
        const PaintParams& P;
        const tQobMapOptions& O;
        double Factor; // pixels per map unit, draw factor included
    };

    void setupObjectPen(Context& c, const TQOBMapObjectMem& o, int extra);
    // Pens and brushes by value, kept once made.
    QBrush brush(const QColor& color, Qt::BrushStyle style);
    QBrush brush(const TQOBMapBrush& b) { return brush(drawColor(b.Color), qtBrushStyle(b.Style)); }
    QPen pen(const QColor& color, Qt::PenStyle style, int width, Qt::PenCapStyle cap);
    void firePaintObject(Context& c, const TQOBMapObjectMem& o);

    void drawPolygon(Context& c, const TQOBMapObjectMem& o, bool second);
    void drawLine(Context& c, const TQOBMapObjectMem& o, bool second);
    void drawPoints(Context& c, const TQOBMapObjectMem& o);
    void drawBezier(Context& c, const TQOBMapObjectMem& o, bool second);
    void drawEllipse(Context& c, const TQOBMapObjectMem& o);
    void drawFilledBezier(Context& c, const TQOBMapObjectMem& o, bool second);
    void drawGroup(Context& c, const TQOBMapObjectMem& o);
    void DrawPolygon3D(Context& c, std::span<const QPoint> points, int height);
    // The walls between the base and the roof in roof_, farthest first; with `cull` the walls
    // facing away from the viewer are left out.
    void buildWalls(const Context& c, std::span<const QPoint> points, QPoint lean, bool cull);
    void pixelLine(Context& c, const TQOBMapObjectMem& o, QPoint a, QPoint b);
    void drawNodeMarkers(Context& c, const TQOBMapObjectMem& o);

    // ObjectPainterLabels.cpp
    void drawText(Context& c, const TQOBMapObjectMem& o);
    void drawNote(Context& c, const TQOBMapObjectMem& o);
    void drawHouseNumber(Context& c, const TQOBMapObjectMem& o, float height);
    QPointF houseLabelPoint(const TQOBMapObjectMem& o);

    // ObjectPainterPictures.cpp
    void drawBitmap(Context& c, const TQOBMapObjectMem& o);
    QImage bmpPicture(const QByteArray& bytes, bool keyed, TColor key);
    // The picture decoded at 1/denominator, or, when that is too big to keep beside the others,
    // scaled to the size it is shown at and kept so.
    QImage jpegPicture(const QByteArray& bytes, int denominator, QSize shown);

    std::vector<QPoint> points_;
    std::vector<QPoint> roof_;

    struct Wall {
        std::array<QPoint, 4> Corners;
        double Key = 0;
    };
    std::vector<Wall> walls_;
    // The lean of walls for the angle last drawn.
    int leanAngle_ = 0;
    double leanCos_ = 1;
    double leanSin_ = 0;

    PictureCache pictures_;
    QHash<quint64, QBrush> brushes_;
    QHash<quint64, QPen> pens_;

    // House-number positions of polygons whose frame centre lies outside them, by shape data.
    struct LabelAnchor {
        std::weak_ptr<TShapeData> Data;
        TQobMapPoint Frame0, Frame2;
        std::size_t NodesHash = 0;
        QPointF Point;
    };
    QHash<const TShapeData*, LabelAnchor> anchors_;
};

// Small map objects built in code for the painter tests, and a painter set up on a recording
// engine with a 400 x 300 view at scale 100.
#pragma once

#include "RecordingEngine.h"

#include "map/ObjectPainter.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

inline void setFrame(TQOBMapObjectMem& o, const std::vector<TQobMapPoint>& points) {
    // An empty list leaves the Frame untouched.
    if (points.empty()) {
        return;
    }
    // Starting min and max from the first point avoids sentinel values.
    float x0 = points[0].X, y0 = points[0].Y, x1 = x0, y1 = y0;
    for (const TQobMapPoint& p : points) {
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    // Frame is the bounding box, clockwise from the smallest x and y corner.
    o.Frame[0] = {x0, y0};
    o.Frame[1] = {x1, y0};
    o.Frame[2] = {x1, y1};
    o.Frame[3] = {x0, y1};
}

inline TQOBMapObjectMem shapeObject(std::uint8_t type, std::vector<TQobMapPoint> nodes, TQOBMapPen pen = {},
                                    TQOBMapBrush brush = {}) {
    TQOBMapObjectMem o;
    o.ObjectType = type;
    o.Pen = pen;
    o.Brush = brush;
    // 255 is full opacity.
    o.Alpha = 255;
    o.Data = std::make_shared<TShapeData>();
    setFrame(o, nodes);
    // Count and the frame are taken before nodes is moved into Data; after the move its contents
    // are unspecified.
    o.Count = int(nodes.size());
    o.Data->Nodes = std::move(nodes);
    return o;
}

inline TQOBMapObjectMem squareObject(float x, float y, float size, TQOBMapPen pen = {},
                                     TQOBMapBrush brush = {}) {
    return shapeObject(cPolygon, {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}, pen, brush);
}

inline TQOBMapObjectMem textObject(const TQOBMapText& text, TColor penColor = clBlack) {
    TQOBMapObjectMem o;
    o.ObjectType = cText;
    o.Pen.Color = penColor;
    o.Brush.Style = 1;
    o.Alpha = 255;
    o.Data = std::make_shared<TShapeData>();
    o.Data->Block = packTextBlock(text);
    // For text, Count is the byte size of the packed block.
    o.Count = int(o.Data->Block.size());
    // All four corners sit on the text point, so the frame has no size.
    o.Frame[0] = o.Frame[1] = o.Frame[2] = o.Frame[3] = {text.X, text.Y};
    return o;
}

inline TQOBMapObjectMem noteObject(float x, float y, const QString& library, const QString& icon) {
    TQOBMapObjectMem o;
    o.ObjectType = cZametka;
    o.Alpha = 255;
    o.Data = std::make_shared<TShapeData>();
    o.Data->Block = packNoteBlock({x, y, library, icon, QStringLiteral("note")});
    o.Count = int(o.Data->Block.size());
    o.Frame[0] = o.Frame[1] = o.Frame[2] = o.Frame[3] = {x, y};
    return o;
}

inline TQOBMapObjectMem bitmapObject(const TQOBMapBitmap& b) {
    TQOBMapObjectMem o;
    o.ObjectType = cBitmap;
    o.Alpha = 255;
    o.Data = std::make_shared<TShapeData>();
    o.Data->Block = packBitmapBlock(b);
    o.Data->Image = b.Image;
    // The block size is a fixed constant here rather than the size of the packed block.
    o.Count = kBitmapBlockSize;
    // The frame is the upright bounding box of the four corners, so rotated corners still give a
    // box.
    setFrame(o, {b.Corners[0], b.Corners[1], b.Corners[2], b.Corners[3]});
    return o;
}

inline void giveAddress(TQOBMapObjectMem& o, const QString& house, const QString& house1 = {}) {
    auto a = std::make_shared<TAddressBlock>();
    // House strings are stored as CP1251 bytes, then flagged by HasAddress.
    a->House.assign(Cp1251::encode(house));
    a->House1.assign(Cp1251::encode(house1));
    o.Address = a;
    o.HasAddress = 1;
}

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        params.Options = &options;
        params.Target = QSize(400, 300);
        // A window of ±1e6 map units contains every object these tests build.
        params.Window = {-1e6f, -1e6f, 1e6f, 1e6f};
        // The red fill lets a test detect when the missing icon has been drawn in place of a real
        // one.
        params.MissingIcon = QImage(32, 32, QImage::Format_RGB32);
        params.MissingIcon.fill(Qt::red);
        // The reference line starts at the view's centre with angle 0; useView3D recomputes it for
        // its own angle.
        referenceLine3D(QPointF(200, 150), 0, params.Reference1, params.Reference2);
    }
    void draw(const TQOBMapObjectMem& o, bool second = false) {
        // Every call is appended to engine.Calls, which calls() then filters.
        painter.DrawObject(o, engine, params, second);
    }
    // The calls of one operation, in order.
    std::vector<DrawCall> calls(const std::string& op) const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : engine.Calls) {
            if (c.Op == op) {
                out.push_back(c);
            }
        }
        return out;
    }
    void useView3D(int angle, float minScale = 10) {
        options.SetView3D(true);
        options.SetView3DAngle(angle);
        options.SetMinScale3D(minScale);
        // The reference line must be rebuilt with the same angle given to the options.
        referenceLine3D(QPointF(200, 150), angle, params.Reference1, params.Reference2);
    }

    tQobMapOptions options;
    PaintParams params;
    RecordingEngine engine;
    ObjectPainter painter;
};

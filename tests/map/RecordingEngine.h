// A drawing engine that records every call with the canvas state it was made with, so tests can
// check what the painter asks for without fonts or antialiasing in the way.
#pragma once

#include "map/DrawEngine.h"

#include <string>
#include <vector>

struct DrawCall {
    std::string Op;
    std::vector<QPoint> Points;
    QRect Rect;
    QString Text;
    int Angle = 0;
    QPen Pen;
    QBrush Brush;
    std::uint8_t Alpha = 255;
    std::uint8_t CapMode = 0;
    ObjectFont Font;
    CanvasFont Canvas;
    QSize ImageSize;
};

class RecordingEngine : public DrawEngine {
public:
    bool Smooth = false;
    std::vector<DrawCall> Calls;

    bool UseGDIPlus() const override { return Smooth; }
    int ScreenDpi() const override { return 96; }

    void Polygon(std::span<const QPoint> p) override { add("Polygon", p); }
    void Polyline(std::span<const QPoint> p) override { add("Polyline", p); }
    void PolyBezier(std::span<const QPoint> p) override { add("PolyBezier", p); }
    void ClosedBezier(std::span<const QPoint> p) override { add("ClosedBezier", p); }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        add("Ellipse").Rect = QRect(QPoint(x1, y1), QPoint(x2, y2));
    }
    void TextOut(int x, int y, const QString& text, int angle) override {
        DrawCall& c = add("TextOut");
        c.Points = {QPoint(x, y)};
        c.Text = text;
        c.Angle = angle;
    }
    void Draw(int x, int y, const QImage& g) override {
        DrawCall& c = add("Draw");
        c.Points = {QPoint(x, y)};
        c.ImageSize = g.size();
    }
    void StretchDraw(const QRect& r, const QImage& b) override {
        DrawCall& c = add("StretchDraw");
        c.Rect = r;
        c.ImageSize = b.size();
    }
    void DrawRotated(QPoint p1, const QImage& b, QPoint p2, QPoint p3, QPoint p4) override {
        DrawCall& c = add("DrawRotated");
        c.Points = {p1, p2, p3, p4};
        c.ImageSize = b.size();
    }
    QSize CanvasTextExtent(const CanvasFont&, const QString& text) override {
        // A fixed-pitch stand-in: 6 pixels per character, 12 high.
        return {6 * int(text.size()), 12};
    }
    void CanvasTextOut(int x, int y, const QString& text, const CanvasFont& font) override {
        DrawCall& c = add("CanvasTextOut");
        c.Points = {QPoint(x, y)};
        c.Text = text;
        c.Canvas = font;
    }
    void CanvasPolyline(std::span<const QPoint> p) override { add("CanvasPolyline", p); }
    void NodeMarker(const QRect& r) override { add("NodeMarker").Rect = r; }
    QPainter* Canvas() override { return nullptr; }

    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const DrawCall& c : Calls) {
            out.push_back(c.Op);
        }
        return out;
    }

private:
    DrawCall& add(const char* op, std::span<const QPoint> points = {}) {
        DrawCall c;
        c.Op = op;
        c.Points.assign(points.begin(), points.end());
        c.Pen = Pen;
        c.Brush = Brush;
        c.Alpha = Alpha;
        c.CapMode = CapMode;
        c.Font = Font;
        Calls.push_back(std::move(c));
        return Calls.back();
    }
};

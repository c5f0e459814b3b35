// An overlay canvas that records every call with the pen, brush and mode it was made with, so
// tests can check what the overlays draw without glyphs or pixels in the way.
#pragma once

#include "map/OverlayCanvas.h"

#include <string>
#include <vector>

struct OverlayCall {
    std::string Op;
    std::vector<QPoint> Points;
    QRect Rect;
    QString Text;
    int Angle = 0;
    QPen Pen;
    QBrush Brush;
    TPenMode Mode = pmCopy;
};

class RecordingOverlayCanvas : public TOverlayCanvas {
public:
    std::vector<OverlayCall> Calls;

    void Polyline(std::span<const QPoint> p) override { add("Polyline", p); }
    void Polygon(std::span<const QPoint> p) override { add("Polygon", p); }
    void Ellipse(const QRect& r) override { add("Ellipse").Rect = r; }
    void HandleSquare(const QRect& r) override { add("HandleSquare").Rect = r; }
    void OutlinedText(QPoint at, int angle, const QFont&, const QString& text, const QColor&) override {
        OverlayCall& c = add("OutlinedText", std::span<const QPoint>(&at, 1));
        c.Angle = angle;
        c.Text = text;
    }
    void Text(QPoint at, const QFont&, const QString& text) override {
        add("Text", std::span<const QPoint>(&at, 1)).Text = text;
    }
    void Picture(QPoint at, const QImage& image) override {
        add("Picture", std::span<const QPoint>(&at, 1)).Rect = QRect(at, image.size());
    }
    // A fixed-pitch stand-in: 6 pixels per character, 12 high.
    QSize TextExtent(const QFont&, const QString& text) override { return {6 * int(text.size()), 12}; }

    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const OverlayCall& c : Calls) {
            out.push_back(c.Op);
        }
        return out;
    }
    std::vector<const OverlayCall*> only(const std::string& op) const {
        std::vector<const OverlayCall*> out;
        for (const OverlayCall& c : Calls) {
            if (c.Op == op) {
                out.push_back(&c);
            }
        }
        return out;
    }

private:
    OverlayCall& add(const char* op, std::span<const QPoint> points = {}) {
        OverlayCall c;
        c.Op = op;
        c.Points.assign(points.begin(), points.end());
        c.Pen = Pen;
        c.Brush = Brush;
        c.Mode = Mode;
        Calls.push_back(std::move(c));
        return Calls.back();
    }
};

// Pixels written straight into a 32-bit picture for the plain drawing path: one-pixel lines and
// solid polygon fills, as GDI draws them. Far cheaper than QPainter for the tens of thousands of
// small buildings and thin streets of a city view.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <span>
#include <vector>

class PlainRaster {
public:
    // Whether a picture can be written into: 32 bits per pixel in Qt's 0xAARRGGBB order.
    static bool writable(const QImage& image);

    // The segments between consecutive points (and back to the first when closed), each
    // without its last pixel. Which pixels a segment sets does not depend on the clip, so parts
    // of a picture drawn through different clips fit together.
    void polyline(QImage& image, const QRect& clip, std::span<const QPoint> points, bool closed, QRgb color);

    // The even-odd inside of a polygon: every pixel whose centre lies inside it, a centre on an
    // edge counting for the pixel right of a left edge (top-left rule). Pixel coordinates up to
    // 2^28 in size.
    void fillPolygon(QImage& image, const QRect& clip, std::span<const QPoint> points, QRgb color);
    // The same for corners anywhere between pixels.
    void fillPolygonF(QImage& image, const QRect& clip, std::span<const QPointF> points, QRgb color);
    // The same for a convex polygon of up to kConvexMax corners, without the general fill's
    // bookkeeping (edges crossing a centre exactly may round the other way); more corners go to
    // fillPolygonF.
    static constexpr std::size_t kConvexMax = 8;
    void fillConvexF(QImage& image, const QRect& clip, std::span<const QPointF> points, QRgb color);
    // Every pixel whose centre lies within `radius` of `centre`.
    void fillDisc(QImage& image, const QRect& clip, QPointF centre, double radius, QRgb color);
    // A line `width` pixels wide along `points`, with round joins and round, square or flat
    // ends, as a geometric pen draws it.
    void widePolyline(QImage& image, const QRect& clip, std::span<const QPoint> points, double width,
                      Qt::PenCapStyle cap, QRgb color);

private:
    struct Edge {
        int Top = 0; // first row crossed
        int End = 0; // one past the last row
        // Column of the first pixel right of the crossing on the current row, as a whole part
        // and a remainder, with the steps from row to row.
        std::int64_t Column = 0;
        std::int64_t Rest = 0;
        std::int64_t Denominator = 1;
        std::int64_t StepWhole = 0;
        std::int64_t StepRest = 0;
    };
    static Edge makeEdge(QPoint a, QPoint b, int firstRow);
    // The edges crossing rows firstRow..lastRow, by their first row.
    void collectEdges(std::span<const QPoint> points, int firstRow, int lastRow);
    // Brings the edges crossing `row` into the active set; returns the next row it changes at.
    int updateActive(int row, std::size_t& next, int lastRow);
    std::vector<Edge> edges_;
    std::vector<std::size_t> active_;
    std::vector<std::int64_t> crossings_;
};

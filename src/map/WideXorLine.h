// A wide solid line xor-ed straight into a 32-bit picture: the pixels whose centres lie within
// half the pen's width of the path, each flipped once, written as rows of runs. Qt's raster
// engine xors a wide stroke pixel by pixel, at a cost a long measure line feels on every paint.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <span>
#include <vector>

// Pixels X0 to X1 (both inclusive) of row Y.
struct TPixelRun {
    int Y = 0;
    int X0 = 0;
    int X1 = 0;
    bool operator==(const TPixelRun&) const = default;
};

// Points further out than this on either axis are left to Qt's stroker: the exact test below
// works in whole numbers and would overflow.
inline constexpr int kWideLineReach = 1 << 24;

// Whether the pixel's centre lies within Width / 2 of the segment A B, decided exactly.
bool WideSegmentCovers(QPoint A, QPoint B, int Width, QPoint Pixel);

// The pixels of the path (closed: back to its first point) under a round pen Width pixels wide,
// inside Clip: runs in order of row, then column, that neither overlap nor touch, so a pixel
// where segments meet is in one run only. Nothing for fewer than two points.
std::vector<TPixelRun> WideLineRuns(std::span<const QPoint> Points, int Width, bool Closed,
                                    const QRect& Clip);

// Flips the red, green and blue of the pixels WideLineRuns gives by Colour, as Qt's xor raster
// operation does (alpha kept), in a picture of a format XorWideLineFormat accepts.
void XorWideLine(QImage& Image, std::span<const QPoint> Points, int Width, bool Closed, const QRect& Clip,
                 QRgb Colour);
// Whether every segment of the path (closed: back to its first point) runs along an axis.
bool AlongTheAxes(std::span<const QPoint> Points, bool Closed);
// Flips, like XorWideLine, the pixels of a dotted line Width pixels wide along a path whose
// segments run along the axes: dots Width long with gaps twice that, the pattern running on
// round the corners, each dot with square ends half its width long, pixels taken as Qt's raster
// engine samples a fill. A dot that turns a corner fills the corner's square. Nothing for a path
// with a slanted segment.
void XorDottedLine(QImage& Image, std::span<const QPoint> Points, int Width, bool Closed, const QRect& Clip,
                   QRgb Colour);
// Whether XorWideLine and XorDottedLine can write into pictures of this format.
bool XorWideLineFormat(QImage::Format Format);

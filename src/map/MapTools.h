// Free geometry helpers shared by the store, the searches, the painter and the tools: distances,
// points along and crossings of segments, rotations, out-codes, rectangles, bitmap fitting,
// the rotated font, the cache hash and the integer sort.
#pragma once

#include "map/MapObject.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <span>

class QIODevice;

// A point in extended precision (far reference lines, precise rotations).
struct TMapPointX {
    long double X = 0;
    long double Y = 0;
};

// An integer rectangle given by its edges, as the screen code uses them (right and bottom are
// edges, not the last pixel).
struct TIntRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    friend bool operator==(const TIntRect&, const TIntRect&) = default;
};

// Distance of P from the line through P1 and P2, rounded. Coincident P1 and P2 stand for a
// line of length 0.00001, which makes the distance that from the point.
std::int32_t DistanceToLine(const TMapPointX& P1, const TMapPointX& P2, const TMapPointX& P);
float DistanceF(const TQobMapPoint& P1, const TQobMapPoint& P2);
// P1 moved D towards P2 along a segment whose length is taken rounded; P1 when that is 0.
TQobMapPoint PointAlongSegment(const TQobMapPoint& P1, const TQobMapPoint& P2, double D);
// True with the crossing point when the segments cross strictly inside both; else false and
// (0, 0). Parallel segments never cross.
bool SegmentsIntersect(const TQobMapPoint& A1, const TQobMapPoint& A2, const TQobMapPoint& B1,
                       const TQobMapPoint& B2, TQobMapPoint& Crossing);
// Direction from P1 to P2 in degrees, 0 up to 360, counter-clockwise on the screen (Y down);
// the axes give exactly 0, 90, 180 and 270, and P2 equal to P1 gives 270.
double LineAngle(const TQobMapPoint& P1, const TQobMapPoint& P2);

// Turn a point about (CX, CY) by Angle degrees, counter-clockwise on the screen for a positive
// angle, in single, extended and integer precision.
void RotatePointF(float& X, float& Y, double Angle, float CX, float CY);
void RotatePointX(long double& X, long double& Y, long double Angle, long double CX, long double CY);
void RotatePoint(int& X, int& Y, double Angle, int CX, int CY);

// Bit 1 left of the rectangle, 2 above it, 4 right of it, 8 below it; 0 inside, edges included.
int OutCode(const TIntRect& R, const QPoint& P);
bool PointInRect(const TIntRect& R, const QPoint& P);
// False only when both ends lie beyond the same edge.
bool SegmentVisible(const TIntRect& R, const QPoint& P1, const QPoint& P2);
// The smallest and largest value; both stay as they are for an empty array.
void MinMaxSingle(std::span<const float> Values, float& Min, float& Max);
TIntRect UnionRects(std::span<const TIntRect> Rects);
// A rectangle centred in R for the picture: scaled down to fit (or to fill, with Stretch), else
// of the picture's own size; R itself for an empty picture.
TIntRect FitBitmapRect(const TIntRect& R, const QImage& Bitmap, bool Stretch);
// The 44 bytes from offset 14 of a BMP file (the info header and what follows it); false and
// zeros for what the stream does not hold.
bool ReadBitmapInfoHeader(QIODevice& Stream, QByteArray& Buffer);

// A font made from a description with another face and pixel height, normal weight; the text
// is to be drawn turned by Escapement tenths of a degree (the painter does the turning).
struct TRotatedFont {
    QFont Font;
    int Escapement = 0;
    double angleDegrees() const { return Escapement / 10.0; }
};
TRotatedFont SetRotatedFont(const QFont& Current, const QString& FaceName, int Height, int Angle);

// The key of the drawing engine's caches: rotate left by 5, xor the little-endian word at each
// offset (bytes past the end count as 0).
std::uint32_t HashBuffer(QByteArrayView Buffer);
// Sorts Values[First..Last] ascending in place.
void QuickSortInt(std::span<std::int32_t> Values, int First, int Last);
// The system's name; the program runs on systems the name table does not know.
QString GetOSVersionName();

// Geometry that the painter and hit testing share: the ellipse as Bezier arcs, Bezier
// flattening, the label point inside a polygon, the contrast colour, rotations and the distance
// from the 3D reference line.
#pragma once

#include "map/MapColor.h"
#include "map/MapObject.h"

#include <QPointF>

#include <array>
#include <span>
#include <vector>

// The ellipse inside the quadrilateral A, B, C, D (frame order) as a closed chain of four cubic
// arcs: 13 points from the middle of AB round to it again.
std::array<QPointF, 13> EllipseToBezier(QPointF A, QPointF B, QPointF C, QPointF D);

// Appends to `out` a polyline along the cubic segments of Points[0..LastIndex]: 20 samples per
// segment and the segment's end point.
void FlattenBezier(std::span<const TQobMapPoint> Points, int LastIndex, std::vector<TQobMapPoint>& out);

// Even-odd test of a point against a closed polygon with half-open crossings: of two edges
// meeting on the point's row only the one going down from it counts.
bool PointInPolygon(std::span<const TQobMapPoint> Points, float X, float Y);

// Moves (X, Y) inside a polygon object: it stays when inside, else it goes to the nearest of
// 7 x 7 grid points over the frame that lies inside; other objects are left alone.
void LabelPoint(const TQOBMapObjectMem& Object, float& X, float& Y);

// Black on light colours, white on dark ones.
TColor ContrastColor(TColor Color);

// A point turned about a centre by `degrees`, counter-clockwise on the screen.
QPointF rotateAbout(QPointF p, QPointF centre, double degrees);

// The distance of Q from the line through P1 and P2.
double distanceFromLine(QPointF P1, QPointF P2, QPointF Q);

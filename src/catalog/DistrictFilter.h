// The streets that run through a district: a street piece of the map counts when one of its
// nodes lies inside the district's polygon. The test is the catalogue's own, in single precision:
// an odd number of the polygon's edges crossed by the segment from the node to a point far below
// and a little to the right of it, where touching a line is no crossing.
#pragma once

#include "map/MapObject.h"

#include <QStringList>

#include <span>

class TPlentorCore;

namespace DistrictFilter {

// Whether P lies inside the polygon by the rule above.
bool Inside(std::span<const TQobMapPoint> Polygon, const TQobMapPoint& P);

// The street names of the map's street pieces with a node inside the polygon, in object order,
// a name once for every piece that has one.
QStringList StreetsIn(const TPlentorCore& Map, std::span<const TQobMapPoint> Polygon);

} // namespace DistrictFilter

// Sample maps and objects for the map file tests, and a field-by-field comparison of records.
#pragma once

#include "MapFixtureWriter.h"

#include "map/MapObject.h"

#include <QString>

#include <vector>

// Kept apart from the helpers of other test files in the same executable.
namespace mapfile {

TQOBMapObjectMem figureObject(std::uint8_t type, std::vector<TQobMapPoint> nodes, std::int32_t id = 1);
TQOBMapObjectMem textObject(const TQOBMapText& text, std::int32_t id = 1);
TQOBMapObjectMem noteObject(const TQOBMapZametka& note, std::int32_t id = 1);
TQOBMapObjectMem bitmapObject(const TQOBMapBitmap& bitmap, std::int32_t id = 1);
TQOBMapObjectMem groupObject(TQobMapList children, std::int32_t id = 1);
void setAddress(TQOBMapObjectMem& o, std::int16_t town, std::int16_t street, const QString& house,
                std::int16_t street1 = -1, const QString& house1 = {});
// 51 recognisable bytes.
void setExtra(TQOBMapObjectMem& o, std::uint8_t seed);

// A map with every object type the version can store: addressed and extra-flagged objects,
// values that differ from the defaults, a group nested two deep, a BMP and a JPEG picture.
// Its street dictionary holds a name twice.
FixtureMap sampleMap(int version);
// The same objects with dictionaries as a save leaves them: only used names, counters after them.
FixtureMap packedSampleMap();

// A map of `count` small polygons numbered from 1.
FixtureMap polygonMap(int version, int count);

// Every field, every block and every child of the two records are equal (floats by value).
void expectSameObject(const TQOBMapObjectMem& actual, const TQOBMapObjectMem& expected, const QString& where);

} // namespace mapfile

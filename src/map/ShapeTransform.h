// Moving and turning the shape data of one record: text and note anchors, picture corners and
// nodes. A group's children are left to the caller, which walks them with its own rules.
#pragma once

#include "map/MapObject.h"

#include <functional>

// Edits keep the blocks' sizes, so they write into blocks shared with the stored object.
void offsetShapeData(TQOBMapObjectMem& object, float dx, float dy);
void rotateShapeData(TQOBMapObjectMem& object, double angle, float cx, float cy);
// Any change of every point the shape data holds.
void moveShapePoints(TQOBMapObjectMem& object, const std::function<void(TQobMapPoint&)>& move);

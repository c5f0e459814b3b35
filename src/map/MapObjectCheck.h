// Whether an object can be drawn: the test the integrity check of a loaded map applies before
// it deletes and reports an object.
#pragma once

#include "map/MapObject.h"

// False for an unknown type, a figure without nodes (an ellipse needs its four), coordinates
// that are not finite, a text, note or picture block whose size disagrees with its contents,
// a picture that cannot be decoded, and a group with any such child.
bool isDrawableObject(const TQOBMapObjectMem& object);

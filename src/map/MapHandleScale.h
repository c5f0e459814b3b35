// Scaling an object by one of its eight resize handles: the handle follows the pointer while
// the handle opposite it stays, and the object never turns over.
#pragma once

#include "map/MapObject.h"

// Scales Target so that resize handle HandleIndex (0..7) of Source's frame moves to Pointer
// (map units), the opposite handle, or its edge, staying in place. Distances from that anchor
// are multiplied by the pointer's distance over the source frame's one, both taken positive, so
// a handle dragged past its anchor grows the object again on the same side. KeepProportions
// gives a corner handle the smaller factor on both axes. Target's points, centre and frame change,
// a group's members too against the same source frame; its blocks are written in place.
void ScaleRecordByHandle(const TQOBMapObjectMem& Source, TQOBMapObjectMem& Target,
                         const TQobMapPoint& Pointer, bool KeepProportions, int HandleIndex);

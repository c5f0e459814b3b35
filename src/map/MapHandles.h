// The handles of a selected object in each edit mode, in map units: where the overlays draw
// them and what a press or the cursor is tested against. Resize handles are numbered 0..7
// round the frame from its top-left corner; rotation handles are the four frame corners and
// the rotation centre.
#pragma once

#include "map/MapObject.h"

#include <vector>

enum TEditMode : int { emResize = 0, emNodes = 1, emRotate = 2 };

struct TObjectHandle {
    enum TKind : std::uint8_t {
        Resize,         // a resize handle, Index 0..7
        Node,           // a node of a polygon, line or point object, Index its node
        BezierAnchor,   // an end of a curve's segment, Index its node
        BezierControl,  // a curve's control point, Index its node; Linked is its anchor
        RotateCorner,   // a frame corner, Index 0..3
        RotationCentre, // the object's local centre
    };
    TKind Kind = Resize;
    int Index = 0;
    TQobMapPoint At;
    TQobMapPoint Linked;
};

// Resize handle Index (0..7): the corners C1, C2, C3, C4 at 0, 2, 4, 6 and the edge middles
// between them, with mid(a, b) = a + |a - b| / 2.
TQobMapPoint ResizeHandlePoint(const TQOBMapObjectMem& Object, int Index);

// The handles an object shows in an edit mode, in the order they are drawn: the four corners,
// then the middles of the top, bottom, left and right edges; the nodes from the first; the four
// corners and, except for a note, the centre. Texts, notes, pictures, ellipses, groups and
// objects without nodes have no node handles.
std::vector<TObjectHandle> ObjectHandles(const TQOBMapObjectMem& Object, int EditMode);

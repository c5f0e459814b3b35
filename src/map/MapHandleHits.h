// Which handle of a selected object lies under a client point, and the cursor a resize handle
// shows. The press and the hover cursor test the same handles the overlays draw.
#pragma once

#include "map/MapHandles.h"
#include "map/ViewTransform.h"

#include <QPoint>

// A handle at map point Handle is hit when P lies at most SizeRect pixels from the handle's
// unrounded screen point on both axes.
bool HandleHit(const ViewTransform& View, const TQobMapPoint& Handle, QPoint P, int SizeRect);

// The first resize handle hit in index order 0..7, or -1.
int ResizeHandleAt(const TQOBMapObjectMem& Object, const ViewTransform& View, QPoint P, int SizeRect);
// The first frame corner hit, 0..3, or -1.
int RotateCornerAt(const TQOBMapObjectMem& Object, const ViewTransform& View, QPoint P, int SizeRect);
// The rotation centre, for the objects that show one.
bool RotationCentreAt(const TQOBMapObjectMem& Object, const ViewTransform& View, QPoint P, int SizeRect);
// The node hit, tested from the last one, or -1; objects without node handles have none.
int NodeHandleAt(const TQOBMapObjectMem& Object, const ViewTransform& View, QPoint P, int SizeRect);

// The sizing cursor number over resize handle Index.
int ResizeHandleCursor(int Index);

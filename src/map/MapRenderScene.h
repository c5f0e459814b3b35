// What a render reads of a map and never changes: its objects with their indexes, the kinds the
// control shows, and the hooks its objects are drawn with.
#pragma once

#include "map/MapDocument.h"
#include "map/MapOptions.h"
#include "map/MapSelect.h"
#include "map/ObjectPainter.h"
#include "map/PlentorCore.h"

struct MapRenderScene {
    // The objects, the grid index, the renderer's index and the extent; none: no objects.
    const TMapDocument* Document = nullptr;
    // What decides which objects are too small to draw, unless the view chooses for itself; none:
    // the view's options.
    const tQobMapOptions* Options = nullptr;
    KindFilter Kinds;
    PaintHooks Paint;
    TBlinkObjectEvent OnBlinkObject;
};

// The scene of a map control: its document, options, kind filter and hooks, read as they are.
MapRenderScene mapRenderScene(const TPlentorCore& map);

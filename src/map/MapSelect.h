// Choosing what a render draws: the objects whose frames meet a map window, through the grid
// index or a scan, without those too small to see, sorted into layer lists and 3D lists, with
// the buildings of each 3D list in depth order.
#pragma once

#include "map/MapDocument.h"
#include "map/MapLayers.h"
#include "map/MapOptions.h"
#include "map/MapWindow.h"
#include "map/PlentorCore.h"

#include <QPointF>

#include <functional>

// Which kinds a control shows: with Filter on, kinds KindVisible refuses are left out, and the
// host's OnFilteredObject may refuse more.
struct KindFilter {
    bool Filter = false;
    std::function<bool(std::int32_t Kind)> KindVisible;
    TFilteredObjectEvent OnFilteredObject;
};

struct SelectParams : KindFilter {
    const TQobMapList* Objects = nullptr;
    // The grid index; a disabled one means every object is a candidate.
    const TQobMapIndex* Index = nullptr;
    // The renderer's index; when it covers the list it chooses, whatever the grid index says.
    const TDrawIndex* Draw = nullptr;
    // Where the objects are: a window covering most of it is scanned, not looked up.
    TMapExtent Extent;
    const tQobMapOptions* Options = nullptr;
    double Scale = 100; // of the view, in percent
    TMapWindow Window;
    // Every object of the window, in index order, however small.
    bool FullScan = false;
    THeightObject OnHeightObject;
    // The far line walls are sorted against.
    QPointF Reference1;
    QPointF Reference2;
};

// The objects and indexes of a document to choose from (none: nothing to choose).
SelectParams documentSelection(const TMapDocument* Document);
// The kinds a map control shows.
KindFilter kindFilter(const TPlentorCore& Map);
// Only the objects Accept takes, whatever their kind.
KindFilter acceptedBy(const std::function<bool(const TQOBMapObjectMem&)>& Accept);

// Whether 3D walls are drawn at this scale with these options.
bool walls3D(const tQobMapOptions& options, double scale);

// Appends the visible objects to the lists (callers clear them first when they want only these).
void selectVisibleObjects(const SelectParams& Params, TLayerLists& Lists);

// The depth key of a building: its node farthest from the reference line, in whole map units.
// Buildings with larger keys are drawn first.
class WallDepth {
public:
    WallDepth(QPointF Reference1, QPointF Reference2);
    std::int64_t key(const TQOBMapObjectMem& o) const;

private:
    QPointF origin_;
    double ux_ = 0;
    double uy_ = 0;
};

// Sorts one 3D list so that buildings farther from the reference line come first; equal
// distances keep their order.
void sortByDepth(const TQobMapList& Objects, std::vector<int>& List, QPointF Reference1, QPointF Reference2);

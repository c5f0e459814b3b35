// Drawing a city route on the map.
#include "mapui/RouteHighlight.h"

#include "map/MapColor.h"
#include "map/MapRound.h"
#include "map/PlentorCore.h"

#include <algorithm>

namespace {

// The width is the given units divided by the scale and rounded, so 500 units at scale 250 give 2.
// A scale of zero or below gives 1.
float widthFor(double scale, double units) {
    return scale > 0 ? float(roundInt(units / scale)) : 1.0f;
}

} // namespace

// Objects are found by their stored ID, not by a saved index. IDs that are no longer found are
// skipped.
std::vector<int> TRouteHighlight::Objects(TPlentorCore& map) const {
    std::vector<int> out;
    if (!shown_) {
        return out;
    }
    for (const Lifted& l : lifted_) {
        const int index = map.FindObjectById(l.Id);
        if (index >= 0) {
            out.push_back(index);
        }
    }
    return out;
}

// An earlier highlight is restored first. Indices that are out of range are skipped, and an object
// met twice is lifted once. Its layer and pen are saved for Restore before the object is moved to
// kShownLayer in red. The result tells whether anything was lifted.
bool TRouteHighlight::Draw(TPlentorCore& map, int first, int second, double scale) {
    if (shown_) {
        Restore(map);
    }
    lifted_.clear();
    for (const int index : {first, second}) {
        if (index < 0 || index >= map.ObjectCount()) {
            continue;
        }
        const TQOBMapObjectMem& object = map.Objects()[size_t(index)];
        if (std::any_of(lifted_.begin(), lifted_.end(), [&](const Lifted& l) { return l.Id == object.ID; })) {
            continue;
        }
        lifted_.push_back({object.ID, object.Layer, object.Pen});
        map.EditObject(index);
        map.CurrentObject.Layer = kShownLayer;
        map.CurrentObject.Pen.Color = clRed;
        map.CurrentObject.Pen.Width = widthFor(scale, 500);
        map.PostObject();
    }
    shown_ = !lifted_.empty();
    map.RedrawPending = true;
    return shown_;
}

// shown_ is cleared first. Each object gets back its saved layer and pen, found by ID, and objects
// that are no longer found are skipped.
void TRouteHighlight::Restore(TPlentorCore& map) {
    shown_ = false;
    for (const Lifted& l : lifted_) {
        const int index = map.FindObjectById(l.Id);
        if (index < 0) {
            continue;
        }
        map.EditObject(index);
        map.CurrentObject.Layer = l.Layer;
        map.CurrentObject.Pen = l.Pen;
        map.PostObject();
    }
    lifted_.clear();
    map.RedrawPending = true;
}

// Only the pen width is recomputed for the new scale; the layer and colour stay as Draw set them.
void TRouteHighlight::Scale(TPlentorCore& map, double scale) {
    if (!shown_) {
        return;
    }
    for (const Lifted& l : lifted_) {
        const int index = map.FindObjectById(l.Id);
        if (index < 0) {
            continue;
        }
        map.EditObject(index);
        map.CurrentObject.Pen.Width = widthFor(scale, 300);
        map.PostObject();
    }
    map.RedrawPending = true;
}

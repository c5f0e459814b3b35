// District objects: found once with their own looks, put to rest and highlighted.
#include "mapui/MapDistricts.h"

#include "catalog/MapKinds.h"
#include "map/PlentorCore.h"
#include "mapui/MapScaleRules.h"

// Collect forgets every stored look before searching, so the looks are taken afresh from the map
// as it stands now; Reset calls find alone and keeps the looks it already knows.
void TMapDistricts::Collect(const TPlentorCore& map) {
    ownLooks_.clear();
    find(map);
}

void TMapDistricts::Clear() {
    indexes_.clear();
    ownLooks_.clear();
}

void TMapDistricts::find(const TPlentorCore& map) {
    indexes_.clear();
    const TQobMapList& objects = map.Objects();
    for (int i = 0; i < int(objects.size()); ++i) {
        const TQOBMapObjectMem& o = objects[std::size_t(i)];
        if (o.Kind == MapKind::District) {
            indexes_.push_back(i);
            // try_emplace leaves an id's first stored look in place, so a district found again
            // while it is highlighted keeps the look it had when collected.
            ownLooks_.try_emplace(o.ID, lookOf(o));
        }
    }
}

// Checks only that each stored index is still in range and still a district; a district added at
// another index is not noticed here.
bool TMapDistricts::stillValid(const TPlentorCore& map) const {
    const TQobMapList& objects = map.Objects();
    for (const int i : indexes_) {
        if (i >= int(objects.size()) || objects[std::size_t(i)].Kind != MapKind::District) {
            return false;
        }
    }
    return true;
}

TMapDistricts::TLook TMapDistricts::lookOf(const TQOBMapObjectMem& o) {
    return {o.Pen.Color, o.Pen.Width, o.Brush.Style, o.Alpha, o.Layer};
}

// A city district at rest has the pale green pen of width 0, brush style 0 and full alpha on the
// rest layer, whatever look it was loaded with.
TMapDistricts::TLook TMapDistricts::RestLook(const TQOBMapObjectMem& o, bool city) const {
    if (city) {
        return {kRestColor, 0, 0, 255, kRestLayer};
    }
    const auto own = ownLooks_.find(o.ID);
    if (own != ownLooks_.end()) {
        return own->second;
    }
    // A district we never saw unmarked: its pen colour is all we can keep.
    return {o.Pen.Color, 0, 0, 255, kRestLayer};
}

// All five fields of TLook must match; a district that differs only in alpha is not at rest.
bool TMapDistricts::AtRest(const TQOBMapObjectMem& o, bool city) const {
    return lookOf(o) == RestLook(o, city);
}

int TMapDistricts::Reset(TPlentorCore& map, bool city) {
    if (!stillValid(map)) {
        find(map);
    }
    int posted = 0;
    for (const int i : indexes_) {
        const TQOBMapObjectMem& stored = map.Objects()[std::size_t(i)];
        const TLook rest = RestLook(stored, city);
        // Districts already at rest are skipped, so a Reset right after another posts nothing and
        // returns 0.
        if (lookOf(stored) == rest) {
            continue;
        }
        // The district is changed through the edit buffer (CurrentObject) and written back by
        // PostObject, one object at a time.
        map.EditObject(i);
        TQOBMapObjectMem& o = map.CurrentObject;
        o.Pen.Color = rest.PenColor;
        o.Pen.Width = rest.PenWidth;
        o.Brush.Style = rest.BrushStyle;
        o.Alpha = rest.Alpha;
        o.Layer = rest.Layer;
        map.PostObject();
        ++posted;
    }
    return posted;
}

// The caller must have put the district in the edit buffer; alpha is left as it is.
void TMapDistricts::Highlight(TPlentorCore& map, double scale, int layer) {
    TQOBMapObjectMem& o = map.CurrentObject;
    o.Pen.Width = float(MapScale::DistrictPenWidth(scale));
    o.Layer = layer;
    o.Pen.Color = clRed;
    o.Brush.Style = 1;
    map.PostObject();
}

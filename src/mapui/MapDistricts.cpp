// District objects: found once, put to rest and highlighted.
#include "mapui/MapDistricts.h"

#include "map/PlentorCore.h"
#include "mapui/MapKinds.h"
#include "mapui/MapScaleRules.h"

void TMapDistricts::Collect(const TPlentorCore& map) {
    indexes_.clear();
    const TQobMapList& objects = map.Objects();
    for (int i = 0; i < int(objects.size()); ++i) {
        if (objects[std::size_t(i)].Kind == MapKind::District) {
            indexes_.push_back(i);
        }
    }
}

bool TMapDistricts::stillValid(const TPlentorCore& map) const {
    const TQobMapList& objects = map.Objects();
    for (const int i : indexes_) {
        if (i >= int(objects.size()) || objects[std::size_t(i)].Kind != MapKind::District) {
            return false;
        }
    }
    return true;
}

bool TMapDistricts::AtRest(const TQOBMapObjectMem& o, bool city) {
    return o.Pen.Width == 0 && (!city || o.Pen.Color == kRestColor) && o.Brush.Style == 0 && o.Alpha == 255 &&
           o.Layer == kRestLayer;
}

int TMapDistricts::Reset(TPlentorCore& map, bool city) {
    if (!stillValid(map)) {
        Collect(map);
    }
    int posted = 0;
    for (const int i : indexes_) {
        if (AtRest(map.Objects()[std::size_t(i)], city)) {
            continue;
        }
        map.EditObject(i);
        TQOBMapObjectMem& o = map.CurrentObject;
        o.Pen.Width = 0;
        if (city) {
            o.Pen.Color = kRestColor;
        }
        o.Brush.Style = 0;
        o.Alpha = 255;
        o.Layer = kRestLayer;
        map.PostObject();
        ++posted;
    }
    return posted;
}

void TMapDistricts::Highlight(TPlentorCore& map, double scale, int layer) {
    TQOBMapObjectMem& o = map.CurrentObject;
    o.Pen.Width = float(MapScale::DistrictPenWidth(scale));
    o.Layer = layer;
    o.Pen.Color = clRed;
    o.Brush.Style = 1;
    map.PostObject();
}

// Turning the whole map and putting it back.
#include "mapui/MapRotation.h"

#include "map/MapTools.h"
#include "map/PlentorCore.h"

#include <algorithm>

namespace {

void turnPoint(long double& x, long double& y, double angle, float cx, float cy) {
    RotatePointX(x, y, angle, cx, cy);
}

} // namespace

void TMapRotation::Forget() {
    steps_.clear();
    saved_.clear();
    moved_.clear();
}

void TMapRotation::Rotate(TPlentorCore& map, double Angle, float CX, float CY) {
    const int n = map.ObjectCount();
    if (steps_.empty()) {
        saved_.clear();
        saved_.reserve(std::size_t(n));
        for (const TQOBMapObjectMem& o : map.Objects()) {
            TSaved s;
            std::copy(std::begin(o.Frame), std::end(o.Frame), s.Frame);
            s.Center = o.Center;
            s.Count = o.Count;
            if (o.Data) {
                // Turning writes into the object's own shape data.
                s.Data = std::make_shared<TShapeData>(*o.Data);
                for (TQOBMapObjectMem& child : s.Data->Children) {
                    child = child.deepCopy();
                }
            }
            saved_.emplace_back(o.ID, std::move(s));
        }
        std::stable_sort(saved_.begin(), saved_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    steps_.push_back({Angle, CX, CY});
    for (int i = 0; i < n; ++i) {
        map.EditObject(i);
        map.RotateEditObjectAt(Angle, CX, CY);
        map.PostObject();
    }
}

void TMapRotation::Restore(TPlentorCore& map) {
    if (steps_.empty()) {
        return;
    }
    const int n = map.ObjectCount();
    std::unordered_set<std::int32_t> restored;
    for (int i = 0; i < n; ++i) {
        map.EditObject(i);
        TQOBMapObjectMem& o = map.CurrentObject;
        const auto it = std::lower_bound(saved_.begin(), saved_.end(), o.ID,
                                         [](const auto& entry, std::int32_t id) { return entry.first < id; });
        // An id seen twice (a copy made while turned) is turned back like a new object.
        if (it != saved_.end() && it->first == o.ID && !moved_.count(o.ID) && restored.insert(o.ID).second) {
            std::copy(std::begin(it->second.Frame), std::end(it->second.Frame), o.Frame);
            o.Center = it->second.Center;
            o.Count = it->second.Count;
            o.Data = it->second.Data;
        } else {
            for (auto s = steps_.rbegin(); s != steps_.rend(); ++s) {
                map.RotateEditObjectAt(-s->Angle, s->CX, s->CY);
            }
        }
        map.PostObject();
    }
    Forget();
}

TQobMapPoint TMapRotation::Unrotated(TQobMapPoint P) const {
    long double x = P.X;
    long double y = P.Y;
    for (auto s = steps_.rbegin(); s != steps_.rend(); ++s) {
        turnPoint(x, y, -s->Angle, s->CX, s->CY);
    }
    return {float(x), float(y)};
}

TQobMapPoint TMapRotation::Rotated(TQobMapPoint P) const {
    long double x = P.X;
    long double y = P.Y;
    for (const TStep& s : steps_) {
        turnPoint(x, y, s.Angle, s.CX, s.CY);
    }
    return {float(x), float(y)};
}

// Turning the whole map and putting it back.
#include "mapui/MapRotation.h"

#include "map/MapTools.h"
#include "map/PlentorCore.h"
#include "platform/ParallelParts.h"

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
    // On the first turn, each object's entry in saved_ and whether its turn keeps its own data
    // there and goes on with a copy.
    std::vector<int> slotOf;
    std::vector<char> keepsOwn;
    if (steps_.empty()) {
        // By id, equal ids in list order.
        std::vector<std::pair<std::int32_t, int>> order(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            order[std::size_t(i)] = {map.Objects()[std::size_t(i)].ID, i};
        }
        const auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
        // Objects mostly stand in the order of their ids already.
        if (!std::is_sorted(order.begin(), order.end(), byId)) {
            std::stable_sort(order.begin(), order.end(), byId);
        }
        saved_.assign(std::size_t(n), {});
        slotOf.assign(std::size_t(n), -1);
        keepsOwn.assign(std::size_t(n), 0);
        ParallelParts::runChunks(n, 2048, [&](int begin, int end) {
            for (int k = begin; k < end; ++k) {
                const int i = order[std::size_t(k)].second;
                const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
                slotOf[std::size_t(i)] = k;
                auto& [id, s] = saved_[std::size_t(k)];
                id = o.ID;
                std::copy(std::begin(o.Frame), std::end(o.Frame), s.Frame);
                s.Center = o.Center;
                s.Count = o.Count;
                // Data that nothing else holds is kept as it is and the object turns a copy: nobody
                // can tell. Other data, and that of texts and of objects without nodes (which the
                // post may refuse to store), is copied here and turned in place, as everyone holding
                // it sees.
                if (o.holdsShapeAlone() && o.ObjectType != cText && o.Count != 0) {
                    keepsOwn[std::size_t(k)] = 1;
                } else if (o.Data) {
                    s.Data = std::make_shared<TShapeData>(*o.Data);
                    for (TQOBMapObjectMem& child : s.Data->Children) {
                        child = child.deepCopy();
                    }
                }
            }
        });
    }
    steps_.push_back({Angle, CX, CY});
    map.ReshapeEachObject([&](TQOBMapObjectMem& o, int i) {
        if (!slotOf.empty() && o.Data) {
            const int k = slotOf[std::size_t(i)];
            if (keepsOwn[std::size_t(k)]) {
                saved_[std::size_t(k)].second.Data = o.Data;
                o.Data = std::make_shared<TShapeData>(*o.Data);
                for (TQOBMapObjectMem& child : o.Data->Children) {
                    child = child.deepCopy();
                }
            }
        }
        TPlentorCore::TurnObject(o, Angle, CX, CY);
    });
}

void TMapRotation::Restore(TPlentorCore& map) {
    if (steps_.empty()) {
        return;
    }
    // What each object gets back, in list order: the first object with a kept id that was not
    // moved; a second one with that id (a copy made while turned) is turned back like a new object.
    const std::size_t n = std::size_t(map.ObjectCount());
    std::vector<const TSaved*> kept(n, nullptr);
    std::vector<char> used(saved_.size(), 0);
    std::size_t hint = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t id = map.Objects()[i].ID;
        // Objects mostly stand in the order of their ids: the entry after the last one is tried first.
        std::size_t at = hint;
        if (at >= saved_.size() || saved_[at].first != id || (at > 0 && saved_[at - 1].first == id)) {
            at = std::size_t(
                std::lower_bound(saved_.begin(), saved_.end(), id,
                                 [](const auto& entry, std::int32_t v) { return entry.first < v; }) -
                saved_.begin());
        }
        if (at < saved_.size() && saved_[at].first == id && !used[at] && !moved_.count(id)) {
            used[at] = 1;
            kept[i] = &saved_[at].second;
        }
        hint = at + 1;
    }
    map.ReshapeEachObject([this, &kept](TQOBMapObjectMem& o, int i) {
        if (const TSaved* s = kept[std::size_t(i)]) {
            std::copy(std::begin(s->Frame), std::end(s->Frame), o.Frame);
            o.Center = s->Center;
            o.Count = s->Count;
            o.Data = s->Data;
        } else {
            for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
                TPlentorCore::TurnObject(o, -step->Angle, step->CX, step->CY);
            }
        }
    });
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

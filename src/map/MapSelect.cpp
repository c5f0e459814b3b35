// Selection of the objects a render draws, and the depth order of 3D buildings.
#include "map/MapSelect.h"

#include "map/MapRound.h"
#include "map/PainterGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

void prefetch(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// A record spans three cache lines; its block pointers lie in the later ones.
void prefetchRecord(const TQOBMapObjectMem& o) {
    const auto* record = reinterpret_cast<const char*>(&o);
    prefetch(record);
    prefetch(record + 64);
    prefetch(record + sizeof(TQOBMapObjectMem) - 1);
}

// Looking cells up only pays while the window holds a small part of the map; for a view of most
// of it a scan in index order is cheaper than merging the cells and gives the same order.
bool scanIsCheaper(const SelectParams& p) {
    const TMapExtent& e = p.Extent;
    const double mapArea = (double(e.MaxX) - e.MinX) * (double(e.MaxY) - e.MinY);
    if (!(mapArea > 0)) {
        return true;
    }
    const double w = std::min<double>(p.Window.Right, e.MaxX) - std::max<double>(p.Window.Left, e.MinX);
    const double h = std::min<double>(p.Window.Bottom, e.MaxY) - std::max<double>(p.Window.Top, e.MinY);
    return w > 0 && h > 0 && w * h >= 0.4 * mapArea;
}

// The objects of the cells the window touches, with a margin of one cell, each once and in
// index order (the order they are drawn in).
std::vector<int> indexCandidates(const TQobMapIndex& index, const TMapWindow& w, int count) {
    std::vector<std::int32_t> cells;
    index.gather(w.Left, w.Top, w.Right, w.Bottom, cells);
    std::vector<int> out;
    out.reserve(cells.size());
    for (const std::int32_t i : cells) {
        if (i >= 0 && i < count) {
            out.push_back(i);
        }
    }
    // An object is in every cell it touches. Many candidates are put in order by marking them,
    // which is cheaper than sorting them.
    if (out.size() > 8192) {
        std::vector<std::uint8_t> marked(std::size_t(count), 0);
        for (const int i : out) {
            marked[std::size_t(i)] = 1;
        }
        out.clear();
        for (int i = 0; i < count; ++i) {
            if (marked[std::size_t(i)]) {
                out.push_back(i);
            }
        }
        return out;
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The objects the renderer's index finds in the window, small ones left out as the selector
// would leave them.
std::vector<int> drawCandidates(const SelectParams& p) {
    const tQobMapOptions& o = *p.Options;
    TDrawIndex::SizeRule rule;
    rule.Apply = !p.FullScan;
    rule.Zoom = p.Scale * 0.01;
    rule.LineMin = o.mpLineWidthMin();
    rule.View = o.ObjectView();
    rule.HideNotes = !(p.Scale >= o.MinScaleIcon());
    std::vector<int> out;
    p.Draw->visible(p.Window, rule, out);
    return out;
}

class Selector {
public:
    Selector(const SelectParams& p, TLayerLists& lists)
        : p_(p)
        , o_(*p.Options)
        , lists_(lists)
        , zoom_(p.Scale * 0.01)
        , walls_(walls3D(o_, p.Scale)) {}

    void consider(int index) {
        const TQOBMapObjectMem& o = (*p_.Objects)[std::size_t(index)];
        if (!p_.Window.IsObjectVisible(o) || !passesFilter(o) || (!p_.FullScan && tooSmall(o))) {
            return;
        }
        if (walls_ && o.ObjectType == cPolygon && height(o) > 1e-6) {
            lists_.Walls[std::size_t(layerSlot(o.Layer))].push_back(index);
        } else {
            lists_.Flat[std::size_t(layerSlot(o.Layer))].push_back(index);
        }
    }

private:
    bool passesFilter(const TQOBMapObjectMem& o) const {
        if (!p_.Filter) {
            return true;
        }
        if (p_.KindVisible && !p_.KindVisible(o.Kind)) {
            return false;
        }
        bool visible = true;
        if (p_.OnFilteredObject) {
            p_.OnFilteredObject(o, visible);
        }
        return visible;
    }

    bool tooSmall(const TQOBMapObjectMem& o) const {
        if (o.ObjectType == cLine && o.Pen.Width > 0) {
            return o.Pen.Width * zoom_ < o_.mpLineWidthMin();
        }
        if (o.ObjectType == cZametka) {
            return !(p_.Scale >= o_.MinScaleIcon());
        }
        const double view = o_.ObjectView();
        return std::abs(o.Frame[0].X - o.Frame[2].X) * zoom_ <= view &&
               std::abs(o.Frame[0].Y - o.Frame[2].Y) * zoom_ <= view;
    }

    float height(const TQOBMapObjectMem& o) const {
        float h = o.Height;
        if (p_.OnHeightObject) {
            p_.OnHeightObject(o, h);
        }
        return h;
    }

    const SelectParams& p_;
    const tQobMapOptions& o_;
    TLayerLists& lists_;
    double zoom_;
    bool walls_;
};

} // namespace

SelectParams documentSelection(const TMapDocument* Document) {
    SelectParams p;
    if (Document) {
        p.Objects = &Document->Objects;
        p.Index = &Document->Index;
        p.Draw = &Document->Draw;
        p.Extent = Document->Extent;
    }
    return p;
}

KindFilter kindFilter(const TPlentorCore& Map) {
    if (!Map.Filter()) {
        return {};
    }
    return {true, [&Map](std::int32_t kind) { return Map.KindVisible(kind); }, Map.OnFilteredObject};
}

KindFilter acceptedBy(const std::function<bool(const TQOBMapObjectMem&)>& Accept) {
    return {true, {}, [&Accept](const TQOBMapObjectMem& object, bool& visible) { visible = Accept(object); }};
}

bool walls3D(const tQobMapOptions& options, double scale) {
    return options.View3D() && scale >= options.MinScale3D();
}

void selectVisibleObjects(const SelectParams& Params, TLayerLists& Lists) {
    if (!Params.Objects || !Params.Options || Params.Objects->empty()) {
        return;
    }
    Selector selector(Params, Lists);
    const int count = int(Params.Objects->size());
    const TMapWindow& w = Params.Window;
    if (Params.Draw && Params.Draw->size() == count) {
        const std::vector<int> candidates = drawCandidates(Params);
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (k + 8 < candidates.size()) {
                prefetchRecord((*Params.Objects)[std::size_t(candidates[k + 8])]);
            }
            selector.consider(candidates[k]);
        }
    } else if (Params.FullScan || !Params.Index || !Params.Index->enabled() || scanIsCheaper(Params)) {
        for (int i = 0; i < count; ++i) {
            selector.consider(i);
        }
    } else {
        const std::vector<int> candidates = indexCandidates(*Params.Index, w, count);
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (k + 8 < candidates.size()) {
                prefetchRecord((*Params.Objects)[std::size_t(candidates[k + 8])]);
            }
            selector.consider(candidates[k]);
        }
    }
    if (walls3D(*Params.Options, Params.Scale)) {
        for (std::vector<int>& list : Lists.Walls) {
            sortByDepth(*Params.Objects, list, Params.Reference1, Params.Reference2);
        }
    }
}

WallDepth::WallDepth(QPointF Reference1, QPointF Reference2)
    : origin_(Reference1) {
    // The distance is the cross product with the line's unit direction, as in distanceFromLine.
    const QPointF d = Reference2 - Reference1;
    double length = std::hypot(d.x(), d.y());
    if (length == 0) {
        length = 1e-5;
    }
    ux_ = d.x() / length;
    uy_ = d.y() / length;
}

std::int64_t WallDepth::key(const TQOBMapObjectMem& o) const {
    if (o.ObjectType != cPolygon) {
        return 0;
    }
    double farthest = 0;
    for (const TQobMapPoint& p : o.nodes()) {
        const double cross = ux_ * (p.Y - origin_.y()) - uy_ * (p.X - origin_.x());
        farthest = std::max(farthest, std::abs(cross));
    }
    return std::llround(farthest);
}

void sortByDepth(const TQobMapList& Objects, std::vector<int>& List, QPointF Reference1, QPointF Reference2) {
    if (List.size() < 2) {
        return;
    }
    const WallDepth depth(Reference1, Reference2);
    // (key, place in the list): equal keys keep their order.
    std::vector<std::pair<std::int64_t, int>> keyed;
    keyed.reserve(List.size());
    for (std::size_t k = 0; k < List.size(); ++k) {
        // The shape data of the buildings lies anywhere in memory: ask for it ahead.
        if (k + 8 < List.size()) {
            prefetchRecord(Objects[std::size_t(List[k + 8])]);
        }
        if (k + 4 < List.size()) {
            prefetch(Objects[std::size_t(List[k + 4])].Data.get());
        }
        if (k + 2 < List.size()) {
            if (const TShapeData* data = Objects[std::size_t(List[k + 2])].Data.get()) {
                prefetch(data->Nodes.data());
            }
        }
        keyed.emplace_back(depth.key(Objects[std::size_t(List[k])]), int(k));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const std::vector<int> before = List;
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        List[k] = before[std::size_t(keyed[k].second)];
    }
}

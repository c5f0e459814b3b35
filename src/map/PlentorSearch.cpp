// Search by point and by id: the kind visibility set, the objects at a world point in drawing
// order, the locate step that loads the topmost one, and the lookup of an object by its id.
#include "map/PlentorCore.h"

#include "map/MapSelect.h"
#include "map/ObjectPainter.h"

#include <QHashFunctions>

#include <algorithm>

void TPlentorCore::SetKindBit(int Kind, bool Visible) {
    if (Kind < 0 || Kind >= kKindWords * 16) {
        return;
    }
    const std::uint16_t bit = std::uint16_t(1u << (Kind % 16));
    std::uint16_t& word = kindBits_[size_t(Kind / 16)];
    word = Visible ? std::uint16_t(word | bit) : std::uint16_t(word & ~bit);
}

bool TPlentorCore::KindVisible(int Kind) const {
    if (Kind < 0 || Kind >= kKindWords * 16) {
        return true;
    }
    return (kindBits_[size_t(Kind / 16)] >> (Kind % 16)) & 1u;
}

std::size_t TPlentorCore::SceneSignature() const {
    const std::size_t objects = qHash(document_->Revision);
    if (!filter_) {
        return objects;
    }
    return qHashMulti(objects, true, qHashBits(kindBits_.data(), kindBits_.size() * sizeof(std::uint16_t)));
}

TPlentorCore& TPlentorCore::SetKindVisible(int Kind, bool Visible) {
    SetKindBit(Kind, Visible);
    return *this;
}

// Until icon libraries are linked every note shows the 32 x 32 error picture.
QSize TPlentorCore::noteIconSize(const TQOBMapObjectMem& /*Note*/) const {
    return {32, 32};
}

QSize TPlentorCore::largestNoteIconSize() const {
    return {32, 32};
}

std::vector<std::int32_t> TPlentorCore::pointCandidates(float X, float Y) {
    TMapDocument& doc = *document_;
    // Without a height handler in 3D, the stored heights decide the hit boxes, so the compact box
    // table rejects most objects before their records are read.
    const bool heightsAsStored = !(options_.View3D() && Scale() >= options_.MinScale3D() && OnHeightObject);
    const std::span<const THitBox> boxes =
        heightsAsStored ? doc.Lookup.hitBoxes() : std::span<const THitBox>();
    // No note is hit beyond the largest icon's half size from its anchor, none below the icon scale.
    const QSize icon = largestNoteIconSize();
    const bool notesShown = Scale() >= options_.MinScaleIcon();
    const double iconHalfW = icon.width() * 100.0 / Scale() / 2;
    const double iconHalfH = icon.height() * 100.0 / Scale() / 2;
    const auto mayHit = [&](std::int32_t i) {
        if (boxes.empty() || size_t(i) >= boxes.size()) {
            return true;
        }
        const THitBox& b = boxes[size_t(i)];
        return b.IconAnchor ? notesShown && !b.excludes(X, Y, iconHalfW, iconHalfH) : !b.excludes(X, Y);
    };
    std::vector<std::int32_t> candidates;
    if (useIndex_ && doc.Index.enabled()) {
        std::vector<std::int32_t> cells;
        doc.Index.gather(X, Y, X, Y, cells);
        for (const std::int32_t i : cells) {
            if (mayHit(i)) {
                candidates.push_back(i);
            }
        }
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    } else {
        for (int i = 0; i < ObjectCount(); ++i) {
            if (mayHit(i)) {
                candidates.push_back(i);
            }
        }
    }
    return candidates;
}

bool TPlentorCore::FindObjectsAt(float X, float Y) {
    FoundObjects.clear();
    TMapDocument& doc = *document_;
    // The candidates are collected first: a handler may search again while they are tested.
    const std::vector<std::int32_t> candidates =
        ObjectCount() > 0 ? pointCandidates(X, Y) : std::vector<std::int32_t>();
    for (const std::int32_t i : candidates) {
        if (!doc.validIndex(i) ||
            (doc.Objects[size_t(i)].ObjectType == cZametka && Scale() < options_.MinScaleIcon())) {
            continue;
        }
        if (HitTestObject(X, Y, i, doc.Objects) < 0) {
            continue;
        }
        if (filter_) {
            bool visible = KindVisible(doc.Objects[size_t(i)].Kind);
            if (OnFilteredObject) {
                OnFilteredObject(doc.Objects[size_t(i)], visible);
            }
            if (!visible) {
                continue;
            }
        }
        FoundObjects.push_back(i);
    }
    const bool found = !FoundObjects.empty();
    if (found) {
        orderFound();
    }
    if (OnAfterFind) {
        OnAfterFind(this, found);
    }
    return found;
}

void TPlentorCore::orderFound() {
    TMapDocument& doc = *document_;
    struct Entry {
        std::int64_t key;
        int index;
        int layer;
        bool wall = false;
        std::int64_t depth = 0;
    };
    const std::int64_t span = std::int64_t(ObjectCount()) + 1;
    std::vector<Entry> entries;
    entries.reserve(FoundObjects.size());
    for (const int i : FoundObjects) {
        const int layer = doc.validIndex(i) ? doc.Objects[size_t(i)].Layer : 0;
        entries.push_back({std::int64_t(layer) * span + i, i, layer});
    }
    // By layer, then by list order: the order the objects are drawn in.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });

    if (walls3D(options_, Scale())) {
        // A layer draws its flat objects first, then its buildings with walls, the farthest
        // from the reference line first: the same order here puts the one on top last.
        QPointF r1, r2;
        referenceLine3D(*this, r1, r2);
        const WallDepth depth(r1, r2);
        for (Entry& e : entries) {
            if (!doc.validIndex(e.index) || doc.Objects[size_t(e.index)].ObjectType != cPolygon) {
                continue;
            }
            const TQOBMapObjectMem& o = doc.Objects[size_t(e.index)];
            float height = o.Height;
            if (OnHeightObject) {
                OnHeightObject(o, height);
            }
            if (height > 1e-6 && doc.validIndex(e.index)) {
                e.wall = true;
                e.depth = depth.key(doc.Objects[size_t(e.index)]);
            }
        }
        for (auto run = entries.begin(); run != entries.end();) {
            const auto end =
                std::find_if(run, entries.end(), [&](const Entry& e) { return e.layer != run->layer; });
            if (end - run >= 2) {
                std::stable_sort(run, end, [](const Entry& a, const Entry& b) {
                    if (a.wall != b.wall) {
                        return b.wall;
                    }
                    return a.wall && a.depth > b.depth;
                });
            }
            run = end;
        }
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        FoundObjects[k] = entries[k].index;
    }
}

int TPlentorCore::LocateObject(float X, float Y) {
    bool found = FindObjectsAt(X, Y);
    int result = -1;
    if (found && !filter_) {
        result = FoundObjects.back();
    } else if (found) {
        const std::vector<int> candidates = FoundObjects;
        for (auto it = candidates.rbegin(); it != candidates.rend() && result < 0; ++it) {
            const TQOBMapObjectMem* o = objectAt(*it);
            if (!o || !KindVisible(o->Kind)) {
                continue;
            }
            bool visible = true;
            if (OnFilteredObject) {
                OnFilteredObject(*o, visible);
            }
            if (visible) {
                result = *it;
            }
        }
        found = result >= 0;
    }
    if (result >= 0) {
        EditObject(result);
    } else {
        EditActive = false;
    }
    if (OnAfterLocate) {
        OnAfterLocate(this, found);
    }
    refreshPropertyFrame();
    return result;
}

int TPlentorCore::FindObjectById(int Id) {
    const int index = document_->Lookup.firstIndexOfId(Id);
    if (OnAfterFind) {
        OnAfterFind(this, index >= 0);
    }
    return index;
}

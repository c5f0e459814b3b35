// Tables derived from the object list for fast lookups: the first index of every object id, the
// objects of every street id and the box outside which a click cannot hit an object. They are
// rebuilt on first use after a change; appending and replacing keep them up to date.
#pragma once

#include "map/MapObject.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

// What the tables know of one object; taken before a change to tell what the change touched.
struct TLookupKey {
    std::int32_t Id = 0;
    std::int16_t Street = -1;
    std::int16_t Street1 = -1;
    static TLookupKey of(const TQOBMapObjectMem& object);
    friend bool operator==(const TLookupKey&, const TLookupKey&) = default;
};

// The box outside which a point cannot lie on the object: its frame's box (a box of no width or
// height widened by 1), widened by the 3D height for every type but texts, whose turned box lies
// inside it. A note's icon box does not depend on its frame: of() leaves it unbounded, while the
// table keeps its anchor, which a search widens by the largest icon at its scale.
struct THitBox {
    float MinX = 0;
    float MinY = 0;
    float MaxX = 0;
    float MaxY = 0;
    bool IconAnchor = false;
    // Written so that a NaN in the frame never rejects a point.
    bool excludes(float x, float y) const { return x < MinX || x > MaxX || y < MinY || y > MaxY; }
    bool excludes(float x, float y, double halfWidth, double halfHeight) const {
        return x < MinX - halfWidth || x > MaxX + halfWidth || y < MinY - halfHeight || y > MaxY + halfHeight;
    }
    static THitBox of(const TQOBMapObjectMem& object, float height);
    // The box a search table keeps: as of() for all but notes, the anchor for a note.
    static THitBox stored(const TQOBMapObjectMem& object);
};

class TMapLookup {
public:
    explicit TMapLookup(const TQobMapList& list);

    // The list changed in any way.
    void invalidate();
    // An object was appended at the end of the list.
    void appended(int index);
    // The object at `index` was replaced by another record, or changed in place.
    void replaced(int index, const TLookupKey& before);

    // The index of the first top-level object with this id, or -1.
    int firstIndexOfId(std::int32_t id);
    // Ascending indexes of the top-level objects with an address whose first or second street
    // is `streetId`, each once.
    std::span<const std::int32_t> objectsOfStreet(int streetId);
    // The stored hit box of every top-level object, from its 3D height and note anchor as posted.
    std::span<const THitBox> hitBoxes();

private:
    void buildIds();
    void buildStreets();
    void addStreets(int index);
    void buildBoxes();

    const TQobMapList& list_;
    // Each table remembers the list size it was built for, so a list filled or emptied behind
    // the store's back is never answered from a stale table.
    bool idsValid_ = false;
    size_t idsSize_ = 0;
    std::unordered_map<std::int32_t, std::int32_t> ids_;
    bool streetsValid_ = false;
    size_t streetsSize_ = 0;
    std::vector<std::vector<std::int32_t>> streets_;
    bool boxesValid_ = false;
    std::vector<THitBox> boxes_;
};

// Tables derived from the object list for fast lookups: the first index of every object id and
// the objects of every street id. They are rebuilt on first use after a change; appending keeps
// them up to date without a rebuild.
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

private:
    void buildIds();
    void buildStreets();
    void addStreets(int index);

    const TQobMapList& list_;
    // Each table remembers the list size it was built for, so a list filled or emptied behind
    // the store's back is never answered from a stale table.
    bool idsValid_ = false;
    size_t idsSize_ = 0;
    std::unordered_map<std::int32_t, std::int32_t> ids_;
    bool streetsValid_ = false;
    size_t streetsSize_ = 0;
    std::vector<std::vector<std::int32_t>> streets_;
};

// Lookup tables of the object list.
#include "map/MapLookup.h"

#include <algorithm>
#include <limits>

// An object without an address gets -1 for both streets, the value the key starts with, so losing
// or gaining an address is seen as a street change.
TLookupKey TLookupKey::of(const TQOBMapObjectMem& object) {
    const TAddressBlock* a = object.address();
    return {object.ID, a ? a->StreetId : std::int16_t(-1), a ? a->Street1Id : std::int16_t(-1)};
}

// A note's box is infinite on every side, so excludes() never rejects it.
THitBox THitBox::of(const TQOBMapObjectMem& o, float height) {
    if (o.ObjectType == cZametka) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return {-inf, -inf, inf, inf};
    }
    THitBox b{o.Frame[0].X, o.Frame[0].Y, o.Frame[0].X, o.Frame[0].Y};
    for (const TQobMapPoint& p : o.Frame) {
        b.MinX = std::min(b.MinX, p.X);
        b.MinY = std::min(b.MinY, p.Y);
        b.MaxX = std::max(b.MaxX, p.X);
        b.MaxY = std::max(b.MaxY, p.Y);
    }
    // A frame without width or height still catches a click on it.
    if (b.MaxX - b.MinX == 0) {
        b.MinX -= 1;
        b.MaxX += 1;
    }
    if (b.MaxY - b.MinY == 0) {
        b.MinY -= 1;
        b.MaxY += 1;
    }
    if (o.ObjectType != cText) {
        b.MinX -= height;
        b.MinY -= height;
        b.MaxX += height;
        b.MaxY += height;
    }
    return b;
}

THitBox THitBox::stored(const TQOBMapObjectMem& o) {
    if (o.ObjectType != cZametka) {
        return of(o, o.Height);
    }
    // A default box with IconAnchor false.
    if (!o.Data || o.Data->Block.size() < 8) {
        return {}; // no anchor, no icon: never hit, so any box will do
    }
    const TQobMapPoint a = blockAnchor(o.Data->Block);
    return {a.X, a.Y, a.X, a.Y, true};
}

TMapLookup::TMapLookup(const TQobMapList& list)
    : list_(list) {}

void TMapLookup::invalidate() {
    idsValid_ = false;
    streetsValid_ = false;
    boxesValid_ = false;
}

// Only an append to the end can be patched in. Each table is extended only when it was valid and
// built for exactly the list before the append; otherwise it is marked for rebuilding.
void TMapLookup::appended(int index) {
    if (index < 0 || size_t(index) != list_.size() - 1) {
        invalidate();
        return;
    }
    if (idsValid_ && idsSize_ == size_t(index)) {
        // An earlier object with the same id keeps its place: the first one wins.
        ids_.emplace(list_[size_t(index)].ID, index);
        idsSize_ = list_.size();
    } else {
        idsValid_ = false;
    }
    if (streetsValid_ && streetsSize_ == size_t(index)) {
        addStreets(index);
        streetsSize_ = list_.size();
    } else {
        streetsValid_ = false;
    }
    if (boxesValid_ && boxes_.size() == size_t(index)) {
        boxes_.push_back(THitBox::stored(list_[size_t(index)]));
    } else {
        boxesValid_ = false;
    }
}

// A changed id or street cannot be patched in place, as another object may share the old value, so
// those tables are rebuilt on next use. Boxes depend only on this object and are overwritten when
// the table is current.
void TMapLookup::replaced(int index, const TLookupKey& before) {
    if (index < 0 || size_t(index) >= list_.size()) {
        invalidate();
        return;
    }
    const TLookupKey now = TLookupKey::of(list_[size_t(index)]);
    if (now.Id != before.Id) {
        idsValid_ = false;
    }
    if (now.Street != before.Street || now.Street1 != before.Street1) {
        streetsValid_ = false;
    }
    if (boxesValid_ && boxes_.size() == list_.size()) {
        boxes_[size_t(index)] = THitBox::stored(list_[size_t(index)]);
    }
}

int TMapLookup::firstIndexOfId(std::int32_t id) {
    // The size check also catches changes the table was not told about.
    if (!idsValid_ || idsSize_ != list_.size()) {
        buildIds();
    }
    const auto it = ids_.find(id);
    return it == ids_.end() ? -1 : it->second;
}

std::span<const std::int32_t> TMapLookup::objectsOfStreet(int streetId) {
    if (!streetsValid_ || streetsSize_ != list_.size()) {
        buildStreets();
    }
    // A negative or never-seen street id gives an empty span. The span points into streets_ and
    // holds only until the table is next changed.
    if (streetId < 0 || size_t(streetId) >= streets_.size()) {
        return {};
    }
    return streets_[size_t(streetId)];
}

std::span<const THitBox> TMapLookup::hitBoxes() {
    if (!boxesValid_ || boxes_.size() != list_.size()) {
        buildBoxes();
    }
    return boxes_;
}

void TMapLookup::buildBoxes() {
    boxes_.clear();
    boxes_.reserve(list_.size());
    for (const TQOBMapObjectMem& o : list_) {
        boxes_.push_back(THitBox::stored(o));
    }
    boxesValid_ = true;
}

void TMapLookup::buildIds() {
    ids_.clear();
    ids_.reserve(list_.size());
    for (size_t i = 0; i < list_.size(); ++i) {
        // emplace keeps the first of equal ids, matching appended().
        ids_.emplace(list_[i].ID, std::int32_t(i));
    }
    idsSize_ = list_.size();
    idsValid_ = true;
}

void TMapLookup::buildStreets() {
    // Inner lists are emptied but streets_ keeps its size; streets no longer used just stay empty.
    for (std::vector<std::int32_t>& objects : streets_) {
        objects.clear();
    }
    for (size_t i = 0; i < list_.size(); ++i) {
        addStreets(int(i));
    }
    streetsSize_ = list_.size();
    streetsValid_ = true;
}

void TMapLookup::addStreets(int index) {
    const TAddressBlock* a = list_[size_t(index)].address();
    if (!a) {
        return;
    }
    // Indexes are added in ascending order, so checking back() is enough to skip a repeat: with
    // both streets 4 at index 9, the second add sees 9 already last and skips it.
    const auto add = [&](int street) {
        if (street < 0) {
            return;
        }
        if (size_t(street) >= streets_.size()) {
            streets_.resize(size_t(street) + 1);
        }
        std::vector<std::int32_t>& objects = streets_[size_t(street)];
        if (objects.empty() || objects.back() != index) {
            objects.push_back(index);
        }
    };
    add(a->StreetId);
    add(a->Street1Id);
}

// Id and street lookup tables of the object list.
#include "map/MapLookup.h"

TLookupKey TLookupKey::of(const TQOBMapObjectMem& object) {
    const TAddressBlock* a = object.address();
    return {object.ID, a ? a->StreetId : std::int16_t(-1), a ? a->Street1Id : std::int16_t(-1)};
}

TMapLookup::TMapLookup(const TQobMapList& list)
    : list_(list) {}

void TMapLookup::invalidate() {
    idsValid_ = false;
    streetsValid_ = false;
}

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
}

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
}

int TMapLookup::firstIndexOfId(std::int32_t id) {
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
    if (streetId < 0 || size_t(streetId) >= streets_.size()) {
        return {};
    }
    return streets_[size_t(streetId)];
}

void TMapLookup::buildIds() {
    ids_.clear();
    ids_.reserve(list_.size());
    for (size_t i = 0; i < list_.size(); ++i) {
        ids_.emplace(list_[i].ID, std::int32_t(i));
    }
    idsSize_ = list_.size();
    idsValid_ = true;
}

void TMapLookup::buildStreets() {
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

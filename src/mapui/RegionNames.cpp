// The region search's list of names: the street dictionary is matched once per keystroke, then
// the objects' street ids are walked in order, so the edit buffer is never touched.
#include "mapui/RegionNames.h"

#include "map/MapDictionary.h"
#include "map/PlentorCore.h"
#include "platform/Cp1251.h"

TRegionNames::TRegionNames(const TPlentorCore& Map)
    : map_(Map) {}

QString TRegionNames::matchedPart(QStringView Name) {
    const qsizetype bracket = Name.indexOf(u'(');
    return Cp1251::upper(bracket < 0 ? Name : Name.left(bracket));
}

QString TRegionNames::foldedText(QStringView Text) {
    return Cp1251::upper(Text);
}

bool TRegionNames::dictionaryUnchanged() const {
    const auto& entries = map_.Document().Streets.entries();
    if (!built_ || entries.size() != entries_.size()) {
        return false;
    }
    auto kept = entries_.begin();
    for (const auto& [key, id] : entries) {
        if (kept->second != id || kept->first != key) {
            return false;
        }
        ++kept;
    }
    return true;
}

void TRegionNames::refresh() {
    if (dictionaryUnchanged()) {
        return;
    }
    const TMapDictionary& streets = map_.Document().Streets;
    entries_.assign(streets.entries().begin(), streets.entries().end());
    built_ = true;
    whole_.assign(std::size_t(TMapDictionary::kMaxId) + 1, QString());
    matched_.assign(whole_.size(), QString());
    for (const auto& entry : entries_) {
        const int id = entry.second;
        if (id < 0 || std::size_t(id) >= whole_.size() || !whole_[std::size_t(id)].isNull()) {
            continue;
        }
        // The name of the id as the map gives it, which a damaged file's second spelling of
        // the same id does not change.
        whole_[std::size_t(id)] = streets.name(id);
        matched_[std::size_t(id)] = matchedPart(whole_[std::size_t(id)]);
    }
}

QStringList TRegionNames::namesContaining(QStringView Text) {
    refresh();
    const QString text = foldedText(Text);
    hit_.assign(matched_.size(), 0);
    bool any = false;
    for (std::size_t id = 0; id < matched_.size(); ++id) {
        if (!matched_[id].isEmpty() && matched_[id].contains(text)) {
            hit_[id] = 1;
            any = true;
        }
    }
    QStringList names;
    if (!any) {
        return names;
    }
    for (const TQOBMapObjectMem& object : map_.Objects()) {
        const TAddressBlock* address = object.address();
        if (!address || address->StreetId < 0 || !hit_[std::size_t(address->StreetId)]) {
            continue;
        }
        names.append(whole_[std::size_t(address->StreetId)]);
    }
    return names;
}

// Packing the street and town dictionaries before a save: only the names that objects use stay,
// each with its old id, and the counters continue after the largest id kept.
#include "map/PlentorCore.h"

#include <vector>

namespace {

struct Packer {
    const TMapDictionary& from;
    TMapDictionary& to;
    std::vector<bool> seen = std::vector<bool>(size_t(TMapDictionary::kMaxId) + 1);
    int largest = 0;

    void putBack(int id) {
        if (id < 0 || id > TMapDictionary::kMaxId || seen[size_t(id)]) {
            return;
        }
        seen[size_t(id)] = true;
        const QByteArray key = from.keyOfId(id);
        if (!key.isEmpty() && to.insert(key, id)) {
            largest = std::max(largest, id);
        }
    }
};

void packAddresses(const TQobMapList& objects, Packer& streets, Packer& towns) {
    for (const TQOBMapObjectMem& o : objects) {
        if (const TAddressBlock* a = o.address()) {
            towns.putBack(a->TownId);
            streets.putBack(a->StreetId);
            streets.putBack(a->Street1Id);
        }
        packAddresses(o.children(), streets, towns);
    }
}

} // namespace

void TPlentorCore::PackDictionaries() {
    TMapDocument& doc = *document_;
    TMapDictionary oldStreets;
    TMapDictionary oldTowns;
    std::swap(oldStreets, doc.Streets);
    std::swap(oldTowns, doc.Towns);
    Packer streets{oldStreets, doc.Streets};
    Packer towns{oldTowns, doc.Towns};
    packAddresses(doc.Objects, streets, towns);
    doc.Streets.NextId = streets.largest + 1;
    doc.Towns.NextId = towns.largest + 1;
}

// Street and town names of the map core: adding and looking up names, the search of objects
// by address, an object's address as text and the sorted lists of names.
#include "map/PlentorCore.h"

#include "platform/Cp1251.h"

#include <algorithm>

namespace {

// Stands for "no town given". A negative id from the town lookup makes the search return early, so
// collectAddress only sees -2 when the caller left the town empty.
constexpr int kAnyTown = -2;

// A stored house against the wanted one, which is upper case already; no text is built, as
// hosts run this for hundreds of addresses per click.
bool sameHouse(QByteArrayView stored, QByteArrayView wanted) {
    // Only the stored bytes are upper-cased in the loop, so the caller must pass the wanted house
    // in upper case already.
    if (stored.size() != wanted.size()) {
        return false;
    }
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (Cp1251::upperByte(std::uint8_t(stored[i])) != std::uint8_t(wanted[i])) {
            return false;
        }
    }
    return true;
}

// The objects of street S at house `house` among the street's objects, in list order.
int collectAddress(TMapDocument& doc, std::vector<int>& found, int kind, int town, int street,
                   const QString& house) {
    // Spaces are trimmed from the query only, not from stored houses. For example, " 12a " becomes
    // "12A", which matches a stored "12a" but not a stored "12a ".
    const QByteArray wanted = Cp1251::upper(Cp1251::encode(house.trimmed()));
    for (const std::int32_t i : doc.Lookup.objectsOfStreet(street)) {
        const TQOBMapObjectMem& o = doc.Objects[size_t(i)];
        const TAddressBlock* a = o.address();
        // A negative kind accepts any kind. Objects without an address block are skipped.
        if (!a || (kind >= 0 && o.Kind != kind) || (town != kAnyTown && a->TownId != town)) {
            continue;
        }
        // Each street is checked only against its own house: StreetId with House, or Street1Id
        // with House1. So an object matches a corner address by either of its two streets, but
        // pairs are never mixed.
        if ((a->StreetId == street && sameHouse(a->House.view(), wanted)) ||
            (a->Street1Id == street && sameHouse(a->House1.view(), wanted))) {
            found.push_back(i);
        }
    }
    // The callers clear found first, so an empty list here means no match.
    return found.empty() ? -1 : found.front();
}

} // namespace

int TPlentorCore::AddStreet(const QString& Name) {
    const int before = document_->Streets.size();
    const int id = document_->Streets.add(Name);
    // Linked maps are synced only when the list's size changed, so an add that leaves the size
    // alone syncs nothing.
    if (document_->Streets.size() != before) {
        SyncLinkedMaps();
    }
    return id;
}

int TPlentorCore::AddTown(const QString& Name) {
    const int before = document_->Towns.size();
    const int id = document_->Towns.add(Name);
    if (document_->Towns.size() != before) {
        SyncLinkedMaps();
    }
    return id;
}

QString TPlentorCore::StreetName(int Id) const {
    return document_->Streets.name(Id);
}
QString TPlentorCore::TownName(int Id) const {
    return document_->Towns.name(Id);
}
int TPlentorCore::FindStreet(const QString& Name) const {
    return document_->Streets.find(Name);
}
int TPlentorCore::FindTown(const QString& Name) const {
    return document_->Towns.find(Name);
}

void TPlentorCore::GetObjectAddress(const TQOBMapObjectMem& Object, TAdres& Address) const {
    // The address is reset first, so an object without an address block yields all-empty fields.
    Address = TAdres();
    const TAddressBlock* block = Object.address();
    if (!block) {
        return;
    }
    Address.Town = TownName(block->TownId);
    Address.Street = StreetName(block->StreetId);
    Address.House = Cp1251::decode(block->House.view());
    Address.Street1 = StreetName(block->Street1Id);
    Address.House1 = Cp1251::decode(block->House1.view());
}

int TPlentorCore::FindStreetLike(const QString& Query) const {
    return document_->Streets.findLike(Query);
}

int TPlentorCore::FindTownLike(const QString& Query) const {
    return document_->Towns.findLike(Query);
}

int TPlentorCore::FindAddress(int Kind, const QString& Town, const QString& Street, const QString& House) {
    // The list is cleared before any lookup, so every early -1 leaves it empty.
    FoundObjects.clear();
    int town = kAnyTown;
    if (!Town.isEmpty()) {
        town = FindTown(Town);
        if (town < 0) {
            return -1;
        }
    }
    const int street = FindStreet(Street);
    if (street < 0) {
        return -1;
    }
    // The street is always required. An empty Town searches every town, but a Town given and not
    // found fails the whole search.
    return collectAddress(*document_, FoundObjects, Kind, town, street, House);
}

int TPlentorCore::FindAddressLike(int Kind, const QString& Town, const QString& Street,
                                  const QString& House) {
    FoundObjects.clear();
    int town = kAnyTown;
    if (!Town.isEmpty()) {
        // Only the one id the like-lookup returns is searched, not every name that resembles the
        // query.
        town = FindTownLike(Town);
        if (town < 0) {
            return -1;
        }
    }
    const int street = FindStreetLike(Street);
    if (street < 0) {
        return -1;
    }
    return collectAddress(*document_, FoundObjects, Kind, town, street, House);
}

void TPlentorCore::GetStreets(NamedIdList& Strings) const {
    Strings = document_->Streets.list();
}

void TPlentorCore::GetTowns(NamedIdList& Strings) const {
    Strings = document_->Towns.list();
}

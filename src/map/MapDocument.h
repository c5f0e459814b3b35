// The map itself, as opposed to a view of it: objects, the header fields that belong to the map,
// the street and town dictionaries, the grid index and the extent. Linked controls share one.
#pragma once

#include "map/DrawIndex.h"
#include "map/MapDictionary.h"
#include "map/MapIndex.h"
#include "map/MapLookup.h"
#include "map/MapObject.h"

#include <QByteArray>
#include <QString>

struct TMapExtent {
    float MinX = 0;
    float MinY = 0;
    float MaxX = 0;
    float MaxY = 0;
    friend bool operator==(const TMapExtent&, const TMapExtent&) = default;
};

// Header fields that a map file keeps for the map (the view fields belong to each control).
struct TMapHeader {
    std::int32_t Version = 0;
    QString NameMap;
    QString CreatedBy;
    std::int32_t Carried557 = 0; // carried unchanged, never interpreted
    std::uint8_t Carried561 = 0;
    std::int32_t Mashtab = 0;
    double Date = 0; // days since 30 December 1899
    std::int32_t NextId = 0;
};

class TMapDocument {
public:
    TMapDocument();
    TMapDocument(const TMapDocument&) = delete;
    TMapDocument& operator=(const TMapDocument&) = delete;

    TQobMapList Objects;
    TMapHeader Header;
    TMapDictionary Streets;
    TMapDictionary Towns;
    TQobMapIndex Index;
    TMapExtent Extent;
    // Id and street tables over Objects; kept right through the three calls below.
    TMapLookup Lookup;
    // The renderer's copy of every frame; the store tells it each change of the list.
    TDrawIndex Draw;

    // Every change of Objects is reported here: an append, a replacement of one object (with
    // what the lookup knew of it before), or anything else.
    void objectAppended(int index) {
        Lookup.appended(index);
        Draw.appended(index);
        ++Revision;
    }
    void objectReplaced(int index, const TLookupKey& before) {
        Lookup.replaced(index, before);
        Draw.replaced(index);
        ++Revision;
    }
    void objectsChanged() {
        Lookup.invalidate();
        ++Revision;
    }
    // Counts the changes reported: pictures of the whole map know from it when they are old.
    std::uint64_t Revision = 0;

    int ObjectCount() const { return static_cast<int>(Objects.size()); }
    bool validIndex(int index) const { return index >= 0 && index < ObjectCount(); }
};

// Today as a date value: days since 30 December 1899 with the time as the fraction.
double todayDateValue();

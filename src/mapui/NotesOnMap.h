// The map objects that show notes: markers and scalable pictures of kind 65, put on the map and
// taken off again, and which note each object shows. Only objects of kind 65 are ever taken off.
#pragma once

#include "map/MapObject.h"
#include "mapui/NoteStore.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TPlentor;

class TNotesOnMap {
public:
    // Shown maps a point of the map as stored to where the map, perhaps turned, shows it.
    TNotesOnMap(TPlentor& Map, std::function<TQobMapPoint(TQobMapPoint)> Shown);

    // Takes off every note object this put on the map and every object of kind 65 among `Ids`.
    void RemoveAll(const std::vector<int>& Ids = {});
    // Puts the notes on the map; the pairs (object id, note id) in note order.
    std::vector<std::pair<int, int>> Place(const std::vector<TNote>& Notes);
    // The note an object of the map shows.
    std::optional<int> NoteOfObject(int ObjectId) const;
    // The map was emptied: nothing of it is ours any more.
    void Forget() { placed_.clear(); }

private:
    void placeMarker(const TNote& Note, TQobMapPoint At);
    void placeScalable(const TNote& Note, TQobMapPoint At, const QByteArray& Picture);

    TPlentor& map_;
    std::function<TQobMapPoint(TQobMapPoint)> shown_;
    std::unordered_map<int, int> placed_; // object id -> note id
};

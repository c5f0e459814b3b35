// Note objects on the map.
#include "mapui/NotesOnMap.h"

#include "catalog/MapKinds.h"
#include "map/Plentor.h"
#include "mapui/NotePictures.h"

#include <QHash>

TNotesOnMap::TNotesOnMap(TPlentor& Map, std::function<TQobMapPoint(TQobMapPoint)> Shown)
    : map_(Map)
    , shown_(std::move(Shown)) {
    // A module from another tool may keep the note icons only in the note library: markers find
    // them there, and with no library at all draw from the built-in set.
    map_.SetNoteIconFallbacks({NotePictures::kNoteLibrary});
}

// Only objects of kind Note are taken, and id 0 is skipped because it means a note without a map
// object. FindObjectById gives a negative index for an id that is not on the map.
void TNotesOnMap::RemoveAll(const std::vector<int>& Ids) {
    std::vector<int> indexes;
    const auto take = [&](int id) {
        if (id == 0) {
            return;
        }
        const int index = map_.FindObjectById(id);
        if (index >= 0 && map_.Objects()[std::size_t(index)].Kind == MapKind::Note) {
            indexes.push_back(index);
        }
    };
    for (const auto& [object, note] : placed_) {
        take(object);
    }
    for (const int id : Ids) {
        take(id);
    }
    // All indexes are looked up before anything is deleted. Every lookup therefore sees the same
    // object list, and the whole set goes to DeleteObjects in one call.
    placed_.clear();
    map_.DeleteObjects(std::move(indexes));
}

std::vector<std::pair<int, int>> TNotesOnMap::Place(const std::vector<TNote>& Notes) {
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(Notes.size());
    // Each scalable note gets the picture of its own icon, made once per icon.
    QHash<QString, QByteArray> pictures;
    const TQobIcon* icons = map_.QobMapIcon();
    for (const TNote& note : Notes) {
        // An empty Shown function leaves the point as it is stored.
        const TQobMapPoint at = shown_ ? shown_(TQobMapPoint{float(note.X), float(note.Y)})
                                       : TQobMapPoint{float(note.X), float(note.Y)};
        if (note.scalable()) {
            const QString key = note.Image.trimmed().toUpper();
            auto it = pictures.find(key);
            if (it == pictures.end()) {
                it = pictures.insert(key, NotePictures::ScalablePicture(icons, note.Image));
            }
            placeScalable(note, at, *it);
        } else {
            placeMarker(note, at);
        }
        const int object = map_.CurrentObject.ID;
        // Recording the pair here lets NoteOfObject answer clicks and lets RemoveAll take the
        // object off later.
        placed_[object] = note.Id;
        pairs.emplace_back(object, note.Id);
    }
    return pairs;
}

void TNotesOnMap::placeMarker(const TNote& Note, TQobMapPoint At) {
    map_.AppendObject();
    map_.CurrentObject.ObjectType = cZametka;
    map_.CurrentObject.Kind = MapKind::Note;
    map_.CurrentObject.Layer = NotePictures::kMarkerLayer;
    map_.CurrentObject.Alpha = 255;
    // The marker keeps at most 30 characters of the icon name and carries the note id as text.
    map_.SetZametka(TQOBMapZametka{At.X, At.Y, NotePictures::kMarkerLibrary, Note.Image.left(30),
                                   QString::number(Note.Id)});
    map_.PostObject();
}

// A square of side kScalableSide whose first corner is At. Example: at (100, 50) with side s, the
// corners are (100, 50), (100+s, 50), (100+s, 50+s) and (100, 50+s). White pixels are transparent.
void TNotesOnMap::placeScalable(const TNote&, TQobMapPoint At, const QByteArray& Picture) {
    map_.AppendObject();
    map_.CurrentObject.ObjectType = cBitmap;
    map_.CurrentObject.Kind = MapKind::Note;
    map_.CurrentObject.Layer = NotePictures::kScalableLayer;
    map_.CurrentObject.Alpha = 255;
    const float side = NotePictures::kScalableSide;
    TQOBMapBitmap b;
    b.Corners[0] = {At.X, At.Y};
    b.Corners[1] = {At.X + side, At.Y};
    b.Corners[2] = {At.X + side, At.Y + side};
    b.Corners[3] = {At.X, At.Y + side};
    b.Format = kBitmapFormatBmp;
    b.Transparent = 1;
    b.TransparentColor = 0xFFFFFF;
    b.Image = Picture;
    map_.SetBitmapData(b);
    map_.PostObject();
}

// Gives nullopt for any object this instance did not place, and for every object after RemoveAll
// or Forget.
std::optional<int> TNotesOnMap::NoteOfObject(int ObjectId) const {
    const auto it = placed_.find(ObjectId);
    if (it == placed_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Changing the shape of every object at once, as editing and posting each one would: objects that
// hold their data alone change on all cores, an address that would come back from its text form
// unchanged is left alone, and the grid index is filled once instead of per object.
#include "map/PlentorCore.h"

#include "platform/Cp1251.h"
#include "platform/ParallelParts.h"

#include <algorithm>
#include <array>

namespace {

// The bytes whose character QString::trimmed() drops.
const std::array<bool, 256>& spaceBytes() {
    static const std::array<bool, 256> spaces = [] {
        std::array<bool, 256> s{};
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            s[std::size_t(b)] = Cp1251::decode(QByteArrayView(&c, 1)).front().isSpace();
        }
        return s;
    }();
    return spaces;
}

// A house number that a post writes back byte for byte from its text: nothing to trim and zeros
// behind its characters.
bool houseKept(const TShortString<12>& house) {
    if (house.Length > house.Chars.size()) {
        return false;
    }
    for (std::size_t i = house.Length; i < house.Chars.size(); ++i) {
        if (house.Chars[i] != 0) {
            return false;
        }
    }
    const std::array<bool, 256>& space = spaceBytes();
    return house.Length == 0 ||
           (!space[std::uint8_t(house.Chars[0])] && !space[std::uint8_t(house.Chars[house.Length - 1u])]);
}

// Whether each id comes back as itself when its name is added again.
class TIdsKept {
public:
    explicit TIdsKept(const TMapDictionary& dictionary) {
        // Only -1 and the ids of names stand for themselves; an id without a name becomes -1.
        kept_.fill(false);
        kept_[32767] = true;
        for (const auto& entry : dictionary.entries()) {
            const int id = entry.second;
            kept_[std::size_t(id + 32768)] = dictionary.find(dictionary.name(id)) == id;
        }
    }
    bool operator()(std::int16_t id) const { return kept_[std::size_t(id + 32768)]; }

private:
    std::array<bool, 65536> kept_;
};

// Whether a post writes an object's address back as it is from the text of its names and houses.
class TAddressKept {
public:
    explicit TAddressKept(const TMapDocument& doc)
        : streets_(doc.Streets)
        , towns_(doc.Towns) {}
    bool operator()(const TQOBMapObjectMem& o) const {
        if (o.HasAddress != 1) {
            return o.HasAddress == 0 && !o.Address;
        }
        const TAddressBlock* a = o.Address.get();
        return a && towns_(a->TownId) && streets_(a->StreetId) && streets_(a->Street1Id) &&
               // A second street alone becomes the first; no street and no town drop the address.
               (a->StreetId >= 0 || (a->Street1Id < 0 && a->TownId >= 0)) &&
               // Without a second street its house is emptied.
               (a->Street1Id >= 0 || a->House1.Length == 0) && houseKept(a->House) && houseKept(a->House1);
    }

private:
    TIdsKept streets_;
    TIdsKept towns_;
};

} // namespace

bool TPlentorCore::changeStored(TQOBMapObjectMem& Object, int Index, const TShapeChange& Change,
                                TQobMapPoint& Corner0, TQobMapPoint& Corner2) const {
    TQobMapPoint frame[4];
    std::copy(std::begin(Object.Frame), std::end(Object.Frame), frame);
    const TQobMapPoint centre = Object.Center;
    const std::int32_t count = Object.Count;
    std::shared_ptr<TShapeData> data = Object.Data;
    Change(Object, Index);
    if (!postsNothing(Object)) {
        CalcBounds(Object);
        return true;
    }
    Corner0 = Object.Frame[0];
    Corner2 = Object.Frame[2];
    std::copy(std::begin(frame), std::end(frame), Object.Frame);
    Object.Center = centre;
    Object.Count = count;
    Object.Data = std::move(data);
    return false;
}

void TPlentorCore::ReshapeEachObject(const TShapeChange& Change) {
    TMapDocument& doc = *document_;
    const int n = ObjectCount();
    enum : std::uint8_t { kPost, kStore, kNothing };
    struct TOutcome {
        std::uint8_t Way = kPost;
        TQobMapPoint Corner0; // the changed frame of an object that a post would not store
        TQobMapPoint Corner2;
    };
    std::vector<TOutcome> outcome(static_cast<std::size_t>(n));
    // The objects whose post does more than store them take the post itself: all of them when the
    // events watch, those whose buffers the linked controls hold (the post hands them over), the
    // last one (the buffer keeps it), those whose addresses the post would rewrite and those whose
    // shape data something else holds too.
    const bool everyPost = OnBeforePostObject || OnAfterPostObject;
    std::vector<int> handedOver{n - 1};
    for (TPlentorCore* other : linkedMaps_) {
        handedOver.push_back(other->CurrentIndex);
    }
    if (mainPlentor_) {
        handedOver.push_back(mainPlentor_->CurrentIndex);
    }
    const auto addressKept = std::make_unique<const TAddressKept>(doc);
    // The others change in place on all cores, as a post would store them.
    ParallelParts::runChunks(everyPost ? 0 : n, 2048, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            TQOBMapObjectMem& o = doc.Objects[std::size_t(i)];
            TOutcome& out = outcome[std::size_t(i)];
            if (std::find(handedOver.begin(), handedOver.end(), i) == handedOver.end() && (*addressKept)(o) &&
                o.holdsShapeAlone()) {
                out.Way = changeStored(o, i, Change, out.Corner0, out.Corner2) ? kStore : kNothing;
            }
        }
    });
    // The rest in list order, as the posts one by one.
    int lastStored = -1;
    for (int i = 0; i < n; ++i) {
        const TOutcome& out = outcome[std::size_t(i)];
        if (out.Way == kPost) {
            EditObject(i);
            Change(CurrentObject, i);
            PostObject();
        } else if (out.Way == kNothing) {
            ExtendExtent(out.Corner0, out.Corner2);
        } else {
            const TQOBMapObjectMem& o = doc.Objects[std::size_t(i)];
            doc.objectReplaced(i, TLookupKey::of(o));
            ExtendExtent(o.Frame[0], o.Frame[2]);
            lastStored = i;
        }
    }
    if (lastStored < 0) {
        return;
    }
    doc.Index.Refill();
    // What each of those posts told the linked controls, once: none of them holds such an object.
    const int current = CurrentIndex;
    CurrentIndex = lastStored;
    SyncLinkedMaps();
    CurrentIndex = current;
    RedrawPending = true;
}

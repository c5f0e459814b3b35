// Changing every object's shape at once against editing, changing and posting each one: the same
// map afterwards, on a map holding every type, every address a module from another tool may hold,
// shared blocks, linked controls and the post events.
#include "map/MapTestObjects.h"
#include "map/SameMapState.h"

#include "map/PlentorCore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using maptest::expectSameMap;
using maptest::recordDifference;

// The reference: every object through the edit buffer.
void postEach(TPlentorCore& map, const TPlentorCore::TShapeChange& change) {
    for (int i = 0; i < map.ObjectCount(); ++i) {
        map.EditObject(i);
        change(map.CurrentObject, i);
        map.PostObject();
    }
}

int addSquare(TPlentorCore& map, float x, float y, const TAdres& a = {}) {
    return maptest::addHouse(map, x, y, a.Street, a.House, 17, a.Town, a.Street1, a.House1);
}

TAddressBlock& addressOf(TPlentorCore& map, int index) {
    return *map.Objects()[std::size_t(index)].Address;
}

// The same map each time it is called.
void buildMap(TPlentorCore& map) {
    map.SetUseIndex(true);
    map.SetIndexSize(500);
    const auto adres = [](const char* town, const char* street, const char* house, const char* street1 = "",
                          const char* house1 = "") {
        return TAdres{QString::fromUtf8(town), QString::fromUtf8(street), QString::fromUtf8(house),
                      QString::fromUtf8(street1), QString::fromUtf8(house1)};
    };
    addSquare(map, 0, 0, adres("Красноярск", "Мира", "10"));
    addSquare(map, 50, 0, adres("", "Мира", "12а", "Ленина", "3"));
    addSquare(map, 100, 0, adres("Красноярск", "", ""));
    addSquare(map, 150, 0);
    // Houses a post trims, empties or moves.
    const int spaced = addSquare(map, 200, 0, adres("", "Ленина", "5"));
    addressOf(map, spaced).House.assign(" 5 ");
    const int tab = addSquare(map, 250, 0, adres("", "Ленина", "7"));
    addressOf(map, tab).House.assign("7\t");
    const int nbsp = addSquare(map, 300, 0, adres("", "Ленина", "9"));
    addressOf(map, nbsp).House.assign("9\xA0");
    const int junk = addSquare(map, 350, 0, adres("", "Ленина", "11"));
    addressOf(map, junk).House.Chars[8] = 'x';
    const int lonely = addSquare(map, 400, 0, adres("", "Ленина", "13", "", ""));
    addressOf(map, lonely).House1.assign("2");
    const int second = addSquare(map, 450, 0, adres("", "Ленина", "15"));
    addressOf(map, second).Street1Id = addressOf(map, second).StreetId;
    addressOf(map, second).StreetId = -1;
    // Ids no name stands for, a name the dictionary keeps untrimmed, a flag but no block.
    const int unknown = addSquare(map, 500, 0, adres("", "Мира", "1"));
    addressOf(map, unknown).StreetId = 999;
    const int negative = addSquare(map, 550, 0, adres("Красноярск", "Мира", "2"));
    addressOf(map, negative).TownId = -7;
    map.Document().Streets.insert("ПРОБЕЛ ", 40);
    map.Document().Streets.NextId = 41;
    const int untrimmed = addSquare(map, 600, 0, adres("", "Мира", "3"));
    addressOf(map, untrimmed).StreetId = 40;
    const int noBlock = addSquare(map, 650, 0, adres("", "Мира", "4"));
    map.Objects()[std::size_t(noBlock)].Address.reset();
    const int otherFlag = addSquare(map, 700, 0, adres("", "Мира", "5"));
    map.Objects()[std::size_t(otherFlag)].HasAddress = 2;
    const int stale = addSquare(map, 750, 0, adres("", "Мира", "6"));
    map.Objects()[std::size_t(stale)].HasAddress = 0;

    // Every other type; a text measured with the fonts, a note, a picture, a group, a curve.
    map.SetInstrument(iText);
    map.AppendObject();
    map.SetText({20, 80, 300, 0, 12, QStringLiteral("улица Мира")});
    map.CurrentAddress = adres("", "Мира", "8");
    map.PostObject();
    map.SetInstrument(iText);
    map.AppendObject();
    map.SetText({60, 80, 0, 1, 5, QStringLiteral("мелко")});
    map.PostObject();
    map.SetInstrument(iZametka);
    map.AppendObject();
    map.SetZametka({90, 90, QStringLiteral("DEFLIB"), QStringLiteral("FLAG"), QStringLiteral("заметка")});
    map.PostObject();
    map.SetInstrument(iBitmap);
    map.AppendObject();
    TQOBMapBitmap picture;
    picture.Corners[0] = {120, 80};
    picture.Corners[1] = {160, 80};
    picture.Corners[2] = {160, 110};
    picture.Corners[3] = {120, 110};
    picture.Format = kBitmapFormatJpeg;
    picture.Image = QByteArray("jpeg bytes");
    map.SetBitmapData(picture);
    map.PostObject();
    const int a = addSquare(map, 200, 80, adres("", "Мира", "20"));
    const int b = addSquare(map, 240, 80);
    map.GroupObjects({a, b});
    map.SetInstrument(iBezier);
    map.AppendObject();
    for (int k = 0; k < 4; ++k) {
        map.SetPixel(k, 300 + 10.5f * k, 80 + (k % 2) * 7.25f);
    }
    map.PostObject();
    // A text without characters and an object without nodes: a post stores nothing of them.
    map.SetInstrument(iText);
    map.AppendObject();
    map.SetText({400, 80, 0, 0, 10, QStringLiteral("пусто")});
    map.PostObject();
    const int emptied = map.CurrentIndex;
    TQOBMapText none = unpackTextBlock(map.Objects()[std::size_t(emptied)].Data->Block);
    none.Text.clear();
    map.Objects()[std::size_t(emptied)].Data->Block = packTextBlock(none);
    const int bare = addSquare(map, 450, 80);
    map.Objects()[std::size_t(bare)].Count = 0;
    // Two objects with one block: a turn writes into it twice.
    const int p = addSquare(map, 500, 80);
    const int q = addSquare(map, 550, 80);
    map.Objects()[std::size_t(q)].Data = map.Objects()[std::size_t(p)].Data;
    for (int k = 0; k < 40; ++k) {
        addSquare(map, float(37 * k % 700), float(150 + 23 * (k % 9)),
                  adres("Красноярск", k % 2 ? "Мира" : "Ленина", "1"));
    }
    map.Document().objectsChanged();
    map.Document().Draw.rebuild();
    map.Document().Index.Rebuild();
    map.CalcExtent();
    // A query's result stays in the index until the next query.
    map.Document().Index.Query(0, 0, 300, 100);
    map.EditObject(3);
}

// Turns every object about a point off the grid's lines.
void turn(TPlentorCore& map, TQOBMapObjectMem& o) {
    map.RotateObject(o, 45, 123.5f, -77.25f);
}

// What the whole-map button does: some objects get stored shapes back, the rest turn back.
void putBack(TPlentorCore& map, TQOBMapObjectMem& o, int index) {
    if (index % 3 == 0 && o.Data) {
        auto data = std::make_shared<TShapeData>(*o.Data);
        for (TQobMapPoint& n : data->Nodes) {
            n.X += 1.5f;
        }
        o.Data = data;
        o.Count = int(data->Nodes.size()) > 0 ? int(data->Nodes.size()) : o.Count;
    } else {
        map.RotateObject(o, -45, 10, 20);
    }
}

struct ReshapeCase {
    const char* name;
    bool linked;        // a linked control holds an object in its buffer
    bool fromLinked;    // the change is made through the linked control
    bool events;        // the post events are watched
    bool restoreChange; // the whole-map button's change instead of a turn
};

void PrintTo(const ReshapeCase& c, std::ostream* os) {
    *os << c.name;
}

class Reshape : public ::testing::TestWithParam<ReshapeCase> {};

TEST_P(Reshape, LeavesTheMapAsPostingEachObjectDoes) {
    const ReshapeCase& c = GetParam();
    struct Side {
        TPlentorCore map;
        TPlentorCore linked;
        int posts = 0;
    };
    Side fast;
    Side slow;
    for (Side* s : {&fast, &slow}) {
        buildMap(s->map);
        if (c.linked) {
            s->linked.SetMainPlentor(&s->map);
            s->linked.EditObject(5);
            s->linked.CurrentAddress.Town = QStringLiteral("свой");
        }
        if (c.events) {
            s->map.OnBeforePostObject = [s](TPlentorCore*) { ++s->posts; };
            s->map.OnAfterPostObject = [s](TPlentorCore*) { ++s->posts; };
        }
        s->map.RedrawPending = false;
        s->linked.RedrawPending = false;
    }
    const auto change = [&](TPlentorCore& map) -> TPlentorCore::TShapeChange {
        if (c.restoreChange) {
            return [&map](TQOBMapObjectMem& o, int i) { putBack(map, o, i); };
        }
        return [&map](TQOBMapObjectMem& o, int) { turn(map, o); };
    };
    TPlentorCore& fastTarget = c.fromLinked ? fast.linked : fast.map;
    TPlentorCore& slowTarget = c.fromLinked ? slow.linked : slow.map;
    // How many objects change where they are stored rather than in the edit buffer.
    std::atomic<int> inPlace = 0;
    const TPlentorCore::TShapeChange fastChange = change(fastTarget);
    fastTarget.ReshapeEachObject([&](TQOBMapObjectMem& o, int i) {
        if (&o == &fastTarget.Objects()[std::size_t(i)]) {
            ++inPlace;
        }
        fastChange(o, i);
    });
    postEach(slowTarget, change(slowTarget));
    if (c.events) {
        EXPECT_EQ(inPlace, 0);
    } else {
        EXPECT_GT(inPlace, fast.map.ObjectCount() / 2);
    }

    expectSameMap(fast.map, slow.map);
    EXPECT_EQ(fast.map.Document().Index.lastResult(), slow.map.Document().Index.lastResult());
    EXPECT_EQ(fast.posts, slow.posts);
    if (c.linked) {
        EXPECT_EQ(fast.linked.CurrentIndex, slow.linked.CurrentIndex);
        EXPECT_EQ(recordDifference(fast.linked.CurrentObject, slow.linked.CurrentObject), "");
        EXPECT_EQ(fast.linked.CurrentText, slow.linked.CurrentText);
        EXPECT_EQ(fast.linked.CurrentAddress, slow.linked.CurrentAddress);
        EXPECT_EQ(fast.linked.RedrawPending, slow.linked.RedrawPending);
        EXPECT_EQ(fast.linked.EditActive, slow.linked.EditActive);
    }
    maptest::expectSameSave(fast.map, slow.map);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reshape,
    ::testing::Values(ReshapeCase{"Turn", false, false, false, false},
                      ReshapeCase{"TurnBack", false, false, false, true},
                      ReshapeCase{"TurnWithALinkedControl", true, false, false, false},
                      ReshapeCase{"TurnThroughTheLinkedControl", true, true, false, false},
                      ReshapeCase{"TurnWatchedByThePostEvents", false, false, true, false},
                      ReshapeCase{"TurnBackWithALinkedControl", true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReshapeEmptyMap, ChangesNothing) {
    TPlentorCore map;
    map.RedrawPending = false;
    int calls = 0;
    map.ReshapeEachObject([&](TQOBMapObjectMem&, int) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(map.RedrawPending);
    EXPECT_FALSE(map.EditActive);
}

} // namespace

// Search by point and by id: the kind set, hit tests of every type, the order of what is found,
// locating and the lookup by id.
#include "MapTestObjects.h"
#include "TopObjects.h"

#include "map/Plentor.h"
#include "map/PlentorCore.h"
#include "map/QobIcon.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

using maptest::addRect;
using maptest::addShape;

// A fresh map shows every kind, and SetKindVisible returns the map itself so calls chain. Only
// kinds 0 to 512031 can be hidden: 512031 is still hidable, while 512032 is already outside the
// set.
TEST(KindSet, EveryKindStartsVisibleAndKindsOutsideTheSetStayVisible) {
    TPlentorCore map;
    EXPECT_TRUE(map.KindVisible(0));
    EXPECT_TRUE(map.KindVisible(512031));
    TPlentorCore& chained = map.SetKindVisible(17, false).SetKindVisible(512031, false);
    EXPECT_EQ(&chained, &map);
    EXPECT_FALSE(map.KindVisible(17));
    EXPECT_TRUE(map.KindVisible(16));
    EXPECT_TRUE(map.KindVisible(18));
    EXPECT_FALSE(map.KindVisible(512031));
    // Clearing the bit of a kind outside the set, including the int extremes, has no visible
    // effect: KindVisible still answers true for it.
    for (const int outside : {-1, 512032, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        map.SetKindBit(outside, false);
        EXPECT_TRUE(map.KindVisible(outside)) << outside;
    }
    // SetKindBit and SetKindVisible act on the same bit, so setting it again undoes the earlier
    // hide of kind 17.
    map.SetKindBit(17, true);
    EXPECT_TRUE(map.KindVisible(17));
}

namespace {

// Each row builds its own fresh map, so cases never share scale, options or objects; hit decides
// whether the expected answer is the built index or -1.
struct HitCase {
    const char* name;
    std::function<int(TPlentorCore&)> build; // returns the index to test
    TQobMapPoint point;
    bool hit;
};

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

int diagonalLine(TPlentorCore& map, double scale, float pen = 0) {
    map.SetScale(scale);
    const int i = addShape(map, iLine, {{0, 0}, {100, 100}});
    map.EditObject(i);
    map.CurrentObject.Pen.Width = pen;
    map.PostObject();
    return i;
}

// The two test points show that the hit test follows the turned frame: (100, -40) counts as
// inside, while (5, 15), near the anchor but off the turned label, does not.
int turnedText(TPlentorCore& map) {
    // A long label turned 30 degrees about its anchor (0, 0).
    return maptest::addText(map, 0, 0, QStringLiteral("Очень длинная надпись"), 20, 300);
}

// The four corners form a diamond. (5, 5) lies inside its 0..100 bounding box but outside the edge
// x + y = 50, so the miss shows that the corners, not the box, decide.
int picture(TPlentorCore& map) {
    return maptest::addPicture(map, {{{50, 0}, {100, 50}, {50, 100}, {0, 50}}});
}

// The ring has exactly nodes points: nodes − 3 spread along the top edge, then three corners. With
// 4 nodes the first point is just (0, 0). At scale 300 with 3D on, the roof is offset by the
// height: 20 units right at angle 0, giving a roof at x 20..30. At angle 90 the roof is 20 units
// up, at y -20..-10. The cases show 500 nodes still get walls and 501 do not, though the base is
// still hit.
int building(TPlentorCore& map, float height, int nodes, int angle = 0, bool viaEvent = false) {
    map.SetScale(300);
    map.Options().SetView3D(true);
    map.Options().SetView3DAngle(angle);
    std::vector<TQobMapPoint> ring;
    // A 10 x 10 square with extra nodes along its top edge.
    for (int k = 0; k < nodes - 3; ++k) {
        // The step is 10 / (nodes − 3). For 501 nodes that gives 498 points about 0.02 apart, all
        // below x = 10.
        ring.push_back({10.0f * float(k) / float(nodes - 3), 0});
    }
    ring.push_back({10, 0});
    ring.push_back({10, 10});
    ring.push_back({0, 10});
    const int i = addShape(map, iPolygon, ring);
    // With viaEvent the stored height stays as added, and the hook supplies 20 whenever a height
    // is asked for.
    if (viaEvent) {
        map.OnHeightObject = [height](const TQOBMapObjectMem&, float& h) { h = height; };
    } else {
        map.EditObject(i);
        map.CurrentObject.Height = height;
        map.PostObject();
    }
    return i;
}

// The group is appended after its two children, so it is the last object. (30, 30) lies between
// the children and misses, so a group is hit only through a child, not through the box around
// them.
int group(TPlentorCore& map) {
    addRect(map, 0, 0, 10, 10);
    addRect(map, 50, 50, 60, 60);
    map.GroupObjects({0, 1});
    return map.ObjectCount() - 1;
}

} // namespace

// The map's own list is passed in, and a miss, including an index past the end, yields -1.
TEST_P(HitTestTable, HitsOrMisses) {
    TPlentorCore map;
    const int index = GetParam().build(map);
    const TQobMapPoint p = GetParam().point;
    EXPECT_EQ(map.HitTestObject(p.X, p.Y, index, map.Objects()), GetParam().hit ? index : -1)
        << GetParam().name;
}

// The note icon is 32 pixels, half of it 16 units at scale 100. So (516, 484) is a corner hit and
// (517, 500) misses, while at scale 200 the half is 8 and (509, 500) misses. A point object is hit
// within one unit on each axis: (8, 6) hits although it is 1.41 away, and (8.5, 7) misses.
INSTANTIATE_TEST_SUITE_P(
    Types, HitTestTable,
    ::testing::Values(
        HitCase{"polygon inside", [](TPlentorCore& m) { return addRect(m, 0, 0, 10, 10); }, {5, 5}, true},
        HitCase{
            "polygon frame edge", [](TPlentorCore& m) { return addRect(m, 0, 0, 10, 10); }, {10, 5}, true},
        HitCase{"polygon outside", [](TPlentorCore& m) { return addRect(m, 0, 0, 10, 10); }, {11, 5}, false},
        HitCase{"diamond centre row",
                [](TPlentorCore& m) {
                    return addShape(m, iPolygon, {{50, 0}, {100, 50}, {50, 100}, {0, 50}});
                },
                {75, 50},
                true},
        // Zone 3 pixels: 1.5 map units each side at scale 100, 3 at scale 50, 0.19 at 800.
        HitCase{"line within the zone", [](TPlentorCore& m) { return diagonalLine(m, 100); }, {51, 49}, true},
        HitCase{"line beyond the zone",
                [](TPlentorCore& m) { return diagonalLine(m, 100); },
                {51.5f, 48.5f},
                false},
        HitCase{"line zoomed out", [](TPlentorCore& m) { return diagonalLine(m, 50); }, {52, 48}, true},
        HitCase{"line zoomed out beyond",
                [](TPlentorCore& m) { return diagonalLine(m, 50); },
                {52.5f, 47.5f},
                false},
        HitCase{"line zoomed in on it", [](TPlentorCore& m) { return diagonalLine(m, 800); }, {30, 30}, true},
        HitCase{"line zoomed in beyond",
                [](TPlentorCore& m) { return diagonalLine(m, 800); },
                {30.5f, 29.5f},
                false},
        HitCase{"wide line", [](TPlentorCore& m) { return diagonalLine(m, 100, 4); }, {52, 48}, true},
        HitCase{"line of one node",
                [](TPlentorCore& m) {
                    return addShape(m, iLine, {{5, 5}});
                },
                {5, 5},
                false},
        HitCase{"turned text inside", turnedText, {100, -40}, true},
        HitCase{"turned text outside the turn", turnedText, {5, 15}, false},
        HitCase{"picture inside", picture, {50, 50}, true},
        HitCase{"picture frame corner", picture, {5, 5}, false},
        HitCase{"curve on it",
                [](TPlentorCore& m) {
                    return addShape(m, iBezier, {{0, 0}, {0, 100}, {100, 100}, {100, 0}});
                },
                {50, 75},
                true},
        HitCase{"curve at a control point",
                [](TPlentorCore& m) {
                    return addShape(m, iBezier, {{0, 0}, {0, 100}, {100, 100}, {100, 0}});
                },
                {2, 98},
                false},
        HitCase{"filled curve inside",
                [](TPlentorCore& m) {
                    return addShape(m, iBezierFill, {{0, 0}, {0, 100}, {100, 100}, {100, 0}});
                },
                {50, 40},
                true},
        HitCase{"ellipse centre",
                [](TPlentorCore& m) {
                    return addShape(m, iEllipse, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
                },
                {50, 25},
                true},
        HitCase{"ellipse frame corner",
                [](TPlentorCore& m) {
                    return addShape(m, iEllipse, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
                },
                {4, 4},
                false},
        // A 32-pixel icon: 16 map units each side at scale 100, 8 at scale 200.
        HitCase{"note icon corner",
                [](TPlentorCore& m) { return maptest::addNote(m, 500, 500); },
                {516, 484},
                true},
        HitCase{"note beside the icon",
                [](TPlentorCore& m) { return maptest::addNote(m, 500, 500); },
                {517, 500},
                false},
        HitCase{"note zoomed in",
                [](TPlentorCore& m) {
                    m.SetScale(200);
                    return maptest::addNote(m, 500, 500);
                },
                {509, 500},
                false},
        HitCase{"group through a child", group, {55, 55}, true},
        HitCase{"group between children", group, {30, 30}, false},
        HitCase{"point within one unit",
                [](TPlentorCore& m) {
                    return addShape(m, iPixel, {{7, 7}});
                },
                {8, 6},
                true},
        HitCase{"point beyond one unit",
                [](TPlentorCore& m) {
                    return addShape(m, iPixel, {{7, 7}});
                },
                {8.5f, 7},
                false},
        HitCase{"kind 0 while editing",
                [](TPlentorCore& m) { return addRect(m, 0, 0, 10, 10, 0); },
                {5, 5},
                true},
        HitCase{"kind 0 without editing",
                [](TPlentorCore& m) {
                    // With editing switched off, a kind-0 object is no longer hit. The previous
                    // case shows it is hit under the default options.
                    m.Options().SetmpEdit(false);
                    return addRect(m, 0, 0, 10, 10, 0);
                },
                {5, 5},
                false},
        // 3D at angle 0: the roof leans 20 units to the right, walls join it to the base.
        HitCase{"roof", [](TPlentorCore& m) { return building(m, 20, 4); }, {25, 5}, true},
        HitCase{"wall", [](TPlentorCore& m) { return building(m, 20, 4); }, {15, 5}, true},
        HitCase{"beyond the roof", [](TPlentorCore& m) { return building(m, 20, 4); }, {31, 5}, false},
        HitCase{"wall of a height from the host",
                [](TPlentorCore& m) { return building(m, 20, 4, 0, true); },
                {15, 5},
                true},
        HitCase{"roof at 90 degrees", [](TPlentorCore& m) { return building(m, 20, 4, 90); }, {5, -15}, true},
        HitCase{"wall below the 3D scale",
                [](TPlentorCore& m) {
                    // Lowering the scale to 200 after building puts the view below the 3D scale,
                    // so there are no walls and the point between base and roof misses.
                    const int i = building(m, 20, 4);
                    m.SetScale(200);
                    return i;
                },
                {15, 5},
                false},
        HitCase{
            "no walls for 501 nodes", [](TPlentorCore& m) { return building(m, 20, 501); }, {15, 5}, false},
        HitCase{"base of 501 nodes", [](TPlentorCore& m) { return building(m, 20, 501); }, {5, 5}, true},
        HitCase{"walls of 500 nodes", [](TPlentorCore& m) { return building(m, 20, 500); }, {15, 5}, true},
        HitCase{"past the end", [](TPlentorCore& m) { return addRect(m, 0, 0, 10, 10) + 1; }, {5, 5}, false}),
    [](const auto& info) {
        // Parameter names may hold only letters, digits and underscores, so spaces become
        // underscores.
        QString name = QString::fromLatin1(info.param.name);
        return name.replace(' ', '_').toStdString();
    });

// The last two arguments of addRect are kind and layer. At (7, 7) the first three rectangles
// overlap, with layers 2, 1 and -3. Found objects come out by ascending layer, {2, 1, 0}.
// LocateObject takes the last one, object 0, and opens it for editing. LocateObject also raises
// OnAfterFind, which gives three reports: two finds and the locate.
TEST(FindObjectsAt, OrdersByLayerThenListOrder) {
    TPlentorCore map;
    addRect(map, 0, 0, 10, 10, 1, 2);
    addRect(map, 5, 5, 15, 15, 1, 1);
    addRect(map, 2, 2, 12, 12, 1, -3);
    addRect(map, 100, 100, 110, 110, 1, 0);
    std::vector<bool> seen;
    map.OnAfterFind = [&](TPlentorCore* sender, bool found) {
        EXPECT_EQ(sender, &map);
        seen.push_back(found);
    };
    EXPECT_TRUE(map.FindObjectsAt(7, 7));
    EXPECT_EQ(map.FoundObjects, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(map.LocateObject(7, 7), 0); // the layer-2 one, drawn last
    EXPECT_EQ(map.CurrentIndex, 0);
    EXPECT_TRUE(map.EditActive);
    EXPECT_FALSE(map.FindObjectsAt(50, 50));
    EXPECT_TRUE(map.FoundObjects.empty());
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

// Sampled points of a 3D view of overlapping buildings and flat blocks: what is located is what
// shows on top there, at every lean of the walls.
class LocatedIsOnTop : public ::testing::TestWithParam<int> {};

// The view is sampled over the window, and each point checks whether the located object is the one
// whose pixels show there. The Wrong.front() in the message is streamed only when the expectation
// fails, so it never runs on an empty list.
TEST_P(LocatedIsOnTop, AtSampledPointsOfA3DView) {
    TPlentor map;
    map.resize(360, 240);
    map.SetInstrument(iPick);
    // Rows of houses of mixed heights, each overlapping its neighbours, over flat blocks.
    for (int row = 0; row < 4; ++row) {
        addRect(map, 0, float(row * 60), 360, float(row * 60 + 40));
    }
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 9; ++col) {
            const float x = float(col * 40 + (row % 2) * 15), y = float(row * 48);
            const int i = addRect(map, x, y, x + 34, y + 30);
            map.EditObject(i);
            // Heights range from 4 to 26. For example, row 1, column 2 gives 4 + (7 + 10) % 23 =
            // 21.
            map.CurrentObject.Height = float(4 + (row * 7 + col * 5) % 23);
            map.PostObject();
        }
    }
    map.Options().SetView3D(true);
    map.Options().SetView3DAngle(GetParam());
    map.SetScale(100);
    // This centres the 360 × 240 window on the middle of the rows at scale 100.
    map.CenterAt(180, 120, 100);
    const maptest::LocatedAgainstShown r = maptest::locateShown(map, 3, [](const TPlentor&) { return true; });
    EXPECT_GT(r.Compared, 3000);
    EXPECT_TRUE(r.Wrong.empty()) << r.Wrong.size() << " wrong, the first " << r.Wrong.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Angles, LocatedIsOnTop, ::testing::Values(0, 45, 70, 160, 250, 315));

// The right rectangle is added before the left, both 5 high, and the flat block comes last. Below
// the 3D scale the found order is plain list order. With walls, flat blocks are drawn before
// buildings, so the flat one comes first.
TEST(FindObjectsAt, In2DTheListOrderDecidesWithinALayer) {
    TPlentorCore map;
    const int right = addRect(map, 5, 0, 25, 10);
    const int left = addRect(map, 0, 0, 20, 10);
    for (const int i : {right, left}) {
        map.EditObject(i);
        map.CurrentObject.Height = 5;
        map.PostObject();
    }
    const int flat = addRect(map, 8, 2, 12, 8);
    map.Options().SetView3D(true);
    map.SetScale(200); // below the 3D scale: drawn flat, in list order
    EXPECT_TRUE(map.FindObjectsAt(10, 5));
    EXPECT_EQ(map.FoundObjects, (std::vector<int>{right, left, flat}));
    map.SetScale(300); // walls: the flat block is drawn before every building
    EXPECT_TRUE(map.FindObjectsAt(10, 5));
    EXPECT_EQ(map.FoundObjects.front(), flat);
}

// The icon scale is an inclusive bound: at 49 the note is not found, and at 50 it is.
TEST(FindObjectsAt, NotesAreNotFoundBelowTheIconScale) {
    TPlentorCore map;
    map.Options().SetMinScaleIcon(50);
    maptest::addNote(map, 0, 0);
    map.SetScale(49);
    EXPECT_FALSE(map.FindObjectsAt(0, 0));
    map.SetScale(50);
    EXPECT_TRUE(map.FindObjectsAt(0, 0));
}

// With the filter off, hidden kind bits are ignored and all three rectangles are found. With it
// on, the handler is asked once per object and receives the bit's verdict in visible: 58 arrives
// false and stays false, and 61 is cleared. Once 17 is hidden too, nothing remains. LocateObject
// then returns -1, reports false and ends the editing that was set active beforehand.
TEST(FindObjectsAt, TheFilterAndItsHandlerDecide) {
    TPlentorCore map;
    addRect(map, 0, 0, 10, 10, 17);
    addRect(map, 0, 0, 10, 10, 58);
    addRect(map, 0, 0, 10, 10, 61);
    map.SetKindBit(58, false);
    EXPECT_TRUE(map.FindObjectsAt(5, 5));
    EXPECT_EQ(map.FoundObjects.size(), 3u); // the bits count only with the filter on
    map.SetFilter(true);
    int asked = 0;
    map.OnFilteredObject = [&](const TQOBMapObjectMem& o, bool& visible) {
        ++asked;
        visible = visible && o.Kind != 61;
    };
    EXPECT_TRUE(map.FindObjectsAt(5, 5));
    EXPECT_EQ(map.FoundObjects, (std::vector<int>{0}));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(map.LocateObject(5, 5), 0);
    map.SetKindBit(17, false);
    bool located = true;
    map.OnAfterLocate = [&](TPlentorCore*, bool found) { located = found; };
    map.EditActive = true;
    EXPECT_EQ(map.LocateObject(5, 5), -1);
    EXPECT_FALSE(located);
    EXPECT_FALSE(map.EditActive);
}

// The handler runs four times: twice during the search, where both objects pass and are found in
// list order {0, 1}, then twice again while locating. Because kind 18 is refused in that second
// pass, the result is object 0 rather than the later object 1.
TEST(LocateObject, TheHandlerCanRefuseWhatTheSearchFound) {
    TPlentorCore map;
    addRect(map, 0, 0, 10, 10, 17);
    addRect(map, 0, 0, 10, 10, 18);
    map.SetFilter(true);
    int calls = 0;
    // Accepts everything during the search, then only the first object when locating.
    map.OnFilteredObject = [&](const TQOBMapObjectMem& o, bool& visible) {
        ++calls;
        if (calls > 2) {
            visible = o.Kind == 17;
        }
    };
    EXPECT_EQ(map.LocateObject(5, 5), 0);
    EXPECT_EQ(map.FoundObjects, (std::vector<int>{0, 1}));
    EXPECT_EQ(calls, 4);
}

// Ids follow the adding order 0, 1, 2. Giving object 2 the id 0 makes a duplicate, and lookup
// returns the first match in list order. SendObjectToBack(2) makes the list [0′, 0, 1], so id 1
// moves to index 2. Deleting index 0 restores [0, 1].
TEST(FindObjectById, FirstTopLevelMatchInListOrder) {
    TPlentorCore map;
    addRect(map, 0, 0, 1, 1); // id 0
    addRect(map, 0, 0, 1, 1); // id 1
    addRect(map, 0, 0, 1, 1); // id 2
    std::vector<bool> seen;
    map.OnAfterFind = [&](TPlentorCore*, bool found) { seen.push_back(found); };
    EXPECT_EQ(map.FindObjectById(1), 1);
    EXPECT_EQ(map.FindObjectById(77), -1);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    map.EditObject(2);
    map.CurrentObject.ID = 0; // a second object with id 0
    map.PostObject();
    EXPECT_EQ(map.FindObjectById(0), 0);
    EXPECT_EQ(map.FindObjectById(2), -1);
    map.EditObject(0);
    map.SendObjectToBack(2);
    EXPECT_EQ(map.FindObjectById(0), 0);
    EXPECT_EQ(map.FindObjectById(1), 2);
    map.DeleteObject(0, false);
    EXPECT_EQ(map.FindObjectById(0), 0);
    EXPECT_EQ(map.FindObjectById(1), 1);
    // Ids carried only by the children of a group are not found.
    map.GroupObjects({0, 1});
    EXPECT_EQ(map.FindObjectById(map.Objects()[0].ID), 0);
    EXPECT_EQ(map.FindObjectById(1), -1);
    // After clearing the map no id is found, not even 0.
    map.ClearMap();
    EXPECT_EQ(map.FindObjectById(0), -1);
}

// AddRecordCopy appends straight into the list, and the lookup by id still sees the record.
TEST(FindObjectById, ListsFilledWithoutTheStoreAreSeen) {
    TPlentorCore map;
    EXPECT_EQ(map.FindObjectById(5), -1);
    TQOBMapObjectMem o;
    o.ID = 5;
    TPlentorCore::AddRecordCopy(map.Objects(), o);
    EXPECT_EQ(map.FindObjectById(5), 0);
}

namespace {

// A window whose icon set holds 64-pixel icons.
class LargeIcons : public TPlentorCore {
protected:
    // Both overrides report 64 × 48, so a note is hit 32 units across and 24 up or down at the
    // default scale. (532, 476) is the corner; one unit further on either axis misses. With the
    // index on, the opposite corner (468, 524) is found too.
    QSize noteIconSize(const TQOBMapObjectMem&) const override { return {64, 48}; }
    QSize largestNoteIconSize() const override { return {64, 48}; }
};

} // namespace

TEST(FindObjectsAt, NotesAreHitByTheSizeOfTheirIcon) {
    LargeIcons map;
    maptest::addNote(map, 500, 500);
    EXPECT_TRUE(map.FindObjectsAt(532, 476));
    EXPECT_FALSE(map.FindObjectsAt(533, 500));
    EXPECT_FALSE(map.FindObjectsAt(500, 525));
    map.SetUseIndex(true);
    EXPECT_TRUE(map.FindObjectsAt(468, 524));
}

namespace {

// The picture is saved as BMP bytes into a byte array through a QBuffer, the form AddIcon is given
// here.
QByteArray bmpOfSize(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

} // namespace

// The set holds one 64 × 40 icon, so its half sizes are 32 and 20: (532, 520) hits and (500, 521)
// misses. The note names its library and icon in lower case while the set holds them in upper
// case, and they are still found. A note whose icon cannot be found gets the 32-pixel error
// picture, half 16. Once the set is removed, the first note falls back to that picture as well.
TEST(FindObjectsAt, TheWindowHitsNotesByTheirIconsInItsIconSet) {
    TQobIcon icons;
    icons.AddLibrary(QStringLiteral("Города")).AddIcon({QStringLiteral("БОЛЬШОЙ"), 0, 0, bmpOfSize(64, 40)});
    TPlentor map;
    map.SetQobMapIcon(&icons);
    map.SetInstrument(iZametka);
    map.AppendObject();
    map.SetZametka({500, 500, QStringLiteral("города"), QStringLiteral("большой"), QStringLiteral("т")});
    map.PostObject();
    maptest::addNote(map, 2000, 2000); // its icon is missing: the 32-pixel error picture
    EXPECT_TRUE(map.FindObjectsAt(532, 520));
    EXPECT_FALSE(map.FindObjectsAt(500, 521));
    EXPECT_TRUE(map.FindObjectsAt(2016, 2016));
    EXPECT_FALSE(map.FindObjectsAt(2017, 2000));
    map.SetQobMapIcon(nullptr); // the built-in set has no such library either
    EXPECT_FALSE(map.FindObjectsAt(532, 520));
    EXPECT_TRUE(map.FindObjectsAt(516, 516));
}

// Choosing the objects of a render: the grid index against the plain scan, the cut of objects too
// small to see, and a selection started from a filter hook.
#include "PainterFixtures.h"

#include "map/PlentorCore.h"

// Three hundred squares of side 15 are spread by modular steps over about -200..1300 by -200..900,
// with layers -1, 0 and 1 in turn. For example, i = 1 gives the square at (-163, -147). The same
// rectangle is selected once by the plain scan and once through the index, and the per-layer lists
// must match element for element, order included.
TEST(PlentorSelection, TheGridIndexAndTheScanSelectTheSameInTheSameOrder) {
    TPlentorCore map;
    map.SetClientSize(400, 300);
    for (int i = 0; i < 300; ++i) {
        TQOBMapObjectMem o = squareObject(float(i * 37 % 1500) - 200, float(i * 53 % 1100) - 200, 15);
        o.Layer = i % 3 - 1;
        map.Objects().push_back(o);
    }
    map.CalcExtent();
    TLayerLists scanned, indexed;
    map.SelectVisibleObjects(scanned, true, -10, -10, 410, 310, false);
    // The index is switched on only after the scan has run, so the first selection uses the plain
    // scan.
    map.SetIndexSize(200);
    map.SetUseIndex(true);
    map.SelectVisibleObjects(indexed, true, -10, -10, 410, 310, false);
    EXPECT_EQ(scanned.Flat, indexed.Flat);
    // This check stops the equality test from passing on two empty results; layerSlot maps layer 0
    // to its slot in Flat.
    EXPECT_FALSE(indexed.Flat[std::size_t(layerSlot(0))].empty());
    // A view of the whole map is scanned, with the same result as the cells would give.
    TLayerLists whole;
    // This rectangle encloses every square, so all 300 objects must appear, each in exactly one
    // layer list.
    map.SelectVisibleObjects(whole, true, -300, -300, 1400, 1000, false);
    std::size_t n = 0;
    for (const auto& l : whole.Flat) {
        n += l.size();
    }
    EXPECT_EQ(n, 300u);
}

namespace {

// Holds one table row: a label, the object, the map scale (100 is called zoom 1 in the labels),
// the flag passed as the last argument of SelectVisibleObjects, and whether the object is expected
// in the result.
struct SelectionSizeCase {
    const char* what;
    TQOBMapObjectMem object;
    double scale;
    bool fullScan;
    bool selected;
};

class PlentorSelectionSizes : public ::testing::TestWithParam<SelectionSizeCase> {};

} // namespace

// The view rectangle is huge, so only the size cut set by the three options decides whether the
// single object is listed.
TEST_P(PlentorSelectionSizes, SmallObjectsAreLeftOut) {
    const SelectionSizeCase& c = GetParam();
    TPlentorCore map;
    map.SetClientSize(400, 300);
    map.Options().SetObjectView(4);
    map.Options().SetmpLineWidthMin(2);
    map.Options().SetMinScaleIcon(1);
    map.SetScale(c.scale);
    map.Objects().push_back(c.object);
    TLayerLists lists;
    map.SelectVisibleObjects(lists, true, -1e5f, -1e5f, 1e5f, 1e5f, c.fullScan);
    EXPECT_EQ(!lists.empty(), c.selected) << c.what;
}

// In the table, a 4 x 4 square is dropped at scale 100 but kept at 200 or in a full scan. A 5 x 1
// polygon is kept because one side exceeds 4. The 1-wide line is kept only at scale 300, and the
// note only at scale 1, not 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, PlentorSelectionSizes,
    ::testing::Values(
        SelectionSizeCase{"4 x 4 at zoom 1", squareObject(10, 10, 4), 100, false, false},
        SelectionSizeCase{"5 x 1 at zoom 1", shapeObject(cPolygon, {{10, 10}, {15, 10}, {15, 11}, {10, 11}}),
                          100, false, true},
        SelectionSizeCase{"4 x 4 at zoom 2", squareObject(10, 10, 4), 200, false, true},
        SelectionSizeCase{"4 x 4 in a full scan", squareObject(10, 10, 4), 100, true, true},
        SelectionSizeCase{"line 1 wide at zoom 1", shapeObject(cLine, {{0, 0}, {300, 0}}, {0, 0, 1, 0}), 100,
                          false, false},
        SelectionSizeCase{"line 1 wide at zoom 3", shapeObject(cLine, {{0, 0}, {300, 0}}, {0, 0, 1, 0}), 300,
                          false, true},
        SelectionSizeCase{"long thin line", shapeObject(cLine, {{0, 0}, {3, 0}}, {0, 0, 0, 0}), 100, false,
                          false},
        SelectionSizeCase{"note below its scale", noteObject(10, 10, QString(), QString()), 0.5, false,
                          false},
        SelectionSizeCase{"note at its scale", noteObject(10, 10, QString(), QString()), 1, false, true}));

// With the filter on, the hook starts a second selection from inside the first. The nested call
// must return nothing, while the outer call still lists both squares in order.
TEST(PlentorSelection, ASelectionStartedFromAFilterHookIsRefused) {
    TPlentorCore map;
    map.SetClientSize(400, 300);
    map.Objects().push_back(squareObject(10, 10, 20));
    map.Objects().push_back(squareObject(50, 10, 20));
    map.SetFilter(true);
    TLayerLists inner;
    map.OnFilteredObject = [&](const TQOBMapObjectMem&, bool&) {
        map.SelectVisibleObjects(inner, true, -100, -100, 500, 500, false);
    };
    TLayerLists outer;
    map.SelectVisibleObjects(outer, true, -100, -100, 500, 500, false);
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(outer.Flat[std::size_t(layerSlot(0))], (std::vector<int>{0, 1}));
}

// The grid index.
#include "map/MapIndex.h"
#include "map/PlentorCore.h"

#include <gtest/gtest.h>

namespace {

TQOBMapObjectMem boxAt(float x0, float y0, float x1, float y1) {
    TQOBMapObjectMem o;
    o.Frame[0] = {x0, y0};
    o.Frame[1] = {x1, y0};
    o.Frame[2] = {x1, y1};
    o.Frame[3] = {x0, y1};
    return o;
}

} // namespace

TEST(MapIndex, IndexSizeRoundsDownToHundredsAndRefusesTheUnusable) {
    TPlentorCore map;
    EXPECT_EQ(map.IndexSize(), 1000);
    map.SetIndexSize(250);
    EXPECT_EQ(map.IndexSize(), 200);
    map.SetIndexSize(99);
    EXPECT_EQ(map.IndexSize(), 200);
    map.SetIndexSize(200000); // no column would be left
    EXPECT_EQ(map.IndexSize(), 200);
    map.SetIndexSize(128000);
    EXPECT_EQ(map.Document().Index.columns(), 1);
}

TEST(MapIndex, PointQueryReturnsTheNeighbourCellsSortedWithRepeats) {
    TQobMapList list{boxAt(0, 0, 10, 10), boxAt(400, 400, 1600, 600), boxAt(5000, 5000, 5010, 5010)};
    TQobMapIndex index(list);
    index.Enable(true);
    // Object 1 spans the cells of columns 0 and 2 (round(0.4)=0, round(1.6)=2) and row 0..1.
    const auto& r = index.Query(0, 0, 0, 0);
    EXPECT_EQ(r, (std::vector<std::int32_t>{0, 1, 1, 1, 1}));
    EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));
}

TEST(MapIndex, ObjectsBeyondTheGridLandInTheBorderCells) {
    TQobMapList list{boxAt(90000, -90000, 90010, -89990)};
    TQobMapIndex index(list);
    index.Enable(true);
    EXPECT_EQ(index.cell(index.columns() - 1, 0), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(index.Query(70000, -70000, 70000, -70000), (std::vector<std::int32_t>{0}));
}

TEST(MapIndex, SwitchedOffItIgnoresChangesAndRebuildsWhenSwitchedOn) {
    TQobMapList list{boxAt(0, 0, 1, 1)};
    TQobMapIndex index(list);
    index.AddObject(0);
    index.ShiftUp(0);
    EXPECT_TRUE(index.Query(0, 0, 0, 0).empty());
    index.Enable(true);
    EXPECT_EQ(index.Query(0, 0, 0, 0), (std::vector<std::int32_t>{0}));
}

TEST(MapIndex, DeletingRenumbersTheObjectsAbove) {
    TPlentorCore map;
    map.SetUseIndex(true);
    map.SetInstrument(iPixel);
    for (int i = 0; i < 10; ++i) {
        map.AppendObject();
        map.SetPixel(0, float(i), 0);
        map.PostObject();
    }
    map.DeleteObject(5, false);
    const auto& r = map.Document().Index.Query(0, 0, 0, 0);
    EXPECT_EQ(r, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

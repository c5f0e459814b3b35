// The grid index.
#include "map/MapIndex.h"
#include "map/PlentorCore.h"

#include "MapTestObjects.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds an object whose only set fields are the four frame corners, going round the box from (x0,
// y0) through (x1, y0) and (x1, y1) to (x0, y1).
TQOBMapObjectMem boxAt(float x0, float y0, float x1, float y1) {
    TQOBMapObjectMem o;
    o.Frame[0] = {x0, y0};
    o.Frame[1] = {x1, y0};
    o.Frame[2] = {x1, y1};
    o.Frame[3] = {x0, y1};
    return o;
}

} // namespace

// The default size is 1000. A new size is floored to a multiple of 100, so 250 becomes 200. A
// value under 100, or one that leaves no whole column, is refused and the previous size stays.
// 128100 is refused while 128099 floors to 128000 and gives exactly one column.
TEST(MapIndex, IndexSizeRoundsDownToHundredsAndRefusesTheUnusable) {
    TPlentorCore map;
    EXPECT_EQ(map.IndexSize(), 1000);
    map.SetIndexSize(250);
    EXPECT_EQ(map.IndexSize(), 200);
    map.SetIndexSize(99);
    EXPECT_EQ(map.IndexSize(), 200);
    map.SetIndexSize(200000); // no column would be left
    EXPECT_EQ(map.IndexSize(), 200);
    map.SetIndexSize(128100);
    EXPECT_EQ(map.IndexSize(), 200);
    map.SetIndexSize(128099); // 128000 after rounding: one column
    EXPECT_EQ(map.Document().Index.columns(), 1);
}

// Query returns a reference to a stored result, and candidates returns a new vector. The reference
// taken first must still read {0} after the candidates call. An index that was never enabled gives
// no candidates.
TEST(MapIndex, CandidatesByValueLeaveTheLastResultAlone) {
    TQobMapList list{boxAt(0, 0, 10, 10), boxAt(20000, 20000, 20010, 20010)};
    TQobMapIndex index(list);
    index.Enable(true);
    const auto& last = index.Query(0, 0, 0, 0);
    const std::vector<std::int32_t> inner = index.candidates(20000, 20000, 20000, 20000);
    EXPECT_EQ(inner, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(last, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(TQobMapIndex(list).candidates(0, 0, 0, 0).empty()); // switched off
}

// None of these objects may fall outside the grid. The NaN box and the box of infinite width land
// in the centre cell. The ±1e30 box reaches from the corner cell (0, 0) to the centre. A query
// with NaN and infinite bounds still comes back sorted.
TEST(MapIndex, NaNAndHugeCoordinatesLandInCells) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    TQobMapList list{boxAt(nan, nan, nan, nan), boxAt(-1e30f, -1e30f, 1e30f, 1e30f), boxAt(-inf, 0, inf, 0)};
    TQobMapIndex index(list);
    index.Enable(true);
    EXPECT_EQ(index.cell(index.columns() / 2, index.rows() / 2), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(index.cell(0, 0), (std::vector<std::int32_t>{1}));
    const auto found = index.Query(1e30f, nan, -inf, 3e38f);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    // ObjectCells(1) gives the cells object 1 was entered in. RemoveObject takes it out of each of
    // those cells, which empties the corner cell.
    index.RemoveObject(index.ObjectCells(1), 1);
    EXPECT_EQ(index.cell(0, 0), (std::vector<std::int32_t>{}));
}

TEST(MapIndex, TheMarginFindsANoteWhoseIconReachesIntoTheNextCell) {
    TPlentorCore map;
    map.SetUseIndex(true);
    // Cells are 1000 wide, centred on multiples of 1000: x = 500 is a cell border.
    maptest::addNote(map, 490, 0);
    // The note at 490 lies in the cell of 0 and the point 505 in the next one. The search must
    // widen by a margin to reach the note's icon, and this has to hold on the negative side of
    // zero too.
    EXPECT_TRUE(map.FindObjectsAt(505, 0));
    maptest::addNote(map, -490, 0);
    EXPECT_TRUE(map.FindObjectsAt(-505, 0));
}

// A point query merges the lists of the cells around the point in sorted order and keeps repeats.
// Object 1 appears once for each of those cells that holds it, four times here. The object at 5000
// is too far away to be reached.
TEST(MapIndex, PointQueryReturnsTheNeighbourCellsSortedWithRepeats) {
    TQobMapList list{boxAt(0, 0, 10, 10), boxAt(400, 400, 1600, 600), boxAt(5000, 5000, 5010, 5010)};
    TQobMapIndex index(list);
    index.Enable(true);
    // Object 1 spans the cells of columns 0 and 2 (round(0.4)=0, round(1.6)=2) and row 0..1.
    const auto& r = index.Query(0, 0, 0, 0);
    EXPECT_EQ(r, (std::vector<std::int32_t>{0, 1, 1, 1, 1}));
    EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));
}

TEST(MapIndex, ARectangleGivenFromItsLowerRightCornerKeepsItsMargin) {
    TQobMapList list{boxAt(-2900, -70, -2700, -5)};
    TQobMapIndex index(list);
    index.SetCellSize(500, 500);
    index.Enable(true);
    // With 500-unit cells the box is found in two cells. The same rectangle with its corners given
    // in the other order must give the same result.
    EXPECT_EQ(index.Query(-3300, -1900, -2000, -40), (std::vector<std::int32_t>{0, 0})); // two cells
    EXPECT_EQ(index.Query(-2000, -40, -3300, -1900), (std::vector<std::int32_t>{0, 0}));
}

// Coordinates beyond the grid are clamped to its border cells. An object at (90000, -90000) lands
// in the last column of row 0, and a query at (70000, -70000) still finds it there.
TEST(MapIndex, ObjectsBeyondTheGridLandInTheBorderCells) {
    TQobMapList list{boxAt(90000, -90000, 90010, -89990)};
    TQobMapIndex index(list);
    index.Enable(true);
    EXPECT_EQ(index.cell(index.columns() - 1, 0), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(index.Query(70000, -70000, 70000, -70000), (std::vector<std::int32_t>{0}));
}

// While the index is switched off, AddObject and ShiftUp change nothing and queries come back
// empty. Enable(true) rebuilds the index from the list, so object 0 is found without being added
// again.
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
    // Ten pixels at x = 0 to 9 are added one by one through Append, SetPixel and Post.
    for (int i = 0; i < 10; ++i) {
        map.AppendObject();
        map.SetPixel(0, float(i), 0);
        map.PostObject();
    }
    // Deleting object 5 must shift objects 6 to 9 down by one. The query must then list 0 to 8,
    // with no gap and no stale 9.
    map.DeleteObject(5, false);
    const auto& r = map.Document().Index.Query(0, 0, 0, 0);
    EXPECT_EQ(r, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

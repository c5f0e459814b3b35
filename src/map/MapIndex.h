// The grid index of a map: a uniform grid over -64000..+64000 map units on both axes whose cells
// list the indexes of the objects whose frames touch them.
#pragma once

#include "map/MapObject.h"

#include <cstdint>
#include <vector>

struct TCellRange {
    int FirstColumn = 0;
    int FirstRow = 0;
    int LastColumn = -1;
    int LastRow = -1;
};

class TQobMapIndex {
public:
    static constexpr int kExtent = 128000;
    static constexpr int kDefaultCellSize = 1000;

    explicit TQobMapIndex(const TQobMapList& list);

    // Enters object `index` into every cell of its frame's range (once per cell).
    void AddObject(int index);
    // The clamped cell range of object `index` from its current frame.
    TCellRange ObjectCells(int index) const;
    // Removes the first occurrence of `index` from every cell of the range.
    void RemoveObject(const TCellRange& range, int index);
    // Candidates for a world rectangle and a one-cell margin: sorted, an object spanning several
    // cells repeated once per cell. Kept as the index's last result, which the next query
    // overwrites; code that may run inside another query's loop uses candidates() instead.
    const std::vector<std::int32_t>& Query(float x0, float y0, float x1, float y1);
    // The same candidates as a value of the caller's own; the last result is left alone.
    std::vector<std::int32_t> candidates(float x0, float y0, float x1, float y1) const;
    // The same candidates appended to `out` cell by cell, unsorted, for callers that filter
    // them before they order them.
    void gather(float x0, float y0, float x1, float y1, std::vector<std::int32_t>& out) const;
    // Every stored index at or above `from` goes down (up) by one.
    void ShiftDown(int from);
    void ShiftUp(int from);
    // Every stored index goes down by the number of `removed` (ascending) below it, in one pass.
    void ShiftDownPast(const std::vector<int>& removed);
    void Clear();
    void SetCellSize(int width, int height);
    void Enable(bool on);
    void Rebuild();
    // Every cell again from the frames as they are now, as taking every object out and entering
    // it again one by one would leave them; the last result stays.
    void Refill();

    bool enabled() const { return enabled_; }
    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const std::vector<std::int32_t>& cell(int column, int row) const;
    const std::vector<std::int32_t>& lastResult() const { return result_; }
    // The cell range of a world rectangle, without the margin.
    TCellRange cellsOf(float x0, float y0, float x1, float y1) const;

private:
    TCellRange queryCells(float x0, float y0, float x1, float y1) const;
    void collect(const TCellRange& range, std::vector<std::int32_t>& out,
                 std::vector<std::int32_t>& scratch) const;
    int columnOf(float x) const;
    int rowOf(float y) const;
    std::vector<std::int32_t>& cellAt(int column, int row) { return cells_[size_t(column) * rows_ + row]; }
    void allocate();

    const TQobMapList& list_;
    int cellWidth_ = kDefaultCellSize;
    int cellHeight_ = kDefaultCellSize;
    int columns_ = 0;
    int rows_ = 0;
    int columnOffset_ = 0;
    int rowOffset_ = 0;
    bool enabled_ = false;
    std::vector<std::vector<std::int32_t>> cells_;
    std::vector<std::int32_t> result_;
    std::vector<std::int32_t> scratch_;
};

// Grid index maintenance and queries.
#include "map/MapIndex.h"

#include "map/MapRound.h"

#include <algorithm>

TQobMapIndex::TQobMapIndex(const TQobMapList& list)
    : list_(list) {
    allocate();
}

void TQobMapIndex::allocate() {
    // A grid of kExtent / cellWidth_ columns (at least one), with the offset putting map 0 in the
    // middle one: at the default 1000 there are 128 columns and offset 64, so x = -64000 maps to
    // column 0 and x = +64000 to 128, which clampCell puts into the last column, 127.
    columns_ = std::max(1, kExtent / cellWidth_);
    rows_ = std::max(1, kExtent / cellHeight_);
    columnOffset_ = columns_ / 2;
    rowOffset_ = rows_ / 2;
    // Cells are stored column by column (column * rows_ + row), as cell() and cellAt() read them;
    // assign also drops every old cell, so callers rebuild afterwards.
    cells_.assign(size_t(columns_) * rows_, {});
}

namespace {

// The unclamped cell of a coordinate, in a type wide enough that neither a saturated rounding
// nor the offset and margin added to it overflow.
std::int64_t cellCoordinate(float v, int cellSize, int offset) {
    return std::int64_t(roundInt(double(v) / cellSize)) + offset;
}

int clampCell(std::int64_t cell, int count) {
    return int(std::clamp<std::int64_t>(cell, 0, count - 1));
}

// Merges the ascending runs of `values` (run k from bounds[k] to bounds[k + 1]) into one
// ascending sequence, pairwise, with `scratch` as the second buffer.
void mergeRuns(std::vector<std::int32_t>& values, std::vector<size_t>& bounds,
               std::vector<std::int32_t>& scratch) {
    // Each pass merges runs two by two. With bounds {0, 3, 5, 9} the first pass merges [0,3) with
    // [3,5) and copies the odd run [5,9) by merging it with an empty range, giving {0, 5, 9}; the
    // second gives {0, 9} and stops. No runs or a single run need no pass.
    scratch.resize(values.size());
    while (bounds.size() > 2) {
        std::vector<size_t> merged{0};
        for (size_t k = 0; k + 1 < bounds.size(); k += 2) {
            const auto first = values.begin() + std::ptrdiff_t(bounds[k]);
            const auto middle = values.begin() + std::ptrdiff_t(bounds[k + 1]);
            const size_t end = k + 2 < bounds.size() ? bounds[k + 2] : bounds[k + 1];
            std::merge(first, middle, middle, values.begin() + std::ptrdiff_t(end),
                       scratch.begin() + std::ptrdiff_t(bounds[k]));
            merged.push_back(end);
        }
        // Swapping instead of copying back means that, after an odd number of passes, the caller's
        // `values` holds what was the scratch buffer; both belong to the caller, so only the
        // contents matter.
        values.swap(scratch);
        bounds.swap(merged);
    }
}

} // namespace

// Clamped, so a frame beyond the grid is entered in the border cells instead of being lost.
int TQobMapIndex::columnOf(float x) const {
    return clampCell(cellCoordinate(x, cellWidth_, columnOffset_), columns_);
}

int TQobMapIndex::rowOf(float y) const {
    return clampCell(cellCoordinate(y, cellHeight_, rowOffset_), rows_);
}

TCellRange TQobMapIndex::cellsOf(float x0, float y0, float x1, float y1) const {
    return {columnOf(x0), rowOf(y0), columnOf(x1), rowOf(y1)};
}

TCellRange TQobMapIndex::ObjectCells(int index) const {
    if (index < 0 || index >= int(list_.size())) {
        return {};
    }
    // The box of all four corners, since a turned frame's corners are not in top-left order.
    const TQobMapPoint* f = list_[index].Frame;
    float minX = f[0].X, maxX = f[0].X, minY = f[0].Y, maxY = f[0].Y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, f[i].X);
        maxX = std::max(maxX, f[i].X);
        minY = std::min(minY, f[i].Y);
        maxY = std::max(maxY, f[i].Y);
    }
    return cellsOf(minX, minY, maxX, maxY);
}

// A disabled index stays empty; Enable() fills it from the whole list later.
void TQobMapIndex::AddObject(int index) {
    if (!enabled_) {
        return;
    }
    const TCellRange r = ObjectCells(index);
    for (int c = r.FirstColumn; c <= r.LastColumn; ++c) {
        for (int row = r.FirstRow; row <= r.LastRow; ++row) {
            // Cells are kept ascending, so a query merges them instead of sorting.
            std::vector<std::int32_t>& cell = cellAt(c, row);
            const auto at = std::lower_bound(cell.begin(), cell.end(), index);
            if (at == cell.end() || *at != index) {
                // The offset is taken first because reserve() may reallocate and leave `at`
                // pointing into freed memory.
                if (cell.size() == cell.capacity()) {
                    // Grow by about a tenth of the cell size so dense cells are not reallocated per object.
                    const ptrdiff_t offset = at - cell.begin();
                    cell.reserve(cell.size() + size_t(std::max(1, cellWidth_ / 10)));
                    cell.insert(cell.begin() + offset, index);
                } else {
                    cell.insert(at, index);
                }
            }
        }
    }
}

// The range is taken from the caller, not from the frame, because the frame may already have
// moved: pass the range the object was entered with, or cells outside it keep the index. Clamping
// keeps a default or outside range to existing cells.
void TQobMapIndex::RemoveObject(const TCellRange& range, int index) {
    if (!enabled_) {
        return;
    }
    for (int c = std::max(range.FirstColumn, 0); c <= std::min(range.LastColumn, columns_ - 1); ++c) {
        for (int row = std::max(range.FirstRow, 0); row <= std::min(range.LastRow, rows_ - 1); ++row) {
            std::vector<std::int32_t>& cell = cellAt(c, row);
            const auto it = std::lower_bound(cell.begin(), cell.end(), index);
            if (it != cell.end() && *it == index) {
                cell.erase(it);
            }
        }
    }
}

TCellRange TQobMapIndex::queryCells(float x0, float y0, float x1, float y1) const {
    // Unclamped cells first, so the margin reaches past a border cell only where the grid goes on.
    // The corners are put in order before the margin is added: widening a rectangle given from
    // its lower right corner first would narrow it instead.
    std::int64_t firstColumn = cellCoordinate(x0, cellWidth_, columnOffset_);
    std::int64_t firstRow = cellCoordinate(y0, cellHeight_, rowOffset_);
    std::int64_t lastColumn = cellCoordinate(x1, cellWidth_, columnOffset_);
    std::int64_t lastRow = cellCoordinate(y1, cellHeight_, rowOffset_);
    if (firstRow > lastRow) {
        std::swap(firstRow, lastRow);
    }
    if (firstColumn > lastColumn) {
        std::swap(firstColumn, lastColumn);
    }
    --firstColumn;
    --firstRow;
    ++lastColumn;
    ++lastRow;
    return {clampCell(firstColumn, columns_), clampCell(firstRow, rows_), clampCell(lastColumn, columns_),
            clampCell(lastRow, rows_)};
}

// Every cell is counted first so that `out` is reserved once. Each non-empty cell adds one
// ascending run and its end to `bounds`. An object entered in several cells stays repeated.
void TQobMapIndex::collect(const TCellRange& r, std::vector<std::int32_t>& out,
                           std::vector<std::int32_t>& scratch) const {
    out.clear();
    if (!enabled_) {
        return;
    }
    size_t total = 0;
    for (int c = r.FirstColumn; c <= r.LastColumn; ++c) {
        for (int row = r.FirstRow; row <= r.LastRow; ++row) {
            total += cell(c, row).size();
        }
    }
    out.reserve(total);
    std::vector<size_t> bounds{0};
    for (int c = r.FirstColumn; c <= r.LastColumn; ++c) {
        for (int row = r.FirstRow; row <= r.LastRow; ++row) {
            const std::vector<std::int32_t>& items = cell(c, row);
            if (!items.empty()) {
                out.insert(out.end(), items.begin(), items.end());
                bounds.push_back(out.size());
            }
        }
    }
    mergeRuns(out, bounds, scratch);
}

// The reference stays valid, and its contents unchanged, only until the next Query() or Clear().
const std::vector<std::int32_t>& TQobMapIndex::Query(float x0, float y0, float x1, float y1) {
    collect(queryCells(x0, y0, x1, y1), result_, scratch_);
    return result_;
}

// `out` is not cleared: the candidates are added after whatever it already holds.
void TQobMapIndex::gather(float x0, float y0, float x1, float y1, std::vector<std::int32_t>& out) const {
    if (!enabled_) {
        return;
    }
    const TCellRange r = queryCells(x0, y0, x1, y1);
    for (int c = r.FirstColumn; c <= r.LastColumn; ++c) {
        for (int row = r.FirstRow; row <= r.LastRow; ++row) {
            const std::vector<std::int32_t>& items = cell(c, row);
            out.insert(out.end(), items.begin(), items.end());
        }
    }
}

// Local buffers let this be const and leave result_ untouched.
std::vector<std::int32_t> TQobMapIndex::candidates(float x0, float y0, float x1, float y1) const {
    std::vector<std::int32_t> out;
    std::vector<std::int32_t> scratch;
    collect(queryCells(x0, y0, x1, y1), out, scratch);
    return out;
}

// The object that was at `from` must already be out of the cells, or its entry and its successor's
// would both read from - 1. Cells stay ascending because every value at or above `from` moves
// alike.
void TQobMapIndex::ShiftDown(int from) {
    if (!enabled_) {
        return;
    }
    for (std::vector<std::int32_t>& cell : cells_) {
        for (std::int32_t& i : cell) {
            if (i >= from) {
                --i;
            }
        }
    }
}

// Example with removed {2, 5}: index 7 has two removed below it and becomes 5; index 3 has one and
// becomes 2. Removed indexes themselves must be out of the cells first. The mapping never reverses
// two survivors, so cells stay ascending.
void TQobMapIndex::ShiftDownPast(const std::vector<int>& removed) {
    if (!enabled_ || removed.empty()) {
        return;
    }
    for (std::vector<std::int32_t>& cell : cells_) {
        for (std::int32_t& i : cell) {
            if (i > removed.front()) {
                i -= std::int32_t(std::lower_bound(removed.begin(), removed.end(), i) - removed.begin());
            }
        }
    }
}

// Makes room for an object inserted at `from`, which AddObject(from) then enters.
void TQobMapIndex::ShiftUp(int from) {
    if (!enabled_) {
        return;
    }
    for (std::vector<std::int32_t>& cell : cells_) {
        for (std::int32_t& i : cell) {
            if (i >= from) {
                ++i;
            }
        }
    }
}

// Swapping with an empty vector frees each cell's memory, which clear() would keep; enabled_ is
// left as it is.
void TQobMapIndex::Clear() {
    for (std::vector<std::int32_t>& cell : cells_) {
        std::vector<std::int32_t>().swap(cell);
    }
    result_.clear();
}

// The upper bound kExtent still leaves one column or row.
void TQobMapIndex::SetCellSize(int width, int height) {
    // Cells must be at least 100 units and leave at least one column and row.
    width = std::clamp(width, 100, kExtent);
    height = std::clamp(height, 100, kExtent);
    if (width == cellWidth_ && height == cellHeight_) {
        return;
    }
    // New sizes change every cell coordinate, so the grid is allocated again and filled from the
    // list, if enabled.
    Clear();
    cellWidth_ = width;
    cellHeight_ = height;
    allocate();
    Rebuild();
}

// Turning on fills the grid from the whole list; turning off frees it. Repeating the current state
// does nothing.
void TQobMapIndex::Enable(bool on) {
    if (on && !enabled_) {
        enabled_ = true;
        Rebuild();
    } else if (!on && enabled_) {
        Clear();
        enabled_ = false;
    }
}

void TQobMapIndex::Rebuild() {
    Clear();
    if (!enabled_) {
        return;
    }
    for (int i = 0; i < int(list_.size()); ++i) {
        AddObject(i);
    }
}

// Unlike Rebuild, the cells keep their capacity and result_ is not touched.
void TQobMapIndex::Refill() {
    if (!enabled_) {
        return;
    }
    for (std::vector<std::int32_t>& cell : cells_) {
        cell.clear();
    }
    for (int i = 0; i < int(list_.size()); ++i) {
        AddObject(i);
    }
}

// No bounds check: column and row must lie inside the grid.
const std::vector<std::int32_t>& TQobMapIndex::cell(int column, int row) const {
    return cells_[size_t(column) * rows_ + row];
}

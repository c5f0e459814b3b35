// Grid index maintenance and queries.
#include "map/MapIndex.h"

#include "map/MapRound.h"

#include <algorithm>

TQobMapIndex::TQobMapIndex(const TQobMapList& list)
    : list_(list) {
    allocate();
}

void TQobMapIndex::allocate() {
    columns_ = std::max(1, kExtent / cellWidth_);
    rows_ = std::max(1, kExtent / cellHeight_);
    columnOffset_ = columns_ / 2;
    rowOffset_ = rows_ / 2;
    cells_.assign(size_t(columns_) * rows_, {});
}

int TQobMapIndex::columnOf(float x) const {
    return std::clamp(roundInt(double(x) / cellWidth_) + columnOffset_, 0, columns_ - 1);
}

int TQobMapIndex::rowOf(float y) const {
    return std::clamp(roundInt(double(y) / cellHeight_) + rowOffset_, 0, rows_ - 1);
}

TCellRange TQobMapIndex::cellsOf(float x0, float y0, float x1, float y1) const {
    return {columnOf(x0), rowOf(y0), columnOf(x1), rowOf(y1)};
}

TCellRange TQobMapIndex::ObjectCells(int index) const {
    if (index < 0 || index >= int(list_.size())) {
        return {};
    }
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

void TQobMapIndex::AddObject(int index) {
    if (!enabled_) {
        return;
    }
    const TCellRange r = ObjectCells(index);
    for (int c = r.FirstColumn; c <= r.LastColumn; ++c) {
        for (int row = r.FirstRow; row <= r.LastRow; ++row) {
            std::vector<std::int32_t>& cell = cellAt(c, row);
            if (std::find(cell.begin(), cell.end(), index) == cell.end()) {
                if (cell.size() == cell.capacity()) {
                    // Grow by about a tenth of the cell size so dense cells are not reallocated per object.
                    cell.reserve(cell.size() + std::max(1, cellWidth_ / 10));
                }
                cell.push_back(index);
            }
        }
    }
}

void TQobMapIndex::RemoveObject(const TCellRange& range, int index) {
    if (!enabled_) {
        return;
    }
    for (int c = std::max(range.FirstColumn, 0); c <= std::min(range.LastColumn, columns_ - 1); ++c) {
        for (int row = std::max(range.FirstRow, 0); row <= std::min(range.LastRow, rows_ - 1); ++row) {
            std::vector<std::int32_t>& cell = cellAt(c, row);
            const auto it = std::find(cell.begin(), cell.end(), index);
            if (it != cell.end()) {
                cell.erase(it);
            }
        }
    }
}

const std::vector<std::int32_t>& TQobMapIndex::Query(float x0, float y0, float x1, float y1) {
    result_.clear();
    if (!enabled_) {
        return result_;
    }
    // Unclamped cells first, so the margin reaches past a border cell only where the grid goes on.
    int firstColumn = roundInt(double(x0) / cellWidth_) + columnOffset_ - 1;
    int firstRow = roundInt(double(y0) / cellHeight_) + rowOffset_ - 1;
    int lastColumn = roundInt(double(x1) / cellWidth_) + columnOffset_ + 1;
    int lastRow = roundInt(double(y1) / cellHeight_) + rowOffset_ + 1;
    if (firstRow > lastRow) {
        std::swap(firstRow, lastRow);
    }
    if (firstColumn > lastColumn) {
        std::swap(firstColumn, lastColumn);
    }
    firstColumn = std::clamp(firstColumn, 0, columns_ - 1);
    lastColumn = std::clamp(lastColumn, 0, columns_ - 1);
    firstRow = std::clamp(firstRow, 0, rows_ - 1);
    lastRow = std::clamp(lastRow, 0, rows_ - 1);
    size_t total = 0;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int row = firstRow; row <= lastRow; ++row) {
            total += cellAt(c, row).size();
        }
    }
    result_.reserve(total);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const std::vector<std::int32_t>& cell = cellAt(c, row);
            result_.insert(result_.end(), cell.begin(), cell.end());
        }
    }
    std::sort(result_.begin(), result_.end());
    return result_;
}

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

void TQobMapIndex::Clear() {
    for (std::vector<std::int32_t>& cell : cells_) {
        std::vector<std::int32_t>().swap(cell);
    }
    result_.clear();
}

void TQobMapIndex::SetCellSize(int width, int height) {
    // Cells must be at least 100 units and leave at least one column and row.
    width = std::clamp(width, 100, kExtent);
    height = std::clamp(height, 100, kExtent);
    if (width == cellWidth_ && height == cellHeight_) {
        return;
    }
    Clear();
    cellWidth_ = width;
    cellHeight_ = height;
    allocate();
    Rebuild();
}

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

const std::vector<std::int32_t>& TQobMapIndex::cell(int column, int row) const {
    return cells_[size_t(column) * rows_ + row];
}

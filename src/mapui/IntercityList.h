// The rows of an intercity list with their hidden cells, as a tree laid flat: a number or train
// row, under it the rows it opened (runs, then their stops), each a level deeper.
#pragma once

#include "catalog/TransportRows.h"

#include <vector>

class TIntercityList {
public:
    void Clear() { rows_.clear(); }
    void Append(TTransportRow row) { rows_.push_back({std::move(row), 0}); }
    // Opens these rows under row r, one level deeper; false when r is no row.
    bool InsertBelow(int r, std::vector<TTransportRow> rows);
    // Takes away every row opened under row r (and under those); false when none is open.
    bool RemoveBelow(int r);

    int count() const { return int(rows_.size()); }
    bool validRow(int r) const { return r >= 0 && r < count(); }
    const TTransportRow& row(int r) const { return rows_[size_t(r)].Row; }
    int level(int r) const { return rows_[size_t(r)].Level; }
    // The hidden cell of row r, trimmed; "" outside the list.
    QString key(int r) const { return validRow(r) ? row(r).Key.trimmed() : QString(); }
    bool expanded(int r) const { return validRow(r + 1) && level(r + 1) > level(r); }

private:
    struct TRow {
        TTransportRow Row;
        int Level = 0;
    };
    std::vector<TRow> rows_;
};

// The rows of an intercity list.
#include "mapui/IntercityList.h"

// The new rows go right after r, one level deeper than r: if r is 2 at level 1, they land at 3, 4,
// … at level 2.
bool TIntercityList::InsertBelow(int r, std::vector<TTransportRow> rows) {
    if (!validRow(r)) {
        return false;
    }
    const int level = rows_[size_t(r)].Level + 1;
    std::vector<TRow> opened;
    opened.reserve(rows.size());
    for (TTransportRow& row : rows) {
        opened.push_back({std::move(row), level});
    }
    rows_.insert(rows_.begin() + r + 1, std::make_move_iterator(opened.begin()),
                 std::make_move_iterator(opened.end()));
    return true;
}

// end walks down while rows are deeper than r: levels 0,1,2,1,0 with r=0 stop at 4, erasing rows 1
// to 3.
bool TIntercityList::RemoveBelow(int r) {
    if (!expanded(r)) {
        return false;
    }
    int end = r + 1;
    while (validRow(end) && level(end) > level(r)) {
        ++end;
    }
    rows_.erase(rows_.begin() + r + 1, rows_.begin() + end);
    return true;
}

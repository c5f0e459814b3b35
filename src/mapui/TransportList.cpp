// The rows of the transport list.
#include "mapui/TransportList.h"

bool TTransportList::InsertBelow(int r, TTransportRow row) {
    if (!validRow(r)) {
        return false;
    }
    // An empty key is what makes isExpansion true for the new row, so expanded(r) then holds for
    // row r.
    row.Key.clear();
    rows_.insert(rows_.begin() + r + 1, std::move(row));
    return true;
}

bool TTransportList::RemoveExpansion(int r) {
    if (!expanded(r)) {
        return false;
    }
    rows_.erase(rows_.begin() + r + 1);
    return true;
}

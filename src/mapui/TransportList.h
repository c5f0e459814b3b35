// The rows of the transport list with the key of each row: stop and route rows, the expansion
// rows opened under them and the rows of the route finder.
#pragma once

#include "catalog/TransportRows.h"

#include <vector>

// The hidden cell of a row that says something of the list itself (it found nothing).
inline const QString kNoticeRowKey = QStringLiteral("-");

class TTransportList {
public:
    void Clear() { rows_.clear(); }
    void Append(TTransportRow row) { rows_.push_back(std::move(row)); }
    // Opens an expansion row under row r; false when r is no row.
    bool InsertBelow(int r, TTransportRow row);
    // Takes away the expansion row under row r; only ever an expansion: false when there is none.
    bool RemoveExpansion(int r);

    int count() const { return int(rows_.size()); }
    bool validRow(int r) const { return r >= 0 && r < count(); }
    const TTransportRow& row(int r) const { return rows_[size_t(r)]; }
    // The hidden cell of row r, trimmed; "" outside the list.
    QString key(int r) const { return validRow(r) ? rows_[size_t(r)].Key.trimmed() : QString(); }
    bool isExpansion(int r) const { return validRow(r) && rows_[size_t(r)].Key.isEmpty(); }
    // Whether row r has an expansion open under it.
    bool expanded(int r) const { return validRow(r) && !isExpansion(r) && isExpansion(r + 1); }

private:
    std::vector<TTransportRow> rows_;
};

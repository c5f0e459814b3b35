// Rows of the intercity bus and train lists: a bus number or a train with the ids of its runs, a
// bus run, and the settlements or stations of a run, in the transport list's styles and links.
#pragma once

#include "catalog/IntercityData.h"
#include "catalog/TransportRows.h"

#include <vector>

namespace IntercityRows {

// "Пн".."Вс" of the digits present, in order, joined by ","; "Ежедневно" for every day.
QString DayNames(const QString& days);
// The ids of a row's hidden cell ("1, 2, 3"): what does not read as an integer is left out.
std::vector<int> IdsOfKey(const QString& key);

// Consecutive runs of one number form one row; its hidden cell holds their ids joined by ", ".
std::vector<TTransportRow> BusNumberRows(const std::vector<TIntercityRun>& runs);
std::vector<TTransportRow> TrainRows(const std::vector<TIntercityRun>& trains);
// A run under its number's row; its hidden cell is "p" and its id.
TTransportRow BusRunRow(const TIntercityRun& run);
// A settlement of a bus run, or a station of a train with its time; the hidden cell is empty.
TTransportRow StopRow(const TIntercityStop& stop, TIntercityKind kind);

} // namespace IntercityRows

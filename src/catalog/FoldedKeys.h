// The distinct values of a catalogue table's text column with their keys folded as the
// catalogue's collation compares them, kept in the connection's temporary schema (never in the
// module's file) and made on first use, so that "column = :value COLLATE UNOCASE" reaches its
// rows through the column's plain index instead of comparing the value with every row.
#pragma once

#include <QString>

class SqlConnection;

namespace FoldedKeys {

// A condition on the row `alias` of `table` that holds for every row whose `column` equals the
// parameter `param` (":name") without regard to case, and only for rows whose value folds to
// the same key; the caller keeps its exact condition beside it. Empty when the column cannot
// have keys (the table is missing, or the column holds values other than text).
QString candidates(SqlConnection& connection, const QString& table, const QString& column,
                   const QString& alias, const QString& param);

// The keys themselves for joins: the temporary table ("temp." and its name) of the column's
// distinct values `v` with their keys `k`, indexed by key; empty when the column cannot have keys.
QString keyTable(SqlConnection& connection, const QString& table, const QString& column);

} // namespace FoldedKeys

// A query that one feature owns and runs on the catalogue connection of the data module, so that
// no feature reads a query another one left open.
#pragma once

#include "platform/SqlQuery.h"

#include <optional>

class TDataModule3;

class TFeatureQuery {
public:
    // The feature's query on Data's catalogue connection. It is made on first use, since a
    // feature may be built before its window has a data module. Living on that connection, it
    // is closed with the data module's own tables at a module switch: it never keeps the old
    // database open nor gives its rows again.
    SqlQuery& on(TDataModule3& Data);

private:
    std::optional<SqlQuery> query_;
};

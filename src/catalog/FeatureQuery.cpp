// A feature's own query, made on the data module's catalogue connection when first asked for.
#include "catalog/FeatureQuery.h"

#include "catalog/DataModule.h"

SqlQuery& TFeatureQuery::on(TDataModule3& Data) {
    if (!query_ || query_->connection() != &Data.ADOConnection1) {
        query_.reset();
        query_.emplace(Data.ADOConnection1);
    }
    return *query_;
}

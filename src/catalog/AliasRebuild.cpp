#include "catalog/AliasRebuild.h"

#include "platform/SqlTransaction.h"

namespace AliasRebuild {

bool Rebuild(SqlConnection& catalogue, QString& error) {
    // Deleting and inserting apart would leave the catalogue without synonyms when the insert fails.
    // length() counts characters of the stored text, so a Cyrillic alias counts as its letters.
    return ExecInTransaction(
        catalogue,
        {{QStringLiteral("DELETE FROM baseSin"), {}},
         {QStringLiteral("INSERT INTO baseSin (IDF, Name) SELECT IDF, Alias AS Name FROM baseFirm "
                         "WHERE length(Alias) >= :len"),
          {{QStringLiteral("len"), kMinAliasLength}}}},
        error);
}

} // namespace AliasRebuild

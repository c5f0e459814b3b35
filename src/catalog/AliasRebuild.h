// The synonym table rebuilt from the firms' aliases, for the people who prepare module data.
#pragma once

#include <QString>

class SqlConnection;

namespace AliasRebuild {

// Aliases shorter than this many characters are no synonyms.
inline constexpr int kMinAliasLength = 3;

// Replaces every row of baseSin with the firms' aliases of at least kMinAliasLength characters,
// in one transaction: on any failure the old rows stay, `error` says why and the result is false.
bool Rebuild(SqlConnection& catalogue, QString& error);

} // namespace AliasRebuild

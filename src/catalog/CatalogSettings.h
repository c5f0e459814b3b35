// Settings of the catalogue that are fixed for an installation, kept in one place.
#pragma once

#include <QString>

namespace CatalogSettings {

// The two developer phrases of the phone box: the hidden developer command and the rebuild of
// the aliases.
inline const QString kDeveloperPhrase = QStringLiteral("пахнуть стены облако");
inline const QString kAliasPhrase = QStringLiteral("quibsotal");

// The provider listed first at a house served by several networks.
inline constexpr int kLeadProviderId = 20082;

// The module with court districts.
inline const QString kCourtDistrictModule = QStringLiteral("Абакан");

// The phone and web searches list at most this many firms.
inline constexpr int kQuickSearchLimit = 100;

// The blink times of the appearance settings that are no number of seconds.
inline constexpr int kNoBlinkTime = 0;
inline constexpr int kEndlessBlinkTime = 21;

} // namespace CatalogSettings

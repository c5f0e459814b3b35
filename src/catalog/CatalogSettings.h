// Settings of the catalogue that are fixed for an installation, kept in one place.
#pragma once

#include <QString>

namespace CatalogSettings {

// The maker's web site, and the one for the second country's modules.
inline const QString kMakerSite = QStringLiteral("https://quelto.example");
inline const QString kMakerSiteUa = QStringLiteral("https://ua.quelto.example");

// The maker's redirect page; a firm's web link opens it with "?redir=" and the firm's address.
inline const QString kRedirectAddress = kMakerSite + QStringLiteral("/redir.php");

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

// Settings of the program's own files and addresses, kept in one place. They are fixed for an
// installation, not chosen by the user.
#pragma once

#include "catalog/CatalogSettings.h"

#include <QString>

namespace AppSettings {

// Pass phrase of the map and the two rubric tree files of every module.
inline const QString kModuleFilePhrase = QStringLiteral("503917246");
// Pass phrase of the module list.
inline const QString kModuleListPhrase = QStringLiteral("wm5184");

// The module list, relative to the program folder.
inline const QString kModuleListFile = QStringLiteral("DataA/datalist.edf");

// The maker's web site, and the one for the second country's modules.
inline const QString& kMakerSite = CatalogSettings::kMakerSite;
inline const QString& kMakerSiteUa = CatalogSettings::kMakerSiteUa;
// The maker's address that the about box writes to.
inline const QString kMakerMail = QStringLiteral("info@quelto.example");
// Where letters to the developers go when a module's ".ini" names no address for the topic.
inline const QString kFeedbackAddress = QStringLiteral("feedback@quelto.example");

// Bounds on what the enciphered module files may hold; anything larger is a damaged file.
inline constexpr qint64 kMaxModuleFileSize = qint64(1) << 30;
inline constexpr qint64 kMaxMapFileSize = qint64(1) << 30;
inline constexpr qint64 kMaxModuleListSize = qint64(1) << 20;

// Name of the single-instance guard.
inline const QString kInstanceName = QStringLiteral("OwnMutexQel");

// Where the data preparers' hidden commands read and write their files; empty: the current folder.
inline const QString kDeveloperFolder;
// The files of those commands inside that folder.
inline const QString kDeveloperTreeFile = QStringLiteral("tree1.qth");
inline const QString kDeveloperIdTreeFile = QStringLiteral("tree2.qtb");
inline const QString kDeveloperMarshFile = QStringLiteral("marsh.xml");
inline const QString kDeveloperBannerNames = QStringLiteral("set.txt");
inline const QString kDeveloperBannerFolder = QStringLiteral("seti");
inline const QString kDeveloperBannerPicture = QStringLiteral("forum.bmp");
inline const QString kDeveloperMonumentFile = QStringLiteral("monuments.txt");
// The city named in the stops and routes file.
inline const QString kMarshCityName = QStringLiteral("Красноярск");
// The firm of the fixed banner that the developer command replaces.
inline constexpr int kFixedBannerFirm = 2551;

// The application title.
inline const QString kApplicationTitle = QStringLiteral("Квелто");

} // namespace AppSettings

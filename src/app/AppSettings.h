// Settings of the program's own files and addresses, kept in one place. They are fixed for an
// installation, not chosen by the user.
#pragma once

#include "catalog/SiteSettings.h"

#include <QString>

namespace AppSettings {

// Pass phrase of the map and the two rubric tree files of every module.
inline const QString kModuleFilePhrase = QStringLiteral("503917246");
// Pass phrase of the module list.
inline const QString kModuleListPhrase = QStringLiteral("wm5184");

// The module list, relative to the program folder.
inline const QString kModuleListFile = QStringLiteral("DataA/datalist.edf");

// The web and mail addresses of the installation ("[sites]" of the program folder's "set.ini"),
// read once; an address it does not name is empty and its action is disabled or left out.
const TSiteSettings& sites();
// Puts other addresses in their place (tests), returning those that were there.
TSiteSettings replaceSites(TSiteSettings sites);
// The hint of an action whose address is not configured (key "no_address" of the language file).
inline const QString kNoAddressHint =
    QStringLiteral("Адрес не задан в настройках программы (set.ini, [sites])");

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

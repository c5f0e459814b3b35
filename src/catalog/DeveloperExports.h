// The banner and monument work of the data preparers' hidden commands: the fixed banner replaced,
// the network banners' file names, and the house of every monument.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class SqlConnection;
class TPlentorCore;

namespace DeveloperExports {

// Puts `picture` in place of the first record of basePb, under firm `idf`, in one transaction: on
// any failure the old record stays and `error` says why.
bool ReplaceFixedBanner(SqlConnection& catalogue, int idf, const QByteArray& picture, QString& error);

// The lines "key=value" of the names file as value -> key (a later line wins).
QHash<QString, QString> BannerNames(const QString& text);
// The name of a network's banner file: the key named for its id, or "_" + id when there is none
// or when the key is no plain file name (a separator, "..", a drive or a control character).
QString BannerFileName(const QHash<QString, QString>& names, int idf);

// The spiral around a monument turns at most this often before the monument is left out.
inline constexpr int kMonumentTurns = 10;

// The street and house of an object at the point (x, y), if any.
std::optional<QString> HouseAt(TPlentorCore& map, float x, float y);
// For every monument of the map with a row in baseDom and a house near it: id;info;street, house.
QStringList MonumentLines(SqlConnection& catalogue, TPlentorCore& map, QString& error);

} // namespace DeveloperExports

/*
 * Carries out the data preparers' exports. It replaces the first basePb row in one transaction,
 * maps network ids to banner file names read from a names file, and pairs each monument on the map
 * with a nearby house. MonumentLines copies the monument objects, then for each one walks a spiral
 * in houseNear, which probes points with HouseAt until an object there has both a street and a
 * house. Only monuments with a baseDom row give a line. Failures come back through the `error`
 * out-parameter.
 */
#include "catalog/DeveloperExports.h"

#include "catalog/MapKinds.h"
#include "map/PlentorCore.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/SqlTransaction.h"

#include <QtMath>

#include <algorithm>

namespace DeveloperExports {

bool ReplaceFixedBanner(SqlConnection& catalogue, int idf, const QByteArray& picture, QString& error) {
    // The delete takes the row with the smallest rowid as the first record, and both statements
    // share one transaction, so the delete stands only together with the insert.
    return ExecInTransaction(
        catalogue,
        {{QStringLiteral("DELETE FROM basePb WHERE rowid = (SELECT MIN(rowid) FROM basePb)"), {}},
         {QStringLiteral("INSERT INTO basePb (IDF, Gif) VALUES (:idf, :gif)"),
          {{QStringLiteral("idf"), idf}, {QStringLiteral("gif"), picture}}}},
        error);
}

QHash<QString, QString> BannerNames(const QString& text) {
    QHash<QString, QString> names;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        // eq > 0 skips lines without "=" (index -1) and lines starting with it (index 0);
        // "logo.gif = 42" gives names["42"] = "logo.gif", and a later line naming 42 replaces it.
        if (eq > 0) {
            names.insert(line.mid(eq + 1).trimmed(), line.left(eq).trimmed());
        }
    }
    return names;
}

namespace {

// The names file comes from outside: a name must stay one file inside the banners' folder.
bool plainFileName(const QString& name) {
    // An empty name also lands here, which is how a missing key turns into the "_" fallback.
    if (name.isEmpty() || name.contains(QStringLiteral("..")) || name.contains(u':')) {
        return false;
    }
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c == u'/' || c == u'\\' || c.unicode() < 0x20; });
}

} // namespace

QString BannerFileName(const QHash<QString, QString>& names, int idf) {
    const QString key = names.value(QString::number(idf));
    // For idf 7 with no entry, value() gives an empty string, plainFileName rejects it, and the
    // result is "_7".
    return plainFileName(key) ? key : u'_' + QString::number(idf);
}

std::optional<QString> HouseAt(TPlentorCore& map, float x, float y) {
    if (!map.FindObjectsAt(x, y)) {
        return std::nullopt;
    }
    const std::vector<int> found = map.FoundObjects;
    for (const int index : found) {
        TAdres address;
        map.GetObjectAddress(map.Objects()[std::size_t(index)], address);
        // The first found object that has both a street and a house wins; objects lacking either
        // are passed over.
        if (!address.Street.isEmpty() && !address.House.isEmpty()) {
            return address.Street + QStringLiteral(", ") + address.House;
        }
    }
    return std::nullopt;
}

namespace {

// A spiral out from the monument's first corner: steps of k half widths at 15 degree turns, k
// growing by one each full turn, ending after kMonumentTurns turns.
std::optional<QString> houseNear(TPlentorCore& map, const TQOBMapObjectMem& monument) {
    float left = monument.Frame[0].X;
    float right = left;
    for (const TQobMapPoint& p : monument.Frame) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
    }
    // With a frame of zero width, half is 0, and every probe falls on the first corner.
    const double half = (right - left) / 2.0;
    double x = monument.Frame[0].X;
    double y = monument.Frame[0].Y;
    // The point is probed before each move, so the first corner is tried first; a runs 0, 15, …,
    // 3600, giving 241 probes for 10 turns.
    for (int a = 0;; a += 15) {
        if (auto house = HouseAt(map, float(x), float(y))) {
            return house;
        }
        if (a >= kMonumentTurns * 360) {
            return std::nullopt;
        }
        // k is 1 for a from 0 to 345 and 2 from 360 to 705; at a = 375, for example, the step is 2
        // half widths at 375 (that is, 15) degrees.
        const int k = 1 + a / 360;
        x += std::cos(qDegreesToRadians(double(a))) * k * half;
        y += std::sin(qDegreesToRadians(double(a))) * k * half;
    }
}

} // namespace

QStringList MonumentLines(SqlConnection& catalogue, TPlentorCore& map, QString& error) {
    // Cleared, so that an empty result with no error means no monument matched.
    error.clear();
    // Copies first: the searches may not move the list under the loop.
    std::vector<TQOBMapObjectMem> monuments;
    for (const TQOBMapObjectMem& object : map.Objects()) {
        if (object.Kind == MapKind::Monument) {
            monuments.push_back(object.plainCopy());
        }
    }
    QStringList lines;
    SqlQuery q(catalogue);
    for (const TQOBMapObjectMem& monument : monuments) {
        const std::optional<QString> house = houseNear(map, monument);
        if (!house) {
            continue;
        }
        q.setSql(QStringLiteral("SELECT Info FROM baseDom WHERE ID = :id"));
        q.setParam(QStringLiteral("id"), monument.ID);
        // The first failed query drops the lines gathered so far and returns an empty list with
        // `error` set.
        if (!q.open()) {
            error = q.errorString();
            return {};
        }
        // For id 15 with Info "x" and house "Street, 3", the line is "15;x;Street, 3".
        if (!q.isEmpty()) {
            lines << QString::number(monument.ID) + u';' + q.fieldByName(u"Info").asString() + u';' + *house;
        }
    }
    return lines;
}

} // namespace DeveloperExports

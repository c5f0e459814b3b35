// The view and blink calls of the catalogue on the map control.
#include "catalog/MapFound.h"

#include "map/Plentor.h"
#include "platform/Cp1251.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// The blink list rides on the control until the control keeps one itself.
constexpr char kBlinkProperty[] = "queltoFoundBlink";

// A dictionary id by exact name or, with `like`, the first name (in dictionary order) holding
// the query's words in order.
int findName(const TMapDictionary& dictionary, const QString& name, bool like) {
    const int exact = dictionary.find(name);
    if (exact >= 0 || !like) {
        return exact;
    }
    const QString q = name.trimmed().toUpper();
    if (q.isEmpty()) {
        return -1;
    }
    std::vector<QByteArray> words;
    for (const QString& w : q.split(u' ')) {
        words.push_back(Cp1251::upper(Cp1251::encode(w)));
    }
    if (words.back().isEmpty()) {
        words.pop_back();
    }
    for (const auto& [key, id] : dictionary.entries()) {
        QByteArrayView rest(key);
        bool match = true;
        for (const QByteArray& w : words) {
            const qsizetype at = w.isEmpty() ? -1 : rest.indexOf(w);
            if (at < 0) {
                match = false;
                break;
            }
            rest = rest.sliced(at + w.size());
        }
        if (match) {
            return id;
        }
    }
    return -1;
}

} // namespace

int FindAddressOnMap(TPlentorCore& map, int Kind, const QString& Town, const QString& Street,
                     const QString& House, bool like) {
    map.FoundObjects.clear();
    const TMapDocument& doc = map.Document();
    int town = -1;
    if (!Town.isEmpty()) {
        town = findName(doc.Towns, Town, like);
        if (town < 0) {
            return -1;
        }
    }
    const int street = findName(doc.Streets, Street, like);
    if (street < 0) {
        return -1;
    }
    const QString house = House.toUpper().trimmed();
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
        const TAddressBlock* a = o.address();
        if (!a || (Kind >= 0 && o.Kind != Kind) || (!Town.isEmpty() && a->TownId != town)) {
            continue;
        }
        if ((a->StreetId == street && Cp1251::decode(a->House.view()).toUpper() == house) ||
            (a->Street1Id == street && Cp1251::decode(a->House1.view()).toUpper() == house)) {
            map.FoundObjects.push_back(i);
        }
    }
    return map.FoundObjects.empty() ? -1 : map.FoundObjects.front();
}

void ShowFoundObjects(TPlentor& map, const std::vector<int>& objects, int scale) {
    std::vector<int> valid;
    for (const int i : objects) {
        if (i >= 0 && i < map.ObjectCount()) {
            valid.push_back(i);
        }
    }
    if (valid.empty()) {
        return;
    }
    const TQOBMapObjectMem& first = map.Objects()[std::size_t(valid.front())];
    double minX = first.Frame[0].X;
    double minY = first.Frame[0].Y;
    double maxX = first.Frame[2].X;
    double maxY = first.Frame[2].Y;
    for (std::size_t k = 1; k < valid.size(); ++k) {
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(valid[k])];
        minX = std::min(minX, double(o.Frame[0].X));
        minY = std::min(minY, double(o.Frame[0].Y));
        maxX = std::max(maxX, double(o.Frame[2].X));
        maxY = std::max(maxY, double(o.Frame[2].Y));
    }
    const double w = std::abs(maxX - minX);
    const double h = std::abs(maxY - minY);
    const double fit = std::min({100.0 * map.ClientWidth() / (w == 0 ? 0.1 : w),
                                 100.0 * map.ClientHeight() / (h == 0 ? 0.1 : h), double(map.ScaleFind())});
    map.CenterAt(float(minX + w / 2), float(minY + h / 2), scale >= 0 ? double(scale) : fit);
}

void SetFoundBlink(TPlentor& map, const std::vector<int>& objects) {
    map.setProperty(kBlinkProperty, QVariant::fromValue(QList<int>(objects.begin(), objects.end())));
}

std::vector<int> FoundBlinkObjects(const TPlentor& map) {
    const QList<int> list = map.property(kBlinkProperty).value<QList<int>>();
    return std::vector<int>(list.begin(), list.end());
}

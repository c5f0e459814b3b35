// The view and blink calls of the catalogue on the map control.
#include "catalog/MapFound.h"

#include "map/Plentor.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// The blink list rides on the control until the control keeps one itself.
constexpr char kBlinkProperty[] = "queltoFoundBlink";

} // namespace

void ShowFoundObjects(TPlentor& map, const std::vector<int>& objects, int scale) {
    // Indices outside the map's objects are dropped. When none remain, the view stays as it was.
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
    // Frame[0] and Frame[2] are taken as opposite corners of an object's frame, and the union of
    // all frames is built from them.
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
    // Each axis gives 100 times the client size divided by the frame's extent, and the smallest of
    // the two and ScaleFind wins. For example, an 800 by 600 view and a 400 by 100 frame give
    // min(200, 600, ScaleFind). A zero extent counts as 0.1, so a single point takes the ScaleFind
    // limit.
    const double fit = std::min({100.0 * map.ClientWidth() / (w == 0 ? 0.1 : w),
                                 100.0 * map.ClientHeight() / (h == 0 ? 0.1 : h), double(map.ScaleFind())});
    map.CenterAt(float(minX + w / 2), float(minY + h / 2), scale >= 0 ? double(scale) : fit);
}

void SetFoundBlink(TPlentor& map, const std::vector<int>& objects) {
    // The list is kept as a QList<int> dynamic property of the control. FoundBlinkObjects reads it
    // back and gets an empty list when none was ever set.
    map.setProperty(kBlinkProperty, QVariant::fromValue(QList<int>(objects.begin(), objects.end())));
}

std::vector<int> FoundBlinkObjects(const TPlentor& map) {
    const QList<int> list = map.property(kBlinkProperty).value<QList<int>>();
    return std::vector<int>(list.begin(), list.end());
}

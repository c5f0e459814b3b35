// What the outlining and measuring tools ask of the map: the objects inside a region, the two
// region events, the length of a measure line, and a dragged object written back into its slot.
#include "map/PlentorCore.h"

#include <algorithm>
#include <cmath>

void TPlentorCore::SelectInRegion(std::span<const TQobMapPoint> Points) {
    SelectedObjects.clear();
    if (Points.empty()) {
        return;
    }
    float rx0 = Points[0].X, ry0 = Points[0].Y, rx1 = Points[0].X, ry1 = Points[0].Y;
    for (const TQobMapPoint& p : Points) {
        rx0 = std::min(rx0, p.X);
        ry0 = std::min(ry0, p.Y);
        rx1 = std::max(rx1, p.X);
        ry1 = std::max(ry1, p.Y);
    }
    const TMapDocument& doc = *document_;
    // The renderer's compact copy of the frames is read when it covers the list: a scan of it
    // touches far less memory than the records.
    const bool compact = doc.Draw.inStep();
    // An object is inside when the lowest and the highest corners of its frame are; kinds,
    // layers and filters do not count, so hidden objects are selected too. Corners outside the
    // region's box are outside the region, which spares most of the polygon tests.
    const auto inside = [&](int i) {
        const TQobMapPoint* f = compact ? doc.Draw.entry(i).Frame : doc.Objects[size_t(i)].Frame;
        const float x0 = std::min({f[0].X, f[1].X, f[2].X, f[3].X});
        const float y0 = std::min({f[0].Y, f[1].Y, f[2].Y, f[3].Y});
        const float x1 = std::max({f[0].X, f[1].X, f[2].X, f[3].X});
        const float y1 = std::max({f[0].Y, f[1].Y, f[2].Y, f[3].Y});
        if (x0 < rx0 || y0 < ry0 || x1 > rx1 || y1 > ry1) {
            return false;
        }
        return PointInPolygon(Points, x0, y0) && PointInPolygon(Points, x1, y1);
    };
    if (!useIndex_ || !doc.Index.enabled()) {
        for (int i = 0; i < ObjectCount(); ++i) {
            if (inside(i)) {
                SelectedObjects.push_back(i);
            }
        }
        return;
    }
    // The index gives the candidates ascending, an object in several cells as neighbours, so
    // skipping a repeat of the last one keeps each once without searching the selection.
    const std::vector<std::int32_t> candidates = doc.Index.candidates(rx0, ry0, rx1, ry1);
    int last = -1;
    for (const std::int32_t i : candidates) {
        if (i == last || !doc.validIndex(i)) {
            continue;
        }
        last = i;
        if (inside(i)) {
            SelectedObjects.push_back(i);
        }
    }
}

void TPlentorCore::RegionChanged() {
    SelectInRegion(RegionPath);
    if (OnRegion) {
        OnRegion(this, SelectedObjects);
    }
}

void TPlentorCore::RegionDone() {
    if (!OnAfterRegion) {
        return;
    }
    SelectInRegion(RegionPath);
    OnAfterRegion(this, SelectedObjects);
}

double TPlentorCore::PolylineLength(std::span<const TQobMapPoint> Points) const {
    double sum = 0;
    for (size_t i = 1; i < Points.size(); ++i) {
        sum += std::hypot(double(Points[i].X) - Points[i - 1].X, double(Points[i].Y) - Points[i - 1].Y);
    }
    return sum * Mashtab() / 1000.0;
}

void TPlentorCore::DoMeasure() {
    const double total = PolylineLength(MeasurePath);
    const size_t n = MeasurePath.size();
    const double last = n == 2 ? total : n > 2 ? PolylineLength(std::span(MeasurePath).last(2)) : 0.0;
    if (OnMeasure) {
        OnMeasure(this, total, last);
    }
}

void TPlentorCore::StoreEditBuffer() {
    TMapDocument& doc = *document_;
    if (!doc.validIndex(CurrentIndex)) {
        return;
    }
    const TCellRange oldCells = doc.Index.ObjectCells(CurrentIndex);
    const TLookupKey before = TLookupKey::of(doc.Objects[size_t(CurrentIndex)]);
    doc.Index.RemoveObject(oldCells, CurrentIndex);
    doc.Objects[size_t(CurrentIndex)] = CurrentObject;
    doc.objectReplaced(CurrentIndex, before);
    doc.Index.AddObject(CurrentIndex);
    RedrawPending = true;
}

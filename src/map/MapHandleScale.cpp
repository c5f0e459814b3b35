// Scaling by a resize handle.
#include "map/MapHandleScale.h"

#include "map/PlentorCore.h"
#include "map/ShapeTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// How one resize handle scales: the frame corner opposite it (C1..C4 as 0..3), the corner whose
// distance from the anchor is the reference, the axes it scales and whether it lies on the low
// (left, top) side of each.
struct THandleRule {
    int Anchor;
    int Dragged;
    bool ScalesX;
    bool ScalesY;
    bool LowX;
    bool LowY;
};

constexpr THandleRule kRules[8] = {
    {2, 0, true, true, true, true},    // 0: C1
    {2, 0, false, true, false, true},  // 1: top edge
    {3, 1, true, true, false, true},   // 2: C2
    {0, 1, true, false, false, false}, // 3: right edge
    {0, 2, true, true, false, false},  // 4: C3
    {0, 2, false, true, false, false}, // 5: bottom edge
    {1, 3, true, true, true, false},   // 6: C4
    {1, 3, true, false, true, false},  // 7: left edge
};

struct TAxisScale {
    bool On = false;
    double Anchor = 0;
    double Factor = 1;
    bool Low = false;

    float apply(float v) const {
        if (!On) {
            return v;
        }
        const double d = std::abs(Anchor - v) * Factor;
        return float(Low ? Anchor - d : Anchor + d);
    }
};

struct TScale {
    TAxisScale X;
    TAxisScale Y;
    void apply(TQobMapPoint& p) const {
        p.X = X.apply(p.X);
        p.Y = Y.apply(p.Y);
    }
};

double factor(double anchor, double pointer, double dragged) {
    const double extent = std::abs(anchor - dragged);
    return std::abs(anchor - pointer) / (extent == 0 ? 1 : extent);
}

TScale scaleOf(const TQobMapPoint* frame, const TQobMapPoint& pointer, bool keep, const THandleRule& rule) {
    const TQobMapPoint a = frame[rule.Anchor];
    const TQobMapPoint s = frame[rule.Dragged];
    TScale scale;
    scale.X = {rule.ScalesX, a.X, factor(a.X, pointer.X, s.X), rule.LowX};
    scale.Y = {rule.ScalesY, a.Y, factor(a.Y, pointer.Y, s.Y), rule.LowY};
    if (keep && rule.ScalesX && rule.ScalesY) {
        scale.X.Factor = scale.Y.Factor = std::min(scale.X.Factor, scale.Y.Factor);
    }
    return scale;
}

void scaleRecord(TQOBMapObjectMem& object, const TScale& scale) {
    if (TQobMapList* members = object.mutableChildren()) {
        for (TQOBMapObjectMem& member : *members) {
            scaleRecord(member, scale);
        }
    } else {
        moveShapePoints(object, [&scale](TQobMapPoint& p) { scale.apply(p); });
    }
    for (TQobMapPoint& corner : object.Frame) {
        scale.apply(corner);
    }
    scale.apply(object.Center);
}

} // namespace

void ScaleRecordByHandle(const TQOBMapObjectMem& Source, TQOBMapObjectMem& Target,
                         const TQobMapPoint& Pointer, bool KeepProportions, int HandleIndex) {
    if (HandleIndex < 0 || HandleIndex >= 8) {
        return;
    }
    // The frame is read before anything is written: Source may be Target.
    TQobMapPoint frame[4];
    std::copy(std::begin(Source.Frame), std::end(Source.Frame), frame);
    scaleRecord(Target, scaleOf(frame, Pointer, KeepProportions, kRules[HandleIndex]));
}

void TPlentorCore::ScaleObjectByHandle(const TQOBMapObjectMem& Source, TQOBMapObjectMem& Target,
                                       bool KeepProportions, int HandleIndex) {
    ScaleRecordByHandle(Source, Target, MouseWorld, KeepProportions, HandleIndex);
    ExtendExtent(Target.Frame[0], Target.Frame[2]);
}

// The scale limits, the key and wheel zoom steps and the highlight widths.
#include "mapui/MapScaleRules.h"

#include "map/MapRound.h"

#include <cstdlib>

// A scale of 300 or more becomes 299; for example, 450 gives 299. The result is then raised to
// minScale, which wins even when it is above 299.
double MapScale::Clamped(double scale, double minScale) {
    if (scale >= kRefuseAbove) {
        scale = kHighest;
    }
    return scale < minScale ? minScale : scale;
}

std::optional<MapScale::TZoomStep> MapScale::KeyZoomOut(double scale, bool city) {
    if (city) {
        if (scale > kCityKeyFloor) {
            return TZoomStep{scale / kKeyFactor, true};
        }
        // A city at scale 4 or below gets scale 1 written as it stands, even from below 1.
        return TZoomStep{1, false};
    }
    if (scale <= kRegionKeyFloor) {
        return std::nullopt;
    }
    return TZoomStep{scale / kKeyFactor, true};
}

std::optional<MapScale::TZoomStep> MapScale::KeyZoomIn(double scale) {
    // Exactly 300 still zooms, to 450, which Clamped then brings back to 299.
    if (scale > kRefuseAbove) {
        return std::nullopt;
    }
    return TZoomStep{scale * kKeyFactor, true};
}

int MapScale::DistrictPenWidth(double scale) {
    return roundInt(500 / scale);
}

// Example: with -40 pending, a delta of +60 drops the -40 and keeps 60, giving 0 notches. A delta
// of -250 from 0 gives -2 notches, because the division truncates, and keeps -10.
int TWheelZoom::AddDelta(int delta) {
    if ((delta > 0 && pending_ < 0) || (delta < 0 && pending_ > 0)) {
        // A turn the other way drops what was left of the last notch.
        pending_ = 0;
    }
    pending_ += delta;
    const int notches = pending_ / kNotch;
    pending_ -= notches * kNotch;
    return notches;
}

// With skip 2, two notches only count up and the third zooms. Zooming in above 300 is left
// unhandled and resets the count. Zooming out at or below the minimum sets the minimum at once,
// whatever the count.
TWheelZoom::TResult TWheelZoom::Notch(bool zoomIn, int skip, double scale, double minScale) {
    TResult r;
    if (zoomIn) {
        if (scale > MapScale::kRefuseAbove) {
            Counter = 0;
            r.Handled = false;
            return r;
        }
        if (Counter >= skip) {
            Counter = 0;
            r.Action = TAction::ZoomIn;
        } else {
            ++Counter;
        }
        return r;
    }
    if (scale <= minScale) {
        Counter = 0;
        r.Action = TAction::SetMinimum;
    } else if (Counter >= skip) {
        Counter = 0;
        r.Action = TAction::ZoomOut;
    } else {
        ++Counter;
    }
    return r;
}

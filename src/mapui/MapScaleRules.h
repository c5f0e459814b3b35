// The scale rules of the main window's map: limits, zoom steps of the keys, the wheel's skip
// counter and the highlight widths that follow the scale.
#pragma once

#include <optional>

namespace MapScale {
inline constexpr double kHighest = 299;     // a scale of kRefuseAbove or more is set back to this
inline constexpr double kRefuseAbove = 300; // keys and wheel refuse to zoom in above it
inline constexpr double kKeyFactor = 1.5;
inline constexpr double kWheelFactor = 1.8; // also Alt+click
inline constexpr double kCityKeyFloor = 4;  // city: at or below it the keys set scale 1
inline constexpr double kRegionKeyFloor = 0.012;
inline constexpr double kArrowStep = 2000; // world units at scale 1
inline constexpr double kHouseNumbersFrom = 35;
inline constexpr double kLogosAbove = 11;
inline constexpr double kDistrictHighlightBelow = 35;

// The scale a written scale is corrected to.
double Clamped(double scale, double minScale);

// A zoom of the keys: to Scale, about the pointer or (AtPoint false) written as it stands.
struct TZoomStep {
    double Scale = 0;
    bool AtPoint = true;
};
std::optional<TZoomStep> KeyZoomOut(double scale, bool city);
std::optional<TZoomStep> KeyZoomIn(double scale);

int DistrictPenWidth(double scale);
} // namespace MapScale

// The wheel: high-resolution wheels send parts of a notch, so steps are counted per notch of 120
// units; of the notches only every (skip + 1)-th zooms.
class TWheelZoom {
public:
    enum class TAction { None, ZoomIn, ZoomOut, SetMinimum };
    struct TResult {
        TAction Action = TAction::None;
        bool Handled = true;
    };
    static constexpr int kNotch = 120;

    // The whole notches the delta completes, with its sign; parts are kept for the next events.
    int AddDelta(int delta);
    // One notch; zoomIn tells the direction after the options' inversion.
    TResult Notch(bool zoomIn, int skip, double scale, double minScale);

    int Counter = 0; // notches since the last wheel zoom
private:
    int pending_ = 0;
};

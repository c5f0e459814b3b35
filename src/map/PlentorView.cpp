// View state of the map core: scale, window origin and the view's size in map units.
#include "map/PlentorCore.h"

// The view's size follows the scale the window was last laid out with, so that while
// OnChangeScale runs hosts still see the old view.
float TPlentorCore::ViewWidth() const {
    return float(clientWidth_ * 100.0 / layoutScale_);
}

float TPlentorCore::ViewHeight() const {
    return float(clientHeight_ * 100.0 / layoutScale_);
}

TQobMapPoint TPlentorCore::GetCenter() const {
    return {xWind_ + ViewWidth() / 2, yWind_ + ViewHeight() / 2};
}

void TPlentorCore::SetScale(double v) {
    // The world point at the centre of the view stays where it is.
    const TQobMapPoint centre = GetCenter();
    scale_ = v;
    fire(OnChangeScale);
    layoutScale_ = scale_;
    xWind_ = centre.X - ViewWidth() / 2;
    yWind_ = centre.Y - ViewHeight() / 2;
    RedrawPending = true;
    viewChanged(true);
}

void TPlentorCore::SetXWind(float v) {
    xWind_ = v;
    RedrawPending = true;
    viewChanged(true);
}

void TPlentorCore::SetYWind(float v) {
    yWind_ = v;
    RedrawPending = true;
    viewChanged(true);
}

void TPlentorCore::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

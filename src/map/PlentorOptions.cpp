// The map core's answer to a changed option: the drawing state follows the options and the
// picture is rendered again.
#include "map/PlentorCore.h"

#include <cmath>
#include <numbers>

namespace {

// Turns the offset (dx, dy) by `degrees` counter-clockwise on the screen (y grows downwards).
QPointF rotated(double dx, double dy, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {dx * std::cos(a) + dy * std::sin(a), -dx * std::sin(a) + dy * std::cos(a)};
}

} // namespace

void TPlentorCore::OptionsChanged() {
    drawingOptionsChanged();
    // A line far on the side away from the lean of the walls: walls farther from it are drawn first.
    const QPointF c(xWind_ + viewWidth() / 2, yWind_ + viewHeight() / 2);
    const double angle = options_.View3DAngle();
    referenceLine3D_ = QLineF(c + rotated(-1e9, -1e9, angle), c + rotated(-1e9, 1e9, angle));
    RedrawPending = true;
    viewChanged(true);
}

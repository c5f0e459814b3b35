// The size, bound and render value of exported map pictures.
#include "map/PictureExport.h"

#include <cmath>
#include <limits>

namespace PictureExport {

QSize pictureSize(float X1, float Y1, float X2, float Y2, double Scale) {
    // Halves go to the even neighbour, as all the map's rounding does.
    const double w = std::nearbyint(std::fabs(double(X2) - X1) * Scale / 100.0);
    const double h = std::nearbyint(std::fabs(double(Y2) - Y1) * Scale / 100.0);
    constexpr double kMax = std::numeric_limits<int>::max();
    if (!(w >= 0 && h >= 0 && w <= kMax && h <= kMax)) {
        return QSize();
    }
    return QSize(int(w), int(h));
}

bool allowed(QSize Size) {
    return Size.isValid() && qint64(Size.width()) * Size.height() * 4 <= kMaxPictureBytes;
}

double allowedScale(float X1, float Y1, float X2, float Y2, double Scale) {
    if (!(Scale > 0) || !std::isfinite(Scale)) {
        return 0;
    }
    const double area = std::fabs(double(X2) - X1) * std::fabs(double(Y2) - Y1);
    double s = Scale;
    if (area > 0) {
        // Pixels grow with the square of the scale; the rounding is met by the steps below.
        s = std::min(s, 100.0 * std::sqrt(double(kMaxPictureBytes / 4) / area));
    }
    for (int i = 0; i < 64 && s > 0 && !allowed(pictureSize(X1, Y1, X2, Y2, s)); ++i) {
        s *= 0.999;
    }
    return allowed(pictureSize(X1, Y1, X2, Y2, s)) ? s : 0;
}

MapRenderView pictureView(const MapRenderView& Base, float X1, float Y1, double Scale, QSize Size) {
    MapRenderView v = Base;
    v.View.Scale = Scale;
    v.View.XWind = X1;
    v.View.YWind = Y1;
    v.View.DrawFactor = 1;
    v.Size = Size;
    v.SecondPass = false;
    v.VisibilityTest = false;
    v.Blinking = false;
    v.BlinkOn = false;
    v.BlinkObjects.clear();
    return v;
}

} // namespace PictureExport

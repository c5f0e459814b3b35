// The overview's fit, frame and pixel-to-map formulas.
#include "map/PreviewGeometry.h"

#include "map/MapRound.h"

#include <algorithm>
#include <cmath>

// Integer halving of the absolute width, so Left 10 and Right 25 give 10 + 7 = 17.
int TPreviewFrame::CentreX() const {
    return Left + std::abs(Left - Right) / 2;
}

int TPreviewFrame::CentreY() const {
    return Top + std::abs(Top - Bottom) / 2;
}

// The smaller of the two percent fits keeps the whole extent inside, and the origin puts the
// extent's centre at the overview's centre: an extent of 1000 x 500 in 200 x 200 pixels gives F =
// min(20, 40) = 20, OX = 500 - 500 = 0 and OY = 250 - 500 = -250.
TPreviewFit previewFit(const TMapExtent& Extent, QSize Overview) {
    const double ew = double(Extent.MaxX) - double(Extent.MinX);
    const double eh = double(Extent.MaxY) - double(Extent.MinY);
    // The negated comparisons also turn away NaN sizes.
    if (!(ew > 0) || !(eh > 0) || !std::isfinite(ew) || !std::isfinite(eh)) {
        return {};
    }
    const double pw = std::max(1, Overview.width());
    const double ph = std::max(1, Overview.height());
    TPreviewFit fit;
    fit.F = std::min(pw * 100 / ew, ph * 100 / eh);
    if (!(fit.F > 0) || !std::isfinite(fit.F)) {
        return {};
    }
    fit.OX = Extent.MinX + ew / 2 - pw * 100 / fit.F / 2;
    fit.OY = Extent.MinY + eh / 2 - ph * 100 / fit.F / 2;
    return fit;
}

TPreviewFrame previewFrame(const TPreviewFit& Fit, double XWind, double YWind, double Scale, QSize Client) {
    if (!Fit.valid() || !(Scale > 0)) {
        return {};
    }
    const double r = Fit.F / 100;
    const auto at = [r](double difference) { return roundPixel(roundInt(difference) * r); };
    TPreviewFrame f;
    f.Left = at(XWind - Fit.OX);
    // The far edge is the client width in world units at Scale percent, so 800 pixels at 200 make
    // 400 units.
    f.Right = at(XWind + Client.width() * 100 / Scale - Fit.OX);
    f.Top = at(YWind - Fit.OY);
    f.Bottom = at(YWind + Client.height() * 100 / Scale - Fit.OY);
    return f;
}

TQobMapPoint previewWorldPoint(const TPreviewFit& Fit, int X, int Y) {
    if (!Fit.valid()) {
        return {};
    }
    return {float(X * 100 / Fit.F + Fit.OX), float(Y * 100 / Fit.F + Fit.OY)};
}

// Showing found objects: centring the view on them and the list of objects that blink.
#include "map/PlentorCore.h"

#include <algorithm>
#include <cmath>

void TPlentorCore::ShowObjects(const std::vector<int>& Objects, int Scale) {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const int i : Objects) {
        if (!document_->validIndex(i)) {
            continue;
        }
        const TQOBMapObjectMem& o = document_->Objects[std::size_t(i)];
        if (!any) {
            minX = o.Frame[0].X;
            minY = o.Frame[0].Y;
            maxX = o.Frame[2].X;
            maxY = o.Frame[2].Y;
            any = true;
            continue;
        }
        minX = std::min<double>(minX, o.Frame[0].X);
        minY = std::min<double>(minY, o.Frame[0].Y);
        maxX = std::max<double>(maxX, o.Frame[2].X);
        maxY = std::max<double>(maxY, o.Frame[2].Y);
    }
    if (!any) {
        return;
    }
    const double w = std::abs(maxX - minX);
    const double h = std::abs(maxY - minY);
    xWind_ = minX + w / 2 - viewWidth() / 2;
    yWind_ = minY + h / 2 - viewHeight() / 2;
    // A scale of 0 would divide every conversion by zero: like a negative one, it asks for the fit.
    double scale = Scale;
    if (Scale <= 0) {
        const double fitW = 100.0 * ClientWidth() / (w == 0 ? 0.1 : w);
        const double fitH = 100.0 * ClientHeight() / (h == 0 ? 0.1 : h);
        scale = std::min({fitW, fitH, double(scaleFind_)});
    }
    if (std::isfinite(scale) && scale > 0) {
        SetScale(scale);
        return;
    }
    // Nothing to fit to (no client area, no ScaleFind): the view still moves to the objects.
    RedrawPending = true;
    DrawPreviewFrame();
    viewChanged(true);
}

void TPlentorCore::SetBlinkObjects(const std::vector<int>& Objects) {
    blinkObjects_ = Objects;
    ++blinkVersion_;
}

void TPlentorCore::StopBlink() {
    blinkObjects_.clear();
    ++blinkVersion_;
    RedrawPending = true;
    viewChanged(true);
}

bool TPlentorCore::IsBlinking(int Index) const {
    return std::find(blinkObjects_.begin(), blinkObjects_.end(), Index) != blinkObjects_.end();
}

void TPlentorCore::blinkObjectDeleted(int Index) {
    // The objects after it move up one place; the deleted one no longer blinks, and the one that
    // takes its index does not start to.
    ++blinkVersion_;
    std::erase(blinkObjects_, Index);
    for (int& i : blinkObjects_) {
        if (i > Index) {
            --i;
        }
    }
}

void TPlentorCore::blinkObjectMoved(int From, int To) {
    ++blinkVersion_;
    for (int& i : blinkObjects_) {
        if (i == From) {
            i = To;
        } else if (From < To && i > From && i <= To) {
            --i;
        } else if (To < From && i >= To && i < From) {
            ++i;
        }
    }
}

// Pictures of any map rectangle at any scale, drawn apart from the control's own view: their
// size, the bound on it, and the render value that draws them.
#pragma once

#include "map/MapRenderView.h"

#include <QSize>

namespace PictureExport {

// A picture whose pixels would take more than this at 32 bits is refused.
inline constexpr qint64 kMaxPictureBytes = qint64(256) << 20;

// The picture of the rectangle between (X1, Y1) and (X2, Y2) at Scale: |X2 - X1| x Scale / 100
// by |Y2 - Y1| x Scale / 100 pixels, rounded; an invalid size when it would not fit in an int.
QSize pictureSize(float X1, float Y1, float X2, float Y2, double Scale);
// Whether a picture of this size may be made.
bool allowed(QSize Size);
// The scale at or under Scale at which the rectangle's picture is allowed (0 when none is).
double allowedScale(float X1, float Y1, float X2, float Y2, double Scale);

// The render of the picture: the control's view `Base` with (X1, Y1) in the top-left pixel, at
// Scale and the picture's size, without the centres of double lines, without testing objects
// against the window and without blinking.
MapRenderView pictureView(const MapRenderView& Base, float X1, float Y1, double Scale, QSize Size);

} // namespace PictureExport

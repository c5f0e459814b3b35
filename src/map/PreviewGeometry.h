// The overview's geometry: the whole map fitted into the overview, the main view's frame in
// overview pixels and the map point under an overview pixel.
#pragma once

#include "map/MapDocument.h"
#include "map/MapObject.h"

#include <QSize>

struct TPreviewFit {
    double F = 0; // the fit scale in percent; 0 when the map cannot be fitted
    double OX = 0;
    double OY = 0; // the map point of the overview's top-left pixel
    bool valid() const { return F > 0; }
};

// The main view in overview pixels: right and bottom are the far edges, as the view's own
// rectangle gives them.
struct TPreviewFrame {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int CentreX() const;
    int CentreY() const;
    friend bool operator==(const TPreviewFrame&, const TPreviewFrame&) = default;
};

// The extent fitted and centred in an overview of this size (each side taken as at least one
// pixel); not valid for an extent without width or height.
TPreviewFit previewFit(const TMapExtent& Extent, QSize Overview);
// The main view (its top-left map point, scale and client size) in overview pixels. The map
// differences are rounded to whole units before they are scaled, so the frame keeps its place
// when the view moves by less than a unit.
TPreviewFrame previewFrame(const TPreviewFit& Fit, double XWind, double YWind, double Scale, QSize Client);
// The map point under an overview pixel.
TQobMapPoint previewWorldPoint(const TPreviewFit& Fit, int X, int Y);

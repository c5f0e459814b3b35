// The map's side of the raster layer: the link and the layer's picture in a render.
#include "map/Plentor.h"

#include "map/QobHugeBitmap.h"

#include <QPainter>

void TPlentor::SetScanMap(TQobHugeBitmap* v) {
    // Setting the same layer again does nothing. Otherwise the map leaves the old layer before
    // joining the new one, so it is registered with only one layer at a time.
    if (v == scanMap_) {
        return;
    }
    if (scanMap_) {
        scanMap_->RemoveMap(this);
    }
    scanMap_ = v;
    if (scanMap_) {
        scanMap_->AddMap(this);
    }
}

void TPlentor::paintRasterLayer(DrawEngine& /*engine*/, QPainter& canvas, const QRectF& View, bool front) {
    // The layer is drawn only in the pass that matches its type (front or back), and only when the
    // canvas has a device to draw on.
    if (!scanMap_ || (scanMap_->LayerType() == qobFront) != front || !canvas.device()) {
        return;
    }
    const QSize target(canvas.device()->width(), canvas.device()->height());
    // The grass texture is used only when the option is on and the texture has a non-zero size;
    // otherwise the background colour is used.
    const bool textured = options_.Texture() && grass_.width() > 0 && grass_.height() > 0;
    const QBrush brush = textured ? QBrush(grass_) : QBrush(toQColor(backgroundColor_));
    const QImage* picture = scanMap_->Render(target, brush, float(View.left()), float(View.top()),
                                             float(View.right()), float(View.bottom()), ZoomFactor());
    // The layer may return no picture, and then nothing is drawn.
    if (!picture) {
        return;
    }
    canvas.save();
    // AlphaBlending is turned into an opacity: 255 draws the picture fully opaque, 128 at about
    // half. save and restore keep that opacity from affecting later drawing.
    canvas.setOpacity(scanMap_->AlphaBlending() / 255.0);
    canvas.drawImage(0, 0, *picture);
    canvas.restore();
}

// The map's side of the overview: the link both ways, the render of the whole map into the
// overview's picture with a context of its own, the frame of the current view, and centring the
// map from an overview pixel.
#include "map/Plentor.h"

#include "map/MapRenderScene.h"
#include "map/MapRenderView.h"
#include "map/MapRenderer.h"
#include "map/MapStyle.h"
#include "map/PreviewGeometry.h"
#include "map/SmallPreView.h"

#include <QPainter>

namespace {

// The options of the overview's render: the map's own without house numbers, node markers and
// 3D, at the overview's detail level when it has one. They tell nobody of their changes.
tQobMapOptions previewOptions(const tQobMapOptions& map, int objectView) {
    tQobMapOptions o = map;
    o.OnChange = nullptr;
    o.SetNotify(false);
    o.SetmpNumberDom(false);
    o.SetShowPointsObject(false);
    o.SetView3D(false);
    if (objectView > 0) {
        o.SetObjectView(objectView);
    }
    return o;
}

void drawFrame(QPainter& p, const TPreviewFrame& f, QSize size, TColor colour) {
    const int cx = f.CentreX();
    const int cy = f.CentreY();
    const auto cross = [&](const QColor& c, int dx, int dy) {
        p.setPen(QPen(c, 1, Qt::DotLine));
        p.drawLine(cx + dx, 0, cx + dx, size.height());
        p.drawLine(0, cy + dy, size.width(), cy + dy);
    };
    cross(drawColor(colour), 0, 0);
    cross(Qt::black, 1, 1);
    const QRect r(QPoint(f.Left, f.Top), QPoint(f.Right - 1, f.Bottom - 1));
    p.setBrush(Qt::NoBrush);
    for (const auto& [width, c] : {std::pair{5, QColor(Qt::black)}, std::pair{4, drawColor(clNavy)},
                                   std::pair{3, drawColor(colour)}}) {
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(r);
    }
}

} // namespace

void TPlentor::SetSmallView(TSmallPreView* v) {
    if (v && v->map_ && v->map_ != this) {
        ShowError(QStringLiteral("Ошибка! С компонентом ") + v->objectName() +
                  QStringLiteral(" уже связан другой компонент Plentor"));
        return;
    }
    if (v == smallView_) {
        return;
    }
    if (smallView_) {
        smallView_->map_ = nullptr;
    }
    smallView_ = v;
    previewPicture_ = QImage();
    previewStale_ = true;
    if (v) {
        v->map_ = this;
        v->update();
    }
}

void TPlentor::RenderPreview() {
    previewStale_ = true;
    if (smallView_) {
        smallView_->update();
    }
}

void TPlentor::previewFollowsScene() {
    // A route drawn, a flag set, a highlight or a kind switched shows on the overview at once.
    if (smallView_ && !previewStale_ && SceneSignature() != previewScene_) {
        RenderPreview();
    }
}

void TPlentor::preparePreview() {
    TSmallPreView* v = smallView_;
    if (!v) {
        return;
    }
    if (previewStale_ || v->renderedSize_ != v->size()) {
        renderPreviewPicture();
    }
    DrawPreviewFrame();
}

void TPlentor::renderPreviewPicture() {
    TSmallPreView& v = *smallView_;
    previewStale_ = false;
    previewScene_ = SceneSignature();
    v.renderedSize_ = v.size();
    const QSize size = v.size().expandedTo(QSize(1, 1));
    *previewFit_ = ObjectCount() > 0 ? previewFit(MapExtent(), size) : TPreviewFit{};
    if (!previewFit_->valid()) {
        previewPicture_ = QImage();
        return;
    }
    const tQobMapOptions options = previewOptions(options_, v.ObjectView());
    MapRenderView view = renderView(false);
    view.View = ViewTransform{previewFit_->F, previewFit_->OX, previewFit_->OY, 1};
    view.Size = size;
    view.Options = &options;
    view.Tool = iPick;
    view.Blinking = false;
    view.BlinkObjects.clear();
    view.Choose = [this, &v](const TQOBMapObjectMem& object) {
        if (object.ObjectType == cZametka) {
            return false;
        }
        // What the map shows, the kinds its host switches with the scale among them; then the
        // overview's own choice.
        bool visible = !Filter() || KindVisible(object.Kind);
        if (visible && Filter() && OnFilteredObject) {
            OnFilteredObject(object, visible);
        }
        if (visible && v.OnFilteredObject) {
            v.OnFilteredObject(object, visible);
        }
        return visible;
    };
    if (!previewRenderer_) {
        previewRenderer_ = std::make_unique<MapRenderer>();
    }
    previewPicture_ = QImage(size, QImage::Format_RGB32);
    previewRenderer_->renderInto(previewPicture_, view, renderScene(), previewLists_);
}

void TPlentor::DrawPreviewFrame() {
    TSmallPreView* v = smallView_;
    if (!v || v->width() <= 0 || v->height() <= 0 || ObjectCount() == 0 || !previewFit_->valid()) {
        return;
    }
    if (previewStale_ || previewPicture_.isNull()) {
        // The render comes first, just before the overview is next painted.
        v->update();
        return;
    }
    QImage picture = previewPicture_;
    {
        QPainter p(&picture);
        const ViewTransform view = View();
        const QSize client(ClientWidth(), ClientHeight());
        drawFrame(p, previewFrame(*previewFit_, view.XWind, view.YWind, view.Scale, client), picture.size(),
                  v->Color());
    }
    v->buffer_ = picture;
    if (!v->preparing_) {
        v->update();
    }
}

void TPlentor::CenterFromPreview(int X, int Y) {
    TSmallPreView* v = smallView_;
    if (!v || ObjectCount() == 0) {
        return;
    }
    const TPreviewFit fit = previewFit(MapExtent(), v->size());
    if (!fit.valid()) {
        return;
    }
    const TQobMapPoint p = previewWorldPoint(fit, X, Y);
    CenterAt(p.X, p.Y, Scale());
}

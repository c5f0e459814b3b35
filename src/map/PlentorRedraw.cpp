// Rendering on demand. Setters never render: they set RedrawPending and ask for a render
// (viewChanged(true)), and the window renders the whole buffer once, just before it is painted
// (paintEvent) or read (RenderedBuffer). A batch of changes therefore costs one render, and what
// is shown or exported is always the picture of the latest state. Scrolling is the exception:
// it shifts the buffer at once and renders only the strips that came into view, unless a full
// render is due anyway. While drawing is locked nothing renders.
#include "map/Plentor.h"

#include "map/ImageShift.h"
#include "map/MapRenderScene.h"
#include "map/MapRenderView.h"
#include "map/MapRenderer.h"
#include "map/MapScene.h"
#include "map/PlentorRenderHost.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

// Marks a render in progress for as long as it runs, also when it ends by an exception.
class RenderingMark {
public:
    explicit RenderingMark(bool& flag)
        : flag_(flag) {
        flag_ = true;
    }
    ~RenderingMark() { flag_ = false; }
    RenderingMark(const RenderingMark&) = delete;
    RenderingMark& operator=(const RenderingMark&) = delete;

private:
    bool& flag_;
};

} // namespace

void TPlentor::viewChanged(bool fullRender) {
    renderPending_ = renderPending_ || fullRender;
    update();
}

void TPlentor::ensureRendered() {
    // A resize of a hidden window reaches the buffer only here.
    if (renderPending_ || buffer_.size() != size()) {
        RedrawMap();
    }
}

QImage& TPlentor::RenderedBuffer() {
    ensureRendered();
    return Buffer();
}

void TPlentor::bufferResized() {
    RedrawPending = true;
    renderPending_ = true;
    DrawPreviewFrame();
}

void TPlentor::renderInto(QImage& target, const std::vector<QRect>& rects, bool blinkOn) {
    keepRender(renderer_->renderInto(target, renderView(blinkOn), renderScene(), renderLists_, rects,
                                     renderHost_.get()));
}

void TPlentor::RedrawMap() {
    // Handlers called from inside a render cannot start another one.
    if (!DrawingEnabled() || rendering_) {
        return;
    }
    if (!RedrawPending && buffer_.size() == size()) {
        renderPending_ = false;
        return;
    }
    const RenderingMark mark(rendering_);
    renderPending_ = false;
    renderInto(buffer_, {}, BlinkPhase());
    bufferLook_ = blinkLook(BlinkPhase());
    // Requests made while rendering are dropped with the render's own.
    RedrawPending = false;
    // The scene changed: the picture of the other blink phase is rendered again when needed.
    otherPhaseValid_ = false;
    if (blinkObjects_.empty()) {
        otherPhase_ = QImage();
    }
    previewFollowsScene();
}

void TPlentor::RedrawRects(const std::vector<QRect>& Rects) {
    if (!DrawingEnabled() || rendering_) {
        return;
    }
    // A whole picture is due anyway, or the buffer lost its picture to a resize.
    if (renderPending_ || buffer_.size() != size()) {
        RedrawPending = true;
        renderPending_ = true;
        RedrawMap();
        return;
    }
    const RenderingMark mark(rendering_);
    renderInto(buffer_, Rects, BlinkPhase());
    if (!showsLook(bufferLook_, BlinkPhase())) {
        // Parts of the picture now show another blink list: it is no look of its own any more.
        bufferLook_ = {true, ~std::uint64_t(0)};
    }
    // The picture of the other blink phase follows, so a blink after a scroll needs no render.
    otherPhaseValid_ =
        otherPhaseValid_ && otherPhase_.size() == buffer_.size() && showsLook(otherLook_, !BlinkPhase());
    if (otherPhaseValid_) {
        renderInto(otherPhase_, Rects, !BlinkPhase());
    }
    RedrawPending = false;
}

void TPlentor::RedrawObject(int Index) {
    if (!document_->validIndex(Index)) {
        return;
    }
    const ViewTransform v = View();
    SetMapWindow(float(v.XWind), float(v.YWind), float(v.XWind + ViewWidth()), float(v.YWind + ViewHeight()));
    const TQOBMapObjectMem& o = document_->Objects[std::size_t(Index)];
    if (IsObjectVisible(o)) {
        const QRect r = ObjectScreenRect(o);
        InvalidateScreenRect(r);
        PaintRect(r);
    }
}

void TPlentor::PaintRect(const QRect& Rect) {
    // The frame of a multi-selection may lie anywhere.
    if (SelectedObjects.size() > 1) {
        update();
        return;
    }
    update(Rect);
}

void TPlentor::PaintRects(const std::vector<QRect>& Rects) {
    QRect bounds;
    for (const QRect& r : Rects) {
        bounds |= r;
    }
    PaintRect(bounds);
}

TPlentor::BlinkLook TPlentor::blinkLook(bool phase) const {
    BlinkLook look{phase && !blinkObjects_.empty(), blinkVersion_, 0};
    if (!look.Emphasised || !OnBlinkObject) {
        return look;
    }
    // The host may choose other colours at any time (the found-object colour of the settings):
    // what it chooses now is part of the look.
    for (const int i : blinkObjects_) {
        if (i < 0 || i >= ObjectCount()) {
            continue;
        }
        const TQOBMapObjectMem& o = Objects()[std::size_t(i)];
        TQOBMapPen pen = o.Pen;
        TQOBMapBrush brush = o.Brush;
        pen.Color = invertedColor(pen.Color);
        brush.Color = invertedColor(brush.Color);
        OnBlinkObject(o, pen, brush);
        look.HostLook =
            qHashMulti(look.HostLook, pen.Color, pen.Style, pen.Width, pen.Flags, brush.Color, brush.Style);
    }
    return look;
}

bool TPlentor::showsLook(const BlinkLook& look, bool phase) const {
    // Own colours are the same whatever the list; an emphasised look only for its own list and
    // the host's present choice.
    const BlinkLook wanted = blinkLook(phase);
    return wanted.Emphasised
               ? look.Emphasised && look.Version == wanted.Version && look.HostLook == wanted.HostLook
               : !look.Emphasised;
}

void TPlentor::BlinkTimerTimer() {
    if (ObjectCount() == 0) {
        if (!blinkObjects_.empty()) {
            blinkObjects_.clear();
            ++blinkVersion_;
        }
        return;
    }
    if (blinkObjects_.empty()) {
        return;
    }
    toggleBlinkPhase();
    const bool sceneShown =
        DrawingEnabled() && !rendering_ && !RedrawPending && !renderPending_ && buffer_.size() == size();
    if (!sceneShown) {
        // The render that is due anyway shows the new phase.
        RedrawPending = true;
        viewChanged(true);
        return;
    }
    // Only the phase changed: the scene is rendered in the other phase once and the two pictures
    // are swapped from then on, until the scene changes.
    if (!(otherPhaseValid_ && otherPhase_.size() == buffer_.size() && showsLook(otherLook_, BlinkPhase()))) {
        const RenderingMark mark(rendering_);
        renderInto(otherPhase_, {}, BlinkPhase());
        otherLook_ = blinkLook(BlinkPhase());
    }
    buffer_.swap(otherPhase_);
    std::swap(bufferLook_, otherLook_);
    // The picture just taken down shows the same scene; whether its look is still of use is
    // asked when the next tick wants it.
    otherPhaseValid_ = true;
    update();
}

void TPlentor::viewScrolled(QPoint shift, const std::vector<QRect>& strips) {
    const QRect client = rect();
    const bool coversAll =
        std::any_of(strips.begin(), strips.end(), [&](const QRect& r) { return r.contains(client); });
    // Strips of a picture that is about to be rendered whole would be wasted work.
    if (renderPending_ || !DrawingEnabled() || rendering_ || buffer_.size() != client.size() || coversAll) {
        RedrawPending = true;
        renderPending_ = true;
        return;
    }
    shiftImage(buffer_, shift.x(), shift.y());
    if (otherPhaseValid_ && otherPhase_.size() == buffer_.size()) {
        shiftImage(otherPhase_, shift.x(), shift.y());
    }
    std::vector<QRect> uncovered;
    for (const QRect& r : strips) {
        const QRect inside = r & client;
        if (!inside.isEmpty()) {
            uncovered.push_back(inside);
        }
    }
    if (!uncovered.empty()) {
        RedrawRects(uncovered);
    }
}

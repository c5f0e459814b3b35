// Rendering on demand. Setters never render: they set RedrawPending and ask for a render
// (viewChanged(true)), and the window renders the whole buffer once, just before it is painted
// (paintEvent) or read (RenderedBuffer). A batch of changes therefore costs one render, and what
// is shown or exported is always the picture of the latest state. Scrolling is the exception:
// it shifts the buffer at once and renders only the strips that came into view, unless a full
// render is due anyway. While drawing is locked nothing renders.
#include "map/Plentor.h"

#include "map/ImageShift.h"

#include <QPainter>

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
    if (buffer_.size() != size()) {
        buffer_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    }
    buffer_.fill(toQColor(backgroundColor_));
    // Requests made while rendering are dropped with the render's own.
    RedrawPending = false;
    renderPending_ = false;
}

void TPlentor::RedrawRects(const std::vector<QRect>& Rects) {
    if (!DrawingEnabled() || rendering_) {
        return;
    }
    const RenderingMark mark(rendering_);
    QPainter painter(&buffer_);
    for (const QRect& r : Rects) {
        painter.fillRect(r, toQColor(backgroundColor_));
    }
    RedrawPending = false;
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

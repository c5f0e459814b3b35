// The overview control: its properties, the drag that moves the linked map, and the picture
// rendered before it is painted.
#include "map/SmallPreView.h"

#include "map/Plentor.h"

TSmallPreView::TSmallPreView(QWidget* parent)
    : TMyImage(parent) {
    setFocusPolicy(Qt::NoFocus);
}

// Unlinks from the map, so the map keeps no pointer to this destroyed control.
TSmallPreView::~TSmallPreView() {
    if (map_) {
        map_->SetSmallView(nullptr);
    }
}

void TSmallPreView::SetObjectView(int v) {
    // Negative or unchanged levels are ignored; a real change asks for a new render.
    if (v < 0 || v == objectView_) {
        return;
    }
    objectView_ = v;
    UpdatePreview();
}

void TSmallPreView::SetColor(TColor v) {
    if (v == color_) {
        return;
    }
    color_ = v;
    // A colour change only redraws the frame, not the whole render.
    if (map_) {
        map_->DrawPreviewFrame();
    }
}

void TSmallPreView::UpdatePreview() {
    if (map_) {
        map_->RenderPreview();
    }
}

const QImage& TSmallPreView::RenderedPicture() {
    ensureRendered();
    return buffer_;
}

void TSmallPreView::ensureRendered() {
    if (preparing_ || !map_) {
        return;
    }
    // preparePreview may trigger a repaint that calls back here; the flag makes that nested call
    // return at once.
    preparing_ = true;
    map_->preparePreview();
    preparing_ = false;
}

void TSmallPreView::bufferResized() {
    if (map_) {
        map_->RenderPreview();
    }
}

// Centres the map on the overview point, then moves the frame to match.
void TSmallPreView::dragTo(int X, int Y) {
    map_->CenterFromPreview(X, Y);
    map_->DrawPreviewFrame();
}

void TSmallPreView::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    // Only a left press with a linked map starts a drag.
    if (Button != Qt::LeftButton || !map_) {
        return;
    }
    dragging_ = true;
    dragTo(X, Y);
}

void TSmallPreView::MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    if (!dragging_ || !map_) {
        return;
    }
    dragTo(X, Y);
    update();
}

void TSmallPreView::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    // Any button release ends the drag.
    dragging_ = false;
}

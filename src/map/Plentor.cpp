// The map control window: construction, window properties and the render-on-demand hook.
#include "map/Plentor.h"

#include "map/PlentorCursors.h"

#include <QMessageBox>

TPlentor::TPlentor(QWidget* parent)
    : TMyImage(parent) {
    errorBitmap_ = errorIconImage();
    scrollAnchor_ = scrollAnchorImage();
    setCursor(plentorCursor(crDefault));
    blinkTimer_.setInterval(750);
    blinkTimer_.start();
    SetClientSize(width(), height());
    ShowError = [this](const QString& message) { QMessageBox::critical(this, QString(), message); };
}

TPlentor::~TPlentor() {
    blinkTimer_.stop();
    options_.OnChange = nullptr;
}

void TPlentor::SetBorderWidth(int v) {
    borderWidth_ = v;
    setContentsMargins(v, v, v, v);
}

void TPlentor::SetBackgroundColor(TColor v) {
    backgroundColor_ = v;
    RedrawPending = true;
    viewChanged(true);
}

void TPlentor::SetGuideColor(TColor v) {
    guideColor_ = v;
    update();
}

void TPlentor::SetGuideStepX(int v) {
    guideStepX_ = v;
    update();
}

void TPlentor::SetGuideStepY(int v) {
    guideStepY_ = v;
    update();
}

void TPlentor::SetGrass(const QImage& picture) {
    grass_ = picture.copy();
    RedrawPending = true;
    viewChanged(true);
}

void TPlentor::ChangeCursor(int Cursor) {
    bool active = true;
    if (OnCursorChange) {
        OnCursorChange(Cursor, active);
    }
    if (active) {
        setCursor(plentorCursor(Cursor));
    }
}

void TPlentor::ClearMap() {
    TPlentorCore::ClearMap();
    update();
}

void TPlentor::viewChanged(bool fullRender) {
    // Renders once per change seen, just before the buffer is shown or read.
    renderPending_ = renderPending_ || fullRender;
    update();
}

void TPlentor::ensureRendered() {
    if (renderPending_) {
        renderPending_ = false;
        RedrawMap();
    }
}

void TPlentor::bufferResized() {
    SetClientSize(width(), height());
    RedrawPending = true;
    renderPending_ = true;
}

void TPlentor::RedrawMap() {
    Buffer().fill(toQColor(backgroundColor_));
    RedrawPending = false;
}

// The map control window: construction and window properties.
#include "map/Plentor.h"

#include "map/MapDrawingTools.h"
#include "map/MapMouseTools.h"
#include "map/MapRenderer.h"
#include "map/PlentorCursors.h"
#include "map/PlentorIconLink.h"
#include "map/PlentorMenus.h"
#include "map/PlentorRenderHost.h"
#include "map/PreviewGeometry.h"
#include "map/QobDialogs.h"
#include "map/SmallPreView.h"
#include "platform/Pictograms.h"
#include "platform/ProgramTitle.h"

#include <QMessageBox>

#include <algorithm>

TPlentor::TPlentor(QWidget* parent)
    : TMyImage(parent)
    , previewFit_(std::make_unique<TPreviewFit>())
    , iconLink_(std::make_unique<IconLink>(*this))
    , tools_(std::make_unique<TMapMouseTools>(*this))
    , renderer_(std::make_unique<MapRenderer>())
    , renderHost_(std::make_unique<RenderHost>(*this))
    , drawingTools_(std::make_unique<TMapDrawingTools>(*this))
    , menus_(std::make_unique<TPlentorMenus>(*this)) {
    errorBitmap_ = ErrorIconImage();
    scrollAnchor_ = ScrollAnchorImage();
    createBuiltInIcons();
    setCursor(plentorCursor(crDefault));
    SetTimerInterval(750);
    connect(&blinkTimer_, &QTimer::timeout, this, [this] { BlinkTimerTimer(); });
    blinkTimer_.start();
    drawingOptionsChanged();
    ShowError = [this](const QString& message) { QMessageBox::critical(this, ProgramTitle(), message); };
    SetDialogs(std::make_unique<TQobDialogs>());
}

TPlentor::~TPlentor() {
    if (smallView_) {
        smallView_->map_ = nullptr;
    }
    if (qobMapIcon_) {
        qobMapIcon_->RemoveLink(iconLink_.get());
    }
    blinkTimer_.stop();
    options_.OnChange = nullptr;
}

void TPlentor::SetDialogs(std::unique_ptr<TPlentorDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

void TPlentor::SetTimerInterval(int v) {
    timerInterval_ = v;
    // Like a system window timer, it never fires faster than every 10 ms: a blink time of 0 gives
    // an interval of 0, which would otherwise keep the window busy between all other events.
    blinkTimer_.setInterval(std::max(v, 10));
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

// The grid is an overlay: the buffer stays unless something else asked for a render.
void TPlentor::SetGuideColor(TColor v) {
    guideColor_ = v;
    RedrawMap();
    update();
}

void TPlentor::SetGuideStepX(int v) {
    guideStepX_ = v;
    RedrawMap();
    update();
}

void TPlentor::SetGuideStepY(int v) {
    guideStepY_ = v;
    RedrawMap();
    update();
}

void TPlentor::SetGrass(const QImage& picture) {
    grass_ = picture.copy();
    RedrawPending = true;
    viewChanged(true);
}

void TPlentor::showCursor(int number) {
    setCursor(plentorCursor(number));
}

void TPlentor::ClearMap() {
    TPlentorCore::ClearMap();
    drawingTools_->mapCleared();
    renderer_->painter().ClearCaches();
    update();
}

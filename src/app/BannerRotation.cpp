// The rotating banner of the main window.
#include "app/BannerRotation.h"

#include "platform/SqlDataSet.h"

#include <QBoxLayout>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

// The layout made here becomes the panel's own, with a 1-pixel margin; the timer gets its interval
// but is not started.
TBannerRotation::TBannerRotation(QWidget& panel, SqlDataSet* banners)
    : QObject(&panel)
    , banners_(banners) {
    ImageView = new QLabel(&panel);
    ImageView->setObjectName(QStringLiteral("ImageView"));
    ImageView->setAlignment(Qt::AlignCenter);
    ImageView->setCursor(Qt::PointingHandCursor);
    ImageView->installEventFilter(this);
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(ImageView);
    Timer2.setInterval(kInterval);
    connect(&Timer2, &QTimer::timeout, this, &TBannerRotation::Timer2Timer);
}

void TBannerRotation::Timer2Timer() {
    // While loading, the tick returns before stopping the timer, so ticks keep coming and rotation
    // goes on once loading ends.
    if (loading_) {
        return;
    }
    // The timer stops first and restarts only after a picture is shown, so an empty table or an
    // unreadable picture ends the rotation.
    Timer2.stop();
    ImageView->clear();
    if (!banners_ || !banners_->isActive() || banners_->isEmpty()) {
        return;
    }
    // When recNo has reached recordCount the table goes back to its first record; otherwise it
    // moves on to the next.
    if (banners_->recNo() >= banners_->recordCount()) {
        banners_->first();
    } else {
        banners_->next();
    }
    if (!ShowPicture(banners_->fieldByName(u"Gif").asBytes())) {
        return;
    }
    Timer2.start();
}

bool TBannerRotation::ShowPicture(const QByteArray& Gif) {
    // Decoded from memory: the picture needs no working file.
    const QImage picture = QImage::fromData(Gif);
    if (picture.isNull()) {
        ImageView->clear();
        return false;
    }
    ImageView->setPixmap(QPixmap::fromImage(picture));
    return true;
}

// Only a left-button release on the picture box emits clicked and is consumed; other events pass
// on.
bool TBannerRotation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImageView && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit clicked();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The fixed banner of the main window's top bar.
#include "app/BannerPanel.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPixmap>

// The object has the panel as its parent, so it is destroyed with it. The label stays hidden until
// a picture is shown, and it joins the panel's layout only when the panel already has one.
TBannerPanel::TBannerPanel(QWidget& panel, QLabel& title)
    : QObject(&panel)
    , title_(title) {
    Baner_Panel = new QLabel(&panel);
    Baner_Panel->setObjectName(QStringLiteral("Baner_Panel"));
    Baner_Panel->setAlignment(Qt::AlignCenter);
    Baner_Panel->setCursor(Qt::PointingHandCursor);
    Baner_Panel->hide();
    Baner_Panel->installEventFilter(this);
    if (QLayout* layout = panel.layout()) {
        layout->addWidget(Baner_Panel);
    }
}

bool TBannerPanel::ShowPicture(const QByteArray& Gif) {
    const QImage picture = QImage::fromData(Gif);
    const bool shown = !picture.isNull();
    Baner_Panel->clear();
    if (shown) {
        // The bar is lower than a banner: the picture is fitted into it whole.
        const int height = qMax(1, Baner_Panel->parentWidget()->height() - 6);
        const int width = qMax(1, Baner_Panel->parentWidget()->width() - 8);
        Baner_Panel->setPixmap(
            QPixmap::fromImage(picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    Baner_Panel->setVisible(shown);
    // The banner and the title are never shown together; a failed read leaves the label cleared
    // and the title back.
    title_.setVisible(!shown);
    return shown;
}

// Only a left-button release on the label emits clicked and is consumed; every other event goes on
// as usual.
bool TBannerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Baner_Panel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit clicked();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

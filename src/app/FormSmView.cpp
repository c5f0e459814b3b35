// The mini-map window: its two overviews and what its hiding tells the main window.
#include "app/FormSmView.h"

#include "map/SmallPreView.h"

#include <QHideEvent>

TFormSmView::TFormSmView(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TFormSmView"));
    setWindowTitle(QStringLiteral("Миникарта"));
    SmallPreView = new TSmallPreView(this);
    SmallPreView->setObjectName(QStringLiteral("SmallPreView"));
    SmallPreView->SetObjectView(1);
    SmallPreView->SetColor(0xFFFFFF);
    SmallPreView2 = new TSmallPreView(this);
    SmallPreView2->setObjectName(QStringLiteral("SmallPreView2"));
    SmallPreView2->SetObjectView(1);
    SmallPreView2->SetColor(0xFFFFFF);
    SmallPreView2->hide();
    setMinimumSize(60, 60);
    resize(220, 220);
}

void TFormSmView::FormHide() {
    emit hidden();
}

void TFormSmView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The window system hides a tool window with its minimised main window; that is no choice of
    // the user's.
    if (!event->spontaneous()) {
        FormHide();
    }
}

void TFormSmView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (TSmallPreView* view : {SmallPreView, SmallPreView2}) {
        view->setGeometry(rect());
    }
}

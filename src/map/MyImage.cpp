// The base control: back buffer painting and the host-first event order.
#include "map/MyImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TMyImage::TMyImage(QWidget* parent)
    : QWidget(parent) {
    // The back buffer covers the whole widget, so Qt need not clear the background first. Mouse
    // tracking delivers moves even with no button held.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(305, 305);
    buffer_ = QImage(305, 305, QImage::Format_RGB32);
    buffer_.fill(Qt::white);
}

void TMyImage::paintEvent(QPaintEvent* event) {
    // The buffer is brought up to date before it is copied; overlays are drawn on top of it
    // afterwards, within the same clip.
    ensureRendered();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, buffer_);
    paintOverlays(painter);
}

void TMyImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A zero size is widened to 1 by 1 so the buffer is never a null image. The buffer is rebuilt,
    // and bufferResized called, only when the size really changed.
    const QSize size = event->size().expandedTo(QSize(1, 1));
    if (buffer_.size() != size) {
        buffer_ = QImage(size, QImage::Format_RGB32);
        buffer_.fill(Qt::white);
        bufferResized();
    }
}

void TMyImage::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Every press resets the moved flag and every later move sets it. The host's handler runs
    // before the control's own handling.
    pressMoved_ = false;
    if (OnMouseDown) {
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    }
    MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TMyImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    pressMoved_ = true;
    if (OnMouseMove) {
        OnMouseMove(this, event->modifiers(), p.x(), p.y());
    }
    MouseMove(event->modifiers(), p.x(), p.y());
}

void TMyImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // OnClick fires only for a left release inside the widget, and before OnMouseUp.
    if (event->button() == Qt::LeftButton && rect().contains(p) && OnClick) {
        OnClick(this);
    }
    if (OnMouseUp) {
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    }
    MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TMyImage::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click comes after the double click itself, so that a tool the
    // double click finishes can keep that press from starting anything new. Only the left button
    // double-clicks; the others give their press alone. The base handler is not called: it would
    // deliver one more press.
    if (event->button() == Qt::LeftButton) {
        if (OnDblClick) {
            OnDblClick(this);
        }
        DblClick();
    }
    mousePressEvent(event);
}

void TMyImage::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    const QPoint pos = event->globalPosition().toPoint();
    bool handled = false;
    if (OnMouseWheel) {
        OnMouseWheel(this, event->modifiers(), delta, pos, handled);
    }
    // OnMouseWheel can set handled to keep the direction handlers from running; a zero delta
    // reaches neither of them.
    if (!handled) {
        if (delta < 0 && OnMouseWheelDown) {
            OnMouseWheelDown(this, event->modifiers(), pos, handled);
        } else if (delta > 0 && OnMouseWheelUp) {
            OnMouseWheelUp(this, event->modifiers(), pos, handled);
        }
    }
    // The event is always accepted, so the wheel never passes to the parent widget.
    event->accept();
}

void TMyImage::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyDown) {
        OnKeyDown(this, key, event->modifiers());
    }
    // Only the first character of the key's text is passed, and only for keys with text.
    if (OnKeyPress && !event->text().isEmpty() && key != 0) {
        QChar ch = event->text().front();
        OnKeyPress(this, ch);
    }
    event->accept();
}

void TMyImage::keyReleaseEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyUp) {
        OnKeyUp(this, key, event->modifiers());
    }
    event->accept();
}

void TMyImage::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (OnMouseEnter) {
        OnMouseEnter(this);
    }
}

void TMyImage::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (OnMouseLeave) {
        OnMouseLeave(this);
    }
}

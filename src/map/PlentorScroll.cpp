// The window's side of edge auto-scroll and middle-button panning: the gestures' names, their
// timer, the anchor shown while panning, the pointer leaving and entering, and the events that
// end a gesture whose release may never come.
#include "map/Plentor.h"

#include "map/MapMouseTools.h"

#include <QMouseEvent>
#include <QPainter>

bool TPlentor::CheckScrollZone(int X, int Y) {
    return tools_->scroll().checkZone(X, Y);
}

bool TPlentor::AutoScrollLoop() {
    return tools_->scroll().edgePress();
}

void TPlentor::ScrollByMiddleButton() {
    tools_->scroll().startPan();
}

QTimer& TPlentor::ScrollTimer() {
    return tools_->scroll().timer();
}

void TPlentor::ScrollTimerTimer() {
    tools_->scroll().tick();
}

void TPlentor::SetMouseButtonsQuery(std::function<Qt::MouseButtons()> Query) {
    tools_->scroll().ButtonsHeld = std::move(Query);
}

void TPlentor::SetScrollClock(std::function<qint64()> Clock) {
    tools_->scroll().SetClock(std::move(Clock));
}

void TPlentor::paintScrollAnchor(QPainter& painter) {
    const TMouseGesture& g = Gesture();
    if (!g.MiddleDrag || scrollAnchor_.isNull()) {
        return;
    }
    const QPoint half(scrollAnchor_.width() / 2, scrollAnchor_.height() / 2);
    painter.drawImage(g.MiddlePress - half, scrollAnchor_);
}

void TPlentor::mouseMoveEvent(QMouseEvent* event) {
    TMyImage::mouseMoveEvent(event);
    const bool inside = rect().contains(event->position().toPoint());
    if (!pointerKnown_) {
        pointerKnown_ = true;
        pointerInside_ = inside;
        return;
    }
    if (pointerInside_ && !inside && event->buttons() != Qt::NoButton) {
        pointerLeft();
    } else if (!pointerInside_ && inside) {
        pointerEntered();
    }
}

void TPlentor::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (!pointerKnown_ || !pointerInside_) {
        pointerEntered();
    }
}

void TPlentor::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // The leave that comes after a release outside was counted when the pointer went out.
    if (!pointerKnown_ || pointerInside_) {
        pointerLeft();
    }
}

void TPlentor::pointerEntered() {
    pointerKnown_ = true;
    pointerInside_ = true;
    if (OnMouseEnter) {
        OnMouseEnter(this);
    }
}

void TPlentor::pointerLeft() {
    pointerKnown_ = true;
    pointerInside_ = false;
    // A drag stops following the pointer once it has left.
    Gesture().ButtonDown = false;
    if (OnMouseLeave) {
        OnMouseLeave(this);
    }
}

void TPlentor::focusOutEvent(QFocusEvent* event) {
    TMyImage::focusOutEvent(event);
    tools_->scroll().interrupted();
}

void TPlentor::hideEvent(QHideEvent* event) {
    TMyImage::hideEvent(event);
    tools_->scroll().interrupted();
}

void TPlentor::changeEvent(QEvent* event) {
    TMyImage::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        tools_->scroll().interrupted();
    }
}

// The base control of the map, the overview and the icon viewer: a widget that shows a back
// buffer picture at its top-left corner and hands mouse and key events to its host first.
#pragma once

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>

class TMyImage;

using TMouseEvent =
    std::function<void(TMyImage* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TMyImage* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TWidgetNotifyEvent = std::function<void(TMyImage* Sender)>;
using TKeyEvent = std::function<void(TMyImage* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using TKeyPressEvent = std::function<void(TMyImage* Sender, QChar& Key)>;
using TMouseWheelEvent = std::function<void(TMyImage* Sender, Qt::KeyboardModifiers Shift, int WheelDelta,
                                            QPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TMyImage* Sender, Qt::KeyboardModifiers Shift, QPoint MousePos, bool& Handled)>;

class TMyImage : public QWidget {
    Q_OBJECT
public:
    explicit TMyImage(QWidget* parent = nullptr);

    // The back buffer, the size of the client area.
    QImage& Buffer() { return buffer_; }
    const QImage& Buffer() const { return buffer_; }

    TWidgetNotifyEvent OnClick;
    TWidgetNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TWidgetNotifyEvent OnMouseEnter;
    TWidgetNotifyEvent OnMouseLeave;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // The host's own popup menu (not owned): the map merges its items into the object menu.
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* Menu) { popupMenu_ = Menu; }

protected:
    // The control's own reaction after the host has seen the event.
    virtual void MouseDown(Qt::MouseButton /*Button*/, Qt::KeyboardModifiers /*Shift*/, int /*X*/,
                           int /*Y*/) {}
    virtual void MouseMove(Qt::KeyboardModifiers /*Shift*/, int /*X*/, int /*Y*/) {}
    virtual void MouseUp(Qt::MouseButton /*Button*/, Qt::KeyboardModifiers /*Shift*/, int /*X*/, int /*Y*/) {}
    virtual void DblClick() {}
    // The buffer must match a new client size; the map renders into it afterwards.
    virtual void bufferResized() {}
    // Draws what goes over the buffer (overlays); the buffer itself is already painted.
    virtual void paintOverlays(QPainter& /*painter*/) {}
    // Called before the buffer is shown, so a pending render happens first.
    virtual void ensureRendered() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Tab and the arrows are the control's own keys, not focus moves.
    bool focusNextPrevChild(bool) override { return false; }

    QImage buffer_;
    bool pressMoved_ = false;

private:
    QPointer<QMenu> popupMenu_;
};

// The press that closes a drop-down, handed on to the control under the mouse.
#include "catalog/DropDownClick.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

class TClosingClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) {
            return QObject::eventFilter(watched, event);
        }
        auto* dropDown = static_cast<QWidget*>(watched);
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint global = press->globalPosition().toPoint();
        if (dropDown->rect().contains(dropDown->mapFromGlobal(global))) {
            return QObject::eventFilter(watched, event);
        }
        dropDown->hide();
        QWidget* under = QApplication::widgetAt(global);
        QWidget* modal = QApplication::activeModalWidget();
        QWindow* window = under ? under->window()->windowHandle() : nullptr;
        // A window a modal dialog blocks gets no click, as it would get none without the drop-down.
        if (window && (!modal || modal == under->window())) {
            const QPointF local = window->mapFromGlobal(press->globalPosition());
            // Through the window, so that the control under the mouse takes the release too.
            QMouseEvent handedOn(QEvent::MouseButtonPress, local, local, press->globalPosition(),
                                 press->button(), press->buttons(), press->modifiers(),
                                 press->pointingDevice());
            QCoreApplication::sendEvent(window, &handedOn);
        }
        return true;
    }
};

} // namespace

void PassClosingClick(QWidget* DropDown) {
    // Qt's own hand-on works only where the platform grabs the mouse for popups; ours works
    // everywhere, and two would press twice.
    DropDown->setAttribute(Qt::WA_NoMouseReplay);
    // Installed after the completer's filter, which swallows the press, so this one runs first.
    DropDown->installEventFilter(new TClosingClick(DropDown));
}

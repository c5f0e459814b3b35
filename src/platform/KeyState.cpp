// Ctrl and Alt come with every input event; the space bar is followed from the key events, as no
// event carries it.
#include "platform/KeyState.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

class TSpaceTracker : public QObject {
public:
    explicit TSpaceTracker(QObject* parent)
        : QObject(parent) {}
    bool down = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
                down = event->type() == QEvent::KeyPress;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The keyboard is one per application, like the state it stands for.
TSpaceTracker* spaceTracker() {
    auto* app = QCoreApplication::instance();
    if (!app) {
        return nullptr;
    }
    auto* tracker = app->findChild<TSpaceTracker*>(QString(), Qt::FindDirectChildrenOnly);
    if (!tracker) {
        tracker = new TSpaceTracker(app);
        app->installEventFilter(tracker);
    }
    return tracker;
}

} // namespace

bool IsCtrlDown() {
    spaceTracker();
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

bool IsAltDown() {
    spaceTracker();
    return QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
}

bool IsSpaceDown() {
    const TSpaceTracker* tracker = spaceTracker();
    return tracker && tracker->down;
}

// The keys of the region search's boxes and their drop-downs: Down and Up into an open list, Tab
// completing from it, the two characters that become blanks, Enter searching in the box and
// choosing in the list.
#include "mapui/RegionSearch.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Routes the keys of one box and of its drop-down to the page's key family. The drop-down holds
// the keyboard while it is open and hands typed keys to the box past the box's own filters, so
// its keys are taken here before the drop-down sees them.
class TRegionBoxKeys : public QObject {
public:
    TRegionBoxKeys(TRegionSearch& page, QLineEdit* box, QCompleter* dropDown, QTimer* opener)
        : QObject(&page)
        , page_(page)
        , box_(box)
        , dropDown_(dropDown)
        , opener_(opener) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == box_) {
            return event->type() == QEvent::KeyPress &&
                   (page_.RegionFindKeyDown(box_, dropDown_, opener_, key->key()) ||
                    page_.RegionFindKeyPress(box_, key->key(), key->text()));
        }
        if (key->key() == Qt::Key_Tab) {
            if (event->type() == QEvent::KeyRelease) {
                page_.ComboBox5KeyUp(box_, dropDown_, opener_, key->key());
            }
            return true;
        }
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        if (isEnter(key->key())) {
            page_.ComboBox5KeyPress(box_, dropDown_, opener_, key->key());
            return true;
        }
        // Typed into the list, these still become blanks in the box.
        if (page_.RegionFindKeyPress(box_, 0, key->text())) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TRegionSearch& page_;
    QLineEdit* box_;
    QCompleter* dropDown_;
    QTimer* opener_;
};

void stop(QTimer* timer) {
    if (timer) {
        timer->stop();
    }
}

} // namespace

void TRegionSearch::connectBox(QLineEdit* Box, QCompleter* DropDown, QTimer* Opener) {
    auto* keys = new TRegionBoxKeys(*this, Box, DropDown, Opener);
    Box->installEventFilter(keys);
    // Installed after the drop-down's own filter, so it runs first.
    DropDown->popup()->installEventFilter(keys);
    connect(DropDown, qOverload<const QString&>(&QCompleter::activated), this,
            [this, Box, Opener](const QString& name) { ComboBox5Select(Box, Opener, name); });
}

bool TRegionSearch::RegionFindKeyDown(QLineEdit* Box, QCompleter* DropDown, QTimer* Opener, int Key) {
    QAbstractItemView* list = DropDown->popup();
    if ((Key == Qt::Key_Down || Key == Qt::Key_Up) && list->isVisible()) {
        list->setFocus();
        QKeyEvent move(QEvent::KeyPress, Key, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &move);
        return true;
    }
    if (Key == Qt::Key_Tab) {
        // The window never moves the focus on Tab: it only completes.
        if (list->isVisible()) {
            completeFromList(Box, DropDown, Opener);
        }
        return true;
    }
    return false;
}

bool TRegionSearch::RegionFindKeyPress(QLineEdit* Box, int Key, const QString& Typed) {
    if (Typed == QStringLiteral("'") || Typed == QStringLiteral("[")) {
        Box->insert(QStringLiteral(" "));
        return true;
    }
    if (isEnter(Key)) {
        if (Button_FindNP->isEnabled()) {
            Button_FindNP->click();
        }
        return true;
    }
    return false;
}

void TRegionSearch::ComboBox5KeyPress(QLineEdit* Box, QCompleter* DropDown, QTimer* Opener, int Key) {
    if (!isEnter(Key)) {
        return;
    }
    const QModelIndex chosen = DropDown->popup()->currentIndex();
    DropDown->popup()->hide();
    if (chosen.isValid()) {
        Box->setText(chosen.data().toString());
    }
    stop(Opener);
    Box->setFocus();
}

void TRegionSearch::ComboBox5KeyUp(QLineEdit* Box, QCompleter* DropDown, QTimer* Opener, int Key) {
    if (Key != Qt::Key_Tab) {
        return;
    }
    if (DropDown->popup()->isVisible()) {
        completeFromList(Box, DropDown, Opener);
        return;
    }
    Box->setFocus();
    Box->end(false);
    RegionFindKeyDown(Box, DropDown, Opener, Key);
}

void TRegionSearch::ComboBox5Select(QLineEdit* Box, QTimer* Opener, const QString& Name) {
    Box->setText(Name);
    Box->setFocus();
    stop(Opener);
}

void TRegionSearch::completeFromList(QLineEdit* Box, QCompleter* DropDown, QTimer* Opener) {
    QAbstractItemView* list = DropDown->popup();
    QModelIndex current = list->currentIndex();
    if (!current.isValid()) {
        // Nothing chosen yet: the first name completes rather than an empty one wiping the box.
        current = DropDown->completionModel()->index(0, 0);
    }
    if (current.isValid()) {
        Box->setText(current.data().toString());
    }
    list->hide();
    stop(Opener);
    Box->setFocus();
}

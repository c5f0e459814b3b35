// The name box and its drop-down: filling, opening and the keys of both.
#include "catalog/NameDropDown.h"

#include "catalog/DropDownClick.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTimer>

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TNameDropDown::TNameDropDown(QLineEdit* Box, QAbstractButton* Find, const char* DropDownName,
                             const char* OpenerName, QObject* parent)
    : QObject(parent)
    , box_(Box)
    , find_(Find)
    , names_(new QStringListModel(this)) {
    DropDown = new QCompleter(names_, this);
    DropDown->setObjectName(QString::fromLatin1(DropDownName));
    DropDown->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    DropDown->setMaxVisibleItems(12);
    DropDown->setWidget(Box);
    // Thousands of names stay quick when every row has one height.
    if (auto* list = qobject_cast<QListView*>(DropDown->popup())) {
        list->setUniformItemSizes(true);
    }
    Opener = new QTimer(this);
    Opener->setObjectName(QString::fromLatin1(OpenerName));
    Opener->setSingleShot(true);
    Opener->setInterval(100);
    Box->installEventFilter(this);
    // Installed after the drop-down's own filter, so it runs first.
    DropDown->popup()->installEventFilter(this);
    PassClosingClick(DropDown->popup());
    connect(DropDown, qOverload<const QString&>(&QCompleter::activated), this, &TNameDropDown::Select);
}

void TNameDropDown::setNames(const QStringList& Names) {
    names_->setStringList(Names);
    DropDown->popup()->hide();
    Opener->start();
}

QStringList TNameDropDown::names() const {
    return names_->stringList();
}

bool TNameDropDown::listOpen() const {
    return DropDown->popup()->isVisible();
}

void TNameDropDown::clear() {
    Opener->stop();
    DropDown->popup()->hide();
    names_->setStringList({});
}

void TNameDropDown::OpenerTimer() {
    Opener->stop();
    if (!listOpen() && names_->rowCount() > 0 && box_->isVisible()) {
        DropDown->setCompletionPrefix(QString());
        DropDown->complete();
    }
}

bool TNameDropDown::BoxKeyDown(int Key) {
    QAbstractItemView* list = DropDown->popup();
    if ((Key == Qt::Key_Down || Key == Qt::Key_Up) && list->isVisible()) {
        list->setFocus();
        QKeyEvent move(QEvent::KeyPress, Key, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &move);
        return true;
    }
    if (Key == Qt::Key_Tab) {
        // Tab never moves the focus out of the box: it only completes.
        if (list->isVisible()) {
            takeFromList();
        }
        return true;
    }
    return false;
}

bool TNameDropDown::BoxKeyPress(int Key, const QString& Typed) {
    if (Typed == QStringLiteral("'") || Typed == QStringLiteral("[")) {
        box_->insert(QStringLiteral(" "));
        return true;
    }
    if (isEnter(Key)) {
        if (find_ && find_->isEnabled()) {
            find_->click();
        }
        return true;
    }
    return false;
}

void TNameDropDown::ListKeyPress(int Key) {
    if (!isEnter(Key)) {
        return;
    }
    const QModelIndex chosen = DropDown->popup()->currentIndex();
    DropDown->popup()->hide();
    if (chosen.isValid()) {
        box_->setText(chosen.data().toString());
    }
    Opener->stop();
    box_->setFocus();
}

void TNameDropDown::ListKeyUp(int Key) {
    if (Key != Qt::Key_Tab) {
        return;
    }
    if (listOpen()) {
        takeFromList();
        return;
    }
    box_->setFocus();
    box_->end(false);
}

void TNameDropDown::Select(const QString& Name) {
    box_->setText(Name);
    box_->setFocus();
    Opener->stop();
}

void TNameDropDown::takeFromList() {
    QAbstractItemView* list = DropDown->popup();
    QModelIndex current = list->currentIndex();
    if (!current.isValid()) {
        // Nothing chosen yet: the first name completes rather than an empty one wiping the box.
        current = DropDown->completionModel()->index(0, 0);
    }
    if (current.isValid()) {
        box_->setText(current.data().toString());
    }
    list->hide();
    Opener->stop();
    box_->setFocus();
}

bool TNameDropDown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == box_) {
        return event->type() == QEvent::KeyPress &&
               (BoxKeyDown(key->key()) || BoxKeyPress(key->key(), key->text()));
    }
    // The drop-down holds the keyboard while it is open and hands typed keys to the box past the
    // box's own filters, so its keys are taken here before it sees them.
    if (key->key() == Qt::Key_Tab) {
        if (event->type() == QEvent::KeyRelease) {
            ListKeyUp(key->key());
        }
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    if (isEnter(key->key())) {
        ListKeyPress(key->key());
        return true;
    }
    // Typed into the list, these still become blanks in the box.
    if (BoxKeyPress(0, key->text())) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

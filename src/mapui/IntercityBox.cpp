// The timetable pages' search boxes with their drop-downs.
#include "mapui/IntercityBox.h"

#include "catalog/DropDownClick.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QTimer>

// The constructor builds the edit, its completer and the timer, and this object filters the key
// presses of both the edit and the completer's popup, so one eventFilter serves both.
TIntercityBox::TIntercityBox(QWidget* parent, const char* editName, const char* listName,
                             const char* timerName, std::function<QStringList(const QString&)> Values)
    : QObject(parent)
    , values_(std::move(Values)) {
    Edit = new QLineEdit(parent);
    Edit->setObjectName(QString::fromLatin1(editName));
    Edit->setMaxLength(100);
    // The QStringListModel is parented to this object, and fill swaps its whole list; unfiltered
    // popup completion shows every item of the model, so all narrowing of the items is left to
    // values_.
    List = new QCompleter(new QStringListModel(this), this);
    List->setObjectName(QString::fromLatin1(listName));
    List->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    List->setMaxVisibleItems(12);
    List->setWidget(Edit);
    Timer = new QTimer(this);
    Timer->setObjectName(QString::fromLatin1(timerName));
    // Single-shot and restarted by each EditChange, so the popup opens only 100 ms after the last
    // edit.
    Timer->setSingleShot(true);
    Timer->setInterval(100);
    Edit->installEventFilter(this);
    // The drop-down holds the keyboard while it is open and hands keys to the box past its filters.
    List->popup()->installEventFilter(this);
    PassClosingClick(List->popup());
    // textEdited fires only for user edits and not for setText, so Take and choose never refill
    // the list or restart the timer.
    connect(Edit, &QLineEdit::textEdited, this, &TIntercityBox::EditChange);
    connect(Timer, &QTimer::timeout, this, &TIntercityBox::TimerTimer);
    connect(List, qOverload<const QString&>(&QCompleter::activated), this, &TIntercityBox::choose);
}

bool TIntercityBox::listOpen() const {
    return List->popup()->isVisible();
}

void TIntercityBox::fill(const QStringList& items) {
    // The cast holds because the constructor set a QStringListModel; an empty list also hides the
    // popup so it does not stay open over nothing.
    static_cast<QStringListModel*>(List->model())->setStringList(items);
    if (items.isEmpty()) {
        List->popup()->hide();
    }
}

void TIntercityBox::EditChange() {
    const QString text = Edit->text().trimmed();
    // Measured after trimming: " a " becomes "a", size 1, so the list is emptied and the timer is
    // not started.
    if (text.size() < 2) {
        fill({});
        return;
    }
    fill(values_(text));
    Timer->start();
}

void TIntercityBox::TimerTimer() {
    Timer->stop();
    // An open popup already shows the refilled model, so complete() is called only to open it, and
    // only when there is something to show.
    if (!listOpen() && List->model()->rowCount() > 0) {
        List->complete();
    }
}

void TIntercityBox::Take(const QString& Name) {
    Edit->setText(Name);
    // Stopping the timer keeps a pending EditChange from opening the popup over a taken name.
    Timer->stop();
    List->popup()->hide();
}

void TIntercityBox::Clear() {
    Timer->stop();
    Edit->clear();
    fill({});
    // Tag goes back to 0 along with the text.
    Tag = 0;
}

void TIntercityBox::choose(const QString& text) {
    Edit->setText(text);
    Timer->stop();
    List->popup()->hide();
    // The popup had the keyboard, so focus is handed back to the edit.
    Edit->setFocus();
}

void TIntercityBox::search() {
    if (Search) {
        Search();
    }
}

void TIntercityBox::tab() {
    // With the popup closed this returns at once, and eventFilter still consumes the Tab, so focus
    // stays where it is.
    if (!listOpen()) {
        return;
    }
    const QModelIndex current = List->popup()->currentIndex();
    if (current.isValid()) {
        choose(current.data().toString());
    }
    // choose already hides the popup when a row is current; this hides it when none is.
    List->popup()->hide();
    (TabTarget ? TabTarget : static_cast<QWidget*>(Edit))->setFocus();
}

bool TIntercityBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Handled whether the key reaches the edit or the popup; the signal is emitted by hand so
    // EditChange refills the list as it would for a typed character.
    if (key->text() == QStringLiteral("'") || key->text() == QStringLiteral("[")) {
        Edit->insert(QStringLiteral(" "));
        emit Edit->textEdited(Edit->text());
        return true;
    }
    if (key->key() == Qt::Key_Tab) {
        tab();
        return true;
    }
    if (watched == Edit) {
        if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && listOpen()) {
            QAbstractItemView* list = List->popup();
            // Down selects the first row, Up the last: with 5 rows, Up selects row 4; focus moves
            // into the popup so further arrows move through it.
            const int row = key->key() == Qt::Key_Down ? 0 : List->model()->rowCount() - 1;
            list->setFocus();
            list->setCurrentIndex(List->model()->index(row, 0));
            return true;
        }
        // Enter in the edit starts the search without taking any popup row.
        if (enter) {
            search();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    // Enter in the popup takes the current row, or with none closes the popup and searches.
    if (enter) {
        const QModelIndex current = List->popup()->currentIndex();
        if (current.isValid()) {
            choose(current.data().toString());
        } else {
            List->popup()->hide();
            search();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The street and house boxes of the network page: the streets that hold the typed text offered in
// a drop-down under the street box, Enter to search, and Tab between the boxes.
#include "catalog/Networks.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/ModuleSession.h"
#include "catalog/QuickSearchQueries.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>

namespace {

// An apostrophe or "[" typed or pasted into a box becomes a blank; the house is upper case.
void guardBox(QLineEdit* edit, bool upper) {
    // textEdited fires only on user edits, not on setText, so the setText inside the handler does
    // not call the handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, upper](const QString& text) {
        QString fixed = text;
        fixed.replace(u'\'', u' ');
        fixed.replace(u'[', u' ');
        if (upper) {
            fixed = fixed.toUpper();
        }
        // The text is reset only when a character was replaced or upper-cased. The cursor position
        // is saved first because setText moves the cursor to the end.
        if (fixed != text) {
            const int at = edit->cursorPosition();
            edit->setText(fixed);
            edit->setCursorPosition(at);
        }
    });
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void TNetworks::connectStreetInput() {
    // The model and the completer are children of this object. They must exist before Edit3Change
    // is connected, because it uses both.
    streets_ = new QStringListModel(this);
    completer_ = new QCompleter(streets_, this);
    completer_->setObjectName(QStringLiteral("ComboBox_LanStreetList"));
    // The unfiltered popup shows every row of the model; the narrowing is done by the street query
    // in Edit3Change.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setWidget(Edit3);
    completer_->setMaxVisibleItems(12);
    // The filter on the popup lets eventFilter take Enter and Tab before the popup handles them.
    completer_->popup()->installEventFilter(this);
    guardBox(Edit3, false);
    guardBox(Edit_LanDom, true);
    Edit3->installEventFilter(this);
    Edit_LanDom->installEventFilter(this);
    // textChanged also fires on setText, which is why ComboBox_LanStreetSelect blocks Edit3's
    // signals while it writes the chosen street.
    connect(Edit3, &QLineEdit::textChanged, this, &TNetworks::Edit3Change);
    connect(Timer6, &QTimer::timeout, this, &TNetworks::Timer6Timer);
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            &TNetworks::ComboBox_LanStreetSelect);
    connect(ComboBox_LanStreet, &QComboBox::textActivated, this, &TNetworks::ComboBox_LanStreetSelect);
}

void TNetworks::Edit3Change() {
    const QString text = Edit3->text();
    // With fewer than two characters no query runs and the popup closes. The model keeps its
    // previous list. For example, "A" only hides the popup, while "AB" queries.
    if (text.size() < 2) {
        completer_->popup()->hide();
        return;
    }
    QStringList items;
    // Without a data module, items stays empty and both lists are cleared. When the query fails,
    // the error is reported and whatever items holds is shown.
    if (TDataModule3* data = session_.Data()) {
        const TCatalogData catalog(data->ADOConnection1, nullptr);
        TQuickSearchQueries queries(catalog, data->ADOConnection1);
        // The query gets the text trimmed and in upper case.
        if (!queries.streetsLike(text.trimmed().toUpper(), items)) {
            host_.reportDatabaseError(QStringLiteral("не удалось прочитать список улиц"),
                                      queries.errorString());
        }
    }
    // The completer's model and the combo box get the same list. setCurrentIndex(-1) leaves no
    // entry of the combo chosen.
    streets_->setStringList(items);
    ComboBox_LanStreet->clear();
    ComboBox_LanStreet->addItems(items);
    ComboBox_LanStreet->setCurrentIndex(-1);
    // The popup is closed here and reopened only by Timer6. start() restarts a running timer, so
    // the popup opens once, after the last change of a quick burst of typing.
    completer_->popup()->hide();
    Timer6->start();
}

void TNetworks::Timer6Timer() {
    // Stopping the timer makes each start give a single timeout.
    Timer6->stop();
    // The popup opens only if it is not already open, the list has rows and the box is still
    // shown. The prefix is cleared so that every row of the model is offered.
    if (!streetListOpen() && streets_->rowCount() > 0 && Edit3->isVisible()) {
        completer_->setCompletionPrefix(QString());
        completer_->complete();
    }
}

bool TNetworks::streetListOpen() const {
    return completer_->popup()->isVisible();
}

QStringList TNetworks::streetItems() const {
    return streets_->stringList();
}

void TNetworks::ComboBox_LanStreetSelect(const QString& Street) {
    // An empty street is ignored, which covers Tab on an open but empty list.
    if (Street.isEmpty()) {
        return;
    }
    {
        // The chosen street would fill the drop-down again.
        const QSignalBlocker quiet(Edit3);
        Edit3->setText(Street);
    }
    // Any pending timeout from earlier typing is dropped so the popup does not reopen over the
    // chosen street.
    Timer6->stop();
    completer_->popup()->hide();
    Edit3->setFocus();
}

bool TNetworks::Edit3KeyDown(int Key) {
    // Only Tab is handled here; returning true keeps the key from Qt's own focus change.
    if (Key != Qt::Key_Tab) {
        return false; // Down and Up move in the open drop-down by themselves
    }
    // With the list open, Tab takes the highlighted street, or the first one when none is
    // highlighted. value(0) on an empty list gives an empty string, which ComboBox_LanStreetSelect
    // ignores.
    if (streetListOpen()) {
        const QModelIndex current = completer_->popup()->currentIndex();
        ComboBox_LanStreetSelect(current.isValid() ? current.data().toString()
                                                   : streets_->stringList().value(0));
    }
    Edit_LanDom->setFocus();
    return true;
}

bool TNetworks::Edit3KeyPress(int Key) {
    if (!isEnter(Key)) {
        return false;
    }
    // The key is eaten even when the search button is disabled.
    if (Button_FindLan->isEnabled()) {
        Button_FindLan->click();
    }
    return true;
}

bool TNetworks::Edit_LanDomKeyPress(int Key) {
    if (isEnter(Key)) {
        Button_FindLan->click();
        return true;
    }
    // Tab and Backtab both lead back to the street box, so focus cycles between the two boxes.
    if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab) {
        Edit3->setFocus();
        return true;
    }
    return false;
}

void TNetworks::ComboBox_LanStreetKeyPress(int Key) {
    if (!isEnter(Key)) {
        return;
    }
    // Enter with no highlighted row chooses nothing, but it still closes the list and moves on to
    // the house box.
    const QModelIndex current = completer_->popup()->currentIndex();
    if (current.isValid()) {
        ComboBox_LanStreetSelect(current.data().toString());
    }
    completer_->popup()->hide();
    Timer6->stop();
    Edit_LanDom->setFocus();
}

void TNetworks::ComboBox_LanStreetKeyUp(int Key) {
    if (Key != Qt::Key_Tab) {
        return;
    }
    // With the list open, Tab acts as Enter: it takes the highlighted street and moves to the
    // house box.
    if (streetListOpen()) {
        ComboBox_LanStreetKeyPress(Qt::Key_Return);
        return;
    }
    // What a Right and a Tab in the street box come to.
    Edit3->setFocus();
    Edit3->end(false);
    Edit_LanDom->setFocus();
}

bool TNetworks::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled; every other event goes to the base class.
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The popup is checked first. Keys other than Enter and Tab return false, so the popup itself
    // handles Up, Down and the rest.
    if (watched == completer_->popup()) {
        if (isEnter(key)) {
            ComboBox_LanStreetKeyPress(key);
            return true;
        }
        if (key == Qt::Key_Tab) {
            ComboBox_LanStreetKeyUp(key);
            return true;
        }
        return false;
    }
    if (watched == Edit3) {
        // Edit3KeyDown handles Tab and Edit3KeyPress handles Enter. The || stops at the first
        // handler that takes the key.
        return Edit3KeyDown(key) || Edit3KeyPress(key);
    }
    if (watched == Edit_LanDom) {
        return Edit_LanDomKeyPress(key);
    }
    return QObject::eventFilter(watched, event);
}

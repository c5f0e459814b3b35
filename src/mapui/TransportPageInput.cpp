// The two autocomplete boxes of the transport page: stop names and route numbers drop down under
// the box while the user types, which keeps the keyboard; Tab switches the search mode; Enter in
// the route box searches the typed number where it is one.
#include "mapui/TransportPage.h"

#include "catalog/TransportData.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>

namespace {

// Keys of a search box: Down into the open drop-down, Tab, the two characters that become
// blanks, and Enter.
class TTransportBoxKeys : public QObject {
public:
    TTransportBoxKeys(QObject* parent, QCompleter* dropDown, std::function<void()> tab, QPushButton* find)
        : QObject(parent)
        , dropDown_(dropDown)
        , tab_(std::move(tab))
        , find_(find) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        auto* edit = static_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && dropDown_->popup()->isVisible()) {
            QAbstractItemView* list = dropDown_->popup();
            list->setFocus();
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(list, &down);
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            tab_();
            return true;
        }
        if (key->text() == QStringLiteral("'") || key->text() == QStringLiteral("[")) {
            edit->insert(QStringLiteral(" "));
            emit edit->textEdited(edit->text());
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && find_->isEnabled()) {
            find_->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QCompleter* dropDown_;
    std::function<void()> tab_;
    QPushButton* find_;
};

// Enter in the open drop-down of the route box: a typed text that is a route number searches that
// number exactly; any other text takes the row chosen in the list, or else its first row.
class TRouteDropDownEnter : public QObject {
public:
    TRouteDropDownEnter(QObject* parent, QCompleter* dropDown, QLineEdit* edit, std::function<void()> search)
        : QObject(parent)
        , dropDown_(dropDown)
        , edit_(edit)
        , search_(std::move(search)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
            return QObject::eventFilter(watched, event);
        }
        const QStringList numbers = static_cast<QStringListModel*>(dropDown_->model())->stringList();
        const QString typed = edit_->text().trimmed();
        const bool isNumber = std::any_of(numbers.begin(), numbers.end(), [&](const QString& n) {
            return n.compare(typed, Qt::CaseInsensitive) == 0;
        });
        const QModelIndex chosen = dropDown_->popup()->currentIndex();
        if (!isNumber) {
            if (numbers.isEmpty()) {
                return QObject::eventFilter(watched, event);
            }
            edit_->setText(chosen.isValid() ? chosen.data().toString() : numbers.front());
        }
        dropDown_->popup()->hide();
        edit_->setFocus();
        search_();
        return true;
    }

private:
    QCompleter* dropDown_;
    QLineEdit* edit_;
    std::function<void()> search_;
};

void fillDropDown(QCompleter* dropDown, const QStringList& items) {
    static_cast<QStringListModel*>(dropDown->model())->setStringList(items);
    if (items.isEmpty()) {
        dropDown->popup()->hide();
    }
}

} // namespace

void TTransportPage::connectTransportInput() {
    // The filters live as long as this page, which their Tab calls.
    Edit2->installEventFilter(new TTransportBoxKeys(
        this, ComboBox_poisk_ostan, [this] { RadioB_Tr_MarshClick(); }, Button_FindTransport));
    Edit7->installEventFilter(new TTransportBoxKeys(
        this, ComboBox_poisk_marshrut, [this] { RadioB_Tr_OstClick(); }, Button_FindTransport));
    ComboBox_poisk_marshrut->popup()->installEventFilter(
        new TRouteDropDownEnter(this, ComboBox_poisk_marshrut, Edit7, [this] {
            if (Button_FindTransport->isEnabled()) {
                Button_FindTransport->click();
            }
        }));
    connect(Edit2, &QLineEdit::textEdited, this, &TTransportPage::Edit2Change);
    connect(Edit7, &QLineEdit::textEdited, this, &TTransportPage::Edit7Change);
    connect(Timer3, &QTimer::timeout, this, &TTransportPage::Timer3Timer);
    connect(TimerM, &QTimer::timeout, this, &TTransportPage::TimerMTimer);
    // A choice from the drop-down: the box takes it and the search looks for that name exactly.
    connect(ComboBox_poisk_ostan, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) {
                Edit2->setText(text);
                Edit2->setFocus();
                StopChosenFromList = true;
                Timer3->stop();
            });
    connect(ComboBox_poisk_marshrut, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) {
                Edit7->setText(text);
                Edit7->setFocus();
                RouteChosenFromList = true;
                TimerM->stop();
            });
}

void TTransportPage::clearSearchBoxes() {
    Timer3->stop();
    TimerM->stop();
    Edit2->clear();
    Edit7->clear();
    fillDropDown(ComboBox_poisk_ostan, {});
    fillDropDown(ComboBox_poisk_marshrut, {});
    StopChosenFromList = false;
    RouteChosenFromList = false;
}

void TTransportPage::Edit2Change() {
    StopChosenFromList = false;
    const QString text = Edit2->text().trimmed();
    if (text.size() < 2) {
        fillDropDown(ComboBox_poisk_ostan, {});
        return;
    }
    fillDropDown(ComboBox_poisk_ostan, transportData().StopNamesContaining(text));
    Timer3->start();
}

void TTransportPage::Edit7Change() {
    RouteChosenFromList = false;
    const QString text = Edit7->text().trimmed();
    if (text.isEmpty()) {
        fillDropDown(ComboBox_poisk_marshrut, {});
        return;
    }
    fillDropDown(ComboBox_poisk_marshrut, transportData().RouteNumbersStartingWith(text));
    TimerM->start();
}

void TTransportPage::Timer3Timer() {
    Timer3->stop();
    if (!ComboBox_poisk_ostan->popup()->isVisible() && ComboBox_poisk_ostan->model()->rowCount() > 0) {
        ComboBox_poisk_ostan->complete();
    }
}

void TTransportPage::TimerMTimer() {
    TimerM->stop();
    if (!ComboBox_poisk_marshrut->popup()->isVisible() && ComboBox_poisk_marshrut->model()->rowCount() > 0) {
        ComboBox_poisk_marshrut->complete();
    }
}

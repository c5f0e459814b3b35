// A search box of the timetable pages with its drop-down of names and the timer that opens it:
// the drop-down lists the values that contain the typed text, Down and Up go into it, Tab with it
// open takes its choice and moves on, Enter takes the choice or starts the search, and an
// apostrophe or "[" typed becomes a blank.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QCompleter;
class QLineEdit;
class QTimer;
class QWidget;

class TIntercityBox : public QObject {
    Q_OBJECT
public:
    // Values gives the drop-down's items for a text.
    TIntercityBox(QWidget* parent, const char* editName, const char* listName, const char* timerName,
                  std::function<QStringList(const QString&)> Values);

    QLineEdit* Edit = nullptr;
    QCompleter* List = nullptr;
    QTimer* Timer = nullptr; // 100 ms after a change, opens the drop-down
    // Where Tab with the drop-down open moves the focus; none keeps it in the box.
    QWidget* TabTarget = nullptr;
    // The id the box's text stands for, set by the search (the box's tag).
    int Tag = 0;
    // What Enter in the box starts: the page's search.
    std::function<void()> Search;

    // A text of two characters or more fills the drop-down and starts the timer.
    void EditChange();
    void TimerTimer();
    // Puts a name into the box, as a pick on the map does: the drop-down is not opened.
    void Take(const QString& Name);
    void Clear();
    bool listOpen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const QStringList& items);
    void tab();
    void choose(const QString& text);

    void search();

    std::function<QStringList(const QString&)> values_;
};

// A name box with the drop-down of the names that match what was typed. The drop-down leaves the
// keyboard with the box until Down or Up moves into it; Enter or Tab in it, or a click on a name,
// puts that name into the box; "'" and "[" become blanks; Enter in the box clicks the search
// button. The owner fills the names as the text changes; the opener timer shows the drop-down a
// moment later, so that typing on does not fight with it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QCompleter;
class QLineEdit;
class QStringListModel;
class QTimer;

class TNameDropDown : public QObject {
    Q_OBJECT
public:
    // The drop-down and its timer (100 ms, off) are made here under those object names.
    TNameDropDown(QLineEdit* Box, QAbstractButton* Find, const char* DropDownName, const char* OpenerName,
                  QObject* parent);

    QLineEdit* box() const { return box_; }
    QCompleter* DropDown = nullptr;
    QTimer* Opener = nullptr;

    // New names: the drop-down closes and the timer starts to open it again.
    void setNames(const QStringList& Names);
    QStringList names() const;
    bool listOpen() const;
    // The drop-down emptied and closed, the timer stopped.
    void clear();

    // What the owner's timer handler does: the timer stops and the drop-down opens when it is
    // closed, has names and its box is on screen.
    void OpenerTimer();
    // The keys of the box; each tells whether it took the key.
    bool BoxKeyDown(int Key);
    bool BoxKeyPress(int Key, const QString& Typed);
    // The keys of the drop-down.
    void ListKeyPress(int Key);
    void ListKeyUp(int Key);
    // A name chosen in the drop-down, which has closed.
    void Select(const QString& Name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The drop-down's current name (its first when none is current) into the box, which keeps the
    // keyboard.
    void takeFromList();

    QLineEdit* box_;
    QAbstractButton* find_;
    QStringListModel* names_;
};

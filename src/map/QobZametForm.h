// TQobZametForm, the map's note dialog "Заметка": the note's text, its icon library and icon
// chosen in an icon viewer, its street and house and its kind, for the note in the edit buffer.
#pragma once

#include "map/MapObject.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TPlentor;
class TQobViewIcon;

class TQobZametForm : public QDialog {
    Q_OBJECT
public:
    explicit TQobZametForm(QWidget* parent = nullptr);

    TQobViewIcon* QobViewIcon = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* NameLib = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // the map's kinds, each with its code
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr; // street, upper case
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr; // house, upper case
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // Loads the map's edited note and shows the dialog modally; the result code after it.
    int Execute(TPlentor& Map);
    // 1 after "Запись", 2 after "Отмена" (or the dialog closed otherwise).
    int ResultCode() const { return result_; }

    void Button1Click();
    void Button2Click();
    void NameLibChange();

protected:
    // Escape is "Отмена".
    void reject() override { Button2Click(); }

private:
    void load(TPlentor& map);
    void finish(int result);

    TPlentor* map_ = nullptr;
    int result_ = 2;
    // The note as the dialog edits it, and as it was read, which "Отмена" puts back.
    TQOBMapZametka note_;
    TQOBMapZametka noteRead_;
    bool noteFound_ = false;
};

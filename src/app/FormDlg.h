// The internet confirmation: asks before a page of the internet is opened, and can be told not to
// ask again.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TFormDlg : public QDialog {
    Q_OBJECT
public:
    // `ShowInetDialog` is cleared while the box is checked; `Result` gets 1 for "Ок", 0 for "Отмена".
    TFormDlg(bool& ShowInetDialog, int& Result, QWidget* parent = nullptr);
    ~TFormDlg() override;

    QLabel* Message = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Больше не показывать это сообщение"
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void FormCreate();

    bool& showInetDialog_;
    int& result_;
};

// The update reminder "Обновление": that the maker's site has a newer program, and the box that
// stops the reminder.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

class TFormUpd : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpd(QWidget* parent = nullptr);
    ~TFormUpd() override;

    QPushButton* Button1 = nullptr; // "Обновить", which does nothing
    QPushButton* Button2 = nullptr; // "Закрыть"
    QCheckBox* CheckBox1 = nullptr; // "Не напоминать об обновление"
};

// The questionnaire "Бесплатная анкета для организаций": a firm's name, kinds of activity,
// address, telephone and the rest, sent to the maker's page in the user's browser. Nothing shows
// it: showing it closes it at once.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormSendAnket : public QDialog {
    Q_OBJECT
public:
    explicit TFormSendAnket(QWidget* parent = nullptr);
    ~TFormSendAnket() override;

    QLineEdit* name = nullptr;
    QPlainTextEdit* vid = nullptr;
    QLineEdit* adres = nullptr;
    QLineEdit* tel = nullptr;
    QLineEdit* fax = nullptr;
    QLineEdit* mail = nullptr;
    QLineEdit* http = nullptr;
    QPlainTextEdit* prim = nullptr;
    // Label1..Label8 name the fields, Label9..Label12 mark the four required ones, Label13 and
    // Label14 explain the mark.
    QLabel* Labels[14] = {};
    QPushButton* Button1 = nullptr; // "Отправить анкету"
    QPushButton* Button2 = nullptr; // "Закрыть"

    // The first empty required field is told; otherwise, once confirmed, the page opens and the
    // window closes.
    void Button1Click();
    void Button2Click();

    // How a refusal is told and the confirmation asked; tests replace them.
    std::function<void(const QString& Text)> ShowMessage;
    std::function<bool(const QString& Title, const QString& Text)> Confirm;

protected:
    void showEvent(QShowEvent* event) override;
};

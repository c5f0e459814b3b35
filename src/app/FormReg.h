// The sign-up form "Бесплатная регистрация": the user's name (required), town, organisation and
// e-mail address, sent to the maker's sign-up page in the user's browser.
#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The address of page `page` on the maker's site with the pairs as its query, in their order;
// every value is UTF-8, percent-encoded whole, so that no character of it reads as a delimiter.
QUrl MakerPageUrl(const QString& page, const std::vector<std::pair<QString, QString>>& pairs);

class TFormReg : public QDialog {
    Q_OBJECT
public:
    explicit TFormReg(QWidget* parent = nullptr);
    ~TFormReg() override;

    QLineEdit* Name = nullptr;
    QLineEdit* City = nullptr;
    QLineEdit* Firm = nullptr;
    QLineEdit* mail = nullptr;
    QLabel* Label1 = nullptr;       // "Ваше имя:"
    QLabel* Label2 = nullptr;       // "Город:"
    QLabel* Label3 = nullptr;       // "Организация:"
    QLabel* Label4 = nullptr;       // "e-mail:"
    QLabel* Label5 = nullptr;       // the red "*" of the required name
    QPushButton* Button1 = nullptr; // "Зарегистрироваться"
    QPushButton* Button2 = nullptr; // "Закрыть"
    QCheckBox* Check_Reg = nullptr;

    // Refusal of a name of blanks; otherwise the sign-up page, and the window closes.
    void Button1Click();

    // How a refusal is told; tests replace it.
    std::function<void(const QString& Text)> ShowMessage;
};

// The about box "Авторы": the product line, the maker's site and e-mail address, which underline
// under the mouse and open in the user's browser or mail program.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TLangMessages;

class TFormAutor : public QDialog {
    Q_OBJECT
public:
    // With a dictionary the box speaks the interface language; without one its built-in Russian.
    explicit TFormAutor(QWidget* parent = nullptr, const TLangMessages* lang = nullptr);
    ~TFormAutor() override;

    QLabel* Label9 = nullptr; // the product line
    QLabel* Label1 = nullptr; // the site
    QLabel* Label2 = nullptr; // the e-mail address
    QPushButton* Button1 = nullptr;

    void Label1Click();
    void Label2Click();
    void Label1MouseMove();
    void Label1MouseLeave();
    void Label2MouseMove();
    void Label2MouseLeave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The browser window. There is no browser inside the program: showing the window hands its
// address to the user's browser and closes it again.
#pragma once

#include <QDialog>

class TFormBrowser : public QDialog {
    Q_OBJECT
public:
    // `BrowserUrl` is the address as the new-buildings list leaves it, with a mark in front.
    explicit TFormBrowser(const QString& BrowserUrl, QWidget* parent = nullptr);
    ~TFormBrowser() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const QString& browserUrl_;
};

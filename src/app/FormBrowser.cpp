// The browser window.
#include "app/FormBrowser.h"

#include "platform/ShellOpen.h"

TFormBrowser::TFormBrowser(const QString& BrowserUrl, QWidget* parent)
    : QDialog(parent)
    , browserUrl_(BrowserUrl) {
    setObjectName(QStringLiteral("TFormBrowser"));
}

TFormBrowser::~TFormBrowser() = default;

void TFormBrowser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The mark is dropped from a copy: the address must stay whole for the next showing.
    ShellOpen(QUrl(browserUrl_.mid(1)));
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

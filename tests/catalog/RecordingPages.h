// A page window for tests: a real window, made on first use, whose messages are recorded instead
// of shown.
#pragma once

#include "catalog/LangMessages.h"
#include "catalog/PageHost.h"
#include "catalog/PageWindow.h"

#include <QStringList>

#include <memory>

class TRecordingPages : public TPageHost {
public:
    QStringList Messages;
    TLangMessages Lang; // empty: the window speaks its own Russian

    void showMessage(const QString& Text) override { Messages << Text; }
    TPageWindow& window() {
        if (!window_) {
            window_ = std::make_unique<TPageWindow>(*this, Lang);
        }
        return *window_;
    }
    // The file the window shows; empty while nothing was shown.
    QString shown() const { return window_ && window_->isVisible() ? window_->ShownFile() : QString(); }

private:
    std::unique_ptr<TPageWindow> window_;
};

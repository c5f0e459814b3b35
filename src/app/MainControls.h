// Controls of the main window looked up by their object names, for the steps that set controls
// built by other parts of the window; a control that is not there is left alone.
#pragma once

#include "app/FormMain.h"

#include <QWidget>

template <class T = QWidget> T* MainControl(const QString& name) {
    return FormMain ? FormMain->findChild<T*>(name) : nullptr;
}

inline void ShowMainControl(const QString& name, bool shown) {
    if (QWidget* w = MainControl(name)) {
        w->setVisible(shown);
    }
}

// An item of a host's popup menu whose handler takes the sender: merged into the map's object
// menu, it is called with the map control as the sender.
#pragma once

#include <QAction>

#include <functional>

class TPopupItem : public QAction {
public:
    using QAction::QAction;
    std::function<void(QObject* Sender)> OnClick;
};

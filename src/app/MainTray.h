// The main window in the tray while it is minimised, brought to the front when a later start
// hands over, and the tips shown once on its first paint.
#pragma once

#include <QObject>

#include <functional>

class QSystemTrayIcon;
class QWidget;
class TMainTrayHost;
class TModuleSession;

class TMainTray : public QObject {
    Q_OBJECT
public:
    // The window's first paint is its map's first paint: the map always shows.
    TMainTray(QWidget& window, QWidget& map, TMainTrayHost& host, const TModuleSession& session);
    ~TMainTray() override;

    QSystemTrayIcon* LMDTrayIcon1 = nullptr;
    // Whether the desktop has a tray; tests replace it.
    std::function<bool()> TrayAvailable;
    // The tips window: its "Показывать при старте" box, and showing it non-modally.
    std::function<bool()> PodskazAtStart;
    std::function<void()> ShowPodskaz;
    bool PodskazRuleSpent = false;

    void AppMinimize();
    void LMDTrayIcon1Click();
    // Out of the tray or the task bar, in its state before, and above the other windows; a modal
    // window over it (the module menu, the load screen) comes up with it. A window not shown yet
    // stays hidden.
    void BringToFront();
    void FormPaint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    TMainTrayHost& host_;
    const TModuleSession& session_;
};

// The main window in the tray while it is minimised, brought to the front when a later start
// hands over, and the tips shown once on its first paint.
#include "app/MainTray.h"

#include "app/MainTrayHost.h"
#include "catalog/ModuleSession.h"
#include "platform/Pictograms.h"

#include <QApplication>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

TMainTray::TMainTray(QWidget& window, QWidget& map, TMainTrayHost& host, const TModuleSession& session)
    : QObject(&window)
    , window_(window)
    , host_(host)
    , session_(session) {
    map.installEventFilter(this);
}

TMainTray::~TMainTray() = default;

bool TMainTray::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        FormPaint();
    }
    return false;
}

void TMainTray::AppMinimize() {
    const bool trayAvailable = TrayAvailable ? TrayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
    if (!host_.trayWanted() || !trayAvailable) {
        return; // an ordinary minimised window
    }
    if (!LMDTrayIcon1) {
        LMDTrayIcon1 = new QSystemTrayIcon(ProgramIcon(), &window_);
        LMDTrayIcon1->setToolTip(QStringLiteral("ИСС Квелто"));
        connect(LMDTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) {
                LMDTrayIcon1Click();
            }
        });
    }
    LMDTrayIcon1->show();
    // The window leaves the task bar only while its icon is there to bring it back.
    if (LMDTrayIcon1->isVisible()) {
        QTimer::singleShot(0, this, [this] {
            if (LMDTrayIcon1 && LMDTrayIcon1->isVisible() && window_.isMinimized()) {
                window_.hide();
            }
        });
    }
}

void TMainTray::LMDTrayIcon1Click() {
    if (LMDTrayIcon1) {
        LMDTrayIcon1->hide();
    }
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}

void TMainTray::BringToFront() {
    const bool inTray = LMDTrayIcon1 && LMDTrayIcon1->isVisible();
    if (inTray) {
        LMDTrayIcon1->hide();
    }
    if (window_.isVisible() || inTray) {
        // A maximised window comes back maximised.
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        window_.show();
        window_.raise();
        window_.activateWindow();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
        modal->raise();
        modal->activateWindow();
    }
}

void TMainTray::FormPaint() {
    if (PodskazRuleSpent) {
        return;
    }
    PodskazRuleSpent = true;
    if (session_.OpenModule.IsOpen() && PodskazAtStart && PodskazAtStart() && ShowPodskaz) {
        ShowPodskaz();
    }
}

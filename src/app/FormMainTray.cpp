// The main window in the tray, the Tab rule, and the tips shown once on the first paint.
#include "app/FormMain.h"

#include "platform/Pictograms.h"

#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        AppMinimize();
    }
}

void TFormMain::AppMinimize() {
    const bool trayAvailable = TrayAvailable ? TrayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
    if (!Appearance.Tray || !trayAvailable) {
        return; // an ordinary minimised window
    }
    if (!LMDTrayIcon1) {
        LMDTrayIcon1 = new QSystemTrayIcon(ProgramIcon(), this);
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
            if (LMDTrayIcon1 && LMDTrayIcon1->isVisible() && isMinimized()) {
                hide();
            }
        });
    }
}

void TFormMain::LMDTrayIcon1Click() {
    if (LMDTrayIcon1) {
        LMDTrayIcon1->hide();
    }
    showNormal();
    raise();
    activateWindow();
}

bool TFormMain::focusNextPrevChild(bool /*next*/) {
    return false;
}

void TFormMain::FormPaint() {
    if (PodskazRuleSpent) {
        return;
    }
    PodskazRuleSpent = true;
    const bool moduleLoaded = OpenModule.IsOpen();
    if (moduleLoaded && PodskazAtStart && PodskazAtStart() && ShowPodskaz) {
        ShowPodskaz();
    }
}

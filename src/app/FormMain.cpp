// The main window: construction.
#include "app/FormMain.h"

#include "app/KindNames.h"
#include "map/Plentor.h"

#include <QMessageBox>
#include <QTimer>

TFormMain* FormMain = nullptr;

TFormMain::TFormMain(QWidget* parent)
    : QMainWindow(parent) {
    Map = new TPlentor(this);
    setCentralWidget(Map);
    Map2 = new TPlentor(this);
    Map2->hide();
    TimerBlink = new QTimer(this);
    TimerBlink->setSingleShot(true);
    TimerBlink->setInterval(Appearance.BlinkTime * 1000);
    resize(1024, 720);
    setObjectName(QStringLiteral("FormMain"));
    Memo3 = builtInMapKindNames();
    ShowMessage = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
}

TFormMain::~TFormMain() = default;

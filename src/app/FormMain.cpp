// The main window: construction.
#include "app/FormMain.h"

#include "map/Plentor.h"

TFormMain* FormMain = nullptr;

TFormMain::TFormMain(QWidget* parent)
    : QMainWindow(parent) {
    Map = new TPlentor(this);
    setCentralWidget(Map);
    Map2 = new TPlentor(this);
    Map2->hide();
    resize(1024, 720);
}

TFormMain::~TFormMain() = default;

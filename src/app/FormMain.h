// The main window: the city map with the catalogue beside it. Its handlers are spread over
// several files by feature; each group below names the file that holds it.
#pragma once

#include <QMainWindow>

class TPlentor;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // ---- Controls ----
    TPlentor* Map = nullptr;  // the city map
    TPlentor* Map2 = nullptr; // the second map control, kept hidden
};

// The single main window of the program.
extern TFormMain* FormMain;

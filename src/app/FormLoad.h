// The load screen that opens a module under a progress bar.
#pragma once

#include <QDialog>

class QProgressBar;

class TFormLoad : public QDialog {
    Q_OBJECT
public:
    explicit TFormLoad(QWidget* parent = nullptr);
    ~TFormLoad() override;

    QProgressBar* ProgressBar = nullptr;

    // Makes the working folder "temp/" of the run.
    void FormCreate();
};

// The single load screen of the program.
extern TFormLoad* FormLoad;

// The waiting window: a white rounded panel with the program's picture and "Идет обработка
// информации, подождите..." in bold red, shown over the main window while a long query runs.
#pragma once

#include <QWidget>

class QLabel;

class TFormLoading : public QWidget {
    Q_OBJECT
public:
    TFormLoading();
    ~TFormLoading() override;

    QLabel* Label1 = nullptr;

    // Shows the window centred on Over and painted at once, before the query starts.
    void ShowOver(const QWidget& Over);
};

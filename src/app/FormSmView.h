// TFormSmView, the mini-map window: a small tool window above the main window holding the
// overview of the city map and one of the second map, shown while that map is, both filling it.
#pragma once

#include <QWidget>

class TSmallPreView;

class TFormSmView : public QWidget {
    Q_OBJECT
public:
    explicit TFormSmView(QWidget* parent = nullptr);

    TSmallPreView* SmallPreView = nullptr;  // the overview of the city map
    TSmallPreView* SmallPreView2 = nullptr; // the overview of the second map, shown with it

    // However the window was hidden (its close button too): the main window's switch goes off.
    void FormHide();

signals:
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

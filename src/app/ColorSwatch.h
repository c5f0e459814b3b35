// A colour swatch: a small box filled with its colour that reports a mouse press, where the
// options window opens the colour dialog.
#pragma once

#include "map/MapColor.h"

#include <QFrame>

#include <functional>

class TColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit TColorSwatch(const char* Name, QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor Color);
    // Runs on a press of the left button.
    std::function<void()> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = clWhite;
};

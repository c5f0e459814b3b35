// The form colour painted through each widget's palette.
#include "app/FormColour.h"

#include <QPalette>
#include <QWidget>

void PaintFormColour(const QList<QWidget*>& Widgets, const QColor& Colour) {
    if (!Colour.isValid()) {
        return;
    }
    for (QWidget* w : Widgets) {
        if (!w) {
            continue;
        }
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Colour);
        w->setPalette(pal);
    }
}

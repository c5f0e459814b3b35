// The form colour: the panels and windows that take it paint their background with it.
#pragma once

#include <QColor>
#include <QList>

class QWidget;

// An invalid colour changes nothing. Disabled texts on the panels get a colour that stays legible
// on it.
void PaintFormColour(const QList<QWidget*>& Widgets, const QColor& Colour);

// Contrast of two colours as the ratio of their relative luminances, 1 (alike) to 21.
double ColourContrast(const QColor& A, const QColor& B);
// A dimmed text colour that still reads on `Panel`: towards black on a light panel, towards white
// on a dark one, with a contrast of at least 3.5.
QColor DisabledTextColour(const QColor& Panel);

// The form colour: the panels and windows that take it paint their background with it.
#pragma once

#include <QColor>
#include <QList>

class QWidget;

// An invalid colour changes nothing.
void PaintFormColour(const QList<QWidget*>& Widgets, const QColor& Colour);

// What the options window asks of the main window: the stored appearance settings with their
// working copies, the wheel's counter, applying what is stored, and the panels the form colour paints.
#pragma once

#include "app/AppearanceRecord.h"

#include <QList>

class QWidget;
struct TOptIni;

// The three sets of panels and windows that take the form colour.
enum class TFormColourSet {
    Closing,  // when the window closes: every panel of the program
    Defaults, // "По умолчанию"
    Choosing, // a colour just chosen, seen before it is applied
};

class TOptionsHost {
public:
    virtual ~TOptionsHost() = default;

    // The settings the window stores into and that the appearance record keeps.
    virtual TAppearance& storedAppearance() = 0;
    // "Opt.ini": the house-number font size and bold flag.
    virtual TOptIni& optIniRecord() = 0;
    // List colour 1 or 2 for the next list built.
    virtual void setCurrentListColor(int Number, TColor Colour) = 0;
    // The scale limits no control edits, as the record will keep them.
    virtual void setScaleLimits(int MinScaleAddress, int MinScale3D) = 0;
    // The map's wheel zooms from a fresh count.
    virtual void resetWheelCounter() = 0;
    // The stored settings onto the map, the blink timer, the list and clicked-object colours and
    // the panels.
    virtual void applyStoredAppearance() = 0;
    // The panels and windows of the main window in that set (the options window adds itself).
    virtual QList<QWidget*> formColourWidgets(TFormColourSet Set) const = 0;
    virtual void showMessage(const QString& Text) = 0;
};

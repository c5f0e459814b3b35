// The options the map handlers read each time they act: the colours of found and clicked objects
// and the wheel's options.
#pragma once

#include "map/MapColor.h"

struct TMapUiSettings {
    TColor FoundColor = clBlue;  // found objects blink in it; networks are drawn in it
    TColor ClickedColor = clRed; // the clicked street or house
    int ScrollStep = 0;          // wheel notches skipped between two zooms
    bool InvertWheel = false;    // away from the user zooms in
};

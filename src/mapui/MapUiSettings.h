// The options and module facts the map handlers read each time they act: the colours of found and
// clicked objects, the wheel's options and the scale limits of the open module.
#pragma once

#include "map/MapColor.h"

struct TMapUiSettings {
    TColor FoundColor = clBlue;    // found objects blink in it; networks are drawn in it
    TColor ClickedColor = clRed;   // the clicked street or house
    int ScrollStep = 0;            // wheel notches skipped between two zooms
    bool InvertWheel = false;      // away from the user zooms in
    double MinMapScale = 0.5;      // the open module's smallest scale
    double LayerSwitchScale = 4.0; // where map kind 67 gives way to kind 68
    bool CourtDistricts = false;   // the open module shows court districts and has their table
};

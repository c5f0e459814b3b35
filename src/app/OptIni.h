// "Opt.ini": the window layout and view switches that the program keeps between runs, section
// [Opt]. The record holds what the controls show; reading keeps a value whose key is missing.
#pragma once

#include <QString>

class IniFile;

struct TOptIni {
    int TreeHeight = 300;          // "TrH": height of the rubric tree
    int MiniMapHeight = 200;       // "FSmH"
    int MiniMapWidth = 250;        // "FSmW"
    int MiniMapTop = 100;          // "FSmT"
    int MiniMapLeft = 100;         // "FSmL"
    bool View3D = true;            // "3d": 3D view of houses, on at start
    bool HideStreetInfo = false;   // "VwInsSt": the street panel's "do not show" box
    bool MiniMap = false;          // "minm": mini-map shown
    bool Smoothing = false;        // "sgl": anti-aliased drawing
    int HidePanelTag = 0;          // "BHP" as written: the tag of the right panel's button
    bool TipsAtStart = true;       // "PodS"
    bool SignUpChecked = false;    // "rr"
    bool NoUpdateReminder = false; // "upd"
    bool BoldHouseNumbers = true;  // "bolddom"
    int HouseNumberFontSize = 8;   // "fontsizedom": 7..20

    static const QString kSection;

    // Reads every key with the current value as its default. "BHP" turns into the button's
    // tag as the loader reads it: not 0 gives tag 0, 0 gives tag 1.
    void Read(const IniFile& ini);
    void Write(IniFile& ini) const;
};

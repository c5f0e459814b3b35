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
    // Keys of our own: the main window's client area in its normal state and whether it was
    // maximised. A width or height of 0 is no place kept: the window opens centred.
    int MainLeft = 0;           // "MainL"
    int MainTop = 0;            // "MainT"
    int MainWidth = 0;          // "MainW"
    int MainHeight = 0;         // "MainH"
    bool MainMaximized = false; // "MainMax"

    static const QString kSection;

    // Reads every key with the current value as its default. "BHP" turns into the button's
    // tag as the loader reads it: not 0 gives tag 0, 0 gives tag 1.
    void Read(const IniFile& ini);
    void Write(IniFile& ini) const;
};

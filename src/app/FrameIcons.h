// The pictures of the main window's frame buttons, drawn in code so that they stay sharp at any
// screen scale and need no picture files.
#pragma once

#include <QColor>
#include <QIcon>

enum class TFrameIcon {
    Catalog,   // the rubric list
    Search,    // a magnifier
    Transport, // a bus
    Favourites,
    Network,
    FoldUp,
    FoldDown,
    Back,
    Forward,
    Print,
    Close,
};

QIcon FrameIcon(TFrameIcon kind, QColor colour = QColor(0x2f, 0x4a, 0x63));

// The program's own picture: a map pin, for the window and the tray.
QIcon ProgramIcon();

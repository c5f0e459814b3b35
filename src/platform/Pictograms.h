// The program's pictograms: every picture it draws in code instead of reading a file (window
// buttons, list and tree pictures, map cursors, the shipped icon libraries), each drawn once here.
#pragma once

#include "platform/PictogramNames.h"

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// The ink of the window's button pictures.
inline constexpr QRgb kButtonInk = 0x2f4a63;

// A frame button on a 24 by 24 grid at 16, 24, 32 and 48 pixels, each with a grey disabled look.
QIcon FrameIcon(TFrameIcon kind, QColor colour = QColor(kButtonInk));
// The program's own picture: a map pin, for the window and the tray.
QIcon ProgramIcon();

// A list picture at twice its size with a device pixel ratio of 2 (16 by 16 logical pixels); the
// same image every time.
const QImage& ListIcon(TListImage image);
inline constexpr int kListIconSize = 16;

// A module tree node: its state picture, when it has one, left of its own picture; 32 by 16
// logical pixels at device pixel ratios 1 and 2.
QIcon TreeNodeIcon(TTreeImage image, TTreeState state);

// A rubric of the rubric tree, at 16 and 32 pixels; `matched` for one whose name holds the
// filter text.
QIcon RubricIcon(bool matched);

// A map tool button on a 24 by 24 grid at 24 and 48 pixels.
QIcon MapToolIcon(TMapToolIcon kind);

// The map control's own cursors, 32 by 32, black with a white outline so that they read on any
// map colour: edge-zone and middle-button scrolling, the lens, rotation, moving by a pixel and
// the colour picker.
QCursor EdgeScrollCursor(TScrollDirection direction);
QCursor MiddleScrollCursor(TScrollDirection direction);
QCursor LensCursor();
QCursor RotateCursor();
QCursor MovePixelCursor();
QCursor EyeDropperCursor();
// The anchor drawn where middle-button panning started.
QImage ScrollAnchorImage();
// The 32 x 32 picture shown for a note whose icon is missing.
QImage ErrorIconImage();

// A transport picture, 16 by 16; the same image every time.
const QImage& TransportPicture(TTransportPicture picture);
// The same picture encoded as PNG, as the list's rows carry pictures.
const QByteArray& TransportPictureBytes(TTransportPicture picture);

// Cyan, the key colour of every shipped icon library ($00FFFF00 as a TColor).
inline constexpr std::uint32_t kIconKey = 0x00FFFF;

struct NamedIcon {
    QString Name;
    QImage Image;
};

// The shipped icon libraries, 32 x 32 pictures on the key colour. The built-in library: 62
// icons named "0" to "61".
std::vector<NamedIcon> DefaultLibraryIcons();
// The note library: "ZAM1.BMP" to "ZAM30.BMP", then "SwimingHo.bmp", "Swiming.bmp", "Boat.bmp".
std::vector<NamedIcon> NoteLibraryIcons();
// Firm flags "1" to "7", each a flag of its own colour with its number.
std::vector<NamedIcon> FlagLibraryIcons();

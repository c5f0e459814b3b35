// The names of the program's pictograms, group by group; light enough for the content headers
// that only say which picture a row shows. The pictures themselves come from Pictograms.h.
#pragma once

#include <cstdint>

// The main window's frame buttons.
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
    FlagsShow, // a flag on its pole: the list's flags on the map
    FlagsHide, // a flag struck out: every flag taken off
    Train,     // a suburban train's front on its rails
};

// Pictures of the result lists: the numbers of the first image list, and the page hotspot.
enum class TListImage : std::uint8_t {
    Email = 0,
    Web = 1,
    Fax = 2,
    Address = 3,
    Phone = 4,
    DopInfo = 5,
    Page = 6,
    OwnDescription = 7,
    Flags = 8,
    Priority = 10,
    Director = 12,
    Hotspot = 100, // the "!" at the top of a card
};

// Node pictures of the module tree, and the state pictures shown left of them.
enum class TTreeImage { TopNode, Ukraine, Region, City };
enum class TTreeState { None, Current, Old, NotInstalled };

// The map's tool buttons, then its view switches.
enum class TMapToolIcon {
    Pick,
    DragMap,
    Lens,
    Measure,
    WholeMap,
    RotateLeft,
    RotateRight,
    MiniMap,
    Houses3D,
    Smoothing,
    Arrows,
    Coverage,
    Region,
};

// Directions of the map's scrolling cursors, in the order of their cursor numbers.
enum class TScrollDirection { Left, Up, Right, Down, LeftUp, RightUp, RightDown, LeftDown };

// Pictures of the transport list.
enum class TTransportPicture { Stop, Bus, Trolleybus, Tram };

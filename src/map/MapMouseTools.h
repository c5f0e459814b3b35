// The map control's mouse: every press, move, release and double click goes to the tool of the
// instrument in use after the host has seen it, each tool a class of its own (picking and
// dragging, measuring, the region outlines, the lens, dragging the map, drawing); the scrolling
// gestures hold a press instead of the tool. Handles, menus and drawing are hooks of the control.
#pragma once

#include "map/MapDrawingTool.h"
#include "map/MapPickTool.h"
#include "map/MapScrollGesture.h"
#include "map/MapViewTools.h"
#include "map/MouseGesture.h"

#include <Qt>

class TPlentor;

class TMapMouseTools {
public:
    explicit TMapMouseTools(TPlentor& map)
        : map_(map) {}
    TMapMouseTools(const TMapMouseTools&) = delete;
    TMapMouseTools& operator=(const TMapMouseTools&) = delete;

    // The control's own steps, each after the host's event of the same kind.
    void press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void move(Qt::KeyboardModifiers Shift, int X, int Y);
    void release(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A left double click; the press that belongs to it comes after it.
    void doubleClick();
    // Another tool was chosen: its lens band is no longer on the screen.
    void toolChanged() { g_.LensShown = false; }
    // The cursor the tool shows over the map.
    int toolCursor();

    TMouseGesture& gesture() { return g_; }
    const TMouseGesture& gesture() const { return g_; }
    // Edge auto-scroll and middle-button panning, which hold a press instead of the tool.
    TMapScrollGesture& scroll() { return scroll_; }

private:
    void storePointer(int X, int Y);
    // The tool of the instrument in use.
    TMapMouseTool& tool();

    TPlentor& map_;
    TMouseGesture g_;
    TMeasureTool measure_{map_, g_};
    TPickTool pick_{map_, g_};
    TLensTool lens_{map_, g_};
    TRegionTool region_{map_, g_};
    TRegionRectTool regionRect_{map_, g_};
    TDragMapTool dragMap_{map_, g_};
    TDrawingTool drawing_{map_, g_};
    TNoMouseTool none_;
    TMapScrollGesture scroll_{map_, *this, g_};
    // A step asked for the window to be shown again at the end of the release.
    bool repaint_ = false;
};

// The map control's mouse tools: every press, move, release and double click goes to the tool
// in use after the host has seen it. Picking and dragging, measuring, the region outlines, the
// lens and dragging the map are here; handles, menus and drawing are hooks of the control.
#pragma once

#include "map/MapScrollGesture.h"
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
    int toolCursor() const;

    TMouseGesture& gesture() { return g_; }
    const TMouseGesture& gesture() const { return g_; }
    // Edge auto-scroll and middle-button panning, which hold a press instead of the tool.
    TMapScrollGesture& scroll() { return scroll_; }

private:
    void storePointer(int X, int Y);
    void pressTool(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void moveTool(Qt::KeyboardModifiers Shift, int X, int Y);

    // The pick tool (MapMouseToolsPick.cpp).
    void pickPress(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    bool pressNode(Qt::MouseButton Button, int X, int Y);
    void cycleEditMode();
    void pickMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void moveNode(Qt::KeyboardModifiers Shift, const TQobMapPoint& Target);
    void dragObject(Qt::KeyboardModifiers Shift, const TQobMapPoint& Target, int X, int Y);

    // Measuring, outlining, the lens and dragging the map (MapMouseToolsView.cpp).
    void measurePress(Qt::MouseButton Button);
    void measureMove();
    void regionPress(Qt::MouseButton Button);
    void regionMove();
    void regionRectPress();
    void regionRectMove();
    void lensPress(Qt::MouseButton Button);
    void lensMove();
    void finishLens();
    void dragMapPress(int X, int Y);
    void dragMapMove(int X, int Y);
    // The scale step of a lens click: the whole scale (or half, going out) with doubling, else
    // the options' percentage of it.
    double lensStep(bool zoomIn) const;

    TPlentor& map_;
    TMouseGesture g_;
    TMapScrollGesture scroll_{map_, *this, g_};
    // A step asked for the window to be shown again at the end of the release.
    bool repaint_ = false;
};

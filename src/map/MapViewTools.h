// The mouse tools that work on the view rather than on objects: the measure line, the two region
// outlines, the lens and dragging the map.
#pragma once

#include "map/MapMouseTool.h"

// A line of segments whose lengths the status line gives; a right click may clear it.
class TMeasureTool final : public TMapControlTool {
public:
    using TMapControlTool::TMapControlTool;
    void press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool doubleClick() override;
};

// A polygon outline of a region, closed by a double click.
class TRegionTool final : public TMapControlTool {
public:
    using TMapControlTool::TMapControlTool;
    void press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool doubleClick() override;
};

// A rectangle of a region, dragged from corner to corner and done at the release.
class TRegionRectTool final : public TMapControlTool {
public:
    using TMapControlTool::TMapControlTool;
    void press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool release() override;
};

// A click zooms in (a right click out); a band dragged with the left button is zoomed to.
class TLensTool final : public TMapControlTool {
public:
    using TMapControlTool::TMapControlTool;
    void press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool takesDoubleClick() const override { return false; }
    int cursor() const override { return crLinza; }
    // The release of a band's press, whichever tool is chosen by then.
    void finish();

private:
    // The scale step of a click: the whole scale (or half, going out) with doubling, else the
    // options' percentage of it.
    double step(bool zoomIn) const;
};

// The map follows the pointer while a button is held.
class TDragMapTool final : public TMapControlTool {
public:
    using TMapControlTool::TMapControlTool;
    void press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool release() override;
    int cursor() const override { return crHand; }
};

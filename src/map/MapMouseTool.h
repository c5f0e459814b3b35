// One tool of the map control's mouse: what a press and a move do, and its share of a release
// and a double click. The state of a press that the tools share is the gesture; the order of the
// steps around the tool is TMapMouseTools'.
#pragma once

#include "map/PlentorCursors.h"

#include <Qt>

class TPlentor;
struct TMouseGesture;

class TMapMouseTool {
public:
    TMapMouseTool() = default;
    virtual ~TMapMouseTool() = default;
    TMapMouseTool(const TMapMouseTool&) = delete;
    TMapMouseTool& operator=(const TMapMouseTool&) = delete;

    // A left or right press that no scrolling gesture holds.
    virtual void press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    // The pointer moved; Button is the button of the last press or release.
    virtual void move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    // The tool's share of a release: true when the map is to be shown again.
    virtual bool release() { return false; }
    // Whether a double click reaches the tool at all.
    virtual bool takesDoubleClick() const { return true; }
    // A double click: true when it ended the tool's figure, so the press that follows is skipped.
    virtual bool doubleClick() { return false; }
    // The cursor the tool shows over the map.
    virtual int cursor() const { return crDefault; }
};

// The instruments no mouse tool stands for: a press reaches only the host.
class TNoMouseTool final : public TMapMouseTool {
public:
    void press(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
    void move(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
};

// A tool that acts on the control and the press state the tools share.
class TMapControlTool : public TMapMouseTool {
public:
    TMapControlTool(TPlentor& map, TMouseGesture& gesture)
        : map_(map)
        , g_(gesture) {}

protected:
    TPlentor& map_;
    TMouseGesture& g_;
};

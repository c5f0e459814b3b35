// The pick tool: handles, nodes, locating and selecting objects, and dragging an object or one
// of its nodes when the host allows editing.
#pragma once

#include "map/MapMouseTool.h"

struct TQobMapPoint;

class TPickTool final : public TMapControlTool {
public:
    using TMapControlTool::TMapControlTool;
    void press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool takesDoubleClick() const override { return false; }

private:
    bool pressNode(Qt::MouseButton Button, int X, int Y);
    void cycleEditMode();
    void moveNode(Qt::KeyboardModifiers Shift, const TQobMapPoint& Target);
    void dragObject(Qt::KeyboardModifiers Shift, const TQobMapPoint& Target, int X, int Y);
};

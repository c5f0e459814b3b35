// The mouse tool of the drawing instruments.
#pragma once

#include "map/MapMouseTool.h"

// The drawing instruments (polygons, lines, rectangles, ellipses, curves, pictures, texts and
// notes), for a host that allows editing; the drawing itself is the control's.
class TDrawingTool final : public TMapControlTool {
public:
    using TMapControlTool::TMapControlTool;
    void press(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void move(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool doubleClick() override;
};

// Integer lines pixel by pixel: clipping a line to a target rectangle and walking it, as the
// pixel-line callbacks of the map need them.
#pragma once

#include <cstdlib>

namespace LineStepper {

// Clips the line to the rectangle 0..Width, 0..Height (Cohen-Sutherland on integers). The end
// points may come back swapped, as the clipping moves the outer point first. False when no
// part of the line is inside.
bool ClipLine(int& X1, int& Y1, int& X2, int& Y2, int Width, int Height);

// Visits every pixel of the line from (X1, Y1) towards (X2, Y2), the start included and the end
// point excluded, stepping one pixel along the longer axis each time.
template <typename Visit> void walk(int X1, int Y1, int X2, int Y2, Visit&& visit) {
    const long long dx = std::llabs(static_cast<long long>(X2) - X1);
    const long long dy = std::llabs(static_cast<long long>(Y2) - Y1);
    const int sx = X2 >= X1 ? 1 : -1;
    const int sy = Y2 >= Y1 ? 1 : -1;
    int x = X1;
    int y = Y1;
    if (dx >= dy) {
        long long err = dx / 2;
        for (long long i = 0; i < dx; ++i) {
            visit(x, y);
            x += sx;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        }
    } else {
        long long err = dy / 2;
        for (long long i = 0; i < dy; ++i) {
            visit(x, y);
            y += sy;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

// The pixels of the part of the line inside 0..Width, 0..Height, walked as above. False when no
// part of it is inside.
template <typename Visit>
bool walkInside(int X1, int Y1, int X2, int Y2, int Width, int Height, Visit&& visit) {
    if (!ClipLine(X1, Y1, X2, Y2, Width, Height)) {
        return false;
    }
    walk(X1, Y1, X2, Y2, visit);
    return true;
}

} // namespace LineStepper

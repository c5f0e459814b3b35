// Clipping of integer lines.
#include "map/LineStepper.h"

#include "map/MapRound.h"

#include <utility>

namespace LineStepper {
namespace {

int outCode(int x, int y, int w, int h) {
    return (x < 0 ? 1 : 0) | (y < 0 ? 2 : 0) | (x > w ? 4 : 0) | (y > h ? 8 : 0);
}

// The coordinate on the other axis where the line reaches `at` on this one.
int across(int a1, int b1, int a2, int b2, int at) {
    const double t = double(at - static_cast<long long>(a1)) / double(static_cast<long long>(a2) - a1);
    return roundInt(b1 + t * (double(b2) - b1));
}

} // namespace

bool ClipLine(int& X1, int& Y1, int& X2, int& Y2, int Width, int Height) {
    int c1 = outCode(X1, Y1, Width, Height);
    int c2 = outCode(X2, Y2, Width, Height);
    // Rounding at corners can bounce a point between edges; a few rounds always suffice.
    for (int round = 0; round < 16; ++round) {
        if ((c1 | c2) == 0) {
            return true;
        }
        if (c1 & c2) {
            return false;
        }
        if (c1 == 0) {
            std::swap(X1, X2);
            std::swap(Y1, Y2);
            std::swap(c1, c2);
        }
        if ((c1 & 1) && X2 != X1) {
            Y1 = across(X1, Y1, X2, Y2, 0);
            X1 = 0;
        } else if ((c1 & 2) && Y2 != Y1) {
            X1 = across(Y1, X1, Y2, X2, 0);
            Y1 = 0;
        } else if ((c1 & 4) && X2 != X1) {
            Y1 = across(X1, Y1, X2, Y2, Width);
            X1 = Width;
        } else if ((c1 & 8) && Y2 != Y1) {
            X1 = across(Y1, X1, Y2, X2, Height);
            Y1 = Height;
        } else {
            return false;
        }
        c1 = outCode(X1, Y1, Width, Height);
    }
    return false;
}

} // namespace LineStepper

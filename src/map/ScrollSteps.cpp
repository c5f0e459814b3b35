// Edge zones and the panning step.
#include "map/ScrollSteps.h"

#include "map/MapRound.h"
#include "map/PlentorCursors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool within(int v, int low, int high) {
    return v >= low && v <= high;
}

} // namespace

// Side zones need the pointer in the middle third of the other axis; corner zones take the outer
// thirds along either band. Example: W=H=300, Z=20 at (10,150) is left (0), at (10,50) it is
// left-up (4); the result is crScrollLeft plus that index.
int EdgeScrollZone(int Width, int Height, int Zone, int X, int Y) {
    if (Zone <= 0) {
        return 0;
    }
    const int W = Width;
    const int H = Height;
    const int Z = Zone;
    const int w3 = W / 3;
    const int h3 = H / 3;
    const bool leftBand = within(X, 0, Z);
    const bool rightBand = within(X, W - Z, W);
    const bool topBand = within(Y, 0, Z);
    const bool bottomBand = within(Y, H - Z, H);
    const bool middleRows = within(Y, h3, H - h3);
    const bool middleColumns = within(X, w3, W - w3);
    // Tested in this order; the first that holds wins.
    const bool zones[8] = {
        leftBand && middleRows,
        middleColumns && topBand,
        rightBand && middleRows,
        middleColumns && bottomBand,
        (leftBand && within(Y, 0, h3)) || (within(X, 0, w3) && topBand),
        (rightBand && within(Y, 0, h3)) || (within(X, W - w3, W) && topBand),
        (rightBand && within(Y, H - h3, H)) || (within(X, W - w3, W) && bottomBand),
        (leftBand && within(Y, H - h3, H)) || (within(X, 0, w3) && bottomBand),
    };
    // The table's order: left, right, up, down, then the corners.
    for (const int direction : {0, 2, 1, 3, 4, 5, 6, 7}) {
        if (zones[direction]) {
            return crScrollLeft + direction;
        }
    }
    return 0;
}

// D is a dead band of two thirds of the larger offset. Example: press (0,0), pointer (30,-30):
// D=20, so right-up (5) with L=42 on both axes; pointer (30,-10) is level and goes right (2) by
// 30.
TPanStep MiddlePanStep(QPoint Press, QPoint Pointer) {
    const QPoint P = Press;
    const QPoint M = Pointer;
    const int DX = std::abs(P.x() - M.x());
    const int DY = std::abs(P.y() - M.y());
    const int D = std::max(roundInt(2.0 * DX / 3), roundInt(2.0 * DY / 3));
    const auto step = [](int direction, int dx, int dy) {
        return TPanStep{direction, dx, dy, crScrollMLeft + direction};
    };
    const int L = roundInt(std::sqrt(double(DX) * DX + double(DY) * DY));
    if (M.x() > P.x() + D && M.y() < P.y() - D) {
        return step(5, L, L);
    }
    if (M.x() < P.x() - D && M.y() < P.y() - D) {
        return step(4, L, L);
    }
    if (M.x() < P.x() - D && M.y() > P.y() + D) {
        return step(7, L, L);
    }
    if (M.x() > P.x() + D && M.y() > P.y() + D) {
        return step(6, L, L);
    }
    // Level means strictly inside the dead band around the press row.
    const bool level = M.y() > P.y() - D && M.y() < P.y() + D;
    if (M.x() > P.x() && level) {
        return step(2, DX, 0);
    }
    if (M.x() < P.x() && level) {
        return step(0, DX, 0);
    }
    // Outside the band but not diagonal, such as straight up or down.
    if (M.y() < P.y()) {
        return step(1, 0, DY);
    }
    if (M.y() > P.y()) {
        return step(3, 0, DY);
    }
    // Pointer on the press point: the default step, direction -1.
    return {};
}

// Example: Step 20, Interval 50 gives 400; Step 100 would be 2000, capped to 1000. A step below 0
// counts as 0, an interval below 1 as 1.
double ScrollSpeed(int Step, int Interval) {
    return std::min(std::max(Step, 0) * 1000.0 / std::max(Interval, 1), kTopScrollSpeed);
}

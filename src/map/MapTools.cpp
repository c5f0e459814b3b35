// Free geometry helpers.
#include "map/MapTools.h"

#include "map/MapRound.h"

#include <QIODevice>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The rotation rule of the map: the polar angle is measured with the screen's axes and the
// radius carries the sign of dx, so arctan alone covers every quadrant.
template <typename Real> void rotateAbout(Real& x, Real& y, Real angle, Real cx, Real cy) {
    // The polar angle comes from arctan alone, which covers only the right half-plane, so a point
    // left of the centre gets a negative radius that turns it back to its side. Example: (cx-1,
    // cy) gives r = -1 and theta 0; turning by 90 makes theta -pi/2, so the point lands at (cx,
    // cy+1), below the centre on the screen.
    const Real dx = x - cx;
    const Real dy = y - cy;
    Real r = std::sqrt(dx * dx + dy * dy);
    if (dx < 0) {
        r = -r;
    }
    const Real halfPi = std::numbers::pi_v<Real> / 2;
    // A point on the vertical through the centre has no slope, so it takes plus or minus pi/2; a
    // point at the centre keeps r = 0 and stays put.
    Real theta = dx == 0 ? (dy < 0 ? -halfPi : halfPi) : std::atan(dy / dx);
    theta -= angle * std::numbers::pi_v<Real> / 180;
    x = cx + r * std::cos(theta);
    y = cy + r * std::sin(theta);
}

} // namespace

std::int32_t DistanceToLine(const TMapPointX& P1, const TMapPointX& P2, const TMapPointX& P) {
    const long double bx = P2.X - P1.X;
    const long double by = P2.Y - P1.Y;
    const long double base = std::sqrt(bx * bx + by * by);
    if (base == 0) {
        // Twice the area over the stand-in base of 0.00001, as the triangle formula gives it,
        // comes to the distance from the point; the product is kept from going negative.
        constexpr long double eps = 0.00001L;
        // Example: with P three units from P1, the sides are 3, 3 and 0.00001, s is 3.000005, the
        // product is about 2.25e-10, and 2 * 1.5e-5 / 0.00001 gives 3.
        const long double a = std::hypot(P.X - P1.X, P.Y - P1.Y);
        const long double s = (2 * a + eps) / 2;
        const long double product = std::max<long double>(0, s * (s - a) * (s - a) * (s - eps));
        return roundInt(double(2 * std::sqrt(product) / eps));
    }
    // Twice the triangle's area is the cross product's size: exact where the triangle formula
    // loses its sign for points on the line.
    const long double cross = bx * (P.Y - P1.Y) - by * (P.X - P1.X);
    return roundInt(double(std::fabs(cross) / base));
}

float DistanceF(const TQobMapPoint& P1, const TQobMapPoint& P2) {
    return float(std::hypot(double(P2.X) - P1.X, double(P2.Y) - P1.Y));
}

TQobMapPoint PointAlongSegment(const TQobMapPoint& P1, const TQobMapPoint& P2, double D) {
    // The length is rounded, so a segment shorter than half a unit returns P1. D beyond the length
    // gives a point past P2. Example: P1 (0, 0), P2 (3, 4), D 2 gives k 0.4 and (1.2, 1.6).
    const std::int32_t length = roundInt(std::hypot(double(P2.X) - P1.X, double(P2.Y) - P1.Y));
    if (length == 0) {
        return P1;
    }
    const double k = D / length;
    return {float(P1.X + (double(P2.X) - P1.X) * k), float(P1.Y + (double(P2.Y) - P1.Y) * k)};
}

bool SegmentsIntersect(const TQobMapPoint& A1, const TQobMapPoint& A2, const TQobMapPoint& B1,
                       const TQobMapPoint& B2, TQobMapPoint& Crossing) {
    Crossing = {0, 0};
    const double ax = double(A2.X) - A1.X, ay = double(A2.Y) - A1.Y;
    const double bx = double(B2.X) - B1.X, by = double(B2.Y) - B1.Y;
    // d is zero for parallel or collinear segments, which have no single crossing.
    const double d = ax * by - ay * bx;
    if (d == 0) {
        return false;
    }
    const double cx = double(B1.X) - A1.X, cy = double(B1.Y) - A1.Y;
    const double t = (cx * by - cy * bx) / d;
    const double u = (cx * ay - cy * ax) / d;
    // Both parameters must lie strictly between 0 and 1, so segments that only touch at an end, or
    // where one ends on the other, do not count as crossing.
    if (!(t > 0 && t < 1 && u > 0 && u < 1)) {
        return false;
    }
    Crossing = {float(A1.X + ax * t), float(A1.Y + ay * t)};
    return true;
}

double LineAngle(const TQobMapPoint& P1, const TQobMapPoint& P2) {
    const double dx = double(P2.X) - P1.X;
    const double dy = double(P2.Y) - P1.Y;
    if (dx == 0) {
        return dy < 0 ? 90 : 270;
    }
    if (dy == 0) {
        return dx > 0 ? 0 : 180;
    }
    // Y is negated because the screen's Y grows downwards. Example: P2 one unit right of and one
    // above P1 gives atan2(1, 1), which is 45.
    double a = std::atan2(-dy, dx) * 180 / std::numbers::pi;
    if (a < 0) {
        a += 360;
    }
    // A tiny negative angle plus 360 can round to exactly 360, and this folds it back to 0.
    return a >= 360 ? a - 360 : a;
}

void RotatePointF(float& X, float& Y, double Angle, float CX, float CY) {
    double x = X, y = Y;
    rotateAbout<double>(x, y, Angle, CX, CY);
    X = float(x);
    Y = float(y);
}

void RotatePointX(long double& X, long double& Y, long double Angle, long double CX, long double CY) {
    rotateAbout<long double>(X, Y, Angle, CX, CY);
}

void RotatePoint(int& X, int& Y, double Angle, int CX, int CY) {
    double x = X, y = Y;
    rotateAbout<double>(x, y, Angle, CX, CY);
    X = roundInt(x);
    Y = roundInt(y);
}

int OutCode(const TIntRect& R, const QPoint& P) {
    int code = 0;
    if (P.x() < R.Left) {
        code |= 1;
    }
    if (P.y() < R.Top) {
        code |= 2;
    }
    if (P.x() > R.Right) {
        code |= 4;
    }
    if (P.y() > R.Bottom) {
        code |= 8;
    }
    return code;
}

bool PointInRect(const TIntRect& R, const QPoint& P) {
    return OutCode(R, P) == 0;
}

// The test only rejects segments with both ends beyond one edge, so it can be true for a segment
// that passes a corner without entering R.
bool SegmentVisible(const TIntRect& R, const QPoint& P1, const QPoint& P2) {
    return (OutCode(R, P1) & OutCode(R, P2)) == 0;
}

void MinMaxSingle(std::span<const float> Values, float& Min, float& Max) {
    if (Values.empty()) {
        return;
    }
    // Starting from the first value, not from the callers' Min and Max, makes their old contents
    // irrelevant.
    Min = Max = Values.front();
    for (const float v : Values) {
        Min = std::min(Min, v);
        Max = std::max(Max, v);
    }
}

TIntRect UnionRects(std::span<const TIntRect> Rects) {
    // An empty span gives the all-zero rectangle.
    if (Rects.empty()) {
        return {};
    }
    TIntRect u = Rects.front();
    for (const TIntRect& r : Rects) {
        u.Left = std::min(u.Left, r.Left);
        u.Top = std::min(u.Top, r.Top);
        u.Right = std::max(u.Right, r.Right);
        u.Bottom = std::max(u.Bottom, r.Bottom);
    }
    return u;
}

TIntRect FitBitmapRect(const TIntRect& R, const QImage& Bitmap, bool Stretch) {
    const int bw = Bitmap.width();
    const int bh = Bitmap.height();
    if (Bitmap.isNull() || bw <= 0 || bh <= 0) {
        return R;
    }
    int w = bw;
    int h = bh;
    if (bw > R.width() || bh > R.height() || Stretch) {
        // Example: R of 100 by 50 and a picture of 200 by 100 give k = min(0.5, 0.5), so 100 by
        // 50. A 20 by 10 picture without Stretch keeps its size and is placed at (40, 20) from R's
        // corner. Odd slack loses its half pixel to integer division.
        const double k = std::min(double(R.width()) / bw, double(R.height()) / bh);
        w = roundInt(bw * k);
        h = roundInt(bh * k);
    }
    const int left = R.Left + (R.width() - w) / 2;
    const int top = R.Top + (R.height() - h) / 2;
    return {left, top, left + w, top + h};
}

bool ReadBitmapInfoHeader(QIODevice& Stream, QByteArray& Buffer) {
    constexpr int kSize = 44;
    Buffer = QByteArray(kSize, '\0');
    // Offset 14 skips the BMP file header. The buffer is zero-filled before the read, so a failed
    // seek leaves zeros.
    if (!Stream.seek(14)) {
        return false;
    }
    const qint64 got = Stream.read(Buffer.data(), kSize);
    return got == kSize;
}

TRotatedFont SetRotatedFont(const QFont& Current, const QString& FaceName, int Height, int Angle) {
    QFont font(Current);
    font.setFamily(FaceName);
    // A zero or negative height is taken by its size, with at least one pixel.
    font.setPixelSize(std::max(1, std::abs(Height)));
    font.setWeight(QFont::Normal);
    return {font, Angle};
}

std::uint32_t HashBuffer(QByteArrayView Buffer) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(Buffer.data());
    const qsizetype n = Buffer.size();
    std::uint32_t h = 0;
    for (qsizetype i = 0; i < n; ++i) {
        std::uint32_t word = 0;
        // Each byte offset, not each fourth one, reads the four bytes from it with bytes[i+3]
        // highest. Example: bytes {1, 2} give h = 0x201 at offset 0, then rotl(0x201, 5) ^ 2 =
        // 0x4022.
        for (int k = 3; k >= 0; --k) {
            word = (word << 8) | (i + k < n ? bytes[i + k] : 0u);
        }
        h = std::rotl(h, 5) ^ word;
    }
    return h;
}

void QuickSortInt(std::span<std::int32_t> Values, int First, int Last) {
    // Bounds beyond the span are clamped; an empty span gives Last = -1 and the loop does not run.
    First = std::max(First, 0);
    Last = std::min(Last, int(Values.size()) - 1);
    // Recurse into the smaller part only, so the depth stays logarithmic.
    while (First < Last) {
        const std::int32_t pivot = Values[size_t(First + (Last - First) / 2)];
        int i = First;
        int j = Last;
        while (i <= j) {
            // The pivot value lies inside [First, Last], so these scans stop before leaving the
            // range.
            while (Values[size_t(i)] < pivot) {
                ++i;
            }
            while (Values[size_t(j)] > pivot) {
                --j;
            }
            if (i <= j) {
                std::swap(Values[size_t(i)], Values[size_t(j)]);
                ++i;
                --j;
            }
        }
        if (j - First < Last - i) {
            QuickSortInt(Values, First, j);
            First = i;
        } else {
            QuickSortInt(Values, i, Last);
            Last = j;
        }
    }
}

QString GetOSVersionName() {
    // Every system gets the same fixed name.
    return QStringLiteral("Неизвестная ОС");
}

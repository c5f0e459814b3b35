// The overlays' placing rules.
#include "map/OverlayGeometry.h"

#include "map/MapTools.h"

#include <QLineF>

#include <cmath>

// Comparisons split the turn into ranges: 0 to 90 and above 270 to 360 keep the angle with
// Direction -1, while above 90 to 270 adds 180 with Direction 1. For example, 135 gives 315 and 1.
TMeasureLabelTurn MeasureLabelTurn(double Angle) {
    if (Angle >= 0 && Angle <= 90) {
        return {Angle, -1};
    }
    if (Angle > 90 && Angle <= 270) {
        // Pointing left: turned over, so it does not read upside down.
        return {Angle + 180, 1};
    }
    if (Angle > 270 && Angle <= 360) {
        return {Angle, -1};
    }
    // Reached by NaN, which fails every comparison, and by angles below 0 or above 360.
    return {Angle, 0};
}

TMeasureLabelPlace MeasureLabelPlace(QPointF P1, QPointF P2, QSize Client, int Direction, double Width) {
    const double w = Client.width();
    const double h = Client.height();
    const TQobMapPoint a{float(P1.x()), float(P1.y())};
    const TQobMapPoint b{float(P2.x()), float(P2.y())};
    const TQobMapPoint edges[4][2] = {
        {{0, 0}, {float(w), 0}},
        {{0, float(h)}, {float(w), float(h)}},
        {{0, 0}, {0, float(h)}},
        {{float(w), 0}, {float(w), float(h)}},
    };
    // Only P1 moves, to the first crossing found in edge order.
    for (const auto& edge : edges) {
        TQobMapPoint crossing;
        if (SegmentsIntersect(a, b, edge[0], edge[1], crossing)) {
            P1 = QPointF(crossing.X, crossing.Y);
            break;
        }
    }
    const QLineF segment(P1, P2);
    const double length = segment.length();
    TMeasureLabelPlace place;
    place.Middle = segment.pointAt(0.5);
    place.Anchor = place.Middle;
    // A zero-length segment leaves Anchor on Middle, avoiding a division by zero.
    if (length > 0) {
        const QPointF unit = (P2 - P1) / length;
        // For example, (0,0) to (100,0) with Direction -1 and Width 40 gives Middle (50,0) and
        // Anchor (30,0).
        place.Anchor += unit * (Direction * Width / 2);
    }
    return place;
}

QString MeasureLabelText(double Metres, const QLocale& Locale) {
    QLocale plain = Locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return QStringLiteral("L= ") + plain.toString(Metres, 'f', 1) + QStringLiteral(" m");
}

std::vector<int> GuideLinePositions(int Extent, int Step, int First) {
    std::vector<int> out;
    if (Step < 1 || Extent < 0) {
        return out;
    }
    // Integer division sets the last index. For example, Extent 100, Step 30 and First 1 give 30,
    // 60 and 90.
    for (int i = First; i <= Extent / Step; ++i) {
        out.push_back(i * Step);
    }
    return out;
}

QString GuideLabelText(double Value, const QLocale& Locale) {
    QLocale grouped = Locale;
    // Clearing the flag makes separators show even when the given locale omits them.
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(Value, 'f', 2);
}

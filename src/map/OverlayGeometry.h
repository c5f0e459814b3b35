// Where the overlays go, as plain functions of what they show: the measure label's text, turn
// and anchor, the guide lines and their labels' numbers.
#pragma once

#include <QLocale>
#include <QPointF>
#include <QSize>
#include <QString>

#include <vector>

// How the length label of a segment lies: turned by TextAngle degrees and shifted by
// Direction × half its width along the segment, so it reads left to right over the segment's
// middle. Direction 0 for an angle that is no angle (not a number).
struct TMeasureLabelTurn {
    double TextAngle = 0;
    int Direction = 0;
};
// Angle is the segment's direction, 0 to 360 degrees counter-clockwise on the screen.
TMeasureLabelTurn MeasureLabelTurn(double Angle);

// The label's place for the segment P1 P2 in a client of Client size: a segment that crosses a
// client edge (top, bottom, left, right, the first found) starts at the crossing instead, so
// the label sits on the visible part. Middle is half way along what is left, Anchor that point
// moved by Direction × Width / 2 towards P2: the top-left of the label's cell.
struct TMeasureLabelPlace {
    QPointF Middle;
    QPointF Anchor;
};
TMeasureLabelPlace MeasureLabelPlace(QPointF P1, QPointF P2, QSize Client, int Direction, double Width);

// "L= " and the length in metres with one decimal, as the pattern "#0.0 m." gives it: the
// locale's decimal separator, no group separators, the pattern's later dot dropped.
QString MeasureLabelText(double Metres, const QLocale& Locale = QLocale());

// The pixel positions of guide lines across an extent: every Step from First times Step up to
// the extent; none for a step below 1.
std::vector<int> GuideLinePositions(int Extent, int Step, int First);
// A guide label: the map coordinate with group separators and two decimals.
QString GuideLabelText(double Value, const QLocale& Locale = QLocale());
// Labels are drawn only for steps wider than this many pixels.
inline constexpr int kGuideLabelMinStep = 20;

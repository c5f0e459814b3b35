// The pens and brushes of map objects as Qt pens and brushes.
#pragma once

#include "map/MapColor.h"
#include "map/MapObject.h"

#include <QBrush>
#include <QColor>
#include <QPen>

#include <iterator>

// A colour for drawing; the special values that have no colour draw black.
inline QColor drawColor(TColor c) {
    const QColor q = toQColor(c);
    return q.isValid() ? q : QColor(Qt::black);
}

// Pen styles 0..6: solid, dash, dot, dash-dot, dash-dot-dot, clear, inside frame (solid).
inline Qt::PenStyle qtPenStyle(std::uint8_t style) {
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// Brush styles 0..7: solid, clear and the six hatches; any other style fills nothing.
inline Qt::BrushStyle qtBrushStyle(std::uint8_t style) {
    static constexpr Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                                 Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
    return style < std::size(kStyles) ? kStyles[style] : Qt::NoBrush;
}

inline QBrush qtBrush(const TQOBMapBrush& brush) {
    return QBrush(drawColor(brush.Color), qtBrushStyle(brush.Style));
}

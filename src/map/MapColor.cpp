// TColor <-> QColor.
#include "map/MapColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The system colour indexes that the program's settings and windows use.
QColor systemColor(int index) {
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 24: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    case 23: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 21: // dark edge of 3D frames
        return palette.color(QPalette::Shadow);
    default: // button face and the rest
        return palette.color(QPalette::Button);
    }
}

} // namespace

QColor toQColor(TColor color) {
    if (color == clNone || color == clDefault) {
        return {};
    }
    if (color & clSystemColor) {
        return systemColor(color & 0xFF);
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor fromQColor(const QColor& color) {
    if (!color.isValid()) {
        return clNone;
    }
    return rgbColor(color.red(), color.green(), color.blue());
}

// The form colour painted through each widget's palette.
#include "app/FormColour.h"

#include <QPalette>
#include <QWidget>

#include <cmath>
#include <utility>

namespace {

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())));
}

} // namespace

double ColourContrast(const QColor& A, const QColor& B) {
    const double a = luminance(A);
    const double b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor DisabledTextColour(const QColor& Panel) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor far = ColourContrast(Panel, black) >= ColourContrast(Panel, white) ? black : white;
    // Dimmed, but no closer to the panel than a legible contrast allows.
    for (double share = 0.5; share < 1.0; share += 0.05) {
        const QColor c = mixed(Panel, far, share);
        if (ColourContrast(c, Panel) >= 3.5) {
            return c;
        }
    }
    return far;
}

void PaintFormColour(const QList<QWidget*>& Widgets, const QColor& Colour) {
    if (!Colour.isValid()) {
        return;
    }
    for (QWidget* w : Widgets) {
        if (!w) {
            continue;
        }
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Colour);
        // The style's own disabled grey may be the panel's colour itself (silver): each disabled
        // text reads on the ground it is drawn on.
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> texts[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::Text, QPalette::Base},
            {QPalette::ButtonText, QPalette::Button}};
        for (const auto& [text, ground] : texts) {
            pal.setColor(QPalette::Disabled, text, DisabledTextColour(pal.color(QPalette::Disabled, ground)));
        }
        w->setPalette(pal);
    }
}

// Measuring map texts: the size of a text in map units at a character height, with the font
// metrics of each face and pixel height kept so that loading thousands of labels stays cheap.
// Safe to call from several threads at once.
#pragma once

#include <QSizeF>
#include <QString>

namespace TextMetrics {

// The unrotated box of `text` in `face` whose character height is `size` map units. Small sizes
// are measured a hundred times larger and scaled back, so they keep their proportions.
QSizeF measure(const QString& face, float size, const QString& text);

} // namespace TextMetrics

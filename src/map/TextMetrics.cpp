// Text measurement with a per-face, per-height metrics cache and the widths of the texts met.
#include "map/TextMetrics.h"

#include "map/MapRound.h"
#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <memory>

namespace TextMetrics {
namespace {

struct Face {
    explicit Face(const QFont& font)
        : metrics(font) {}
    QFontMetricsF metrics;
    // Labels repeat (a street's name along it): each distinct text is shaped once.
    QHash<QString, qreal> widths;
};

// Font objects belong to the thread that made them: every thread that measures has its own.
Face& faceFor(const QString& face, int pixelHeight) {
    thread_local QHash<QPair<QString, int>, std::shared_ptr<Face>> cache;
    auto& slot = cache[qMakePair(face, pixelHeight)];
    if (!slot) {
        installFontSubstitutes();
        QFont font(face);
        font.setPixelSize(pixelHeight);
        font.setWeight(QFont::Normal);
        slot = std::make_shared<Face>(font);
    }
    return *slot;
}

constexpr qsizetype kWidthsKept = 100000;

} // namespace

QSizeF measure(const QString& face, float size, const QString& text) {
    const double f = size < 10 ? 100.0 : 1.0;
    const int pixelHeight = std::clamp(roundInt(size * f), 1, 100000);
    Face& fc = faceFor(face, pixelHeight);
    auto it = fc.widths.constFind(text);
    if (it == fc.widths.constEnd()) {
        if (fc.widths.size() >= kWidthsKept) {
            fc.widths.clear();
        }
        it = fc.widths.insert(text, fc.metrics.horizontalAdvance(text));
    }
    return {*it / f, fc.metrics.height() / f};
}

} // namespace TextMetrics

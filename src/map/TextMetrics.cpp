// Text measurement with a per-face, per-height metrics cache.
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

// Metrics are looked up from one thread only, the user-interface thread.
QFontMetricsF& metricsFor(const QString& face, int pixelHeight) {
    static QHash<QPair<QString, int>, std::shared_ptr<QFontMetricsF>> cache;
    auto& slot = cache[qMakePair(face, pixelHeight)];
    if (!slot) {
        installFontSubstitutes();
        QFont font(face);
        font.setPixelSize(pixelHeight);
        font.setWeight(QFont::Normal);
        slot = std::make_shared<QFontMetricsF>(font);
    }
    return *slot;
}

} // namespace

QSizeF measure(const QString& face, float size, const QString& text) {
    const double f = size < 10 ? 100.0 : 1.0;
    const int pixelHeight = std::clamp(roundInt(size * f), 1, 100000);
    const QFontMetricsF& metrics = metricsFor(face, pixelHeight);
    return {metrics.horizontalAdvance(text) / f, metrics.height() / f};
}

} // namespace TextMetrics

// Map fonts and their cache.
#include "map/MapFonts.h"

#include "map/MapRound.h"
#include "platform/FontSubstitutes.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// Glyphs larger than this are no longer text anyone reads; the cap keeps rasterising bounded.
constexpr int kMaxPixels = 16384;

} // namespace

// The product is computed in 64 bits so a × b cannot overflow, and halves round away from zero.
// mulDiv(7, 96, 72) gives (672 + 36) / 72 = 9. mulDiv(-5, 3, 2) gives -((15 + 1) / 2) = -8. A zero
// divisor returns -1, and the result is clamped to the 32-bit range.
int mulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const long long p = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const long long q = (p >= 0) == (c > 0) ? (std::llabs(p) + half) / std::llabs(c)
                                            : -((std::llabs(p) + half) / std::llabs(c));
    return static_cast<int>(std::clamp<long long>(q, INT32_MIN, INT32_MAX));
}

// A dpi of zero or below is treated as 96. Size 10 at 96 dpi gives round(7.6) + 1 = 9 pixels.
int MapFonts::emForSmoothSize(int size, int dpi) {
    return roundInt(size * 73.0 / (dpi > 0 ? dpi : 96)) + 1;
}

// The pixel size is clamped before the cache key is built, so requests of 0 and 1 share one entry.
// Font substitutes are installed before each new font is created.
const MapFont& MapFonts::font(const QString& name, int pixelSize, bool bold, bool antialiased) {
    const int px = std::clamp(pixelSize, 1, kMaxPixels);
    const Key key{name, px, bold, antialiased};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return *it;
    }
    installFontSubstitutes();
    MapFont f;
    f.Font = QFont(name);
    f.Font.setPixelSize(px);
    f.Font.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.Font.setStyleStrategy(antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
    f.Metrics = QFontMetricsF(f.Font);
    f.Ascent = f.Metrics.ascent();
    f.Descent = f.Metrics.descent();
    f.Height = f.Ascent + f.Descent;
    f.Key = f.Font.key();
    return *fonts_.insert(key, f);
}

// The ratio of em to cell is measured once per face and weight at 1000 pixels. If that font's cell
// is 1150 high, the ratio is 0.8696, and a 23-pixel cell gives a 20-pixel em. A face with zero
// height falls back to a ratio of 1, and the result is never below 1.
int MapFonts::emForCellHeight(const QString& name, int cellHeight, bool bold) {
    const auto key = qMakePair(name, bold);
    auto it = cellRatio_.find(key);
    if (it == cellRatio_.end()) {
        // Measured once per face at a size large enough for the ratio to be exact.
        const MapFont& big = font(name, 1000, bold, true);
        it = cellRatio_.insert(key, big.Height > 0 ? 1000.0 / big.Height : 1.0);
    }
    return std::max(1, roundInt(cellHeight * *it));
}

// The whole cache is dropped once it reaches 8192 paths, instead of evicting single entries.
const QPainterPath& MapFonts::textPath(const MapFont& font, const QString& text) {
    const PathKey key{font.Font, text};
    auto it = paths_.find(key);
    if (it == paths_.end()) {
        if (paths_.size() >= 8192) {
            paths_.clear();
        }
        QPainterPath path;
        path.addText(0, 0, font.Font, text);
        it = paths_.insert(key, path);
    }
    return *it;
}

// Runs are keyed by the font's key string, not by the QFont. Glyph positions are shifted up by the
// line's ascent so the baseline sits at y = 0. Only the first line is laid out, and a text with no
// valid line gets an advance but no glyphs.
const TextRun& MapFonts::textRun(const MapFont& font, const QString& text) {
    const RunKey key{font.Key, text};
    auto it = runs_.find(key);
    if (it != runs_.end()) {
        return *it;
    }
    if (runs_.size() >= 16384) {
        runs_.clear();
    }
    TextRun run;
    // The advance as the metrics give it, so a box drawn behind keeps its width to the pixel.
    run.Advance = font.Metrics.horizontalAdvance(text);
    QTextLayout layout(text, font.Font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        const double baseline = line.ascent();
        for (QGlyphRun glyphs : layout.glyphRuns()) {
            QList<QPointF> at = glyphs.positions();
            for (QPointF& p : at) {
                p.ry() -= baseline;
            }
            glyphs.setPositions(at);
            run.Glyphs.append(glyphs);
        }
    }
    return *runs_.insert(key, std::move(run));
}

// Placing the path at the ascent puts the top of the cell at (x, y). Qt rotates clockwise on
// screen, so the angle is negated: 900 becomes rotate(-90), a quarter turn counter-clockwise. The
// fill is painted after the stroke and covers its inner half.
void drawOutlinedText(QPainter& painter, int x, int y, int angle, const QFont& font, const QString& text,
                      const QColor& outline, int outlineWidth, const QColor& fill) {
    QPainterPath path;
    path.addText(0, QFontMetricsF(font).ascent(), font, text);
    painter.save();
    painter.translate(x, y);
    if (angle != 0) {
        painter.rotate(-angle / 10.0);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.fillPath(path, fill);
    painter.restore();
}

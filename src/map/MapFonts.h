// Fonts of map texts: the three size rules (cell height, smooth-path size, points), a cache of
// fonts with their metrics by face, pixel size and weight, and outlined labels.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QString>

class QPainter;

struct MapFont {
    QFont Font;
    QFontMetricsF Metrics{QFont()};
    double Ascent = 0;
    double Descent = 0;
    double Height = 0; // ascent + descent: the character cell
    QString Key;       // the font's key, for caches of what is drawn with it
};

// A text laid out once in one font: its advance and its glyphs, placed with the baseline at 0.
struct TextRun {
    double Advance = 0;
    QList<QGlyphRun> Glyphs;
};

// a × b / c rounded to the nearest integer, as the platform's multiply-divide does.
int mulDiv(int a, int b, int c);

class MapFonts {
public:
    // A font whose em is `pixelSize` pixels; `antialiased` false draws aliased glyphs.
    const MapFont& font(const QString& name, int pixelSize, bool bold, bool antialiased);
    // The em size in pixels of a font whose character cell is `cellHeight` pixels high.
    int emForCellHeight(const QString& name, int cellHeight, bool bold);

    // Sizes of the smoothing engine: em pixels = round(size × 73 / dpi) + 1.
    static int emForSmoothSize(int size, int dpi);
    // A size in points as pixels at `dpi`.
    static int pixelsForPoints(int points, int dpi) { return mulDiv(points, dpi, 72); }

    // The outline of a text set in a font with its baseline at 0, kept for later calls.
    const QPainterPath& textPath(const MapFont& font, const QString& text);

    // The layout of a text in a font, kept for later calls: house numbers repeat all over a map.
    const TextRun& textRun(const MapFont& font, const QString& text);

    void clear() {
        fonts_.clear();
        cellRatio_.clear();
        paths_.clear();
        runs_.clear();
    }

private:
    struct Key {
        QString Name;
        int Pixels;
        bool Bold;
        bool Antialiased;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.Name, k.Pixels, k.Bold, k.Antialiased);
        }
    };
    struct PathKey {
        QFont Font;
        QString Text;
        friend bool operator==(const PathKey&, const PathKey&) = default;
        friend size_t qHash(const PathKey& k, size_t seed = 0) { return qHashMulti(seed, k.Font, k.Text); }
    };
    QHash<Key, MapFont> fonts_;
    QHash<QPair<QString, bool>, double> cellRatio_;
    struct RunKey {
        QString Font;
        QString Text;
        friend bool operator==(const RunKey&, const RunKey&) = default;
        friend size_t qHash(const RunKey& k, size_t seed = 0) { return qHashMulti(seed, k.Font, k.Text); }
    };
    QHash<PathKey, QPainterPath> paths_;
    QHash<RunKey, TextRun> runs_;
};

// A label drawn as the outline of its glyphs and then filled on top, with the top-left of its
// cell at (x, y), turned counter-clockwise by `angle` tenths of a degree.
void drawOutlinedText(QPainter& painter, int x, int y, int angle, const QFont& font, const QString& text,
                      const QColor& outline, int outlineWidth, const QColor& fill);

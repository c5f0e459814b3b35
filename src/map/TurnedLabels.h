// Pictures of turned map labels. Qt fills turned glyph outlines slowly (a city's street names
// come at every angle), so each label is filled once into a picture of its own, at the same
// sub-pixel position it has on the map, and later renders only blend that picture.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class TurnedLabels {
public:
    struct Label {
        QImage Picture; // premultiplied
        // Where its top-left lies from the anchor.
        QPoint Offset;
        // The columns first..last of each row that hold any ink (first > last: none). A turned
        // label covers a thin diagonal band of its box: only that is blended, from a packed copy
        // of those pixels (a city's labels then take a fraction of the memory to read).
        struct Row {
            int First = 0;
            int Last = -1;
            std::size_t Start = 0; // of its pixels in Ink
        };
        std::vector<Row> Rows;
        std::vector<QRgb> Ink;
    };
    // The picture of `outline` (a text's glyphs with their baseline at 0) filled in `color`,
    // moved down by `baseline` and turned counter-clockwise by `angle` tenths of a degree about
    // the anchor.
    const Label& picture(const QPainterPath& outline, const QString& key, QColor color, int angle,
                         double baseline, bool antialiased);
    // Whether that label gets a picture: only one that fits the memory budget and lies wholly
    // inside `visible` (relative to the anchor). A label reaching beyond it is filled in place,
    // where only its visible part costs anything.
    static bool worthAPicture(const QPainterPath& outline, int angle, double baseline, const QRect& visible);
    void clear();
    qsizetype bytes() const { return bytes_; }

    // Blends a label onto a 32-bit picture with its top-left at `at`, within `clip`: what
    // QPainter's source-over does, on the inked columns only.
    static void blend(QImage& target, const QRect& clip, const Label& label, QPoint at);

private:
    struct Key {
        QString Text;
        QRgb Color;
        int Angle;
        double Baseline;
        bool Antialiased;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.Text, k.Color, k.Angle, k.Baseline, k.Antialiased);
        }
    };
    QHash<Key, Label> entries_;
    qsizetype bytes_ = 0;
};

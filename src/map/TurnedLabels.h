// Pictures of turned map labels. Qt fills turned glyph outlines slowly (a city's street names
// come at every angle), so each label is filled once into a picture of its own, at the same
// sub-pixel position it has on the map, and later renders only blend that picture.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QString>

class TurnedLabels {
public:
    // The picture of `outline` (a text's glyphs with their baseline at 0) filled in `color`,
    // moved down by `baseline` and turned counter-clockwise by `angle` tenths of a degree about
    // the anchor; `offset` receives where its top-left lies from the anchor.
    const QImage& picture(const QPainterPath& outline, const QString& key, QColor color, int angle,
                          double baseline, bool antialiased, QPoint& offset);
    void clear();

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
    struct Entry {
        QImage Picture;
        QPoint Offset;
    };
    QHash<Key, Entry> entries_;
    qsizetype bytes_ = 0;
};

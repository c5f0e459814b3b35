// Antialiased strokes of two-point lines along an axis (a city's street pieces) written straight
// into a picture with QPainter's own coverage: QPainter draws one such line per pen, direction
// and length into a mask once, and the mask is laid wherever such a line lies, its body stretched.
#pragma once

#include <QHash>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

class LineMasks {
public:
    // Writes the line from `a` to `b` inside `clip` as QPainter, antialiasing at opacity 1 with
    // `pen` (solid and opaque) on `image` (opaque or premultiplied 32-bit) under the translation
    // `shift`, draws it. False, with nothing written, for a line it does not write: one not along
    // an axis, or a pen whose mask it cannot trust.
    bool draw(QImage& image, const QRect& clip, QPoint a, QPoint b, const QPen& pen, QPointF shift);

    void clear();
    qsizetype bytes() const { return bytes_; }

    // Lines at least this long share one mask per pen and direction: their bodies between the
    // ends are alike, column for column.
    static constexpr int kStretchFrom = 12;

    struct Key {
        double Width = 0;
        double FracX = 0;
        double FracY = 0;
        int Length = 0; // the mask's line length: the line's own below kStretchFrom
        std::uint8_t Cap = 0;
        std::uint8_t Join = 0;
        bool Cosmetic = false;
        bool Horizontal = false;
        bool Forward = false;
        bool operator==(const Key&) const = default;
    };

private:
    // The coverage of the line drawn from (Margin, Margin) along its axis, Length pixels, in a
    // picture Margin pixels wider on every side; not Usable when QPainter's pixels for it are not
    // one coverage per pixel or its body is not alike along the line.
    struct Mask {
        bool Usable = false;
        int Margin = 0;
        int Columns = 0;
        int Rows = 0;
        QRect Ink; // the pixels with any coverage
        std::vector<std::uint8_t> Coverage;
        std::uint8_t at(int column, int row) const { return Coverage[std::size_t(row) * Columns + column]; }
    };
    const Mask& mask(const Key& key, const QPen& pen);
    static Mask drawMask(const Key& key, const QPen& pen);

    QHash<Key, Mask> masks_;
    qsizetype bytes_ = 0;
};

size_t qHash(const LineMasks::Key& key, size_t seed = 0);

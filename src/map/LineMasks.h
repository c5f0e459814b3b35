// Antialiased strokes of two-point lines (a city's street pieces) written straight into a picture
// with QPainter's own coverage. A line along an axis is laid from a mask QPainter drew once per
// pen, direction and length, its body stretched, wherever it lies; a short line whose pixels
// depend on where it lies keeps the mask QPainter drew for it there.
#pragma once

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class LineMasks {
public:
    LineMasks();
    ~LineMasks();
    LineMasks(const LineMasks&) = delete;
    LineMasks& operator=(const LineMasks&) = delete;

    // Writes the line from `a` to `b` inside `clip` as QPainter, antialiasing at opacity 1 with
    // `pen` (solid and opaque) on `image` (opaque or premultiplied 32-bit) under the translation
    // `shift`, draws it. False, with nothing written, for a line it does not write: a long
    // slanted one, or one whose mask it cannot trust.
    bool draw(QImage& image, const QRect& clip, QPoint a, QPoint b, const QPen& pen, QPointF shift);
    // Ends the drawing of masks; the next one starts it again.
    void finish();

    void clear();
    qsizetype bytes() const { return bytes_; }

    // Lines along an axis at least this long share one mask per pen and direction: their bodies
    // between the ends are alike, column for column.
    static constexpr int kStretchFrom = 12;
    // Lines kept where they lie reach at most so many pixels either way.
    static constexpr int kPlacedReach = 64;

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
    struct PlacedKey {
        QPoint A;
        QPoint B;
        double Width = 0;
        double ShiftX = 0;
        double ShiftY = 0;
        QSize Picture;
        std::uint8_t Cap = 0;
        std::uint8_t Join = 0;
        bool Cosmetic = false;
        bool operator==(const PlacedKey&) const = default;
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
    // The coverage of one line where it lies, over the pixels of the picture it reaches.
    struct Placed {
        bool Usable = false;
        QRect Ink;
        std::vector<std::uint8_t> Coverage; // Ink's rows, one after another
    };
    bool drawAlongAxis(QImage& image, const QRect& clip, QPoint a, QPoint b, const QPen& pen, QPointF shift);
    bool drawPlaced(QImage& image, const QRect& clip, QPoint a, QPoint b, const QPen& pen, QPointF shift);
    const Mask& mask(const Key& key, const QPen& pen);
    static Mask drawMask(const Key& key, const QPen& pen);
    Placed drawPlacedMask(const PlacedKey& key, const QPen& pen);
    void keep(qsizetype size);

    QHash<Key, Mask> masks_;
    QHash<PlacedKey, Placed> placed_;
    // Placed masks are drawn here, at their place on a picture of the target's size, clear but
    // for the line being drawn.
    QImage scratch_;
    std::unique_ptr<QPainter> scratchPainter_;
    qsizetype bytes_ = 0;
};

size_t qHash(const LineMasks::Key& key, size_t seed = 0);
size_t qHash(const LineMasks::PlacedKey& key, size_t seed = 0);

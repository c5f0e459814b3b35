// Moving a picture within itself by whole pixels, as scrolling reuses the map's back buffer.
#pragma once

#include <QImage>

// Moves the content of `image` by (dx, dy) pixels; the strips it uncovers keep their old pixels.
// Overlapping rows are copied in an order that never reads a row already overwritten.
void shiftImage(QImage& image, int dx, int dy);

// JPEG pictures of bitmap objects, decoded with libjpeg at full, half, quarter or eighth size, so
// that a picture shown small costs little to decode.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>

namespace JpegDecoder {

// The picture's full size from its header; an invalid size when the bytes are no JPEG picture.
QSize imageSize(QByteArrayView data);

// The picture at 1/denominator of its size (1, 2, 4 or 8), as RGB32; a null image when the
// bytes cannot be decoded or the picture is too large to hold.
QImage decode(QByteArrayView data, int denominator = 1);

// The smallest decoding that still covers the picture on screen: `ratio` is the shown size over
// the full size (the larger of the two sides' ratios); above 0.5 full size, above 0.25 half,
// above 0.125 a quarter, else an eighth.
int scaleForRatio(double ratio);

} // namespace JpegDecoder

// Pictures written as Windows bitmap files in every depth a bitmap may have: the colours reduced
// to what the depth holds (palettes by nearest colour, no dithering), then the file laid out
// byte by byte.
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class QIODevice;

// The depths of a bitmap; the device's own and a custom one are written as 32 bits.
enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

namespace BmpWriter {

// Bits per pixel in the file: 15-bit pictures are 16-bit files with five bits per colour.
int fileBits(TPixelFormat Format);
// The 16 colours of the standard palette, black first, white last.
const QList<QRgb>& standardPalette16();
// The picture in the colours the depth holds: an 8-bit indexed picture with the palette of a 1, 4
// or 8-bit file, or a picture of the file's pixel layout. A null picture stays null.
QImage reduced(const QImage& Picture, TPixelFormat Format);
// Writes Picture (as reduced() gives it, or null for an empty one of Size) as a bitmap file of the
// depth. False, with the device's reason in Error, when a write fails.
bool write(QIODevice& Out, const QImage& Picture, QSize Size, TPixelFormat Format, QString* Error = nullptr);
// The same into a file that is replaced only once the whole picture is written.
bool save(const QString& FileName, const QImage& Picture, QSize Size, TPixelFormat Format,
          QString* Error = nullptr);

} // namespace BmpWriter

// The printed page of a map picture: a header of the logo and three lines of text, and the
// picture under it in a frame, in printer pixels inside margins of 250 on every side; with the
// print scale of a dragged fragment.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;

namespace MapPrintPage {

inline constexpr int kMargin = 250;
// The picture's top edge under the header.
inline constexpr int kPictureTop = 310;
// Fragments whose corners lie closer than this in map units are not printed.
inline constexpr float kMinFragment = 200;

// What the header shows.
struct THeader {
    QImage Logo;
    QString Title;
    QString Maker;
    QString Site;
};

// The print scale of a fragment whose diagonal rounds to N units: 160 less 0.003 for each unit
// above 99, each step kept in single precision as it always was.
float printScale(int N);
// How many printer pixels a logo pixel takes each way: printer over screen dots per inch, whole,
// and at least one so that coarse printers still show the logo.
int logoFactor(int PrinterDpi, int ScreenDpi);
// The page area inside the margins of the printer's printable area, in its pixels.
QSize pageArea(const QPrinter& Printer);
// Where a picture of this size goes in the page area: under the header, as wide as the area,
// keeping its proportions, and narrower when it would run past the bottom.
QRect pictureRect(QSize Area, QSizeF Picture);
// The scale a fragment of World map units is rendered at: Scale, or the lower one at which its
// picture just fills its printed rectangle when it would be larger or Scale is not above 0.
double fragmentScale(float Scale, QSizeF World, QSize Area);
// Paints the page area with its top-left corner at the painter's origin. Font sizes are points on
// a picture at the screen's resolution, so their pixel size is points x ScreenDpi / 72.
void paint(QPainter& Painter, QSize Area, const QImage& Picture, const THeader& Header, int KX, int KY,
           int ScreenDpi);

} // namespace MapPrintPage

// The printed page of a map picture and the print scale of a fragment.
#include "mapui/MapPrintPage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Points are turned into pixels at the screen resolution, with a minimum of 1. For example, 60
// points at 96 dpi gives 60 × 96 / 72 = 80 pixels.
QFont headerFont(int points, bool bold, int screenDpi) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, int(std::lround(points * double(screenDpi) / 72.0))));
    f.setBold(bold);
    return f;
}

// A line of text whose cell's top-left corner is (x, y).
void textOut(QPainter& p, int x, int y, const QString& text, const QFont& font) {
    // Text is drawn at its baseline, so the ascent measured on the painter's own device is added
    // to put the cell's top at y.
    p.setFont(font);
    p.drawText(QPoint(x, y + QFontMetrics(font, p.device()).ascent()), text);
}

} // namespace

namespace MapPrintPage {

// N ≤ 99 gives 160. N = 199 takes 100 steps, to about 159.7. Once s stops being positive the loop
// ends, so a huge N returns a small non-positive value rather than looping on.
float printScale(int N) {
    float s = 160;
    // Past zero no picture can be made at it anyway.
    for (int i = 0; i < N - 99 && s > 0; ++i) {
        s = float(s - 0.003);
    }
    return s;
}

// For example, 600/96 gives 6 and 300/96 gives 3. A screen dpi of 0 or less gives 1.
int logoFactor(int PrinterDpi, int ScreenDpi) {
    return ScreenDpi > 0 ? std::max(1, PrinterDpi / ScreenDpi) : 1;
}

QSize pageArea(const QPrinter& Printer) {
    const QRect printable = Printer.pageLayout().paintRectPixels(Printer.resolution());
    return QSize(std::max(0, printable.width() - 2 * kMargin), std::max(0, printable.height() - 2 * kMargin));
}

// Area 4000×5000 leaves 4690 below the header. An 800×600 picture becomes 4000×3000. A 600×800
// picture would be 5333 tall, so it is cut to 4690 tall and lround(3517.5) = 3518 wide.
QRect pictureRect(QSize Area, QSizeF Picture) {
    const int room = Area.height() - kPictureTop;
    if (Picture.width() <= 0 || Picture.height() <= 0 || Area.width() <= 0 || room <= 0) {
        return QRect(0, kPictureTop, 0, 0);
    }
    double w = Area.width();
    double h = Picture.height() * w / Picture.width();
    if (h > room) {
        h = room;
        w = Picture.width() * h / Picture.height();
    }
    return QRect(0, kPictureTop, std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h))));
}

// With World 2000 wide printed 4000 wide, fits is 200. Scale 300 would need 6000 and gives 200,
// while Scale 150 needs 3000 and stays. A NaN Scale fails Scale > 0 and also gives fits.
double fragmentScale(float Scale, QSizeF World, QSize Area) {
    const QRect printed = pictureRect(Area, World);
    if (World.width() <= 0 || printed.width() <= 0) {
        return Scale;
    }
    const double fits = printed.width() * 100.0 / World.width();
    if (!(Scale > 0) || World.width() * Scale / 100.0 > printed.width()) {
        return fits;
    }
    return Scale;
}

// Painter state is saved and restored around the page. The logo is drawn at 2·KX by 2·KY per
// pixel, and a null logo has width 0, which puts the text at x = 100.
void paint(QPainter& Painter, QSize Area, const QImage& Picture, const THeader& Header, int KX, int KY,
           int ScreenDpi) {
    QPainter& p = Painter;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect logo(0, 0, Header.Logo.width() * KX * 2, Header.Logo.height() * KY * 2);
    if (!Header.Logo.isNull()) {
        p.drawImage(logo, Header.Logo);
    }
    p.setPen(Qt::black);
    const int x = logo.width() + 100;
    textOut(p, x, 0, Header.Title, headerFont(60, true, ScreenDpi));
    textOut(p, x, 95, Header.Maker, headerFont(40, false, ScreenDpi));
    textOut(p, x, 165, Header.Site, headerFont(35, false, ScreenDpi));
    const QRect r = pictureRect(Area, Picture.size());
    if (!Picture.isNull() && !r.isEmpty()) {
        p.drawImage(r, Picture);
        // The frame's right side is three pixels in from the picture's edge, as it always was.
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        const int right = r.left() + r.width() - 3;
        const int bottom = r.top() + r.height();
        p.drawPolyline(QPolygon({r.topLeft(), QPoint(right, r.top()), QPoint(right, bottom),
                                 QPoint(r.left(), bottom), r.topLeft()}));
        p.setPen(Qt::black);
        // The site line is drawn again just inside the picture's top-left corner, after the frame,
        // so it lies over the picture.
        textOut(p, 6, kPictureTop + 6, Header.Site, headerFont(35, false, ScreenDpi));
    }
    p.restore();
}

} // namespace MapPrintPage

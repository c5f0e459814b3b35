// The shipped icon libraries: symbols placed on pin, circle, square, note and house badges, and
// the firm flags. Badge outlines are drawn without smoothing so that every edge pixel is either
// the key colour or a colour of the badge; the symbols inside are smoothed against the badge.
#include "platform/PictogramGlyphs.h"
#include "platform/Pictograms.h"

#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>

#include <functional>

using namespace PictogramGlyphs;

namespace {

// A glyph, or a drawing that carries its own text.
using Symbol = std::function<void(QPainter&, const QColor& fg, const QColor& bg)>;

QColor shade(const QColor& c, double k) {
    return QColor(int(c.red() * k), int(c.green() * k), int(c.blue() * k));
}

// Eight badge colours. Callers pick one by index modulo 8, so consecutive icons cycle through
// them.
const QColor kBadgeColours[] = {{196, 40, 40},  {36, 86, 196}, {30, 130, 60}, {226, 112, 16},
                                {124, 48, 156}, {0, 124, 134}, {140, 90, 40}, {72, 72, 72}};

// RGB32 has no alpha, so every pixel left unpainted keeps the key colour, and that key is what
// marks the background.
QImage blank() {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor::fromRgb(kIconKey));
    return img;
}

// Badge shapes; the symbol box they leave is returned.
enum class Badge { Pin, Circle, Square, Note, House };

// Smoothing is off while the badge is drawn, so every outline pixel is either the key or the
// darkened outline colour. The returned box is in image pixels and tells icon where the symbol's
// 20-unit space goes.
QRectF drawBadge(QPainter& p, Badge badge, const QColor& c) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(shade(c, 0.55), 1));
    p.setBrush(c);
    switch (badge) {
    case Badge::Pin: {
        QPainterPath pin;
        pin.addEllipse(QRectF(4, 1, 24, 22));
        QPainterPath tip;
        tip.addPolygon(QPolygonF({{9, 18}, {23, 18}, {16, 31}}));
        // The circle and the tip are united into one path, so the outline runs once around both
        // and no seam is stroked where the triangle overlaps the circle.
        p.drawPath(pin.united(tip));
        return {9, 5, 14, 14};
    }
    case Badge::Circle:
        p.drawEllipse(QRect(1, 1, 29, 29));
        return {7, 7, 18, 18};
    case Badge::Square:
        p.drawRect(QRect(2, 2, 27, 27));
        return {6, 6, 20, 20};
    case Badge::Note: {
        p.drawPolygon(QPolygon({{2, 2}, {23, 2}, {29, 8}, {29, 29}, {2, 29}}));
        // The folded corner is drawn after the body, in a darker brush, over the body's cut
        // corner.
        p.setBrush(shade(c, 0.75));
        p.drawPolygon(QPolygon({{23, 2}, {23, 8}, {29, 8}}));
        return {5, 7, 19, 19};
    }
    case Badge::House:
        p.drawPolygon(QPolygon({{16, 1}, {30, 13}, {27, 13}, {27, 30}, {5, 30}, {5, 13}, {2, 13}}));
        return {8, 12, 16, 16};
    }
    // Only reached for a value outside the enum. The empty box then scales the symbol to zero, so
    // only the key colour remains inside.
    return {};
}

// Draws the badge first and then the smoothed symbol in a 20 by 20 space mapped onto the badge's
// box. For Circle the box is 18 by 18 at (7, 7), a scale of 0.9, so a symbol drawn from 0 to 20
// lands on 7 to 25.
QImage icon(Badge badge, const QColor& colour, const Symbol& symbol) {
    QImage img = blank();
    QPainter p(&img);
    const QRectF box = drawBadge(p, badge, colour);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.translate(box.topLeft());
    p.scale(box.width() / 20, box.height() / 20);
    // The symbol gets white as its foreground and the badge colour as its background, for drawings
    // that cut into the badge.
    symbol(p, Qt::white, colour);
    return img;
}

// The background argument is ignored. The digit is always drawn in the foreground colour at size
// 16.
Symbol digit(int n) {
    return [n](QPainter& p, const QColor& f, const QColor&) { drawText(p, QString::number(n), f, 16); };
}

} // namespace

// Each icon is named by its position, so the order of the three loops fixes which name each
// picture gets.
std::vector<NamedIcon> DefaultLibraryIcons() {
    const std::span<const Glyph> g = glyphs();
    std::vector<NamedIcon> icons;
    auto add = [&](Badge badge, const QColor& colour, const Symbol& symbol) {
        // The name is taken before push_back, so the first icon is "0" and each name equals its
        // index.
        icons.push_back({QString::number(icons.size()), icon(badge, colour, symbol)});
    };
    // 0..44: the symbols on map pins.
    for (int i = 0; i < kFirstShapeGlyph; ++i) {
        add(Badge::Pin, kBadgeColours[i % 8], g[std::size_t(i)]);
    }
    // 45..54: numbered circles.
    for (int n = 0; n <= 9; ++n) {
        // The colours are shifted by one, so the digit 0 is drawn on kBadgeColours[1] rather than
        // on the first pin's colour.
        add(Badge::Circle, kBadgeColours[(n + 1) % 8], digit(n));
    }
    // 55..61: arrows and plain shapes on squares.
    for (std::size_t i = kFirstShapeGlyph; i < g.size(); ++i) {
        // The shapes start from kFirstShapeGlyph, the glyph the pin loop stops before, and run to
        // the end of the glyph table.
        add(Badge::Square, kBadgeColours[(i + 3) % 8], g[i]);
    }
    return icons;
}

std::vector<NamedIcon> NoteLibraryIcons() {
    const std::span<const Glyph> g = glyphs();
    // Symbols that suit notes: home, work, meetings, places to go, things to remember.
    static constexpr int kNoteGlyphs[30] = {0,  1,  2,  26, 5,  6,  4,  12, 9,  11, 13, 15, 16, 17, 18,
                                            19, 20, 21, 22, 23, 25, 27, 31, 32, 35, 40, 41, 42, 43, 38};
    std::vector<NamedIcon> icons;
    // The bound 30 matches the size of kNoteGlyphs. Each entry indexes g, so every entry must be
    // below g.size().
    for (int i = 0; i < 30; ++i) {
        // The names count from 1, ZAM1.BMP to ZAM30.BMP, while the table counts from 0.
        icons.push_back({QStringLiteral("ZAM%1.BMP").arg(i + 1),
                         icon(Badge::Note, kBadgeColours[i % 8], g[std::size_t(kNoteGlyphs[i])])});
    }
    // Three extra named icons follow the thirty notes. The waves glyph appears twice, once on a
    // house and once on a circle.
    icons.push_back({QStringLiteral("SwimingHo.bmp"), icon(Badge::House, kBadgeColours[1], g[kWavesGlyph])});
    icons.push_back({QStringLiteral("Swiming.bmp"), icon(Badge::Circle, kBadgeColours[1], g[kWavesGlyph])});
    icons.push_back({QStringLiteral("Boat.bmp"), icon(Badge::Circle, kBadgeColours[5], g[kBoatGlyph])});
    return icons;
}

std::vector<NamedIcon> FlagLibraryIcons() {
    std::vector<NamedIcon> icons;
    for (int n = 1; n <= 7; ++n) {
        QImage img = blank();
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor c = kBadgeColours[n - 1];
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(3, 1, 3, 30);
        p.setPen(QPen(shade(c, 0.55), 1));
        p.setBrush(c);
        p.drawPolygon(QPolygon({{6, 2}, {30, 2}, {25, 10}, {30, 18}, {6, 18}}));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.translate(8, 3);
        p.scale(14.0 / 20, 14.0 / 20);
        drawText(p, QString::number(n), Qt::white, 16);
        p.end();
        icons.push_back({QString::number(n), img});
    }
    return icons;
}

// Drawing the demo's pictures and encoding them as JPEG, BMP and GIF files.
#include "DemoPictures.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>

namespace Demo::Pictures {

namespace {

// The image is saved through a QBuffer into a byte array. Quality -1 leaves the format's default.
QByteArray encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Sizes are set in pixels, so text has the same size in the image whatever the screen resolution.
QFont font(int pixels, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

// Drawn back to front: sky over the top 60%, grass below, and a path widening from the horizon to
// the bottom edge. Then come the trees, and last the pond at 72% of the height.
QByteArray parkPhoto(int width, int height, Random& random) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height * 0.6);
    sky.setColorAt(0, QColor(110, 160, 230));
    sky.setColorAt(1, QColor(200, 225, 250));
    // For a height of 300, the sky fills rows 0 to 179 and the grass starts at row 180.
    p.fillRect(0, 0, width, int(height * 0.6), sky);
    p.fillRect(0, int(height * 0.6), width, height, QColor(90, 150, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 205, 180));
    p.drawPolygon(QPolygonF({QPointF(width * 0.45, height * 0.6), QPointF(width * 0.55, height * 0.6),
                             QPointF(width * 0.8, height), QPointF(width * 0.2, height)}));
    // Each tree takes three uniform and two range values, so one photo always draws 70 values from
    // random.
    for (int t = 0; t < 14; ++t) {
        const double x = random.uniform(0, width);
        const double y = random.uniform(height * 0.45, height * 0.75);
        const double r = random.uniform(height * 0.06, height * 0.14);
        p.setBrush(QColor(90, 60, 40));
        // The trunk starts at the crown's centre and is drawn first, so the crown covers its top.
        p.drawRect(QRectF(x - r * 0.12, y, r * 0.24, r * 1.2));
        p.setBrush(QColor(40 + random.range(0, 40), 110 + random.range(0, 50), 40));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.setBrush(QColor(230, 230, 235));
    p.drawEllipse(QPointF(width * 0.5, height * 0.72), width * 0.08, height * 0.04);
    p.setBrush(QColor(150, 190, 240));
    p.drawEllipse(QPointF(width * 0.5, height * 0.715), width * 0.06, height * 0.025);
    p.end();
    return encode(image, "JPEG", 85);
}

QByteArray logoBmp(const QString& text, QColor colour) {
    QImage image(48, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 2));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, 46, 28), 6, 6);
    p.setPen(Qt::white);
    p.setFont(font(13, true));
    // Only the first three letters, upper-cased, go on the 48 x 30 plate: "river" shows as RIV.
    p.drawText(QRect(0, 0, 48, 30), Qt::AlignCenter, text.left(3).toUpper());
    p.end();
    return bmp(image);
}

QImage banner(const QString& title, const QString& subtitle, QColor colour, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient back(0, 0, width, 0);
    back.setColorAt(0, colour);
    back.setColorAt(1, colour.lighter(160));
    p.fillRect(image.rect(), back);
    // Long firm names get a smaller type, then an ellipsis: a banner never shows a cut word.
    auto fitted = [&p](const QString& text, int pixels, int least, bool bold, int room) {
        // The size drops one pixel at a time until the text fits `room` or reaches `least`. Text
        // that still overflows at `least` is elided at the right.
        for (; pixels > least; --pixels) {
            if (QFontMetrics(font(pixels, bold)).horizontalAdvance(text) <= room) {
                break;
            }
        }
        p.setFont(font(pixels, bold));
        return p.fontMetrics().elidedText(text, Qt::ElideRight, room);
    };
    const int room = width - 12;
    p.setPen(Qt::white);
    // Start sizes follow the height: at 60 pixels the title tries 20 and the subtitle 12, never
    // below 10 and 8. Margins are 6 pixels on each side.
    const QString head = fitted(title, std::max(10, height / 3), 10, true, room);
    p.drawText(QRect(6, 2, room, height / 2 + 4), Qt::AlignLeft | Qt::AlignVCenter, head);
    p.setPen(QColor(30, 30, 40));
    const QString foot = fitted(subtitle, std::max(8, height / 5), 8, false, room);
    p.drawText(QRect(6, height / 2, room, height / 2 - 2), Qt::AlignLeft | Qt::AlignVCenter, foot);
    p.end();
    return image;
}

namespace {

// The GIF palette: a 6 x 6 x 6 colour cube and 40 greys; and each pixel's index in it.
QByteArray gifPalette() {
    QByteArray palette;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                // Channel levels 0, 51, ..., 255 give 216 cube entries, at indexes 0 to 215.
                palette.append(char(r * 51)).append(char(g * 51)).append(char(b * 51));
            }
        }
    }
    // The greys take indexes 216 to 255 and run from 0 to 255 in 39 steps, so the table has 256
    // entries in 768 bytes.
    for (int k = 0; k < 40; ++k) {
        const char v = char(k * 255 / 39);
        palette.append(v).append(v).append(v);
    }
    return palette;
}

std::vector<std::uint8_t> gifIndexes(const QImage& image) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(line[x]);
            const int g = qGreen(line[x]);
            const int b = qBlue(line[x]);
            // A pixel whose red differs from green, and green from blue, by less than 8 goes to
            // the grey ramp. Any other pixel goes to the nearest cube entry. So (200, 100, 30)
            // gives 4*36 + 2*6 + 1 = 157, and (128, 130, 126) gives 216 + 20 = 236.
            const bool grey = std::abs(r - g) < 8 && std::abs(g - b) < 8;
            const int cube = ((r + 25) / 51) * 36 + ((g + 25) / 51) * 6 + (b + 25) / 51;
            pixels.push_back(std::uint8_t(grey ? 216 + (r * 39 + 127) / 255 : cube));
        }
    }
    return pixels;
}

// LZW with 8-bit symbols and codes of 9 to 12 bits; the table starts again when it is full.
QByteArray lzw(const std::vector<std::uint8_t>& pixels) {
    // Codes 0 to 255 stand for the pixel values themselves, so the first added string gets 258.
    constexpr int clear = 256;
    constexpr int end = 257;
    QByteArray data;
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;
    int codeSize = 9;
    // Codes are packed low bit first. Fewer than 8 bits stay in bitBuffer between calls, so even a
    // 12-bit code fits in 32 bits.
    auto put = [&](int code) {
        bitBuffer |= std::uint32_t(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            data.append(char(bitBuffer & 0xFF));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };
    // Keys join a code and the next pixel as prefix * 256 + pixel; codes stay below 4096, so no
    // two strings share a key.
    QHash<std::uint32_t, int> table;
    int next = end + 1;
    put(clear);
    int prefix = -1;
    for (const std::uint8_t px : pixels) {
        if (prefix < 0) {
            prefix = px;
            continue;
        }
        const std::uint32_t key = (std::uint32_t(prefix) << 8) | px;
        // A known string plus this pixel becomes the new current string, and nothing is emitted
        // yet.
        if (const auto it = table.find(key); it != table.end()) {
            prefix = *it;
            continue;
        }
        // Otherwise the longest known string is emitted, and the extended string gets the next
        // code.
        put(prefix);
        if (next < 4096) {
            table.insert(key, next++);
            // The decoder widens its codes one code later than the table grows here.
            if (next > (1 << codeSize) && codeSize < 12) {
                // So codes widen to 10 bits once entry 512 has been added and next is 513.
                ++codeSize;
            }
        } else {
            // At 4096 entries, a clear code, still 12 bits wide, resets the table and the width to
            // 9 bits.
            put(clear);
            table.clear();
            next = end + 1;
            codeSize = 9;
        }
        prefix = px;
    }
    // The last string is flushed; an image with no pixels yields only the clear and end codes.
    if (prefix >= 0) {
        put(prefix);
    }
    put(end);
    if (bitCount > 0) {
        data.append(char(bitBuffer & 0xFF));
    }
    return data;
}

} // namespace

QByteArray gif(const QImage& source) {
    // Converted so that gifIndexes can read each scan line as 32-bit pixels.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QByteArray out("GIF89a");
    // GIF stores 16-bit numbers low byte first.
    auto u16 = [&out](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    u16(image.width());
    u16(image.height());
    out.append(char(0xF7)).append(char(0)).append(char(0)); // a global table of 256 colours
    out.append(gifPalette());
    out.append(char(0x2C)); // the image descriptor
    u16(0);
    u16(0);
    u16(image.width());
    u16(image.height());
    out.append(char(0));
    out.append(char(8)); // minimum code size
    const QByteArray data = lzw(gifIndexes(image));
    // The LZW data goes out in sub-blocks of at most 255 bytes, each led by its length: 600 bytes
    // give blocks of 255, 255 and 90.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        out.append(char(n)).append(data.mid(at, n));
    }
    // A zero-length sub-block ends the image data.
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}

QImage pictogram(const QString& letters, QColor colour) {
    QImage image(32, 32, QImage::Format_RGB32);
    // The corners outside the circle keep this fill colour. The letters are drawn as given, not
    // cut.
    image.fill(QColor(0, 255, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(Qt::white);
    p.setFont(font(11, true));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, letters);
    p.end();
    return image;
}

QByteArray bmp(const QImage& image) {
    return encode(image.convertToFormat(QImage::Format_RGB888), "BMP");
}

// The title and each line are HTML-escaped, so "A&B" is written as A&amp;B. Each line becomes its
// own paragraph, and the page is UTF-8, as its meta tag states.
QByteArray page(const QString& title, const QStringList& lines) {
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\"><title>") +
        title.toHtmlEscaped() + QStringLiteral("</title></head>\n<body><h1>") + title.toHtmlEscaped() +
        QStringLiteral("</h1>\n");
    for (const QString& line : lines) {
        html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html.toUtf8();
}

} // namespace Demo::Pictures

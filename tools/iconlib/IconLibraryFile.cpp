// BMP and icon library writers.
#include "IconLibraryFile.h"

#include "platform/ByteWriter.h"
#include "platform/Cp1251.h"

#include <QHash>

namespace {

// The palette of the picture: its own colours when they fit, else a 6 x 7 x 6 cube.
std::vector<QRgb> paletteOf(const QImage& img, std::uint32_t keyRgb, bool& cube) {
    // Slot 0 always holds the key colour with full alpha. The seen table maps each colour without
    // its alpha to its palette slot, so every distinct pixel colour is appended once, in scan
    // order.
    std::vector<QRgb> palette{keyRgb | 0xFF000000u};
    QHash<QRgb, int> seen;
    seen.insert(palette[0] & 0xFFFFFF, 0);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            if (!seen.contains(c)) {
                seen.insert(c, int(palette.size()));
                palette.push_back(c | 0xFF000000u);
            }
        }
    }
    // More than 256 entries means the key plus over 255 other colours. The palette is then rebuilt
    // as the key followed by a 6 x 7 x 6 cube of 252 colours. Green steps are g * 42 + g / 2, so g
    // = 6 gives 255, just as red and blue reach 5 * 51 = 255.
    cube = palette.size() > 256;
    if (cube) {
        palette.assign(1, keyRgb | 0xFF000000u);
        for (int r = 0; r < 6; ++r) {
            for (int g = 0; g < 7; ++g) {
                for (int b = 0; b < 6; ++b) {
                    palette.push_back(qRgb(r * 51, g * 42 + g / 2, b * 51));
                }
            }
        }
    }
    // Padding with opaque black keeps the palette at exactly 256 entries, which the headers below
    // promise.
    palette.resize(256, 0xFF000000u);
    return palette;
}

} // namespace

QByteArray bmp8(const QImage& image, std::uint32_t keyRgb) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    bool cube = false;
    const std::vector<QRgb> palette = paletteOf(img, keyRgb, cube);
    QHash<QRgb, int> index;
    // The table is filled from the top slot down, so when a colour repeats (the black padding, or
    // cube black at slot 1) the lowest slot wins.
    for (int i = int(palette.size()) - 1; i >= 0; --i) {
        index.insert(palette[std::size_t(i)] & 0xFFFFFF, i);
    }
    const int w = img.width();
    const int h = img.height();
    // Each row is padded to a multiple of 4 bytes. For example, w = 30 gives a stride of 32 and w
    // = 32 stays 32.
    const int stride = (w + 3) / 4 * 4;
    const std::uint32_t pixelBytes = std::uint32_t(stride * h);
    // The pixel data starts after a 14-byte file header, a 40-byte info header and 256 four-byte
    // palette entries, which is 1078 bytes.
    const std::uint32_t offset = 14 + 40 + 256 * 4;
    ByteWriter out;
    out.bytes("BM");
    out.u32(offset + pixelBytes);
    out.u16(0);
    out.u16(0);
    out.u32(offset);
    out.u32(40);
    out.i32(w);
    out.i32(h);
    out.u16(1);
    out.u16(8);
    out.u32(0);
    out.u32(pixelBytes);
    // 2835 pixels per metre is about 72 dpi, in both directions.
    out.i32(2835);
    out.i32(2835);
    out.u32(256);
    out.u32(0);
    for (QRgb c : palette) {
        out.u8(std::uint8_t(qBlue(c)));
        out.u8(std::uint8_t(qGreen(c)));
        out.u8(std::uint8_t(qRed(c)));
        out.u8(0);
    }
    // Because the height is written as positive, the rows are stored from the bottom row up.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            int i = 0;
            if (c == (keyRgb & 0xFFFFFF)) {
                i = 0;
            } else if (!cube) {
                // Outside cube mode every pixel colour was put in the palette, so this lookup
                // always finds its slot.
                i = index.value(c);
            } else {
                // Each channel is rounded to its nearest cube step. For example, (255, 128, 0)
                // gives red 5, green (768 + 127) / 255 = 3 and blue 0, so i = 1 + 210 + 18 = 229;
                // the highest possible index is 252.
                i = 1 + (qRed(c) * 5 + 127) / 255 * 42 + (qGreen(c) * 6 + 127) / 255 * 6 +
                    (qBlue(c) * 5 + 127) / 255;
            }
            out.u8(std::uint8_t(i));
        }
        out.zeros(stride - w);
    }
    return out.take();
}

QByteArray iconLibrary(const QString& description, const QString& name, const std::vector<IconPicture>& icons,
                       std::uint32_t keyRgb) {
    ByteWriter out;
    out.shortString(Cp1251::encode(description), 70);
    out.i32(1);
    out.shortString(Cp1251::encode(name), 30);
    out.zeros(71);
    out.i32(std::int32_t(icons.size()));
    // TColor keeps red in its low byte.
    const std::uint32_t key = ((keyRgb >> 16) & 0xFF) | (keyRgb & 0xFF00) | ((keyRgb & 0xFF) << 16);
    for (const IconPicture& icon : icons) {
        // Every picture is built with the same key, so in each BMP palette slot 0 is the
        // see-through colour.
        const QByteArray picture = bmp8(icon.Image, keyRgb);
        out.shortString(Cp1251::encode(icon.Name), 30);
        out.u32(key);
        out.u8(1);
        // The byte count of each BMP is written before its bytes.
        out.i32(std::int32_t(picture.size()));
        out.bytes(picture);
    }
    return out.take();
}

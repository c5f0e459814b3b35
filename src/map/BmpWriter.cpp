// The bitmap file writer: colour reduction per depth and the file's headers, palette and rows.
#include "map/BmpWriter.h"

#include "platform/AtomicFile.h"
#include "platform/ByteWriter.h"

#include <QIODevice>

#include <array>
#include <cstdint>

namespace {

// Index 0 is black and index 1 is white; 1-bit pixels store these indices.
QList<QRgb> monoPalette() {
    return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
}

// The standard 16 colours, a 6 x 6 x 6 colour cube and 24 greys.
QList<QRgb> palette256() {
    // 16 + 216 + 24 = 256 entries, which fill an 8-bit palette exactly.
    QList<QRgb> p = BmpWriter::standardPalette16();
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                // Levels step by 51, so each channel is 0, 51, 102, 153, 204 or 255.
                p << qRgb(r * 51, g * 51, b * 51);
            }
        }
    }
    for (int i = 1; i <= 24; ++i) {
        // The greys lie strictly between black and white, which the cube already holds: i = 1
        // gives 10 and i = 24 gives 244.
        const int v = i * 255 / 25;
        p << qRgb(v, v, v);
    }
    return p;
}

// The nearest palette colour of each pixel colour; a picture has few colours, so the answers are
// kept in a small table keyed by the colour.
class NearestColour {
public:
    // Keeps a reference, so the palette must outlive this object; the keys start at 0, which no
    // real key equals.
    explicit NearestColour(const QList<QRgb>& palette)
        : palette_(palette) {
        keys_.fill(0);
    }
    std::uint8_t operator()(QRgb c) {
        // The colour's 24 RGB bits with bit 24 set, so a key is never 0 and an unused slot never
        // matches; alpha is dropped.
        const std::uint32_t key = (c & 0xFFFFFFu) | 0x1000000u;
        // The key is multiplied by a fixed odd constant, shifted right by 20 and masked to 12
        // bits, which gives one of the 4096 slots.
        const std::uint32_t slot = ((key * 2654435761u) >> 20) & (kSlots - 1);
        // A colour that lands on a slot held by another colour replaces it, so a collision only
        // costs a fresh search.
        if (keys_[slot] != key) {
            keys_[slot] = key;
            values_[slot] = search(c);
        }
        return values_[slot];
    }

private:
    static constexpr std::uint32_t kSlots = 4096;
    // Squared distance over red, green and blue; because the test is strictly less-than, a tie
    // keeps the lower index.
    std::uint8_t search(QRgb c) const {
        int best = 0;
        int bestDistance = 1 << 30;
        for (int i = 0; i < palette_.size(); ++i) {
            const QRgb p = palette_[i];
            const int dr = qRed(c) - qRed(p);
            const int dg = qGreen(c) - qGreen(p);
            const int db = qBlue(c) - qBlue(p);
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        // The palettes passed here have at most 256 entries, so the index fits in a byte.
        return std::uint8_t(best);
    }
    const QList<QRgb>& palette_;
    std::array<std::uint32_t, kSlots> keys_;
    std::array<std::uint8_t, kSlots> values_{};
};

QImage indexed(const QImage& picture, const QList<QRgb>& palette) {
    // Converted to 32 bits first, so every scan line can be read as QRgb values whatever the input
    // format.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    // The output carries the palette as its colour table, and write() later copies that table into
    // the file.
    out.setColorTable(palette);
    NearestColour nearest(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* row = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            row[x] = nearest(in[x]);
        }
    }
    return out;
}

// 1, 4 and 8 bits give 2, 16 and 256 palette entries; deeper files have no palette.
int paletteSize(int bits) {
    return bits <= 8 ? 1 << bits : 0;
}

// One file row: the pixels packed at the file's depth, padded to four bytes.
void packRow(const QImage& p, int y, int bits, QByteArray& row) {
    // The row is reused for every scan line, and the 1- and 4-bit cases OR bits into it, so it
    // must be cleared each time; clearing also zeroes the padding.
    row.fill('\0');
    auto* out = reinterpret_cast<std::uint8_t*>(row.data());
    const int w = p.width();
    const uchar* in = p.constScanLine(y);
    switch (bits) {
    case 1:
        for (int x = 0; x < w; ++x) {
            // The leftmost pixel goes in the most significant bit: x = 10 lands in byte 1, shifted
            // by 7 - 2 = 5.
            out[x >> 3] |= std::uint8_t((in[x] & 1) << (7 - (x & 7)));
        }
        break;
    case 4:
        for (int x = 0; x < w; ++x) {
            // An even x takes the high nibble and an odd x the low one.
            out[x >> 1] |= std::uint8_t((in[x] & 15) << ((x & 1) ? 0 : 4));
        }
        break;
    case 8:
        std::copy(in, in + w, out);
        break;
    case 16: {
        const auto* px = reinterpret_cast<const std::uint16_t*>(in);
        for (int x = 0; x < w; ++x) {
            // The low byte comes first, because the file's integers are little-endian.
            out[2 * x] = std::uint8_t(px[x] & 0xFF);
            out[2 * x + 1] = std::uint8_t(px[x] >> 8);
        }
        break;
    }
    case 24:
        for (int x = 0; x < w; ++x) {
            // The picture holds red, green, blue; the file blue, green, red.
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
        break;
    default: {
        const auto* px = reinterpret_cast<const QRgb*>(in);
        for (int x = 0; x < w; ++x) {
            // The fourth byte of each pixel stays 0 from the fill.
            out[4 * x] = std::uint8_t(qBlue(px[x]));
            out[4 * x + 1] = std::uint8_t(qGreen(px[x]));
            out[4 * x + 2] = std::uint8_t(qRed(px[x]));
        }
        break;
    }
    }
}

// True when the picture can be packed as it is, so that write() skips reduced(). An indexed
// picture whose colour table is no larger than the palette passes at 1, 4 or 8 bits.
bool inFileLayout(const QImage& p, TPixelFormat f) {
    switch (BmpWriter::fileBits(f)) {
    case 1:
    case 4:
    case 8:
        return p.format() == QImage::Format_Indexed8 && p.colorCount() <= paletteSize(BmpWriter::fileBits(f));
    case 16:
        // 16 bits covers two layouts, told apart by format: 5-6-5 for pf16bit and 5-5-5 for
        // pf15bit.
        return p.format() == (f == TPixelFormat::pf16bit ? QImage::Format_RGB16 : QImage::Format_RGB555);
    case 24:
        return p.format() == QImage::Format_RGB888;
    default:
        return p.format() == QImage::Format_RGB32 || p.format() == QImage::Format_ARGB32;
    }
}

} // namespace

namespace BmpWriter {

// pf15bit and pf16bit share 16 bits per pixel; any other format falls to 32.
int fileBits(TPixelFormat Format) {
    switch (Format) {
    case TPixelFormat::pf1bit:
        return 1;
    case TPixelFormat::pf4bit:
        return 4;
    case TPixelFormat::pf8bit:
        return 8;
    case TPixelFormat::pf15bit:
    case TPixelFormat::pf16bit:
        return 16;
    case TPixelFormat::pf24bit:
        return 24;
    default:
        return 32;
    }
}

const QList<QRgb>& standardPalette16() {
    // Index 0 is black and index 15 is white; 4-bit files and the first 16 entries of the 8-bit
    // palette use this order.
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return palette;
}

QImage reduced(const QImage& Picture, TPixelFormat Format) {
    // A null picture reduces to a null image, which write() treats as headers only.
    if (Picture.isNull()) {
        return QImage();
    }
    switch (Format) {
    case TPixelFormat::pf1bit:
        return indexed(Picture, monoPalette());
    case TPixelFormat::pf4bit:
        return indexed(Picture, standardPalette16());
    case TPixelFormat::pf8bit: {
        // Built once on first use and shared by later calls.
        static const QList<QRgb> palette = palette256();
        return indexed(Picture, palette);
    }
    case TPixelFormat::pf15bit:
        return Picture.convertToFormat(QImage::Format_RGB555);
    case TPixelFormat::pf16bit:
        return Picture.convertToFormat(QImage::Format_RGB16);
    case TPixelFormat::pf24bit:
        return Picture.convertToFormat(QImage::Format_RGB888);
    default:
        return Picture.convertToFormat(QImage::Format_RGB32);
    }
}

bool write(QIODevice& Out, const QImage& Given, QSize Size, TPixelFormat Format, QString* Error) {
    const int bits = fileBits(Format);
    // A picture already in the file's layout is used as given; any other is first reduced to that
    // layout.
    const QImage Picture = inFileLayout(Given, Format) ? Given : reduced(Given, Format);
    // Size is used only for a null picture, with negative sides clamped to 0.
    const QSize size = Picture.isNull() ? Size.expandedTo(QSize(0, 0)) : Picture.size();
    // Rows are padded to whole 32-bit words: a 10-pixel row takes 4 bytes at 1 bit, and 32 bytes
    // (30 plus padding) at 24 bits.
    const qint64 stride = ((qint64(size.width()) * bits + 31) / 32) * 4;
    // 16-bit pictures name their five, six and five bits of red, green and blue.
    const bool masks = Format == TPixelFormat::pf16bit;
    const int colours = paletteSize(bits);
    // 14 bytes of file header, 40 of info header, 12 of masks, then 4 per palette entry, so an
    // 8-bit file starts its pixels at byte 1078.
    const qint64 offset = 14 + 40 + (masks ? 12 : 0) + qint64(colours) * 4;
    const qint64 imageBytes = stride * size.height();
    ByteWriter h{qsizetype(offset)};
    h.u8('B');
    h.u8('M');
    // The size of the whole file.
    h.u32(std::uint32_t(offset + imageBytes));
    // The two reserved 16-bit fields, written as one 32-bit zero.
    h.u32(0);
    h.u32(std::uint32_t(offset));
    h.u32(40);
    h.i32(size.width());
    h.i32(size.height()); // rows bottom-up
    h.u16(1);
    h.u16(std::uint16_t(bits));
    h.u32(masks ? 3 : 0); // BI_BITFIELDS or BI_RGB
    h.u32(std::uint32_t(imageBytes));
    h.i32(3780); // 96 dots per inch
    h.i32(3780);
    h.u32(std::uint32_t(colours));
    // The count of important colours, left at 0.
    h.u32(0);
    if (masks) {
        // The red, green and blue masks of the 5-6-5 layout, in that order.
        h.u32(0xF800);
        h.u32(0x07E0);
        h.u32(0x001F);
    }
    const QList<QRgb> table = Picture.colorTable();
    for (int i = 0; i < colours; ++i) {
        // Entries beyond the picture's colour table are written as black, so the palette always
        // has `colours` entries, as the header says.
        const QRgb c = i < table.size() ? table[i] : 0;
        h.u8(std::uint8_t(qBlue(c)));
        h.u8(std::uint8_t(qGreen(c)));
        h.u8(std::uint8_t(qRed(c)));
        h.u8(0);
    }
    // Takes the device's error text; the caller's Error is set only on failure.
    const auto fail = [&] {
        if (Error) {
            *Error = Out.errorString();
        }
        return false;
    };
    if (Out.write(h.data()) != h.size()) {
        return fail();
    }
    // A null picture leaves the output with headers only, and this still counts as success.
    if (Picture.isNull()) {
        return true;
    }
    QByteArray row(stride, '\0');
    // The bottom row is written first, to match the positive height in the header.
    for (int y = size.height() - 1; y >= 0; --y) {
        packRow(Picture, y, bits, row);
        if (Out.write(row) != row.size()) {
            return fail();
        }
    }
    return true;
}

bool save(const QString& FileName, const QImage& Picture, QSize Size, TPixelFormat Format, QString* Error) {
    // Every failure path calls cancel() before returning false, and commit() is reached only after
    // all rows were written.
    TAtomicFile file(FileName);
    const auto fail = [&](const QString& why) {
        if (Error) {
            *Error = why;
        }
        file.cancel();
        return false;
    };
    if (!file.open()) {
        return fail(file.errorString());
    }
    QString why;
    // write() reports through `why`, which is passed on unchanged to Error.
    if (!write(file.device(), Picture, Size, Format, &why)) {
        return fail(why);
    }
    if (!file.commit()) {
        return fail(file.errorString());
    }
    return true;
}

} // namespace BmpWriter

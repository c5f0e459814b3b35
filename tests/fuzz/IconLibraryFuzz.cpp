// Fuzzing the icon library reader: any bytes give a library whose every icon can be asked for
// its picture without a fault.
#include "FuzzSeeds.h"

#include "IconLibraryFile.h"
#include "map/QobIcon.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

namespace {

// Draws a white square of side `size` with a coloured square inset by two pixels on each side; for
// size 8 the coloured block covers pixels 2 to 5 in both directions.
QImage icon(QColor colour, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(2, 2, size - 4, size - 4, colour);
    return image;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    // Two seeds: a library of two icons of different sizes, one with a non-Latin name, and a
    // library with no icons, which gives the loop nothing to visit.
    const std::vector<IconPicture> icons = {{QStringLiteral("flag"), icon(Qt::red, 8)},
                                            {QStringLiteral("Дом"), icon(Qt::blue, 12)}};
    return {iconLibrary(QStringLiteral("Fuzz icons"), QStringLiteral("FUZZLIB"), icons, 0xFFFFFF),
            iconLibrary(QStringLiteral("Empty"), QStringLiteral("NONE"), {}, 0xFFFFFF)};
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TQobIconList library;
    (void)library.LoadLibraryFromBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    (void)library.GetLibName();
    for (int i = 0; i < library.Count(); ++i) {
        (void)library.GetBitmapByIndex(i);
        // Each name read at index i must be found again by IndexOfIcon; only a negative result
        // aborts, and the index found is not compared with i.
        if (library.IndexOfIcon(library.IconName(i)) < 0) {
            std::abort();
        }
    }
    return 0;
}

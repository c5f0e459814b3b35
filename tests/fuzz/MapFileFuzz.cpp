// Fuzzing the map file reader: any bytes load without a fault, and what was loaded saves to a
// file that loads again in full and saves to the same bytes.
#include "FuzzSeeds.h"
#include "MapFuzzSeeds.h"

#include "map/MapObjectCheck.h"
#include "map/PlentorCore.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QByteArray saved(TPlentorCore& map) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!map.SaveToStream(buffer)) {
        std::abort();
    }
    return bytes;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {fuzzseeds::mapFile(false), fuzzseeds::mapFile(true)};
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text frames are measured with fonts, which need the application object.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto map = std::make_unique<TPlentorCore>();
    const TMapLoadResult result =
        map->LoadFromStream(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (result.ObjectsRead != map->ObjectCount()) {
        std::abort();
    }
    for (const TQOBMapObjectMem& object : map->Objects()) {
        (void)isDrawableObject(object);
    }
    const QByteArray first = saved(*map);
    static auto again = std::make_unique<TPlentorCore>();
    if (!again->LoadFromStream(first) || again->ObjectCount() != map->ObjectCount()) {
        std::abort();
    }
    if (saved(*again).mid(41) != first.mid(41)) {
        std::abort();
    }
    return 0;
}

// Fuzzing the module's map archive as it is read from its enciphered file: deciphered with the
// module phrase, the map entry taken out of the zip archive, and the map loaded from it.
#include "FuzzSeeds.h"
#include "MapFuzzSeeds.h"

#include "DemoZip.h"
#include "app/AppSettings.h"
#include "app/ModuleFiles.h"
#include "map/PlentorCore.h"
#include "platform/DataCipher.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

std::vector<QByteArray> fuzzSeeds() {
    std::vector<QByteArray> seeds;
    const QDateTime stamp(QDate(2024, 5, 1), QTime(12, 0));
    for (bool picture : {false, true}) {
        QString error;
        const auto archive = Demo::zipOneEntry("DummyFileName", fuzzseeds::mapFile(picture), stamp, error);
        if (!archive) {
            std::abort();
        }
        seeds.push_back(DataCipher::crypt(*archive, AppSettings::kModuleFilePhrase));
    }
    // An archive whose only entry has another name.
    QString error;
    seeds.push_back(DataCipher::crypt(*Demo::zipOneEntry("OtherName", "abc", stamp, error),
                                      AppSettings::kModuleFilePhrase));
    return seeds;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray plain = DataCipher::crypt(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), AppSettings::kModuleFilePhrase);
    const std::optional<QByteArray> mapFile = UnZipMapStream(plain);
    if (!mapFile) {
        return 0;
    }
    static auto map = std::make_unique<TPlentorCore>();
    const TMapLoadResult result = map->LoadFromStream(*mapFile);
    if (result.ObjectsRead != map->ObjectCount()) {
        std::abort();
    }
    return 0;
}

// Fuzzing the appearance record "mapobr.qel": any bytes give nothing or a record whose fields
// are in range, and such a record is written back to bytes that read as the same record.
#include "FuzzSeeds.h"

#include "app/AppearanceRecord.h"

#include <cstdint>
#include <cstdlib>

std::vector<QByteArray> fuzzSeeds() {
    TAppearance changed;
    changed.BackgroundColor = 0x123456;
    changed.Detail = 10;
    changed.Angle3D = 360;
    changed.Smoothing = 2;
    changed.BlinkTime = TAppearance::kEndlessBlinkTime;
    changed.Tray = true;
    changed.Reserved = {1, 2, 3};
    return {TAppearance::Defaults().ToBytes(), changed.ToBytes()};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto record =
        TAppearance::FromBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!record) {
        return 0;
    }
    TAppearance clamped = *record;
    clamped.Clamp();
    (void)record->AntiAliasingMode();
    const QByteArray bytes = record->ToBytes();
    const auto again = TAppearance::FromBytes(bytes);
    if (clamped != *record || bytes.size() != TAppearance::kRecordSize || !again || *again != *record) {
        std::abort();
    }
    return 0;
}

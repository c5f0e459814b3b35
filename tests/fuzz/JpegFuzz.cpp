// Fuzzing the JPEG decoder of bitmap objects: any bytes give a size and pictures without a fault,
// each picture of the size its header gives for that scale.
#include "FuzzSeeds.h"
#include "MapFuzzSeeds.h"

#include "map/JpegDecoder.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Larger decodings are skipped, so that one input stays quick.
constexpr long long kMaxDecodedPixels = 1 << 21;

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    // A picture of the smallest size, one with odd sides, and one that is not all there.
    QByteArray cut = fuzzseeds::jpegFile(40, 24);
    cut.chop(cut.size() / 3);
    return {fuzzseeds::jpegFile(1, 1), fuzzseeds::jpegFile(33, 17), cut};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QSize full = JpegDecoder::imageSize(bytes);
    if (!full.isValid()) {
        return 0;
    }
    for (int denominator : {8, 4, 2, 1}) {
        const long long w = (full.width() + denominator - 1) / denominator;
        const long long h = (full.height() + denominator - 1) / denominator;
        if (w * h > kMaxDecodedPixels) {
            break;
        }
        const QImage picture = JpegDecoder::decode(bytes, denominator);
        if (!picture.isNull() && picture.size() != QSize(int(w), int(h))) {
            std::abort();
        }
    }
    return 0;
}

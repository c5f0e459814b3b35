// What each fuzz target gives the replay besides its entry point: the seed inputs, written by
// the program's own writers when the replay starts.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<QByteArray> fuzzSeeds();

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Runs one input through the target's entry point.
inline int fuzzOne(const QByteArray& input) {
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                  std::size_t(input.size()));
}

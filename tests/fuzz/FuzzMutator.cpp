// The replay's mutations; splitmix64 keeps the sequence the same on every compiler.
#include "FuzzMutator.h"

namespace {

// Values that sit on the edges of the sizes, counts and signed fields our files hold.
constexpr unsigned char kBoundaryBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF, '\t', '\r', '\n', '='};
constexpr std::uint32_t kBoundaryWords[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF, 0x10000, 8192};

} // namespace

std::uint64_t TFuzzMutator::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

QByteArray TFuzzMutator::mutate(const QByteArray& input) {
    QByteArray bytes = input;
    const int count = 1 + int(below(4));
    for (int i = 0; i < count; ++i) {
        mutateOnce(bytes);
    }
    return bytes;
}

void TFuzzMutator::mutateOnce(QByteArray& bytes) {
    const auto size = std::uint64_t(bytes.size());
    const qsizetype at = qsizetype(below(size));
    switch (below(7)) {
    case 0: // flip one bit
        if (size > 0) {
            bytes[at] = char(bytes[at] ^ (1 << below(8)));
        }
        break;
    case 1: // cut the end off
        bytes.truncate(qsizetype(below(size + 1)));
        break;
    case 2: // insert a few bytes
        bytes.insert(at, QByteArray(qsizetype(1 + below(8)), char(next())));
        break;
    case 3: // a boundary byte
        if (size > 0) {
            bytes[at] = char(kBoundaryBytes[below(sizeof kBoundaryBytes)]);
        }
        break;
    case 4: // a boundary number, little-endian, where a field may start
        if (size >= 4) {
            const qsizetype p = qsizetype(below(size - 3));
            const std::uint32_t v = kBoundaryWords[below(std::size(kBoundaryWords))];
            for (int k = 0; k < 4; ++k) {
                bytes[p + k] = char((v >> (8 * k)) & 0xFF);
            }
        }
        break;
    case 5: // remove a run
        if (size > 0) {
            bytes.remove(at, qsizetype(1 + below(16)));
        }
        break;
    default: // copy a run over another place
        if (size > 1) {
            const qsizetype from = qsizetype(below(size));
            const qsizetype length =
                qsizetype(1 + below(std::min<std::uint64_t>(32, size - std::uint64_t(from))));
            const QByteArray run = bytes.mid(from, length);
            bytes.replace(at, std::min<qsizetype>(length, bytes.size() - at), run);
        }
        break;
    }
}

// The checks a compiled help file (.chm) passes before chmlib is asked about it: every size and
// chunk number of its directory against the file's size, and a directory walk that ends.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

namespace ChmCheck {

// No directory chunk of a help file comes near this; chmlib allocates one per lookup.
constexpr std::uint32_t kLargestChunk = 64 * 1024;
// The directory is read whole for the check.
constexpr qint64 kLargestDirectory = 32 * 1024 * 1024;
// More entries than any help file or firm page holds.
constexpr int kMostEntries = 100'000;

struct TLayout {
    // Empty when chmlib can be trusted with the directory; else what is wrong, for the log.
    QString Problem;
    int Entries = 0;
    qint64 FileSize = 0;
    // Where the stored (section 0) entries start in the file.
    std::uint64_t DataOffset = 0;
    bool ok() const { return Problem.isEmpty(); }
};

// Reads the headers and the directory of the file (the device at any position).
TLayout directory(QIODevice& File);

// What chmlib will decompress: whether it decompresses at all, and the length of the
// compressed section that can be read without a block outside the content.
struct TCompression {
    QString Problem; // empty when chmlib can be trusted with the compressed section
    bool Enabled = false;
    std::uint64_t Readable = 0;
};

// Decides as chmlib does from its reset table and control data objects (both whole; Found false
// when chmlib finds them not or compressed), then checks that it can decompress with them: a
// window its decoder takes, no division by zero, every compressed block inside the content and
// no larger than chmlib's buffer.
TCompression compression(bool Found, const QByteArray& ResetTable, const QByteArray& Control,
                         std::uint64_t ContentLength);

} // namespace ChmCheck

// Checks of a compiled help file's directory before chmlib reads it. chmlib follows chunk numbers
// and lengths as the file gives them: a chunk that names itself as the next one makes its walks
// endless, a huge chunk length makes it allocate that much, and an entry that runs past its chunk
// is read past its buffer. Each of these is refused here.
#include "platform/ChmCheck.h"

#include <QIODevice>

#include <limits>
#include <optional>
#include <vector>

namespace ChmCheck {
namespace {

constexpr qint64 kItsfLength = 0x60; // chmlib reads this much whatever the version
constexpr qint64 kItspLength = 0x54;
constexpr std::uint32_t kPmglHeader = 0x14;
constexpr std::uint32_t kPmgiHeader = 0x08;
constexpr std::uint64_t kLongestPath = 512;
// chmlib's buffer for one compressed block is the block length and this much more.
constexpr std::uint64_t kCompressedSlack = 6144;
constexpr std::uint64_t kLargestBlock = 1024 * 1024;

std::uint32_t u32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::int32_t i32(const QByteArray& b, qsizetype at) {
    return std::int32_t(u32(b, at));
}

std::uint64_t u64(const QByteArray& b, qsizetype at) {
    return std::uint64_t(u32(b, at)) | std::uint64_t(u32(b, at + 4)) << 32;
}

// One directory chunk and a reading position inside its used part.
class TChunk {
public:
    TChunk(const char* Data, std::uint32_t Used)
        : data_(reinterpret_cast<const unsigned char*>(Data))
        , used_(Used) {}

    bool atEnd() const { return at_ >= used_; }
    void seek(std::uint32_t At) { at_ = At; }

    // A variable-length number (seven bits a byte, high bit on all but the last), ended inside
    // the used part; nullopt when it runs out or needs more than 64 bits.
    std::optional<std::uint64_t> number() {
        std::uint64_t value = 0;
        for (int i = 0; i < 10 && at_ < used_; ++i) {
            const unsigned char b = data_[at_++];
            if (value > (std::numeric_limits<std::uint64_t>::max() >> 7)) {
                return std::nullopt;
            }
            value = (value << 7) | (b & 0x7F);
            if (b < 0x80) {
                return value;
            }
        }
        return std::nullopt;
    }

    // A path of `Length` bytes; false when it runs out or holds a zero byte (chmlib takes the
    // path as a zero-ended text and looks at its last character).
    bool path(std::uint64_t Length, bool MayBeEmpty) {
        if ((Length == 0 && !MayBeEmpty) || Length > kLongestPath || Length > used_ - at_) {
            return false;
        }
        for (std::uint64_t i = 0; i < Length; ++i) {
            if (data_[at_++] == 0) {
                return false;
            }
        }
        return true;
    }

private:
    const unsigned char* data_;
    std::uint32_t used_;
    std::uint32_t at_ = 0;
};

class TDirectory {
public:
    TDirectory(const QByteArray& Chunks, std::uint32_t BlockLength)
        : chunks_(Chunks)
        , block_(BlockLength)
        , count_(std::uint32_t(Chunks.size() / BlockLength)) {}

    std::uint32_t count() const { return count_; }
    bool inRange(std::int64_t Chunk) const { return Chunk >= 0 && Chunk < std::int64_t(count_); }
    const char* chunk(std::uint32_t Index) const { return chunks_.constData() + qsizetype(Index) * block_; }
    bool isListing(std::uint32_t Index) const { return QByteArrayView(chunk(Index), 4) == "PMGL"; }
    bool isIndex(std::uint32_t Index) const { return QByteArrayView(chunk(Index), 4) == "PMGI"; }
    QByteArray header(std::uint32_t Index, std::uint32_t Length) const {
        return QByteArray(chunk(Index), Length);
    }

    // The entries of a listing chunk; nullopt when one runs past the chunk's used part.
    std::optional<int> listingEntries(std::uint32_t Index) const {
        const std::uint32_t free = u32(header(Index, kPmglHeader), 4);
        if (free > block_ - kPmglHeader) {
            return std::nullopt;
        }
        TChunk c(chunk(Index), block_ - free);
        c.seek(kPmglHeader);
        int entries = 0;
        while (!c.atEnd()) {
            const std::optional<std::uint64_t> length = c.number();
            if (!length || !c.path(*length, false) || !c.number() || !c.number() || !c.number()) {
                return std::nullopt;
            }
            ++entries;
        }
        return entries;
    }

    // The chunks an index chunk points to; nullopt when an entry runs past the chunk or points
    // outside the directory.
    std::optional<std::vector<std::uint32_t>> children(std::uint32_t Index) const {
        const std::uint32_t free = u32(header(Index, kPmgiHeader), 4);
        if (free > block_ - kPmgiHeader) {
            return std::nullopt;
        }
        TChunk c(chunk(Index), block_ - free);
        c.seek(kPmgiHeader);
        std::vector<std::uint32_t> out;
        while (!c.atEnd()) {
            const std::optional<std::uint64_t> length = c.number();
            if (!length || !c.path(*length, true)) {
                return std::nullopt;
            }
            const std::optional<std::uint64_t> child = c.number();
            if (!child || !inRange(std::int64_t(std::min<std::uint64_t>(*child, INT32_MAX + 1ull)))) {
                return std::nullopt;
            }
            out.push_back(std::uint32_t(*child));
        }
        return out;
    }

private:
    const QByteArray& chunks_;
    std::uint32_t block_;
    std::uint32_t count_;
};

// The listing chunks from the first one on, each at most once: the walk of chm_enumerate.
QString checkListing(const TDirectory& Dir, std::int32_t Head, int& Entries) {
    std::vector<bool> seen(Dir.count(), false);
    for (std::int64_t at = Head; at != -1;) {
        if (!Dir.inRange(at)) {
            return QStringLiteral("listing chunk %1 lies outside the directory").arg(at);
        }
        const auto index = std::uint32_t(at);
        if (seen[index]) {
            return QStringLiteral("listing chunk %1 comes round again").arg(at);
        }
        seen[index] = true;
        if (!Dir.isListing(index)) {
            return QStringLiteral("chunk %1 is no listing chunk").arg(at);
        }
        const std::optional<int> entries = Dir.listingEntries(index);
        if (!entries) {
            return QStringLiteral("an entry of listing chunk %1 runs past it").arg(at);
        }
        Entries += *entries;
        if (Entries > kMostEntries) {
            return QStringLiteral("more than %1 entries").arg(kMostEntries);
        }
        at = i32(Dir.header(index, kPmglHeader), 0x10);
    }
    return {};
}

// Every chunk the index tree reaches from its root, each at most once: any lookup of
// chm_resolve_object then ends.
QString checkIndex(const TDirectory& Dir, std::int32_t Root) {
    if (!Dir.inRange(Root)) {
        return QStringLiteral("the index root %1 lies outside the directory").arg(Root);
    }
    std::vector<bool> seen(Dir.count(), false);
    std::vector<std::uint32_t> pending{std::uint32_t(Root)};
    seen[std::size_t(Root)] = true;
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        if (Dir.isListing(index)) {
            if (!Dir.listingEntries(index)) {
                return QStringLiteral("an entry of listing chunk %1 runs past it").arg(index);
            }
            continue;
        }
        if (!Dir.isIndex(index)) {
            continue; // chmlib gives up on such a chunk
        }
        const auto children = Dir.children(index);
        if (!children) {
            return QStringLiteral("an entry of index chunk %1 runs past it or outside").arg(index);
        }
        for (const std::uint32_t child : *children) {
            if (seen[child]) {
                return QStringLiteral("index chunk %1 is reached twice").arg(child);
            }
            seen[child] = true;
            pending.push_back(child);
        }
    }
    return {};
}

TLayout refused(TLayout Layout, const QString& Problem) {
    Layout.Problem = Problem;
    return Layout;
}

} // namespace

TLayout directory(QIODevice& File) {
    TLayout layout;
    layout.FileSize = File.size();
    const qint64 size = layout.FileSize;
    if (!File.seek(0)) {
        return refused(layout, QStringLiteral("cannot be read"));
    }
    const QByteArray itsf = File.read(kItsfLength);
    if (itsf.size() != kItsfLength || !itsf.startsWith("ITSF")) {
        return refused(layout, QStringLiteral("no compiled help header"));
    }
    const std::int32_t version = i32(itsf, 4);
    const std::int32_t headerLength = i32(itsf, 8);
    if (!((version == 2 && headerLength >= 0x58) || (version == 3 && headerLength >= 0x60))) {
        return refused(layout,
                       QStringLiteral("header version %1 of length %2").arg(version).arg(headerLength));
    }
    const std::uint64_t dirOffset = u64(itsf, 0x48);
    const std::uint64_t dirLength = u64(itsf, 0x50);
    if (dirOffset > std::uint64_t(size) || dirLength > std::uint64_t(size) - dirOffset ||
        dirLength < std::uint64_t(kItspLength)) {
        return refused(layout,
                       QStringLiteral("the directory (%1 bytes at %2) lies outside the file of %3 bytes")
                           .arg(dirLength)
                           .arg(dirOffset)
                           .arg(size));
    }
    layout.DataOffset = version == 3 ? u64(itsf, 0x58) : dirOffset + dirLength;
    if (!File.seek(qint64(dirOffset))) {
        return refused(layout, QStringLiteral("cannot be read"));
    }
    const QByteArray itsp = File.read(kItspLength);
    if (itsp.size() != kItspLength || !itsp.startsWith("ITSP") || i32(itsp, 4) != 1 ||
        i32(itsp, 8) != kItspLength) {
        return refused(layout, QStringLiteral("no directory header"));
    }
    const std::uint32_t block = u32(itsp, 0x10);
    if (block <= kPmglHeader || block > kLargestChunk) {
        return refused(layout, QStringLiteral("directory chunks of %1 bytes").arg(block));
    }
    const std::uint64_t chunkBytes = dirLength - std::uint64_t(kItspLength);
    if (qint64(chunkBytes) > kLargestDirectory) {
        return refused(layout, QStringLiteral("a directory of %1 bytes").arg(dirLength));
    }
    // The chunks are counted from what the file holds; a chunk number past them is refused.
    const QByteArray chunks = File.read(qint64(chunkBytes - chunkBytes % block));
    if (chunks.size() != qsizetype(chunkBytes - chunkBytes % block) || chunks.isEmpty()) {
        return refused(layout, QStringLiteral("the directory holds no whole chunk"));
    }
    const TDirectory dir(chunks, block);
    const std::int32_t head = i32(itsp, 0x20);
    std::int32_t root = i32(itsp, 0x1C);
    if (root <= -1) {
        root = head; // as chmlib does: a single listing chunk is its own root
    }
    if (QString problem = checkListing(dir, head, layout.Entries); !problem.isEmpty()) {
        return refused(layout, problem);
    }
    if (QString problem = checkIndex(dir, root); !problem.isEmpty()) {
        return refused(layout, problem);
    }
    return layout;
}

TCompression compression(bool Found, const QByteArray& ResetTable, const QByteArray& Control,
                         std::uint64_t ContentLength) {
    TCompression c;
    // chmlib leaves compression off without the three objects, a reset table of another
    // version or control data it does not take; nothing compressed is then read at all.
    if (!Found || ResetTable.size() < 0x28 || u32(ResetTable, 0) != 2 || Control.size() < 0x18 ||
        QByteArrayView(Control).sliced(4, 4) != "LZXC") {
        return c;
    }
    std::uint32_t resetInterval = u32(Control, 0x0C);
    std::uint32_t window = u32(Control, 0x10);
    const std::uint32_t windowsPerReset = u32(Control, 0x14);
    if (u32(Control, 8) == 2) {
        resetInterval *= 0x8000;
        window *= 0x8000;
    }
    if (window == 0 || resetInterval == 0 || window == 1 || resetInterval % (window / 2) != 0) {
        return c;
    }
    c.Enabled = true;
    const auto refuse = [&c](const QString& Problem) {
        c.Problem = Problem;
        return c;
    };
    // The decoder takes windows of 2^15 to 2^21 bytes and fails on any other.
    if ((window & (window - 1)) != 0 || window < (1u << 15) || window > (1u << 21)) {
        return refuse(QStringLiteral("a compression window of %1 bytes").arg(window));
    }
    if (resetInterval / (window / 2) * windowsPerReset == 0) {
        return refuse(QStringLiteral("no blocks between resets"));
    }
    const std::uint32_t blocks = u32(ResetTable, 4);
    const std::uint32_t tableOffset = u32(ResetTable, 12);
    const std::uint64_t compressed = u64(ResetTable, 0x18);
    const std::uint64_t blockLength = u64(ResetTable, 0x20);
    if (blockLength == 0 || blockLength > kLargestBlock) {
        return refuse(QStringLiteral("compressed blocks of %1 bytes").arg(blockLength));
    }
    if (compressed > ContentLength) {
        return refuse(QStringLiteral("more compressed bytes than the content holds"));
    }
    if (std::uint64_t(tableOffset) + std::uint64_t(blocks) * 8 > std::uint64_t(ResetTable.size())) {
        return refuse(QStringLiteral("the reset table runs past its object"));
    }
    // Every block, the last one up to the compressed length, starts after the one before it and
    // fits chmlib's buffer.
    const std::uint64_t largest = blockLength + kCompressedSlack;
    for (std::uint32_t b = 0; b < blocks; ++b) {
        const std::uint64_t start = u64(ResetTable, qsizetype(tableOffset) + qsizetype(b) * 8);
        const std::uint64_t end =
            b + 1 < blocks ? u64(ResetTable, qsizetype(tableOffset) + qsizetype(b + 1) * 8) : compressed;
        if (start > end || end - start > largest) {
            return refuse(QStringLiteral("compressed block %1 is out of order or too long").arg(b));
        }
    }
    c.Readable = std::uint64_t(blocks) * blockLength;
    return c;
}

} // namespace ChmCheck

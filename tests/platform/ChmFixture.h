// Writes small compiled help files for tests: the ITSF header, one directory chunk and the
// entries stored uncompressed in content section 0, which chmlib reads as any other file.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace ChmFixture {

using TEntries = std::vector<std::pair<QString, QByteArray>>;

inline void putU32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i) {
        out.append(char((v >> (8 * i)) & 0xFF));
    }
}

inline void putU64(QByteArray& out, quint64 v) {
    putU32(out, quint32(v));
    putU32(out, quint32(v >> 32));
}

// The directory's variable-length integers: seven bits a byte, high bit on all but the last.
inline void putEncInt(QByteArray& out, quint64 v) {
    QByteArray bytes;
    bytes.prepend(char(v & 0x7F));
    while ((v >>= 7) != 0) {
        bytes.prepend(char(0x80 | (v & 0x7F)));
    }
    out.append(bytes);
}

// A system entry naming the default topic.
inline QByteArray systemEntry(const QByteArray& topic) {
    QByteArray s;
    putU32(s, 3);
    const QByteArray data = topic + '\0';
    s.append(char(2)).append(char(0));
    s.append(char(data.size() & 0xFF)).append(char(data.size() >> 8));
    s.append(data);
    return s;
}

// The file bytes; `entries` are paths inside ("/index.html") with their contents.
inline QByteArray build(const TEntries& entries) {
    constexpr quint32 kBlock = 4096;
    constexpr quint32 kItsfLen = 0x58;
    constexpr quint32 kItspLen = 0x54;
    QByteArray content;
    QByteArray listing;
    for (const auto& [path, bytes] : entries) {
        const QByteArray name = path.toUtf8();
        putEncInt(listing, quint64(name.size()));
        listing.append(name);
        putEncInt(listing, 0); // content section 0: stored as is
        putEncInt(listing, quint64(content.size()));
        putEncInt(listing, quint64(bytes.size()));
        content.append(bytes);
    }
    QByteArray chunk("PMGL");
    putU32(chunk, quint32(kBlock - 0x14 - listing.size())); // free space at the chunk's end
    putU32(chunk, 0);
    putU32(chunk, 0xFFFFFFFF); // no chunk before
    putU32(chunk, 0xFFFFFFFF); // nor after
    chunk.append(listing);
    chunk.append(QByteArray(qsizetype(kBlock) - chunk.size(), '\0'));

    QByteArray dir("ITSP");
    putU32(dir, 1);
    putU32(dir, kItspLen);
    putU32(dir, 10);
    putU32(dir, kBlock);
    putU32(dir, 2);          // quick-reference density
    putU32(dir, 1);          // index depth
    putU32(dir, 0xFFFFFFFF); // no index chunk: the listing chunk is the root
    putU32(dir, 0);          // first listing chunk
    putU32(dir, 0);          // last listing chunk
    putU32(dir, 0xFFFFFFFF);
    putU32(dir, 1); // chunks
    putU32(dir, 0x419);
    dir.append(QByteArray(32, '\0'));
    dir.append(chunk);

    QByteArray file("ITSF");
    putU32(file, 2);
    putU32(file, kItsfLen);
    putU32(file, 1);
    putU32(file, 0);
    putU32(file, 0x419);
    file.append(QByteArray(32, '\0'));
    putU64(file, kItsfLen); // header section 0, unused here
    putU64(file, 0);
    putU64(file, kItsfLen); // the directory
    putU64(file, quint64(dir.size()));
    file.append(dir);
    file.append(content);
    return file;
}

} // namespace ChmFixture

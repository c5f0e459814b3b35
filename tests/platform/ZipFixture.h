// Builds zip archives in memory for tests: stored and deflated entries, and archives whose size
// fields lie, written field by field so that every byte is under the test's control.
#pragma once

#include <QByteArray>
#include <QList>

#include <zlib.h>

#include <cstdint>
#include <optional>

// One entry for build: name is written as given, data is kept uncompressed, and deflate picks
// method 8 with a raw deflate body, otherwise method 0 with the data as it is.
struct TZipFixtureEntry {
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    // Size fields written instead of the true ones (both headers).
    std::optional<std::uint32_t> statedSize;
    std::optional<std::uint32_t> statedCompressedSize;
};

namespace ZipFixture {

// Little-endian: 0x0201 is written as 01 then 02; bits above 16 are dropped.
inline void put16(QByteArray& out, std::uint32_t v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

inline void put32(QByteArray& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Negative window bits give a raw deflate stream without zlib header or trailer; the buffer is
// sized by deflateBound so one Z_FINISH call holds it all, and it is then cut to total_out.
inline QByteArray rawDeflate(const QByteArray& data) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// Appends each entry's local header and body to out while collecting its central record apart,
// then adds the central directory after all bodies and the 22-byte end record; the time and date
// fields are fixed constants, so the bytes never depend on the clock.
inline QByteArray build(const QList<TZipFixtureEntry>& entries) {
    QByteArray out;
    QByteArray central;
    for (const TZipFixtureEntry& e : entries) {
        const QByteArray body = e.deflate ? rawDeflate(e.data) : e.data;
        // The CRC always covers the true uncompressed data, even when the size fields lie.
        const auto crc =
            std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), uInt(e.data.size())));
        const std::uint32_t size = e.statedSize.value_or(std::uint32_t(e.data.size()));
        const std::uint32_t csize = e.statedCompressedSize.value_or(std::uint32_t(body.size()));
        // Taken before the local header is written, so the central record points at its signature.
        const auto offset = std::uint32_t(out.size());
        const std::uint32_t method = e.deflate ? 8 : 0;

        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, method);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, csize);
        put32(out, size);
        put16(out, std::uint32_t(e.name.size()));
        put16(out, 0);
        out += e.name;
        out += body;

        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 20);
        put16(central, 0);
        put16(central, method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, csize);
        put32(central, size);
        put16(central, std::uint32_t(e.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central += e.name;
    }
    const auto centralOffset = std::uint32_t(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, std::uint32_t(entries.size()));
    put16(out, std::uint32_t(entries.size()));
    put32(out, std::uint32_t(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

} // namespace ZipFixture

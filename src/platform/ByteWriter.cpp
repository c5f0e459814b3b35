// Little-endian writer.
#include "platform/ByteWriter.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

void ByteWriter::u8(std::uint8_t v) {
    data_.append(static_cast<char>(v));
}

void ByteWriter::u16(std::uint16_t v) {
    const std::uint16_t le = qToLittleEndian(v);
    data_.append(reinterpret_cast<const char*>(&le), 2);
}

// Two's complement through the unsigned cast: -1 becomes 0xFFFF and is written as FF FF.
void ByteWriter::i16(std::int16_t v) {
    u16(static_cast<std::uint16_t>(v));
}

void ByteWriter::u32(std::uint32_t v) {
    const std::uint32_t le = qToLittleEndian(v);
    data_.append(reinterpret_cast<const char*>(&le), 4);
}

void ByteWriter::i32(std::int32_t v) {
    u32(static_cast<std::uint32_t>(v));
}

// The bit pattern goes out unchanged, as ByteReader::f32 reads it back.
void ByteWriter::f32(float v) {
    u32(std::bit_cast<std::uint32_t>(v));
}

void ByteWriter::f64(double v) {
    const std::uint64_t le = qToLittleEndian(std::bit_cast<std::uint64_t>(v));
    data_.append(reinterpret_cast<const char*>(&le), 8);
}

void ByteWriter::bytes(QByteArrayView v) {
    data_.append(v.data(), v.size());
}

// A count of zero or less appends nothing, which shortString relies on when the text fills its
// capacity.
void ByteWriter::zeros(qsizetype count) {
    if (count > 0) {
        data_.append(count, '\0');
    }
}

// Always writes 1 + capacity bytes. A 3-byte text with capacity 5 gives the length byte 3, the 3
// bytes and 2 zeros; a 7-byte text is cut to 5 bytes with no zeros.
void ByteWriter::shortString(QByteArrayView text, int capacity) {
    const qsizetype length = std::min<qsizetype>(text.size(), capacity);
    u8(static_cast<std::uint8_t>(length));
    data_.append(text.data(), length);
    zeros(capacity - length);
}

// Writes in place without growing the buffer, so `at` must point at four bytes already written,
// such as a placeholder i32 whose position was taken from size() before it was written.
void ByteWriter::patchI32(qsizetype at, std::int32_t v) {
    const std::uint32_t le = qToLittleEndian(static_cast<std::uint32_t>(v));
    std::memcpy(data_.data() + at, &le, 4);
}

// Bounds-checked little-endian reading from a byte buffer. A read past the end yields zeros
// and marks the reader as short, so callers check ok() once after a group of fields.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

class ByteReader {
public:
    explicit ByteReader(QByteArrayView data)
        : data_(data) {}

    bool ok() const { return !short_; }
    bool atEnd() const { return pos_ >= data_.size(); }
    qsizetype pos() const { return pos_; }
    qsizetype size() const { return data_.size(); }
    qsizetype remaining() const { return data_.size() - pos_; }
    void seek(qsizetype pos);
    void skip(qsizetype count);

    std::uint8_t u8();
    std::int16_t i16();
    std::uint16_t u16();
    std::int32_t i32();
    std::uint32_t u32();
    float f32(); // bit pattern kept, NaN payloads included
    double f64();
    // `count` bytes, or as many as are left (the reader is then short).
    QByteArray bytes(qsizetype count);
    // A ShortString of `capacity` characters: a length byte and `capacity` bytes, always consumed
    // in full. A length byte above the capacity is clamped to it.
    QByteArray shortString(int capacity);

private:
    // Copies `count` bytes to dst; missing bytes become zero.
    void take(void* dst, qsizetype count);

    QByteArrayView data_;
    qsizetype pos_ = 0;
    bool short_ = false;
};

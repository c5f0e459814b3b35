// Bounds-checked little-endian reading from a byte buffer. A read past the end yields zeros
// and marks the reader as short, so callers check ok() once after a group of fields.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <QtEndian>

#include <bit>
#include <cstdint>
#include <cstring>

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

    // Inline: a map file is read field by field, millions of them.
    std::uint8_t u8() { return get<std::uint8_t>(); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint16_t u16() { return get<std::uint16_t>(); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint32_t u32() { return get<std::uint32_t>(); }
    float f32() { return std::bit_cast<float>(u32()); } // bit pattern kept, NaN payloads included
    double f64() { return std::bit_cast<double>(get<std::uint64_t>()); }
    // `count` bytes, or as many as are left (the reader is then short).
    QByteArray bytes(qsizetype count);
    // A ShortString of `capacity` characters: a length byte and `capacity` bytes, always consumed
    // in full. A length byte above the capacity is clamped to it.
    QByteArray shortString(int capacity);
    // The same, viewed where it lies in the data (valid as long as the data).
    QByteArrayView shortStringView(int capacity);

private:
    template <typename T> T get() {
        T v;
        if (pos_ + qsizetype(sizeof(T)) <= data_.size()) {
            std::memcpy(&v, data_.data() + pos_, sizeof(T));
            pos_ += qsizetype(sizeof(T));
        } else {
            take(&v, sizeof(T));
        }
        return qFromLittleEndian(v);
    }
    // Copies `count` bytes to dst; missing bytes become zero.
    void take(void* dst, qsizetype count);

    QByteArrayView data_;
    qsizetype pos_ = 0;
    bool short_ = false;
};

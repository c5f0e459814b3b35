// Little-endian writing into a growing byte buffer, the counterpart of ByteReader.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(qsizetype reserve) { data_.reserve(reserve); }

    const QByteArray& data() const { return data_; }
    QByteArray take() { return std::move(data_); }
    qsizetype size() const { return data_.size(); }
    // Empties the buffer but keeps its memory for what is written next.
    void clear() { data_.resize(0); }

    void u8(std::uint8_t v);
    void i16(std::int16_t v);
    void u16(std::uint16_t v);
    void i32(std::int32_t v);
    void u32(std::uint32_t v);
    void f32(float v);
    void f64(double v);
    void bytes(QByteArrayView v);
    void zeros(qsizetype count);
    // A ShortString of `capacity` characters: the length byte, the text cut to the capacity,
    // zeros up to the capacity.
    void shortString(QByteArrayView text, int capacity);
    // Overwrites four bytes already written (for counts known only later).
    void patchI32(qsizetype at, std::int32_t v);

private:
    QByteArray data_;
};

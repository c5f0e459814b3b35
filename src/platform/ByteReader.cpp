// Bounds-checked little-endian reader.
#include "platform/ByteReader.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

void ByteReader::seek(qsizetype pos) {
    if (pos < 0 || pos > data_.size()) {
        short_ = true;
        pos = std::clamp<qsizetype>(pos, 0, data_.size());
    }
    pos_ = pos;
}

void ByteReader::skip(qsizetype count) {
    seek(pos_ + count);
}

void ByteReader::take(void* dst, qsizetype count) {
    const qsizetype have = std::min(count, remaining());
    if (have > 0) {
        std::memcpy(dst, data_.data() + pos_, static_cast<size_t>(have));
    }
    if (have < count) {
        std::memset(static_cast<char*>(dst) + std::max<qsizetype>(have, 0), 0,
                    static_cast<size_t>(count - std::max<qsizetype>(have, 0)));
        short_ = true;
    }
    pos_ += std::max<qsizetype>(have, 0);
}

std::uint8_t ByteReader::u8() {
    std::uint8_t v;
    take(&v, 1);
    return v;
}

std::uint16_t ByteReader::u16() {
    std::uint16_t v;
    take(&v, 2);
    return qFromLittleEndian(v);
}

std::int16_t ByteReader::i16() {
    return static_cast<std::int16_t>(u16());
}

std::uint32_t ByteReader::u32() {
    std::uint32_t v;
    take(&v, 4);
    return qFromLittleEndian(v);
}

std::int32_t ByteReader::i32() {
    return static_cast<std::int32_t>(u32());
}

float ByteReader::f32() {
    return std::bit_cast<float>(u32());
}

double ByteReader::f64() {
    std::uint64_t v;
    take(&v, 8);
    return std::bit_cast<double>(qFromLittleEndian(v));
}

QByteArray ByteReader::bytes(qsizetype count) {
    count = std::max<qsizetype>(count, 0);
    const qsizetype have = std::min(count, remaining());
    QByteArray out(data_.data() + pos_, have);
    pos_ += have;
    if (have < count) {
        short_ = true;
    }
    return out;
}

QByteArray ByteReader::shortString(int capacity) {
    const int length = std::min<int>(u8(), capacity);
    QByteArray raw = bytes(capacity);
    raw.resize(std::min<qsizetype>(length, raw.size()));
    return raw;
}

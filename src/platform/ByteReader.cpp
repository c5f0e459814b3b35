// Bounds-checked little-endian reader.
#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

// An out-of-range position marks the reader short and is clamped into the data, so later reads
// yield zeros rather than touching memory outside it; with 10 bytes, seek(12) leaves pos at 10,
// and seek(-3) leaves it at 0.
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

// Reached from get() only when a field does not fit. With 2 bytes left, a u32 copies those 2,
// zeros the other 2, marks the reader short and leaves pos at the end.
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

// A negative count reads nothing.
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
    return shortStringView(capacity).toByteArray();
}

// The full capacity is consumed even when the length byte is smaller; with capacity 20 and a
// length byte of 5, five bytes are returned and pos moves on by 21, the length byte included.
QByteArrayView ByteReader::shortStringView(int capacity) {
    const int length = std::min<int>(u8(), capacity);
    capacity = std::max(capacity, 0);
    const qsizetype have = std::min<qsizetype>(capacity, remaining());
    const QByteArrayView raw = data_.sliced(pos_, std::min<qsizetype>(length, have));
    pos_ += have;
    if (have < capacity) {
        short_ = true;
    }
    return raw;
}

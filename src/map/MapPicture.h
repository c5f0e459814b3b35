// Pictures of bitmap objects and icons: BMP decoding, the colour key turned into transparent
// pixels, and a cache of decoded pictures bounded in bytes.
#pragma once

#include "map/MapColor.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>

#include <list>
#include <optional>

// The picture of a Windows BMP file; a null image when the bytes are none.
QImage decodeBmp(QByteArrayView bytes);

// The picture with every pixel of exactly the key colour made transparent.
QImage applyColourKey(const QImage& image, TColor key);

// Decoded pictures by their file bytes and decoding. An entry keeps a reference to the bytes it
// was decoded from, so those bytes cannot be freed and their address reused by another picture
// while the entry lives; pictures whose bytes are replaced simply miss. Undecodable bytes are
// remembered as a null image, so they are not decoded again on every render.
class PictureCache {
public:
    struct Key {
        const char* Data = nullptr;
        qsizetype Size = 0;
        int Level = 1;      // decoding denominator (1, 2, 4, 8)
        bool Keyed = false; // colour key applied
        TColor KeyColor = 0;
        QSize Shown; // valid for a picture kept at the size it is shown at
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, quintptr(k.Data), k.Size, k.Level, k.Keyed, k.KeyColor, k.Shown.width(),
                              k.Shown.height());
        }
    };

    explicit PictureCache(qsizetype byteLimit = qsizetype(96) << 20)
        : limit_(byteLimit) {}

    static Key keyFor(const QByteArray& bytes, int level, bool keyed, TColor keyColor) {
        return {bytes.constData(), bytes.size(), level, keyed, keyed ? keyColor : 0, {}};
    }
    static Key keyForShown(const QByteArray& bytes, int level, QSize shown) {
        return {bytes.constData(), bytes.size(), level, false, 0, shown};
    }
    // The cached picture (possibly null: undecodable), or nothing when not cached.
    std::optional<QImage> find(const Key& key);
    void insert(const Key& key, const QByteArray& bytes, const QImage& image);

    // The full size of a JPEG picture, read from its header once while it stays cached.
    QSize jpegSize(const QByteArray& bytes);

    void clear();
    qsizetype byteCount() const { return bytes_; }
    qsizetype byteLimit() const { return limit_; }
    int count() const { return int(entries_.size()); }

private:
    struct Entry {
        Key K;
        QByteArray Bytes;
        QImage Image;
        QSize FullSize; // header size, for the entries of level 0
        qsizetype Cost = 0;
    };
    void put(Entry entry);
    void evictTo(qsizetype limit);

    std::list<Entry> entries_; // most recently used first
    QHash<Key, std::list<Entry>::iterator> index_;
    qsizetype bytes_ = 0;
    qsizetype limit_;
};

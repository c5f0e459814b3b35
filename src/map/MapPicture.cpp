// Picture decoding, colour keys and the decoded-picture cache.
#include "map/MapPicture.h"

#include "map/JpegDecoder.h"

namespace {

// evictTo also evicts while the count is at this limit, so a put leaves at most this many entries.
constexpr int kMaxEntries = 4096;

} // namespace

// Only bytes starting with the "BM" signature reach Qt's BMP reader; anything else gives a null
// image.
QImage decodeBmp(QByteArrayView bytes) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        return {};
    }
    return QImage::fromData(bytes, "BMP");
}

QImage applyColourKey(const QImage& image, TColor key) {
    if (image.isNull()) {
        return image;
    }
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // The key holds red in its low byte, then green, then blue. Alpha is left out of the
    // comparison, and matching pixels become fully transparent.
    const QRgb match = qRgb(key & 0xFF, (key >> 8) & 0xFF, (key >> 16) & 0xFF) & 0x00FFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == match) {
                line[x] = 0;
            }
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::optional<QImage> PictureCache::find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) {
        return std::nullopt;
    }
    // The splice moves the entry to the front as most recently used, and the iterators kept in
    // index_ stay valid.
    entries_.splice(entries_.begin(), entries_, *it);
    return (*it)->Image;
}

void PictureCache::insert(const Key& key, const QByteArray& bytes, const QImage& image) {
    put(Entry{key, bytes, image, {}, image.sizeInBytes() + bytes.size()});
}

// An entry with the same key is replaced. An entry costing more than the whole limit is not
// stored, and the old one is already gone. E.g. limit 100, 80 in use, cost 30: evictTo(70) drops
// the least recent entries until no more than 70 remain.
void PictureCache::put(Entry entry) {
    if (auto it = index_.find(entry.K); it != index_.end()) {
        bytes_ -= (*it)->Cost;
        entries_.erase(*it);
        index_.erase(it);
    }
    if (entry.Cost > limit_) {
        return;
    }
    evictTo(limit_ - entry.Cost);
    bytes_ += entry.Cost;
    entries_.push_front(std::move(entry));
    index_.insert(entries_.front().K, entries_.begin());
}

void PictureCache::evictTo(qsizetype limit) {
    while (!entries_.empty() && (bytes_ > limit || int(entries_.size()) >= kMaxEntries)) {
        bytes_ -= entries_.back().Cost;
        index_.remove(entries_.back().K);
        entries_.pop_back();
    }
}

QSize PictureCache::jpegSize(const QByteArray& bytes) {
    // Header-only entries use level 0 and cost just the size of the bytes.
    const Key key = keyFor(bytes, 0, false, 0);
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, *it);
        return (*it)->FullSize;
    }
    const QSize size = JpegDecoder::imageSize(bytes);
    put(Entry{key, bytes, {}, size, bytes.size()});
    return size;
}

void PictureCache::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

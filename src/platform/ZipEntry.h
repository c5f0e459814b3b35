// One named entry of a zip archive held in memory, read with every size bounded: the archives
// come from enciphered files, and a wrong phrase or a damaged file gives arbitrary bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace ZipEntry {

enum class TZipError {
    NotAnArchive, // no readable central directory
    NoEntry,      // the archive holds no entry of that name
    TooLarge,     // the entry's size is above the caller's limit
    Damaged,      // sizes, checksum or compressed data do not agree
};

struct TZipResult {
    std::optional<QByteArray> data;
    TZipError error = TZipError::NotAnArchive;

    bool ok() const { return data.has_value(); }
};

// The bytes of the entry `name` (compared byte for byte). An entry larger than maxSize is
// refused before anything is inflated, and no more than its stated size is ever kept.
TZipResult extract(QByteArrayView archive, QByteArrayView name, qint64 maxSize);

} // namespace ZipEntry

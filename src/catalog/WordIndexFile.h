// The saved word index of a catalogue: its key (which catalogue and dictionary it was built from)
// and its contents, written to bytes and read back without trusting a single one of them.
#pragma once

#include "catalog/MorfSearch.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

// What an index was built from: the catalogue file's stamp (its size, times and inode; empty when
// it was too fresh to tell a later change by), a hash of the indexed columns as read, and the
// stamp of the dictionary that gave the forms.
struct TWordIndexKey {
    QByteArray CatalogueStamp;
    QByteArray ColumnsHash;
    QByteArray DictionaryStamp;
    bool operator==(const TWordIndexKey&) const = default;
};

namespace WordIndexFile {

inline constexpr std::uint32_t kVersion = 2;
// Limits that no real catalogue reaches; a file beyond them is not read.
inline constexpr qsizetype kMaxKeyField = 1024;
inline constexpr qsizetype kMaxFormLength = 4096;

QByteArray write(const TWordIndexKey& key, const TWordIndexData& data);

// The key and contents of a file written by write(); nothing for a file that is short, damaged,
// of another version or not ours. Every form id of the contents names one of its forms.
struct TFile {
    TWordIndexKey Key;
    TWordIndexData Data;
};
std::optional<TFile> read(QByteArrayView bytes);

// The bytes of a file without its closing checksum, and the checksum they need.
QByteArray checksum(QByteArrayView body);

} // namespace WordIndexFile

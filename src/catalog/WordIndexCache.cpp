// Keeping the word index between loads: the key of the catalogue's rows, the kept file read and
// checked against them, and the rebuild that replaces it.
#include "catalog/WordIndexCache.h"

#include "catalog/MorfSearch.h"
#include "platform/AtomicFile.h"
#include "platform/FileStamp.h"
#include "platform/ProgramFolders.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <chrono>
#include <cstring>

namespace {

// No catalogue's index comes near this; a bigger file is not ours.
constexpr qint64 kMaxFileSize = qint64(1) << 30;

void hashText(QCryptographicHash& hash, const QString& text) {
    const auto units = static_cast<std::uint32_t>(text.size());
    std::array<char, 4> length{};
    for (int i = 0; i < 4; ++i) {
        length[std::size_t(i)] = static_cast<char>((units >> (8 * i)) & 0xff);
    }
    hash.addData(QByteArrayView(length.data(), 4));
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
}

} // namespace

TWordIndexCache::TWordIndexCache(QString cacheFile, const QString& catalogueFile, qint64 settleMs)
    : cacheFile_(std::move(cacheFile)) {
    // Taken before the rows are read: a change while they are read shows as a new stamp next time.
    const std::optional<TFileStamp> stamp = fileStampOf(catalogueFile);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // Changes waiting in a write-ahead log are in no stamp of the catalogue file itself.
    if (stamp && now - stamp->ChangedNs >= settleMs * 1000000 &&
        !QFileInfo::exists(catalogueFile + QStringLiteral("-wal"))) {
        catalogueStamp_ = stamp->Bytes;
    }
}

QString TWordIndexCache::FileFor(const QString& folder, const QString& catalogueFile) {
    const QByteArray path = QFileInfo(catalogueFile).absoluteFilePath().toUtf8();
    const QByteArray name = QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(16);
    return folder + QStringLiteral("wordindex-") + QString::fromLatin1(name) + QStringLiteral(".qwi");
}

void TWordIndexCache::AddRow(const QString& keywords, const QString& dopInfo, int idf) {
    std::array<char, 4> id{};
    const auto value = static_cast<std::uint32_t>(idf);
    for (int i = 0; i < 4; ++i) {
        id[std::size_t(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
    columns_.addData(QByteArrayView(id.data(), 4));
    hashText(columns_, keywords);
    hashText(columns_, dopInfo);
    TRow row{keywords, idf};
    if (!dopInfo.isEmpty()) {
        row.Text += QLatin1Char(' ') + dopInfo;
    }
    rows_.push_back(std::move(row));
}

bool TWordIndexCache::FillUnchanged(SearchEngine& index) {
    if (catalogueStamp_.isEmpty()) {
        return false;
    }
    const auto& file = kept();
    if (!file || file->Key.CatalogueStamp != catalogueStamp_ ||
        file->Key.DictionaryStamp != index.DictionaryStamp()) {
        return false;
    }
    // Without the rows only the order of the records can be checked.
    for (std::size_t n = 0; n < file->Data.Documents.size(); ++n) {
        if (file->Data.Documents[n].RecordNo != static_cast<int>(n)) {
            return false;
        }
    }
    return index.LoadIndex(file->Data);
}

TWordIndexCache::TSource TWordIndexCache::Fill(SearchEngine& index) {
    const TWordIndexKey key{catalogueStamp_, columns_.result(), index.DictionaryStamp()};
    const auto& file = kept();
    if (file && file->Key.ColumnsHash == key.ColumnsHash &&
        file->Key.DictionaryStamp == key.DictionaryStamp && matchesRows(file->Data) &&
        index.LoadIndex(file->Data)) {
        // The catalogue was touched, not changed: the new stamp spares the next load the rows.
        if (file->Key != key) {
            keep(key, file->Data);
        }
        return TSource::Saved;
    }
    index.ClearDocuments();
    for (std::size_t n = 0; n < rows_.size(); ++n) {
        index.AddDocument(rows_[n].Text, static_cast<int>(n), rows_[n].Idf);
    }
    keep(key, index.IndexData());
    return TSource::Built;
}

const std::optional<WordIndexFile::TFile>& TWordIndexCache::kept() {
    if (!keptRead_) {
        keptRead_ = true;
        QFile file(cacheFile_);
        if (!cacheFile_.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileSize) {
            kept_ = WordIndexFile::read(file.readAll());
        }
    }
    return kept_;
}

bool TWordIndexCache::matchesRows(const TWordIndexData& data) const {
    if (data.Documents.size() != rows_.size()) {
        return false;
    }
    for (std::size_t n = 0; n < rows_.size(); ++n) {
        const TSearchDocument& d = data.Documents[n];
        if (d.RecordNo != static_cast<int>(n) || d.IDF != rows_[n].Idf) {
            return false;
        }
    }
    return true;
}

void TWordIndexCache::keep(const TWordIndexKey& key, const TWordIndexData& data) const {
    if (cacheFile_.isEmpty()) {
        return;
    }
    // A folder that cannot be written only means the next load builds the index again.
    ProgramFolders::makeFolder(QFileInfo(cacheFile_).absolutePath());
    // A full disk leaves the old file, which the next load finds stale and replaces.
    writeFileAtomically(cacheFile_, WordIndexFile::write(key, data));
}

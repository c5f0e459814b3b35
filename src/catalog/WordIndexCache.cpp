// Keeping the word index between loads: the key of the catalogue's rows, the kept file read and
// checked against them, and the rebuild that replaces it.
#include "catalog/WordIndexCache.h"

#include "catalog/MorfSearch.h"
#include "platform/ProgramFolders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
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

TWordIndexCache::TWordIndexCache(QString cacheFile, const QString& catalogueFile)
    : cacheFile_(std::move(cacheFile)) {
    const QFileInfo info(catalogueFile);
    if (info.exists()) {
        catalogueSize_ = info.size();
        catalogueModified_ = info.lastModified().toMSecsSinceEpoch();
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

TWordIndexKey TWordIndexCache::Key(const QByteArray& dictionaryStamp) const {
    TWordIndexKey key;
    key.CatalogueSize = catalogueSize_;
    key.CatalogueModified = catalogueModified_;
    key.ColumnsHash = columns_.result();
    key.DictionaryStamp = dictionaryStamp;
    return key;
}

TWordIndexCache::TSource TWordIndexCache::Fill(SearchEngine& index) {
    const TWordIndexKey key = Key(index.DictionaryStamp());
    if (const auto kept = readKept()) {
        if (kept->Key == key && matchesRows(kept->Data) && index.LoadIndex(kept->Data)) {
            return TSource::Saved;
        }
    }
    index.ClearDocuments();
    for (std::size_t n = 0; n < rows_.size(); ++n) {
        index.AddDocument(rows_[n].Text, static_cast<int>(n), rows_[n].Idf);
    }
    keep(key, index.IndexData());
    return TSource::Built;
}

std::optional<WordIndexFile::TFile> TWordIndexCache::readKept() const {
    QFile file(cacheFile_);
    if (cacheFile_.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) {
        return std::nullopt;
    }
    return WordIndexFile::read(file.readAll());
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
    QSaveFile file(cacheFile_);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(WordIndexFile::write(key, data));
        file.commit();
    }
}

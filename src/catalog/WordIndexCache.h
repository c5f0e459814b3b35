// The word index of a catalogue kept between loads: read back when it was built from the same
// catalogue rows and dictionary, built from the rows and kept otherwise.
#pragma once

#include "catalog/WordIndexFile.h"

#include <QCryptographicHash>
#include <QString>

#include <optional>
#include <vector>

class SearchEngine;

class TWordIndexCache {
public:
    enum class TSource { Built, Saved };

    // `cacheFile` keeps the index of `catalogueFile`.
    TWordIndexCache(QString cacheFile, const QString& catalogueFile);

    // The file in `folder` that keeps the index of `catalogueFile`. It is named after a hash of
    // the catalogue's full path, so a module's name never steers where it goes.
    static QString FileFor(const QString& folder, const QString& catalogueFile);

    // A firm's row, in catalogue order; its columns are hashed as they come.
    void AddRow(const QString& keywords, const QString& dopInfo, int idf);
    // Fills the index with the rows added: from the kept file when its key and rows match, else
    // built anew and kept. A file that cannot be read or written only costs the rebuild.
    TSource Fill(SearchEngine& index);

    // The key of the rows added so far with the dictionary stamp given.
    TWordIndexKey Key(const QByteArray& dictionaryStamp) const;

private:
    struct TRow {
        QString Text;
        int Idf = 0;
    };

    std::optional<WordIndexFile::TFile> readKept() const;
    bool matchesRows(const TWordIndexData& data) const;
    void keep(const TWordIndexKey& key, const TWordIndexData& data) const;

    QString cacheFile_;
    std::int64_t catalogueSize_ = -1;
    std::int64_t catalogueModified_ = 0;
    QCryptographicHash columns_{QCryptographicHash::Sha1};
    std::vector<TRow> rows_;
};

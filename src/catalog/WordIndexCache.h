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
    enum class TSource {
        Built,     // from the rows, then kept
        Saved,     // from the kept file, whose rows hash the same
        Unchanged, // from the kept file, the catalogue file untouched since; no rows read
    };
    // A catalogue changed less than this before it is read may change again within the same tick
    // of the file system's clock, so its stamp alone proves nothing.
    static constexpr qint64 kSettleMs = 2000;

    // `cacheFile` keeps the index of `catalogueFile`; empty keeps nothing.
    TWordIndexCache(QString cacheFile, const QString& catalogueFile, qint64 settleMs = kSettleMs);

    // The file in `folder` that keeps the index of `catalogueFile`. It is named after a hash of
    // the catalogue's full path, so a module's name never steers where it goes.
    static QString FileFor(const QString& folder, const QString& catalogueFile);

    // Fills the index from the kept file when the catalogue file has not been touched since it
    // was kept; false, with the index as it was, when the rows must be read.
    bool FillUnchanged(SearchEngine& index);
    // A firm's row, in catalogue order; its columns are hashed as they come.
    void AddRow(const QString& keywords, const QString& dopInfo, int idf);
    // Fills the index with the rows added: from the kept file when its rows hash the same, else
    // built anew and kept. A file that cannot be read or written only costs the rebuild.
    TSource Fill(SearchEngine& index);

private:
    struct TRow {
        QString Text;
        int Idf = 0;
    };

    const std::optional<WordIndexFile::TFile>& kept();
    bool matchesRows(const TWordIndexData& data) const;
    void keep(const TWordIndexKey& key, const TWordIndexData& data) const;

    QString cacheFile_;
    QByteArray catalogueStamp_; // empty when the stamp proves nothing
    QCryptographicHash columns_{QCryptographicHash::Sha1};
    std::vector<TRow> rows_;
    bool keptRead_ = false;
    std::optional<WordIndexFile::TFile> kept_;
};

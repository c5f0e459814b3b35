// The user's own firm descriptions as the user database keeps them (baseOpis), with the catalogue's
// mark of a described firm. Every text reaches SQL as a bound parameter; every change of several
// rows runs in one transaction, so a failure leaves the stored texts as they were.
#pragma once

#include "catalog/OwnDescriptionFile.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class SqlConnection;

class TOwnDescriptionStore {
public:
    // `sessionMarks` holds the marks a read-only catalogue cannot take, for this run.
    TOwnDescriptionStore(SqlConnection& catalogue, SqlConnection* user, QSet<int>& sessionMarks);

    // The firm's name in the catalogue ("" when it has none).
    QString firmName(int idf) const;
    // The firm's stored text, nullopt when it has none (or the read failed: see errorString()).
    std::optional<QString> text(int idf) const;
    // Stores the text as the firm's one description and marks the firm.
    bool save(int idf, const QString& text);
    // Deletes the firm's descriptions and its mark.
    bool remove(int idf);

    // Every description in table order, for the exchange file.
    std::optional<std::vector<TOwnDescription>> all() const;
    // The described firms: all of them (empty `contains`), or those whose text holds it without
    // regard to case; in id order when asked.
    std::optional<std::vector<int>> firmIds(const QString& contains = {}, bool byId = false) const;
    // The descriptions of the file in place of every stored one, in one transaction: on any
    // failure baseOpis stays exactly as it was. The marks are left to mark().
    bool replaceAll(const std::vector<TOwnDescription>& records);

    // What failed last.
    const QString& errorString() const { return error_; }

    // Marks a firm as described, as saving does (after an import).
    bool mark(int idf) { return setMark(idf, true); }

private:
    bool setMark(int idf, bool marked);
    bool fail(const QString& what, const QString& why) const;

    SqlConnection& catalogue_;
    SqlConnection* user_;
    QSet<int>& sessionMarks_;
    mutable QString error_;
};

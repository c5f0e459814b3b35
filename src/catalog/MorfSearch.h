// The word index of the firm catalogue: each firm's words reduced to their dictionary base forms
// (or cut to a stem when the dictionary does not know them), searched with AND or OR.
#pragma once

#include "platform/WordForms.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

enum class TParseMode { Document, Query };

// One word of an indexed text: its 1-based position in the lower-cased text and the id of its
// form (a document word keeps one form).
struct TSearchWord {
    int Number = 0;
    int Form = 0;
    bool operator==(const TSearchWord&) const = default;
};

struct TSearchDocument {
    std::vector<TSearchWord> Words;
    int RecordNo = 0;
    int IDF = 0;
    bool operator==(const TSearchDocument&) const = default;
};

// The documents of an index with the texts of the forms their words name, as it is kept between
// loads: a word's form is an index into Forms.
struct TWordIndexData {
    std::vector<QByteArray> Forms;
    std::vector<TSearchDocument> Documents;
    bool operator==(const TWordIndexData&) const = default;
};

struct TSearchHit {
    int RecordNo = 0;
    int IDF = 0;
    int Position = 0;
    bool operator==(const TSearchHit&) const = default;
};

// A word of a parsed text with its forms in Windows-1251, in the order found.
struct TWordEntry {
    QList<QByteArray> Forms;
    int Number = 0;
};

class SearchEngine {
public:
    static constexpr int kQueryFlags = 21;
    using TMessageReporter = std::function<void(const QString& Text)>;

    // Loads the dictionary; when it cannot be loaded, ReportError (a message box when not given)
    // gets "Ошибка загрузки словаря." and every word is stemmed.
    explicit SearchEngine(const QString& DictionaryPath, TMessageReporter ReportError = {});

    void AddDocument(const QString& Text, int RecordNo, int Idf);
    void ClearDocuments();
    // The documents with the forms they use, to be kept.
    TWordIndexData IndexData() const;
    // Replaces the documents by kept ones; false, with the documents untouched, when a word
    // names a form that Data does not hold or a position before the text.
    bool LoadIndex(const TWordIndexData& Data);
    // What the index was built by: the indexing rules and the dictionary's files. A kept index
    // serves only an engine with the same stamp.
    QByteArray DictionaryStamp() const;
    // Operator "AND" needs every query word in a firm's text; anything else is "OR".
    void Search(const QString& Query, const QString& Operator);
    // False for an index outside the hits of the last search.
    bool GetResult(int Index, int& RecordNo, int& Position, int& Idf) const;

    int FoundCount() const { return foundCount_; }
    const std::vector<TSearchDocument>& Documents() const { return documents_; }
    const std::vector<TSearchHit>& Results() const { return results_; }
    // The forms of a document word, one per line.
    QString WordText(const TSearchWord& Word) const;

    static bool IsWordChar(std::uint8_t Byte);
    static bool IsEndingLetter(std::uint8_t Byte);
    std::vector<TWordEntry> ParseText(const QString& Text, TParseMode Mode);

private:
    // A document that holds a form, with the position of its last word of that form.
    struct TPosting {
        std::uint32_t Document;
        int Position;
    };
    using TPostings = std::vector<TPosting>;

    void WordForms(QByteArrayView Word, int Position, TParseMode Mode, std::vector<TWordEntry>& Entries);
    int documentForm(QByteArrayView word);
    int internForm(const QByteArray& form);
    void addPosting(int form, std::uint32_t document, int position);

    WordFormLibrary library_;
    int foundCount_ = 0;
    std::vector<TSearchDocument> documents_;
    std::vector<TSearchHit> results_;

    // Forms are compared as texts; interning them makes each comparison one integer test.
    std::vector<QByteArray> formTexts_;
    QHash<QByteArray, int> formIds_;
    // The form id of each distinct document word seen (-1: no form), so that the dictionary is
    // asked once per word rather than once per occurrence.
    QHash<QByteArray, int> documentWords_;
    // The record number and firm of each document, packed for the hits of a search.
    std::vector<std::pair<int, int>> documentIds_;
    // Form id -> the documents with a word of that form, in document order, each once.
    std::vector<TPostings> postings_;
};

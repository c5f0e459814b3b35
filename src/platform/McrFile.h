// The dictionary file "zal.mcr" of the word-form library: which Hunspell dictionaries to load and
// the closed-class words (prepositions, conjunctions, particles, interjections) that are never indexed,
// and the forms the dictionaries list bare, linked to their words.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One Hunspell dictionary: the path of its .aff/.dic pair without the extension (relative paths
// are taken from the folder of "zal.mcr") and a short name such as "ru_RU".
struct McrDictionary {
    QString Path;
    QString Name;
    bool operator==(const McrDictionary&) const = default;
};

// A closed-class word in Windows-1251 lower case; Variant is the index of the dictionary whose
// language it belongs to.
struct McrClosedWord {
    QByteArray Word;
    std::uint8_t WordClass = 0;
    std::uint8_t Variant = 0;
    bool operator==(const McrClosedWord&) const = default;
};

// A form that a dictionary lists bare, with a base form of the word it belongs to (both in
// Windows-1251 lower case); Variant is the index of that dictionary.
struct McrFormLink {
    QByteArray Form;
    QByteArray Base;
    std::uint8_t Variant = 0;
    bool operator==(const McrFormLink&) const = default;
};

struct McrContents {
    std::vector<McrDictionary> Dictionaries;
    std::vector<McrClosedWord> ClosedWords;
    std::vector<McrFormLink> FormLinks;
    bool operator==(const McrContents&) const = default;
};

namespace McrFile {

// Limits that keep a form code (one byte) able to name every reading kind.
inline constexpr int kMaxDictionaries = 16;
inline constexpr int kMaxWordLength = 31;

QByteArray write(const McrContents& contents);

// Nothing for a file that is short, long, of another kind or names more than the limits allow.
std::optional<McrContents> read(QByteArrayView data);

} // namespace McrFile

// The exchange file of own firm descriptions (".ops"): the object stream of a hidden multi-line
// text control whose lines hold the records, an id line, the text lines and "|end|" for each.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TOwnDescription {
    int IDF = 0;
    QString Text; // lines separated by "\r\n"
};

namespace OwnDescriptionFile {

// The lines a file carries for the descriptions, in their order; an empty text gives one empty line.
QStringList Lines(const std::vector<TOwnDescription>& descriptions);
// The whole file for those lines, texts in Windows-1251 (a character it lacks becomes '?').
QByteArray Write(const QStringList& lines);
inline QByteArray Write(const std::vector<TOwnDescription>& descriptions) {
    return Write(Lines(descriptions));
}

// The lines of a file; nullopt when the bytes do not follow the stream's layout. Only the lines
// are taken; the control's other properties are walked over.
std::optional<QStringList> ReadLines(const QByteArray& file);
// The records of the lines; nullopt when they do not form complete records (an id line that is
// not a whole number, a record without its "|end|").
std::optional<std::vector<TOwnDescription>> Records(const QStringList& lines);
inline std::optional<std::vector<TOwnDescription>> Read(const QByteArray& file) {
    const std::optional<QStringList> lines = ReadLines(file);
    return lines ? Records(*lines) : std::nullopt;
}

} // namespace OwnDescriptionFile

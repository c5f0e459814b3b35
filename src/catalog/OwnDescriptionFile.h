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
// The whole file for the descriptions: a text line "|end|" is written as a long string, so that
// it reads back as text.
QByteArray Write(const std::vector<TOwnDescription>& descriptions);
// Whether the file carries the text as it is: every character in Windows-1251, and (for other
// programs that read the file) no line "|end|".
bool CarriesText(const QString& text);

// The lines of a file; nullopt when the bytes differ from the stream's layout in any way: the
// class and object names, the properties' names, order and value types, anything after the end.
// Only the lines are taken; the values of the other properties are not checked.
std::optional<QStringList> ReadLines(const QByteArray& file);
// The records of the lines; nullopt when they do not form complete records (an id line that is
// not a whole number, a record without its "|end|"). A line marked in `longLines` is text even
// when it reads "|end|".
std::optional<std::vector<TOwnDescription>> Records(const QStringList& lines,
                                                    const std::vector<bool>& longLines = {});
std::optional<std::vector<TOwnDescription>> Read(const QByteArray& file);

} // namespace OwnDescriptionFile

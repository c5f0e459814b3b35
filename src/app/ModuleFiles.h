// Reading the enciphered files of a module: the whole file deciphered into memory, and the map
// file taken out of the archive that the map file is stored in.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

enum class TModuleFileResult {
    Loaded,
    ReadError,   // missing, unreadable, too large, or no map in the archive
    FormatError, // deciphered, but its content cannot be loaded
};

// The deciphered bytes of a file no larger than maxSize.
std::optional<QByteArray> ReadEncipheredFile(const QString& path, const QString& phrase, qint64 maxSize);

// The entry "DummyFileName" of a zip archive in memory, bounded in size.
std::optional<QByteArray> UnZipMapStream(const QByteArray& archive);

// A zip archive in memory with one deflated entry, written through libzip: the container of a
// module's map file.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace Demo {

// The archive's bytes, or nullopt with `error` set when libzip refuses.
// `modified` stamps the entry, so that the same data give the same archive.
std::optional<QByteArray> zipOneEntry(const QByteArray& entryName, const QByteArray& data,
                                      const QDateTime& modified, QString& error);

} // namespace Demo

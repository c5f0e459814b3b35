// Enciphered module files and the map archive.
#include "app/ModuleFiles.h"

#include "app/AppSettings.h"
#include "platform/DataCipher.h"
#include "platform/ZipEntry.h"

#include <QFile>

std::optional<QByteArray> ReadEncipheredFile(const QString& path, const QString& phrase, qint64 maxSize) {
    QFile file(path);
    // The size is checked before reading to avoid loading an oversized file. It is checked again
    // after `readAll`, in case the file grew in between.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxSize) {
        return std::nullopt;
    }
    const QByteArray enciphered = file.readAll();
    if (file.error() != QFileDevice::NoError || enciphered.size() > maxSize) {
        return std::nullopt;
    }
    return DataCipher::crypt(enciphered, phrase);
}

std::optional<QByteArray> UnZipMapStream(const QByteArray& archive) {
    // Only the extracted bytes are passed on; anything else the extract result carries is dropped.
    ZipEntry::TZipResult entry = ZipEntry::extract(archive, "DummyFileName", AppSettings::kMaxMapFileSize);
    return std::move(entry.data);
}

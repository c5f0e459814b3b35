// Zip entry extraction over libzip on a borrowed in-memory buffer.
#include "platform/ZipEntry.h"

#include <zip.h>

#include <memory>

namespace ZipEntry {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

TZipResult failure(TZipError error) {
    TZipResult result;
    result.error = error;
    return result;
}

} // namespace

TZipResult extract(QByteArrayView archive, QByteArrayView name, qint64 maxSize) {
    if (archive.isEmpty()) {
        return failure(TZipError::NotAnArchive);
    }
    zip_error_t error;
    zip_error_init(&error);
    // The source borrows the caller's bytes (no copy, not freed by libzip).
    std::unique_ptr<zip_source_t, SourceFreer> source(
        zip_source_buffer_create(archive.data(), zip_uint64_t(archive.size()), 0, &error));
    if (!source) {
        zip_error_fini(&error);
        return failure(TZipError::NotAnArchive);
    }
    std::unique_ptr<zip_t, ArchiveCloser> zip(
        zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!zip) {
        return failure(TZipError::NotAnArchive);
    }
    // The archive owns the source from here on.
    source.release();

    const QByteArray entryName(name.data(), name.size());
    const zip_int64_t index = zip_name_locate(zip.get(), entryName.constData(), ZIP_FL_ENC_RAW);
    if (index < 0) {
        return failure(TZipError::NoEntry);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return failure(TZipError::Damaged);
    }
    if (maxSize < 0 || stat.size > zip_uint64_t(maxSize)) {
        return failure(TZipError::TooLarge);
    }
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip.get(), zip_uint64_t(index), 0));
    if (!file) {
        return failure(TZipError::Damaged);
    }
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, zip_uint64_t(bytes.size() - done));
        if (n <= 0) {
            return failure(TZipError::Damaged);
        }
        done += qsizetype(n);
    }
    // The stated size must be the real one: one more read must find the end, which also lets
    // libzip compare the checksum.
    char extra = 0;
    if (zip_fread(file.get(), &extra, 1) != 0) {
        return failure(TZipError::Damaged);
    }
    TZipResult result;
    result.data = std::move(bytes);
    return result;
}

} // namespace ZipEntry

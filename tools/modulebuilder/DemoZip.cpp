// Writing a one-entry zip archive into memory with libzip.
#include "DemoZip.h"

#include <zip.h>

#include <memory>

namespace Demo {

namespace {

// Deleter for the buffer source that holds the archive, so that the source is released on every
// return path.
struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

QString zipError(zip_error_t* e) {
    return QString::fromUtf8(zip_error_strerror(e));
}

} // namespace

// Opens an archive on an empty memory buffer and adds `data` as entry 0. It sets deflate level 9
// and the stamp, and zip_close writes the archive into the buffer. The function then reads that
// buffer back as the result.
std::optional<QByteArray> zipOneEntry(const QByteArray& entryName, const QByteArray& data,
                                      const QDateTime& modified, QString& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    // The archive is built in a buffer source that we keep after zip_close, to read it back.
    std::unique_ptr<zip_source_t, SourceFree> target(zip_source_buffer_create(nullptr, 0, 0, &ze));
    if (!target) {
        error = zipError(&ze);
        zip_error_fini(&ze);
        return std::nullopt;
    }
    // The extra reference keeps the buffer alive after zip_close releases the archive's hold on
    // it, so the bytes can still be read. The unique_ptr later drops this reference.
    zip_source_keep(target.get());
    zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &ze);
    if (!archive) {
        error = zipError(&ze);
        zip_error_fini(&ze);
        return std::nullopt;
    }
    zip_error_fini(&ze);
    // libzip reads the entry's bytes at zip_close; `data` outlives that call.
    zip_source_t* entry = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
    if (!entry || zip_file_add(archive, entryName.constData(), entry, ZIP_FL_ENC_UTF_8) < 0) {
        error = QString::fromUtf8(zip_strerror(archive));
        // After a failed zip_file_add the entry source is still ours to free.
        zip_source_free(entry);
        zip_discard(archive);
        return std::nullopt;
    }
    // Index 0 is the entry just added, the only entry in the archive.
    zip_set_file_compression(archive, 0, ZIP_CM_DEFLATE, 9);
    // The stamp comes from `modified`, not from the clock.
    zip_file_set_mtime(archive, 0, time_t(modified.toSecsSinceEpoch()), 0);
    if (zip_close(archive) < 0) {
        error = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return std::nullopt;
    }
    QByteArray out;
    zip_stat_t st;
    // The buffer must be opened before it is read. The stat supplies the full archive size for the
    // single read that follows.
    if (zip_source_stat(target.get(), &st) < 0 || zip_source_open(target.get()) < 0) {
        error = zipError(zip_source_error(target.get()));
        return std::nullopt;
    }
    out.resize(qsizetype(st.size));
    const zip_int64_t n = zip_source_read(target.get(), out.data(), st.size);
    zip_source_close(target.get());
    // The whole archive is expected in one read, and fewer bytes count as a failure.
    if (n != zip_int64_t(st.size)) {
        error = QStringLiteral("zip: short read");
        return std::nullopt;
    }
    return out;
}

} // namespace Demo

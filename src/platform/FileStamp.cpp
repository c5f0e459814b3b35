// File stamps from stat(): the status-change time moves with every write or replacement of the
// file and no tool can set it back, unlike the modification time that "touch" or "cp -p" set.
#include "platform/FileStamp.h"

#include "platform/ByteWriter.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>

std::optional<TFileStamp> fileStampOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    const auto ns = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    ByteWriter w;
    for (const std::uint64_t v :
         {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
          std::uint64_t(ns(st.st_mtim)), std::uint64_t(ns(st.st_ctim))}) {
        w.u32(std::uint32_t(v));
        w.u32(std::uint32_t(v >> 32));
    }
    return TFileStamp{w.take(), std::max(ns(st.st_mtim), ns(st.st_ctim))};
}

// What tells one state of a file from another without reading it: its device, inode, size and
// the times of its last change, to the nanosecond.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct TFileStamp {
    QByteArray Bytes;           // device, inode, size, modification and status-change times
    std::int64_t ChangedNs = 0; // the later of the two times, nanoseconds since the epoch
};

// The stamp of a file; nothing when it cannot be had.
std::optional<TFileStamp> fileStampOf(const QString& path);

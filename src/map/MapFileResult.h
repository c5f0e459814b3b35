// What a map load or save tells its caller: whether the map was read in full or written, and
// what was lost when it was not.
#pragma once

#include <QString>

#include <cstdint>

enum class TMapLoadStatus : std::uint8_t {
    Ok,             // read in full
    Damaged,        // unreadable objects were left out; everything else was read
    Truncated,      // the data ended early; what was read in full is kept
    Corrupt,        // reading stopped at a damaged object; the objects before it are kept
    UnknownVersion, // not a map of a version this program reads; the map is empty
    ReadFailed,     // the file or stream could not be read; the map is unchanged
};

struct TMapLoadResult {
    TMapLoadStatus Status = TMapLoadStatus::Ok;
    std::int32_t Version = 0;
    int ObjectsExpected = 0; // top-level objects the header announces (limited by MaxObjects)
    int ObjectsRead = 0;     // top-level objects kept
    int ObjectsDropped = 0;  // objects, children included, left out as unreadable
    int ObjectsRemovedByCheck = 0;
    qint64 BytesRead = 0; // the map's length in the stream when it was read in full
    QString Error;        // the system's reason when the file could not be read

    bool ok() const { return Status == TMapLoadStatus::Ok; }
    explicit operator bool() const { return ok(); }
};

struct TMapSaveResult {
    bool Ok = true;
    QString Error; // what failed, for the user

    explicit operator bool() const { return Ok; }
};

// The outcome of the integrity check.
struct TMapCheckResult {
    int Removed = 0; // objects that could not be drawn and were deleted
    QString LogPath; // where the report went
    bool LogWritten = false;
};

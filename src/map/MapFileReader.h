// Reading a map file of any version from 1 to 14 out of one buffer into a map document. Every
// length is checked against the bytes left: a damaged file never makes the reader invent objects
// or read outside the buffer.
#pragma once

#include "map/MapDocument.h"
#include "map/MapFileFormat.h"
#include "map/MapFileResult.h"

#include <QByteArrayView>

#include <functional>

class ByteReader;

// The view a map file stores: the scale and the window's top-left corner.
struct TMapFileView {
    double Scale = 100;
    float XWind = 0;
    float YWind = 0;
};

class TMapFileReader {
public:
    using FrameFunction = std::function<void(TQOBMapObjectMem& Object)>;
    using ProgressFunction = std::function<void(int ObjectsDone, int ObjectTotal)>;

    // Reads into `document`, which the caller has emptied.
    TMapFileReader(QByteArrayView data, TMapDocument& document);

    // Computes an object's frame (and its children's) for versions that do not store it, once all
    // objects are read; it is called from several threads at once, each with objects of its own.
    void setFrameFunction(FrameFunction f) { frame_ = std::move(f); }
    // Told after every 100th top-level object.
    void setProgress(ProgressFunction f) { progress_ = std::move(f); }
    // 1 or more reads at most that many top-level objects of a version-14 map.
    void setMaxObjects(int n) { maxObjects_ = n; }

    TMapLoadResult read();

    const TMapFileView& view() const { return view_; }
    // Bytes taken from the buffer; the end of the map when it was read in full.
    qsizetype consumed() const { return consumed_; }
    // Top-level objects done, as progress counts them (100 for a map without objects).
    int objectsDone() const { return done_; }

private:
    enum class Outcome : std::uint8_t { Read, Dropped, Truncated, Corrupt };

    void readAll(ByteReader& r, TMapLoadResult& result);
    bool readHeader(ByteReader& r);
    bool readDictionary(ByteReader& r, TMapDictionary& dictionary, std::int32_t count);
    void readObjects(ByteReader& r, TMapLoadResult& result);
    Outcome readObject(ByteReader& r, TQOBMapObjectMem& object, int depth, int& dropped);
    void readRecord(ByteReader& r, TQOBMapObjectMem& object);
    bool readAddress(ByteReader& r, TQOBMapObjectMem& object);
    Outcome readShape(ByteReader& r, TQOBMapObjectMem& object, int depth, int& dropped);
    Outcome readNodes(ByteReader& r, TQOBMapObjectMem& object);
    Outcome readText(ByteReader& r, TQOBMapObjectMem& object);
    Outcome readNote(ByteReader& r, TQOBMapObjectMem& object);
    Outcome readBitmap(ByteReader& r, TQOBMapObjectMem& object);
    Outcome readGroup(ByteReader& r, TQOBMapObjectMem& object, int depth, int& dropped);
    void computeFrames(std::size_t first);
    // An object that cannot be read stops old versions; the newest two leave it out and go on.
    Outcome unreadable() const;

    QByteArrayView data_;
    TMapDocument& doc_;
    FrameFunction frame_;
    ProgressFunction progress_;
    int maxObjects_ = 0;
    const MapFileFormat::VersionLayout* layout_ = nullptr;
    std::int32_t version_ = 0;
    std::int32_t objectCount_ = 0;
    std::int32_t streetCount_ = 0;
    std::int32_t townCount_ = 0;
    TMapFileView view_;
    qsizetype consumed_ = 0;
    int done_ = 0;
};

// Writing a map document as a version-14 map file: the header assembled from the document and
// the saving control's view, the dictionaries, then every object with its blocks.
#pragma once

#include "map/MapDocument.h"
#include "map/MapFileReader.h"
#include "map/MapFileResult.h"

#include <QByteArray>

#include <functional>

class ByteWriter;
class QIODevice;

class TMapFileWriter {
public:
    using ProgressFunction = std::function<void(int ObjectsDone, int ObjectTotal)>;

    TMapFileWriter(const TMapDocument& document, const TMapFileView& view);

    // Told after every 100th top-level object.
    void setProgress(ProgressFunction f) { progress_ = std::move(f); }

    QByteArray toByteArray();
    // Writes in pieces as it goes; a failed write stops it and is reported.
    TMapSaveResult write(QIODevice& device);

    // The length of the file write() produces.
    qint64 byteSize() const;
    static qint64 objectSize(const TQOBMapObjectMem& object);

    // The copyright line a saved file starts with (at most 40 characters).
    static QByteArray copyrightLine();
    // One object: its record, address and extra blocks and shape data, a group's children after it.
    static void writeObject(ByteWriter& w, const TQOBMapObjectMem& object);

private:
    using Flush = std::function<bool(ByteWriter& w, bool last)>;
    bool writeAll(ByteWriter& w, const Flush& flush);
    void writeHeader(ByteWriter& w) const;

    const TMapDocument& doc_;
    TMapFileView view_;
    ProgressFunction progress_;
};

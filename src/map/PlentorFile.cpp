// Loading and saving the map: the control's side of the map file, its events and progress, the
// view it takes from or gives to the file, and the atomic replacement of the file on save.
#include "map/PlentorCore.h"

#include "map/MapFileReader.h"
#include "map/MapFileWriter.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFile>

TMapLoadResult TPlentorCore::LoadFromFile() {
    QFile file(FileName());
    if (FileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        TMapLoadResult failed;
        failed.Status = TMapLoadStatus::ReadFailed;
        failed.Error = FileName().isEmpty() ? QStringLiteral("no file name") : file.errorString();
        return failed;
    }
    return LoadFromStream(file, false, 0);
}

TMapLoadResult TPlentorCore::LoadFromStream(QIODevice& Stream, bool Check, int MaxObjects) {
    TMapLoadResult failed;
    failed.Status = TMapLoadStatus::ReadFailed;
    if (!Stream.isReadable()) {
        failed.Error = QStringLiteral("the stream is not open for reading");
        return failed;
    }
    const qint64 start = Stream.pos();
    TMapLoadResult result;
    // A memory stream is read where it lies; anything else is read into memory first.
    if (const auto* buffer = qobject_cast<const QBuffer*>(&Stream)) {
        const QByteArray& all = buffer->data();
        result = LoadFromStream(QByteArrayView(all).sliced(std::min<qint64>(start, all.size())), Check,
                                MaxObjects);
    } else {
        const QByteArray data = Stream.readAll();
        const auto* file = qobject_cast<const QFileDevice*>(&Stream);
        if (file && file->error() != QFileDevice::NoError) {
            failed.Error = file->errorString();
            return failed;
        }
        result = LoadFromStream(data, Check, MaxObjects);
    }
    // The stream is left just after the map, as a reader of what follows expects.
    if (!Stream.isSequential()) {
        Stream.seek(start + result.BytesRead);
    }
    return result;
}

TMapLoadResult TPlentorCore::LoadFromStream(QByteArrayView Data, bool Check, int MaxObjects) {
    TMapDocument& doc = *document_;
    ClearUndo();
    const bool locked = options_.mpLocked();
    // The lock is off while the map is replaced, and it comes back whatever the load meets.
    options_.SetmpLocked(false);
    fire(OnBeforeLoad);

    ClearMap();
    const bool indexOn = doc.Index.enabled();
    doc.Index.Enable(false);

    TMapFileReader reader(Data, doc);
    reader.setMaxObjects(MaxObjects);
    reader.setFrameFunction([this](TQOBMapObjectMem& object) { CalcBounds(object); });
    reader.setProgress([this](int done, int total) { DoProgress(done, total); });
    TMapLoadResult result = reader.read();
    doc.Draw.rebuild();
    // Whatever happened, the control is left consistent: its count is what the list holds.
    DoProgress(reader.objectsDone(), ObjectCount());
    if (Check) {
        result.ObjectsRemovedByCheck = CheckObjects().Removed;
    }

    // The list was filled behind the store's back: the id, street and hit tables start again.
    doc.objectsChanged();
    CalcExtent();
    doc.Index.Enable(indexOn);
    SetSelectedObject(false);
    const TMapExtent& e = doc.Extent;
    if (options_.mpAllMapAfterLoad()) {
        ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
    } else {
        // The file's scale, with the window exactly where the file put it.
        const TMapFileView& view = reader.view();
        SetScale(view.Scale);
        xWind_ = view.XWind;
        yWind_ = view.YWind;
        DrawPreviewFrame();
        viewChanged(true);
    }
    RedrawPending = true;
    fire(OnAfterLoad);
    SyncLinkedMaps();
    printerSettings_.SetCustomMashtab(doc.Header.Mashtab);
    options_.SetmpLocked(locked);
    return result;
}

TMapSaveResult TPlentorCore::SaveToStream(QIODevice& Stream) {
    fire(OnBeforeSave);
    PackDictionaries();
    CalcExtent();
    TMapFileWriter writer(*document_, {Scale(), XWind(), YWind()});
    writer.setProgress([this](int done, int total) { DoProgress(done, total); });
    const TMapSaveResult result = writer.write(Stream);
    if (!result.Ok) {
        return result;
    }
    document_->Header.Version = MapFileFormat::kCurrentVersion;
    DoProgress(ObjectCount(), ObjectCount());
    fire(OnAfterSave);
    return result;
}

TMapSaveResult TPlentorCore::SaveToFile() {
    if (FileName().isEmpty()) {
        return {false, QStringLiteral("no file name")};
    }
    // Written beside the target under a name of its own and renamed over it only when complete,
    // so a failure at any point leaves the old file as it was.
    TAtomicFile file(FileName());
    if (!file.open()) {
        return {false, QStringLiteral("%1: %2").arg(FileName(), file.errorString())};
    }
    const TMapSaveResult written = SaveToStream(file.device());
    if (!written.Ok) {
        file.cancel();
        return {false, QStringLiteral("%1: %2").arg(FileName(), written.Error)};
    }
    if (!file.commit()) {
        return {false, QStringLiteral("%1: %2").arg(FileName(), file.errorString())};
    }
    return {};
}

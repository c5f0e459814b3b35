// The property frame's picture page: loading a picture file into a bitmap object, saving its
// picture, and taking back its transformations.
#include "map/PictureFormat.h"
#include "map/Plentor.h"
#include "map/PlentorProperty.h"

#include <QFile>
#include <QSaveFile>

namespace {

// The bitmap object in the edit buffer, with a block of its own so the stored object changes
// only with the post.
bool ownBitmap(TPlentor& map) {
    TQOBMapObjectMem& o = map.CurrentObject;
    if (!map.EditActive || o.ObjectType != cBitmap) {
        return false;
    }
    o.Data = o.Data ? std::make_shared<TShapeData>(*o.Data) : std::make_shared<TShapeData>();
    return true;
}

void redrawWhole(TPlentor& map) {
    map.RedrawPending = true;
    map.RedrawMap();
    map.Paint();
}

} // namespace

void TPlentorProperty::SpeedButton1Click() {
    if (!map_ || !map_->EditActive || map_->CurrentObject.ObjectType != cBitmap) {
        return;
    }
    const QString fileName =
        LoadPicture(QStringLiteral("Загрузить растр"), QStringLiteral("Bitmaps (*.bmp)"));
    if (fileName.isEmpty()) {
        return;
    }
    QFile file(fileName);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The content tells the format; a file no render could draw never reaches the map.
    const std::optional<std::uint8_t> format = readablePictureFormat(bytes);
    if (!format) {
        ShowMessage(QStringLiteral("Файл «%1» не содержит рисунка BMP или JPEG, который можно прочитать.")
                        .arg(fileName));
        return;
    }
    TPlentor& m = *map_;
    TQOBMapBitmap bitmap;
    m.GetBitmapData(bitmap);
    bitmap.Image = bytes;
    bitmap.Format = *format;
    ownBitmap(m);
    m.SetBitmapData(bitmap);
    m.PostObject();
    redrawWhole(m);
    RefreshFromMap();
}

void TPlentorProperty::SpeedButton2Click() {
    if (!map_) {
        return;
    }
    TQOBMapBitmap bitmap;
    if (!map_->GetBitmapData(bitmap) || bitmap.Image.isEmpty()) {
        return;
    }
    const bool jpeg = bitmap.Format == kBitmapFormatJpeg;
    const QString fileName =
        SavePicture(QStringLiteral("Сохранить растр в файл"),
                    jpeg ? QStringLiteral("JPEG (*.jpg)") : QStringLiteral("Bitmaps (*.bmp)"),
                    jpeg ? QStringLiteral("jpg") : QStringLiteral("bmp"));
    if (fileName.isEmpty()) {
        return;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bitmap.Image) != bitmap.Image.size() ||
        !file.commit()) {
        ShowMessage(QStringLiteral("Не удалось записать файл «%1».").arg(fileName));
    }
}

void TPlentorProperty::SpeedButton3Click() {
    if (!map_) {
        return;
    }
    TPlentor& m = *map_;
    TQOBMapBitmap bitmap;
    if (!m.GetBitmapData(bitmap) || bitmap.Image.isEmpty() || !m.CalcBitmapFrame(bitmap) || !ownBitmap(m)) {
        return;
    }
    m.SetBitmapData(bitmap);
    m.PostObject();
    TPlentorCore::ResetObjectCentre(m.CurrentObject);
    m.PostObject();
    redrawWhole(m);
}

// Note pictures from the note library.
#include "mapui/NotePictures.h"

#include "map/QobIcon.h"

#include <QBuffer>
#include <QPainter>

#include <array>

namespace NotePictures {

// Gives an empty list when there is no library. Otherwise the names come in index order, from 0 to
// IconCount minus 1.
QStringList IconNames(const TQobIcon* Icons) {
    QStringList names;
    if (!Icons) {
        return names;
    }
    const int count = Icons->IconCount(kNoteLibrary);
    for (int i = 0; i < count; ++i) {
        names << Icons->IconName(kNoteLibrary, i);
    }
    return names;
}

QImage Icon(const TQobIcon* Icons, const QString& Name) {
    if (!Icons || Icons->IconCount(kNoteLibrary) == 0) {
        return QImage();
    }
    // A blank name skips the lookup. Both a blank name and an unknown name (negative index) fall
    // back to index 0, the library's first icon.
    const int index = Name.trimmed().isEmpty() ? -1 : Icons->IndexOfIcon(kNoteLibrary, Name);
    const QImage picture = Icons->GetBitmapByIndex(kNoteLibrary, index < 0 ? 0 : index);
    if (picture.isNull()) {
        return QImage();
    }
    // The library's bitmap stays the library's: the copy is scaled.
    return picture.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray ScalablePicture(const TQobIcon* Icons, const QString& Name) {
    const QImage icon = Icon(Icons, Name);
    if (icon.isNull()) {
        return QByteArray();
    }
    // White is the picture's transparent colour.
    QImage onWhite(icon.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        QPainter p(&onWhite);
        p.drawImage(0, 0, icon);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The result is the bytes of a complete BMP file, or an empty array when Icon gave a null
    // image.
    onWhite.save(&buffer, "BMP");
    return bytes;
}

// The name is trimmed and compared without case, so " zam28.bmp " matches.
bool HiddenInList(const QString& Name) {
    static const std::array<QString, 6> kHidden = {
        QStringLiteral("ZAM28.BMP"),     QStringLiteral("ZAM29.BMP"),   QStringLiteral("ZAM30.BMP"),
        QStringLiteral("SwimingHo.bmp"), QStringLiteral("Swiming.bmp"), QStringLiteral("Boat.bmp")};
    const QString name = Name.trimmed();
    for (const QString& h : kHidden) {
        if (name.compare(h, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace NotePictures

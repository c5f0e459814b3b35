// The tools that place one thing per press: a picture from a file, a text, a note. A press on an
// existing text or note edits it instead.
#include "map/MapDrawingTools.h"

#include "map/MouseGesture.h"
#include "map/PictureFormat.h"
#include "map/Plentor.h"
#include "map/PlentorDialogs.h"
#include "map/QobIcon.h"

#include <QFile>
#include <QPointer>

namespace {

const QString kPictureRefused =
    QStringLiteral("Файл «%1» не является рисунком BMP или JPEG, либо рисунок в нём повреждён.");
const QString kPictureUnreadable = QStringLiteral("Не удалось прочитать файл «%1».");

} // namespace

int TMapDrawingTools::topmostAt(std::uint8_t Type) {
    const TQobMapPoint p = map_.MouseWorld;
    if (!map_.FindObjectsAt(p.X, p.Y)) {
        return -1;
    }
    const int top = map_.FoundObjects.back();
    return map_.Objects()[size_t(top)].ObjectType == Type ? top : -1;
}

bool TMapDrawingTools::leftAlone(int Existing) {
    // A locked text or note is not opened (its dialog would still write its kind and address)
    // and gets no new one on top.
    if (Existing < 0 || !map_.lockedForEdit(map_.Objects()[size_t(Existing)])) {
        return false;
    }
    map_.Gesture().ButtonDown = false;
    return true;
}

void TMapDrawingTools::bitmapPress() {
    // A figure of another tool still being drawn only ends here.
    if (drawing()) {
        endFigure();
        return;
    }
    setDrawing(true);
    map_.SetSelectedObject(true);
    map_.Gesture().EditMode = 1;
    const TQobMapPoint at = map_.MouseWorld;
    const QPointer<TPlentor> alive(&map_);
    const QString fileName = ChoosePictureFile ? ChoosePictureFile(&map_) : QString();
    if (!alive) {
        return;
    }
    if (fileName.isEmpty() || !placePicture(fileName, at)) {
        // Nothing was placed, so nothing shows handles.
        map_.SetSelectedObject(false);
        map_.Paint();
    }
    // The dialog took the release.
    setDrawing(false);
    map_.Gesture().ButtonDown = false;
}

bool TMapDrawingTools::placePicture(const QString& FileName, const TQobMapPoint& At) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ShowRefusal) {
            ShowRefusal(&map_, kPictureUnreadable.arg(FileName));
        }
        return false;
    }
    TQOBMapBitmap picture;
    picture.Image = file.readAll();
    const std::optional<std::uint8_t> format = readablePictureFormat(picture.Image);
    for (TQobMapPoint& corner : picture.Corners) {
        corner = At;
    }
    picture.Transparent = 0;
    picture.TransparentColor = 0xFFFFFF;
    picture.Format = format.value_or(kBitmapFormatBmp);
    // Only a picture that decodes is stored: any other would be saved with the map undrawable.
    if (!format || !map_.CalcBitmapFrame(picture)) {
        if (ShowRefusal) {
            ShowRefusal(&map_, kPictureRefused.arg(FileName));
        }
        return false;
    }
    map_.AppendObject();
    map_.SetBitmapData(picture);
    // The post records the one undo step of the new picture.
    map_.UndoArmed = true;
    map_.PostObject();
    DrawIndex = map_.ObjectCount() - 1;
    map_.RedrawObject(DrawIndex);
    map_.Paint();
    return true;
}

void TMapDrawingTools::textPress() {
    const QPointer<TPlentor> alive(&map_);
    const int existing = topmostAt(cText);
    if (leftAlone(existing)) {
        return;
    }
    if (existing >= 0) {
        map_.EditObject(existing);
        map_.SetSelectedObject(true);
    } else {
        const TQobMapPoint p = map_.MouseWorld;
        map_.AppendObject();
        map_.SetSelectedObject(true);
        map_.CurrentText = map_.TextDefaults;
        map_.CurrentText.X = p.X;
        map_.CurrentText.Y = p.Y;
        map_.CurrentText.Text.clear();
        map_.SetText(map_.CurrentText);
        // An empty text is not stored yet; the dialog's first change stores it.
        map_.PostObject();
        map_.RedrawMap();
        map_.Paint();
        map_.UndoArmed = true;
    }
    map_.Dialogs().ExecuteText(map_);
    if (alive) {
        map_.Gesture().ButtonDown = false;
    }
}

void TMapDrawingTools::notePress() {
    const QPointer<TPlentor> alive(&map_);
    const int existing = topmostAt(cZametka);
    if (leftAlone(existing)) {
        return;
    }
    if (existing >= 0) {
        map_.EditObject(existing);
        map_.SetSelectedObject(true);
    } else {
        TQOBMapZametka note;
        note.X = map_.MouseWorld.X;
        note.Y = map_.MouseWorld.Y;
        const TQobIcon& icons = map_.ActiveIcons();
        if (icons.LibraryCount() > 0) {
            note.Library = LastNoteLibrary.isEmpty() ? icons.LibraryName(0) : LastNoteLibrary;
            note.Icon = icons.IconName(note.Library, 0);
        }
        map_.AppendObject();
        map_.SetZametka(note);
        map_.Gesture().EditMode = 1;
        // The post records the one undo step of the new note.
        map_.UndoArmed = true;
        map_.PostObject();
    }
    const int index = map_.CurrentIndex;
    const int answer = map_.Dialogs().ExecuteNote(map_);
    if (!alive) {
        return;
    }
    constexpr int kSaved = 1;
    if (answer == kSaved) {
        TQOBMapZametka saved;
        if (map_.GetZametka(saved)) {
            LastNoteLibrary = saved.Library;
        }
    } else if (existing < 0) {
        map_.DeleteObject(index, true);
    }
    map_.refreshPropertyFrame();
    // A post or delete above asked for the render; a cancelled note changed nothing.
    map_.Gesture().ButtonDown = false;
    map_.RedrawMap();
    map_.Paint();
}

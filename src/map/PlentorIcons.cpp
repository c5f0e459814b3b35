// The map control's icon sets: the built-in "Default" library, the link to a host's set and
// the sizes of note icons that the point search needs.
#include "map/Plentor.h"

#include "map/PlentorIconLink.h"

#include "platform/ByteReader.h"

#include <QFile>

#include <algorithm>

// The built-in library is generated at build time and compiled in as a resource.
static void initIconResources() {
    Q_INIT_RESOURCE(map_icons);
}

void TPlentor::createBuiltInIcons() {
    initIconResources();
    builtInIcons_ = std::make_unique<TQobIcon>();
    TQobIconList& library = builtInIcons_->AddLibrary(QStringLiteral("Default"));
    QFile resource(QStringLiteral(":/map/icons/Default.iconlib"));
    if (resource.open(QIODevice::ReadOnly)) {
        library.LoadLibraryFromStream(resource);
    }
}

void TPlentor::SetQobMapIcon(TQobIcon* v) {
    if (v == qobMapIcon_) {
        return;
    }
    if (qobMapIcon_) {
        qobMapIcon_->RemoveLink(iconLink_.get());
    }
    qobMapIcon_ = v;
    if (qobMapIcon_) {
        qobMapIcon_->AddLink(iconLink_.get());
    }
    // Notes now come from another set.
    RedrawPending = true;
    viewChanged(true);
}

QImage TPlentor::GetIconBitmap(const QString& Library, const QString& Icon) const {
    const QImage bitmap = noteIcons().find(Library, Icon);
    return bitmap.isNull() ? errorBitmap_ : bitmap;
}

void TPlentor::SetNoteIconFallbacks(const QStringList& Libraries) {
    noteIconFallbacks_ = Libraries;
    RedrawPending = true;
    viewChanged(true);
}

TNoteIconLookup TPlentor::noteIcons() const {
    return {&ActiveIcons(), noteIconFallbacks_, builtInIcons_.get()};
}

QSize TPlentor::noteIconSize(const TQOBMapObjectMem& Note) const {
    TQOBMapZametka note;
    return GetObjectZametka(Note, note) ? GetIconBitmap(note.Library, note.Icon).size() : errorBitmap_.size();
}

QSize TPlentor::largestNoteIconSize() const {
    // Read from the pictures' headers, so that no icon is decoded for a click. A missing or
    // unreadable icon shows the error picture, which therefore always counts.
    QSize largest = errorBitmap_.size();
    const TQobIcon& icons = ActiveIcons();
    for (int l = 0; l < icons.LibraryCount(); ++l) {
        const TQobIconList& library = icons.Library(l);
        for (int i = 0; i < library.Count(); ++i) {
            ByteReader header(library.Item(i).Picture);
            header.seek(18);
            const std::int64_t width = header.i32();
            const std::int64_t height = header.i32();
            if (header.ok()) {
                largest =
                    largest.expandedTo(QSize(int(std::clamp<std::int64_t>(width, 0, 1 << 20)),
                                             int(std::clamp<std::int64_t>(std::abs(height), 0, 1 << 20))));
            }
        }
    }
    return largest;
}

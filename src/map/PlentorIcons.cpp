// The map control's icon sets: the built-in "Default" library and the link to a host's set.
#include "map/Plentor.h"

#include <QFile>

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
        qobMapIcon_->RemoveLink(&iconLink_);
    }
    qobMapIcon_ = v;
    if (qobMapIcon_) {
        qobMapIcon_->AddLink(&iconLink_);
    }
    // Notes now come from another set.
    RedrawPending = true;
    viewChanged(true);
}

QImage TPlentor::GetIconBitmap(const QString& Library, const QString& Icon) const {
    const QImage bitmap = ActiveIcons().GetBitmap(Library, Icon);
    return bitmap.isNull() ? errorBitmap_ : bitmap;
}

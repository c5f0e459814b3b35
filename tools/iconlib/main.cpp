// quelto_iconlib KIND FILE: writes the icon library KIND ("default", "libzam" or "deflib") to FILE.
#include "IconLibraryFile.h"

#include "platform/AtomicFile.h"
#include "platform/Pictograms.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // A QGuiApplication is created first, because the drawing with QPainter and QFont needs a GUI
    // application.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Usage errors and unknown kinds exit with 2, and a failed write exits with 1.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: quelto_iconlib default|libzam|deflib FILE\n");
        return 2;
    }
    const QString kind = args[1];
    std::vector<NamedIcon> icons;
    QString name;
    if (kind == QLatin1String("default")) {
        icons = DefaultLibraryIcons();
        name = QStringLiteral("Default");
    } else if (kind == QLatin1String("libzam")) {
        icons = NoteLibraryIcons();
        name = QStringLiteral("LIBZAM");
    } else if (kind == QLatin1String("deflib")) {
        icons = FlagLibraryIcons();
        name = QStringLiteral("DEFLIB");
    } else {
        std::fprintf(stderr, "quelto_iconlib: unknown library %s\n", qPrintable(kind));
        return 2;
    }
    std::vector<IconPicture> pictures;
    for (const NamedIcon& icon : icons) {
        pictures.push_back({icon.Name, icon.Image});
    }
    QString error;
    // The description is "Quelto icons: " followed by the library name, and every library uses
    // kIconKey. On failure, error receives the text that is printed.
    if (!writeFileAtomically(args[2],
                             iconLibrary(QStringLiteral("Quelto icons: ") + name, name, pictures, kIconKey),
                             &error)) {
        std::fprintf(stderr, "quelto_iconlib: %s: %s\n", qPrintable(args[2]), qPrintable(error));
        return 1;
    }
    return 0;
}

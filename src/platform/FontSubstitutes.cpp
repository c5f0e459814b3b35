// Font substitutes: Liberation faces have the metrics of the Windows faces they stand for.
#include "platform/FontSubstitutes.h"

#include <QFont>

#include <mutex>

// std::call_once makes repeated calls, or calls from several threads, insert the table only once;
// later calls return at once.
void installFontSubstitutes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Each face is mapped under its plain name and its "Cyr" name, both to the same Liberation
        // face.
        QFont::insertSubstitution(QStringLiteral("Arial Cyr"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman Cyr"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New Cyr"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        // Tahoma and Verdana go to DejaVu Sans rather than to a Liberation face.
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    });
}

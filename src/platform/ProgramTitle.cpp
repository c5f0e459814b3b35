// The program's title for message boxes, set when the language file is read.
#include "platform/ProgramTitle.h"

namespace {

QString& title() {
    static QString t = QStringLiteral("Квелто");
    return t;
}

} // namespace

QString ProgramTitle() {
    return title();
}

void SetProgramTitle(const QString& Title) {
    if (!Title.trimmed().isEmpty()) {
        title() = Title.trimmed();
    }
}

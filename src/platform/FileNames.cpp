// Checking names from data files before they are joined into paths.
#include "platform/FileNames.h"

namespace {

// Room left for the longest extension the program adds (".udb", ".qem") within the 255 bytes a
// file name may have on Linux.
constexpr qsizetype kMaxNameBytes = 250;

bool isDeviceName(QStringView name) {
    // Windows opens the device whatever extension follows, so "NUL.dat" is no file either.
    const qsizetype dot = name.indexOf(u'.');
    const QStringView stem = (dot < 0 ? name : name.left(dot)).trimmed();
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (stem.compare(QLatin1String(device), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    if (stem.size() == 4 && stem[3] >= u'1' && stem[3] <= u'9') {
        const QStringView head = stem.left(3);
        return head.compare(u"COM", Qt::CaseInsensitive) == 0 ||
               head.compare(u"LPT", Qt::CaseInsensitive) == 0;
    }
    return false;
}

QString quoted(QChar c) {
    return QStringLiteral("«") + c + QStringLiteral("»");
}

} // namespace

namespace FileNames {

QString fault(QStringView name) {
    if (name.isEmpty()) {
        return QStringLiteral("имя пустое");
    }
    for (QChar c : name) {
        if (c == u'/' || c == u'\\') {
            return QStringLiteral("в имени есть разделитель папок ") + quoted(c);
        }
        if (c.category() == QChar::Other_Control) {
            return QStringLiteral("в имени есть управляющий знак с кодом %1").arg(c.unicode());
        }
        if (QStringView(u"<>:\"|?*").contains(c)) {
            return QStringLiteral("в имени есть знак ") + quoted(c) +
                   QStringLiteral(", недопустимый в имени файла");
        }
    }
    if (name.contains(u"..")) {
        return QStringLiteral("в имени есть «..»");
    }
    if (name.endsWith(u'.') || name.endsWith(u' ')) {
        return QStringLiteral("имя кончается точкой или пробелом");
    }
    if (isDeviceName(name)) {
        return QStringLiteral("имя занято устройством");
    }
    if (name.toUtf8().size() > kMaxNameBytes) {
        return QStringLiteral("имя слишком длинное для имени файла");
    }
    return QString();
}

} // namespace FileNames

// The integrity check of a loaded map: objects that cannot be drawn are deleted, each with an
// entry in "errors.log".
//
// The report goes beside the map file when the control has one, else to the current folder, so
// whoever loaded the map finds it next to it. It is Windows-1251 text like every file of the map.
#include "map/PlentorCore.h"

#include "map/MapObjectCheck.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

QString quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

QString TPlentorCore::CheckLogPath() const {
    const QString name = QStringLiteral("errors.log");
    if (!FileName().isEmpty()) {
        return QFileInfo(FileName()).absoluteDir().filePath(name);
    }
    return QDir::current().absoluteFilePath(name);
}

TMapCheckResult TPlentorCore::CheckObjects() {
    TMapCheckResult result;
    result.LogPath = CheckLogPath();
    // Whole or not at all: a report cut short by a full disk would hide the objects it lost.
    TAtomicFile log(result.LogPath);
    result.LogWritten = log.open();
    if (!result.LogWritten) {
        qWarning().noquote() << "errors.log:" << log.errorString();
    }
    // A locked object is deleted too: the check would otherwise meet it again and again.
    const bool locked = options_.mpLocked();
    options_.SetmpLocked(false);
    for (int i = 0; i < ObjectCount();) {
        const TQOBMapObjectMem& object = document_->Objects[size_t(i)];
        if (isDrawableObject(object)) {
            ++i;
            continue;
        }
        if (result.LogWritten) {
            QString entry;
            const QDateTime now = QDateTime::currentDateTime();
            entry += QStringLiteral("ДАТА КОРРЕКЦИИ:") + now.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
                     '\n';
            entry += QStringLiteral("========================\n");
            entry += QStringLiteral("порядковый # объекта:%1\n").arg(i);
            entry += QStringLiteral("ID объекта:%1\n").arg(object.ID);
            entry += QStringLiteral("Размер информации о форме объекта:%1\n").arg(object.Count);
            entry += QStringLiteral("Наличие адреса:") + (object.HasAddress == 1 ? "TRUE" : "FALSE") + '\n';
            if (object.HasAddress == 1) {
                TAdres a;
                GetObjectAddress(object, a);
                entry += QStringLiteral("Town=%1 Street=%2 House=%3\n")
                             .arg(quoted(a.Town), quoted(a.Street), quoted(a.House));
                entry += QStringLiteral("Street1=%1 House1=%2\n").arg(quoted(a.Street1), quoted(a.House1));
            }
            entry += QStringLiteral("Тип объекта:") + QLatin1String(objectTypeName(object.ObjectType)) + '\n';
            if (object.isNodeType()) {
                entry += QStringLiteral("-> Координаты объекта <-\n");
                for (const TQobMapPoint& p : object.nodes()) {
                    entry += QStringLiteral("X=%1 Y=%2\n")
                                 .arg(QString::number(double(p.X), 'f', 12),
                                      QString::number(double(p.Y), 'f', 12));
                }
            }
            entry += QStringLiteral("------------------------------\n\n\n");
            log.write(Cp1251::encode(entry));
        }
        const int before = ObjectCount();
        DeleteObject(i, false);
        if (ObjectCount() < before) {
            ++result.Removed;
        } else {
            ++i; // never met with the lock off; it keeps the loop finite whatever DeleteObject refuses
        }
    }
    options_.SetmpLocked(locked);
    if (result.LogWritten && !log.commit()) {
        result.LogWritten = false;
        qWarning().noquote() << "errors.log:" << log.errorString();
    }
    return result;
}

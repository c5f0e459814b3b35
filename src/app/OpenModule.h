// The module that is open: its name, whether it is a city or a region module, and the paths of
// its files. The loader sets it once a module is loaded; everything that writes a module's files
// takes the paths from here, never from the module menu's current selection.
#pragma once

#include <QDate>
#include <QString>

enum class TModuleKind { None, City, Region };

struct TOpenModule {
    QString Name;                         // the module's name, the base name of its files
    TModuleKind Kind = TModuleKind::None; // None while no module is loaded
    QString Path;                         // the folder "DataA/" + Name, without an extension
    QDate DataDate;                       // the data date of its record in the module list

    static TOpenModule For(const QString& programDir, const QString& name, TModuleKind kind) {
        QString dir = programDir;
        if (!dir.isEmpty() && !dir.endsWith(u'/')) {
            dir += u'/';
        }
        return TOpenModule{name, kind, dir + QStringLiteral("DataA/") + name, QDate()};
    }

    bool IsOpen() const { return Kind != TModuleKind::None && !Name.isEmpty(); }
    bool IsCity() const { return Kind == TModuleKind::City; }

    QString CatalogueFile() const { return Path + QStringLiteral(".dat"); }
    QString UserDatabaseFile() const { return Path + QStringLiteral(".udb"); }
    QString FavouritesFile() const { return Path + QStringLiteral(".dmy"); }
};

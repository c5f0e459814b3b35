// The pages of the open module's firms, networks and start banners: each is unpacked from the
// catalogue the first time it is asked for into the working folder and shown in the page window.
#pragma once

#include <QString>

class TDataModule3;
class TPageWindow;

enum class TPageKind { Firm, Network, Banner };

struct TModulePage {
    QString File;        // empty when the catalogue holds no page
    bool Failed = false; // the catalogue holds one, but it could not be written
};

enum class TPageShown { Shown, NoPage, Failed };

// Where the page of record Id lies, written on first use below TempDir + "temp/pages/" in a
// folder of the module's own, named ".chm" when it is a compiled help file and ".html" otherwise.
TModulePage ModulePageFile(TDataModule3& Data, const QString& TempDir, const QString& ModuleName,
                           TPageKind Kind, int Id);

// Shows that page; nothing happens when the record has none, and the window tells the user when
// the page cannot be written or shown.
TPageShown ShowModulePage(TPageWindow& Window, TDataModule3& Data, const QString& TempDir,
                          const QString& ModuleName, TPageKind Kind, int Id);

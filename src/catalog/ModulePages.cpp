// Unpacking pages from the catalogue's Page columns into the working folder, once per run.
#include "catalog/ModulePages.h"

#include "catalog/DataModule.h"
#include "catalog/PageWindow.h"
#include "platform/AtomicFile.h"
#include "platform/ChmFile.h"
#include "platform/ProgramFolders.h"
#include "platform/SqlQuery.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QString baseName(TPageKind Kind, int Id) {
    const QString id = QString::number(Id);
    switch (Kind) {
    case TPageKind::Network:
        return u's' + id;
    case TPageKind::Banner:
        return id + u'a';
    case TPageKind::Firm:
        break;
    }
    return id;
}

QString pageQuery(TPageKind Kind) {
    switch (Kind) {
    case TPageKind::Network:
        return QStringLiteral("SELECT Page FROM baseFSeti WHERE IdF = :id");
    case TPageKind::Banner:
        return QStringLiteral("SELECT Page FROM baseMb WHERE ID = :id");
    case TPageKind::Firm:
        break;
    }
    return QStringLiteral("SELECT Page FROM baseFirm WHERE IDF = :id");
}

bool writeFile(const QString& path, const QByteArray& data) {
    return writeFileAtomically(path, data);
}

} // namespace

TModulePage ModulePageFile(TDataModule3& Data, const QString& TempDir, const QString& ModuleName,
                           TPageKind Kind, int Id) {
    if (TempDir.isEmpty()) {
        return {};
    }
    // One folder per module: firm ids of different modules collide.
    const QString moduleKey = QString::fromLatin1(
        QCryptographicHash::hash(ModuleName.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString stem = TempDir + QStringLiteral("temp/pages/") + moduleKey + u'/' + baseName(Kind, Id);
    for (const char* ext : {".chm", ".html"}) {
        if (QFile::exists(stem + QLatin1String(ext))) {
            return {stem + QLatin1String(ext), false};
        }
    }
    // A query of its own: a click may come between two steps of a load that use the shared ones.
    SqlQuery q(Data.ADOConnection1);
    q.setSql(pageQuery(Kind));
    q.setParam(QStringLiteral("id"), Id);
    QByteArray page;
    if (q.open() && !q.eof()) {
        page = q.fieldByName(u"Page").asBytes();
    }
    q.close();
    if (page.isEmpty()) {
        return {};
    }
    // The demo's pages and pages prepared on Linux are HTML: they keep the name of what they are.
    const QString file =
        stem + (TChmFile::isCompiledHelp(page) ? QStringLiteral(".chm") : QStringLiteral(".html"));
    if (!ProgramFolders::makeFolder(stem.left(stem.lastIndexOf(u'/'))) || !writeFile(file, page)) {
        return {file, true};
    }
    return {file, false};
}

TPageShown ShowModulePage(TPageWindow& Window, TDataModule3& Data, const QString& TempDir,
                          const QString& ModuleName, TPageKind Kind, int Id) {
    const TModulePage page = ModulePageFile(Data, TempDir, ModuleName, Kind, Id);
    if (page.File.isEmpty()) {
        return TPageShown::NoPage;
    }
    if (page.Failed) {
        Window.TellCannotShow(page.File);
        return TPageShown::Failed;
    }
    // A module's pages may use each other and what else is unpacked beside them.
    return Window.ShowPage(page.File, QFileInfo(page.File).absolutePath()) ? TPageShown::Shown
                                                                           : TPageShown::Failed;
}

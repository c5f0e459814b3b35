/*
 * Wires the hidden buttons of the data preparers to their handlers and runs each command against
 * the open module, which it finds through session_.Data(). The main window is reached only through
 * TDeveloperHost: messages, rebuilding the rubric trees, opening a map or catalogue, closing the
 * window. Output paths resolve through developerPath, and every export goes through writeFile,
 * which writes the whole file or nothing and reports any failure with the path. Most commands that
 * read the catalogue stop with kNoModule when no module is open. Opening a city runs in a fixed
 * order: the map, then the catalogue, then the rubric trees shown folded.
 */
#include "app/DeveloperTools.h"

#include "app/AppSettings.h"
#include "app/TreeText.h"
#include "catalog/AliasRebuild.h"
#include "catalog/DataModule.h"
#include "catalog/DeveloperExports.h"
#include "catalog/MarshXml.h"
#include "catalog/ModuleSession.h"
#include "catalog/TransportData.h"
#include "map/Plentor.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"
#include "platform/SqlQuery.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The message every catalogue command shows while no module is open.
const QString kNoModule = QStringLiteral("Модуль не открыт");

} // namespace

TDeveloperTools::TDeveloperTools(QWidget* panel, TDeveloperHost& host, const TModuleSession& session,
                                 TPlentor& map, QTreeWidget& treeView1, QTreeWidget& treeView2)
    : QObject(panel)
    , DeveloperFolder(AppSettings::kDeveloperFolder)
    , host_(host)
    , session_(session)
    , map_(map)
    , treeView1_(treeView1)
    , treeView2_(treeView2) {
    // Each button is made hidden by button(), so none of them ever shows; Button1 alone gets no
    // click handler.
    Button1 = button(panel, "Button1", QStringLiteral("Button1"));
    Button7 = button(panel, "Button7", QStringLiteral("Save trees"));
    Button13 = button(panel, "Button13", QStringLiteral("Create and save trees for city"));
    Button16 = button(panel, "Button16", QStringLiteral("Kill GDI+"));
    Button17 = button(panel, "Button17", QStringLiteral("Button17"));
    Button18 = button(panel, "Button18", QStringLiteral("Button18"));
    Button20 = button(panel, "Button20", QStringLiteral("Button20"));
    Button21 = button(panel, "Button21", QStringLiteral("Button21"));
    // It does nothing, so it waits disabled.
    Button1->setEnabled(false);
    // The connections belong to this object, which is a child of the panel, so they end with the
    // panel.
    connect(Button7, &QPushButton::clicked, this, &TDeveloperTools::Button7Click);
    connect(Button13, &QPushButton::clicked, this, &TDeveloperTools::Button13Click);
    connect(Button16, &QPushButton::clicked, this, &TDeveloperTools::Button16Click);
    connect(Button17, &QPushButton::clicked, this, &TDeveloperTools::Button17Click);
    connect(Button18, &QPushButton::clicked, this, &TDeveloperTools::Button18Click);
    connect(Button20, &QPushButton::clicked, this, &TDeveloperTools::Button20Click);
    connect(Button21, &QPushButton::clicked, this, &TDeveloperTools::Button21Click);
}

QPushButton* TDeveloperTools::button(QWidget* panel, const char* name, const QString& caption) {
    // The panel is the parent and owns the button; the object name lets the button be found by
    // name.
    auto* b = new QPushButton(caption, panel);
    b->setObjectName(QString::fromLatin1(name));
    b->hide();
    return b;
}

QString TDeveloperTools::developerPath(const QString& name) const {
    // With DeveloperFolder empty, "tree.txt" becomes the current folder plus "/tree.txt";
    // QDir::filePath returns an absolute name unchanged.
    return QDir(DeveloperFolder.isEmpty() ? QDir::currentPath() : DeveloperFolder).filePath(name);
}

bool TDeveloperTools::writeFile(const QString& file, const QByteArray& bytes) {
    // Written whole or not at all, so an interrupted export never leaves half a file; a buffered
    // save file would report a file cut by a full disk as written.
    QString error;
    if (writeFileAtomically(file, bytes, &error)) {
        return true;
    }
    host_.developerMessage(QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(file) +
                           QStringLiteral(": ") + error);
    return false;
}

void TDeveloperTools::developerPhrase(int Phrase) {
    // Phrase 0 goes through Button13's click, so it runs the same module check and messages as the
    // button; any nonzero value rebuilds the synonyms.
    if (Phrase == 0) {
        Button13->click();
    } else {
        RebuildAliases();
    }
}

bool TDeveloperTools::RebuildAliases() {
    TDataModule3* data = session_.Data();
    QString error;
    // Without a module, Rebuild is never called and the result is false; only "DONE" or "Failed
    // aliases" is shown.
    const bool done = data && AliasRebuild::Rebuild(data->ADOConnection1, error);
    host_.developerMessage(done ? QStringLiteral("DONE") : QStringLiteral("Failed aliases"));
    return done;
}

bool TDeveloperTools::ExportMarshXml(const QString& file) {
    TDataModule3* data = session_.Data();
    if (!data) {
        host_.developerMessage(kNoModule);
        return false;
    }
    TransportData transport(data->ADOConnection1, data->StopOrder);
    QString error;
    // The file's numbers as the system writes them, whatever the interface language.
    const QString text = MarshXml::Text(data->ADOConnection1, transport, map_, AppSettings::kMarshCityName,
                                        QLocale::system(), error);
    // Failure is decided by the error text, not by the returned text, so an empty export with no
    // error is still written.
    if (!error.isEmpty()) {
        host_.developerMessage(QStringLiteral("Не удалось прочитать остановки и маршруты: ") + error);
        return false;
    }
    // Nothing is written when the read failed; Encode makes the bytes that reach the file.
    return writeFile(file, MarshXml::Encode(text));
}

void TDeveloperTools::Button7Click() {
    if (!session_.Data()) {
        host_.developerMessage(kNoModule);
        return;
    }
    // Only rebuilds the trees; unlike Button13, it writes no files.
    host_.rebuildRubricTrees();
}

void TDeveloperTools::Button13Click() {
    if (!session_.Data()) {
        host_.developerMessage(kNoModule);
        return;
    }
    // A false from the host ends the command without a message of its own.
    if (!host_.rebuildRubricTrees()) {
        return;
    }
    // The id tree is written only after the name tree was, so a failure leaves at most the first
    // file; both trees are encoded by Cp1251::encode.
    if (writeFile(developerPath(AppSettings::kDeveloperTreeFile), Cp1251::encode(TreeToText(treeView1_)))) {
        writeFile(developerPath(AppSettings::kDeveloperIdTreeFile), Cp1251::encode(TreeToText(treeView2_)));
    }
}

void TDeveloperTools::Button16Click() {
    // Needs no module: the option is turned off on the map and the map repainted at once.
    map_.Options().SetUseGDIPlus(false);
    map_.update();
}

void TDeveloperTools::Button18Click() {
    // The main window closes only after the export succeeded and "done" was shown.
    if (ExportMarshXml(developerPath(AppSettings::kDeveloperMarshFile))) {
        host_.developerMessage(QStringLiteral("done"));
        host_.closeMainWindow();
    }
}

void TDeveloperTools::showTreesFolded() {
    if (host_.rebuildRubricTrees()) {
        treeView1_.collapseAll();
    }
}

bool TDeveloperTools::openMap(const QString& file) {
    // A missing file is told here: the map reader would clear the map and stop on its error box.
    if (!QFile::exists(file) || host_.openCityMap(file) != TModuleFileResult::Loaded) {
        host_.developerMessage(QStringLiteral("Не удалось открыть карту ") + QDir::toNativeSeparators(file));
        return false;
    }
    return true;
}

void TDeveloperTools::openCity(const QString& name) {
    // For "kras" the map is <folder>/kras/map_kras.qem and the catalogue is the folder
    // <folder>/kras.
    const QString map = developerPath(name + u'/' + QStringLiteral("map_") + name + QStringLiteral(".qem"));
    if (!openMap(map)) {
        return;
    }
    // When connectCity fails, the command stops here without a message of its own, and the trees
    // are not rebuilt.
    if (!host_.connectCity(developerPath(name))) {
        return;
    }
    showTreesFolded();
}

void TDeveloperTools::Start_OpenCity(const QString& name) {
    const QString map =
        host_.developerProgramDir() + QStringLiteral("DataA/") + name + QStringLiteral(".qem");
    if (!openMap(map)) {
        return;
    }
    showTreesFolded();
}

void TDeveloperTools::Button17Click() {
    TDataModule3* data = session_.Data();
    if (!data) {
        host_.developerMessage(kNoModule);
        return;
    }
    // The picture is read before the record goes, so a missing file loses no banner.
    const QString file = developerPath(AppSettings::kDeveloperBannerPicture);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        host_.developerMessage(QStringLiteral("Не удалось прочитать файл ") + QDir::toNativeSeparators(file) +
                               QStringLiteral(": ") + in.errorString());
        return;
    }
    const QByteArray picture = in.readAll();
    // The table is closed while the record is replaced and reopened afterwards only if it was open
    // before; a table that was closed stays closed.
    const bool wasOpen = data->Table_PB.isActive();
    data->Table_PB.close();
    QString error;
    if (!DeveloperExports::ReplaceFixedBanner(data->ADOConnection1, AppSettings::kFixedBannerFirm, picture,
                                              error)) {
        // A failed replacement still goes on to reopen the table.
        host_.developerMessage(QStringLiteral("Не удалось заменить баннер: ") + error);
    }
    if (wasOpen) {
        data->Table_PB.open();
    }
}

void TDeveloperTools::Button20Click() {
    TDataModule3* data = session_.Data();
    if (!data) {
        host_.developerMessage(kNoModule);
        return;
    }
    const QString namesFile = developerPath(AppSettings::kDeveloperBannerNames);
    QFile in(namesFile);
    if (!in.open(QIODevice::ReadOnly)) {
        host_.developerMessage(QStringLiteral("Не удалось прочитать файл ") +
                               QDir::toNativeSeparators(namesFile) + QStringLiteral(": ") + in.errorString());
        return;
    }
    // The names file is decoded from Windows-1251 into the map that names each exported banner
    // file.
    const QHash<QString, QString> names = DeveloperExports::BannerNames(Cp1251::decode(in.readAll()));
    const QDir folder(developerPath(AppSettings::kDeveloperBannerFolder));
    // A folder that cannot be made shows up as the first failed write.
    QDir().mkpath(folder.path());
    SqlQuery q(data->ADOConnection1);
    q.setSql(QStringLiteral("SELECT IDF, Baner FROM baseFSeti WHERE Baner IS NOT NULL"));
    // Rows are read once, in order, so the query need not scroll back.
    q.setForwardOnly(true);
    if (!q.open()) {
        host_.developerMessage(q.errorString());
        return;
    }
    for (; !q.eof(); q.next()) {
        const int idf = q.fieldByName(u"IDF").asInteger();
        const QString file =
            folder.filePath(DeveloperExports::BannerFileName(names, idf) + QStringLiteral("_5.bmp"));
        // The first failed write ends the export: files already written stay, and "done" is not
        // shown.
        if (!writeFile(file, q.fieldByName(u"Baner").value().toByteArray())) {
            return;
        }
    }
    host_.developerMessage(QStringLiteral("done"));
}

void TDeveloperTools::Button21Click() {
    TDataModule3* data = session_.Data();
    if (!data) {
        host_.developerMessage(kNoModule);
        return;
    }
    QString error;
    const QStringList lines = DeveloperExports::MonumentLines(data->ADOConnection1, map_, error);
    if (!error.isEmpty()) {
        host_.developerMessage(error);
        return;
    }
    QString text;
    for (const QString& line : lines) {
        // Every line, including the last, ends with CRLF.
        text += line + QStringLiteral("\r\n");
    }
    // "done" appears only when the whole file was written.
    if (writeFile(developerPath(AppSettings::kDeveloperMonumentFile), Cp1251::encode(text))) {
        host_.developerMessage(QStringLiteral("done"));
    }
}

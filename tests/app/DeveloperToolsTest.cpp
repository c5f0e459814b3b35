// The data preparers' hidden commands in the main window on the demo city: the phone search's
// phrases write the rubric trees as plain files and rebuild the synonyms, and the stops and routes
// file is a document an XML reader takes.
#include "DemoWindow.h"

#include "app/DeveloperTools.h"
#include "app/TableBrowser.h"
#include "app/TreeText.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "platform/Cp1251.h"
#include "platform/FullDisk.h"
#include "platform/SqlQuery.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <functional>
#include <vector>

namespace {

// Every node as its depth and text, in order.
std::vector<std::pair<int, QString>> nodesOf(const QTreeWidget& tree) {
    // Collects nodes pre-order, each node before its children, so the depth sequence alone fixes
    // the tree's shape; two trees give equal vectors only when shape and texts both match.
    std::vector<std::pair<int, QString>> out;
    // Held in a std::function rather than auto so the lambda can call itself for each child.
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        out.emplace_back(depth, item->text(0));
        for (int i = 0; i < item->childCount(); ++i) {
            walk(item->child(i), depth + 1);
        }
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        walk(tree.topLevelItem(i), 0);
    }
    return out;
}

// Returns the integer column aliased n, so every query passed in must name its result n; a query
// with no rows gives -1, and a failed open is reported without stopping the test.
int count(TDataModule3& data, const QString& sql) {
    SqlQuery q(data.ADOConnection1);
    q.setSql(sql);
    EXPECT_TRUE(q.open()) << q.errorString().toStdString();
    return q.isEmpty() ? -1 : q.fieldByName(u"n").asInteger();
}

class DeveloperTools : public DemoWindow {
protected:
    // Runs a phrase through the quick search's phone box as the find button would; the tests below
    // use this to reach commands that have no visible button.
    void typePhone(const QString& text) {
        TQuickSearchPage& page = *main.QuickSearch().QuickSearch;
        page.RadioB_tel->setChecked(true);
        page.ComboBox_poisk_tel->setEditText(text);
        main.QuickSearch().Button_FINDClick();
    }
    // Reads a file from the developer folder, decodes it from code page 1251 and loads it into a
    // fresh tree widget; a failed open or parse is only an expectation, so the comparison that
    // follows still runs against whatever nodes were read.
    std::vector<std::pair<int, QString>> readTree(const QString& name) {
        QFile file(main.developerTools().developerPath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QTreeWidget tree;
        EXPECT_TRUE(LoadTreeFromText(tree, Cp1251::decode(file.readAll())));
        return nodesOf(tree);
    }
};

} // namespace

TEST_F(DeveloperTools, TheTreePhraseWritesPlainTreeFilesThatReadBackAsTheSameTrees) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.developerTools().DeveloperFolder = work.path();
    // Both buttons stay hidden, so the typed phrase is the only way the test reaches these
    // commands.
    for (QPushButton* b : {main.developerTools().Button13, main.developerTools().Button7}) {
        EXPECT_FALSE(b->isVisible());
    }
    typePhone(QStringLiteral("пахнуть стены облако"));
    // More than three top-level rubrics, so the files written are not near-empty.
    ASSERT_GT(main.TreeView1->topLevelItemCount(), 3);
    QFile plain(main.developerTools().developerPath(QStringLiteral("tree1.qth")));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    // One node a line, one tab a level, in the code page, never enciphered.
    const QString text = Cp1251::decode(plain.readAll());
    // The first line is the first top-level node, then CRLF, then one tab for its first child;
    // this holds only when that node has children.
    EXPECT_TRUE(text.startsWith(main.TreeView1->topLevelItem(0)->text(0) + QStringLiteral("\r\n\t")));
    EXPECT_EQ(readTree(QStringLiteral("tree1.qth")), nodesOf(*main.TreeView1));
    EXPECT_EQ(readTree(QStringLiteral("tree2.qtb")), nodesOf(*main.TreeView2));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(DeveloperTools, TheAliasPhraseRebuildsTheSynonymsFromTheLongerAliases) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    SqlQuery q(data.ADOConnection1);
    // Example: IDF 3 and 6 get the two-letter alias, IDF 1, 2, 4 and 5 get the three-letter one;
    // the counts below expect only the latter to become synonyms.
    q.setSql(QStringLiteral("UPDATE baseFirm SET Alias = CASE WHEN IDF % 3 = 0 THEN 'Аб' ELSE 'Абв' END"));
    ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
    typePhone(QStringLiteral("quibsotal"));
    // Exactly one message, and no error before it.
    EXPECT_EQ(messages, QStringList{QStringLiteral("DONE")});
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) AS n FROM baseSin")),
              count(data, QStringLiteral("SELECT COUNT(*) AS n FROM baseFirm WHERE IDF % 3 <> 0")));
    // No synonym other than the three-letter alias survives the rebuild.
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) AS n FROM baseSin WHERE Name <> 'Абв'")), 0);
}

TEST_F(DeveloperTools, TheStopsAndRoutesFileIsADocumentWithEveryStopOnTheMap) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    const QString file = work.path() + QStringLiteral("/marsh.xml");
    ASSERT_TRUE(main.developerTools().ExportMarshXml(file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&in);
    int stops = 0;
    int routes = 0;
    while (!reader.atEnd()) {
        // A comparison adds 1 when the element's name matches and 0 otherwise.
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            stops += reader.name() == u"stopka";
            routes += reader.name() == u"marsh";
        }
    }
    // atEnd also turns true on a parse error, so the error is checked only after the loop.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_GT(stops, 0);
    // One route element for each row of the routes table.
    EXPECT_EQ(routes, count(data, QStringLiteral("SELECT COUNT(*) AS n FROM baseMarsh")));
}

TEST_F(DeveloperTools, TheTableBrowserListsTheTablesAndCountsTheRowsOfOne) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    Ttestform browser(data);
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("testform"));
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    // Activation lists the tables (again, when it came already).
    browser.FormActivate();
    EXPECT_EQ(browser.ListBox1->count(), data.ADOConnection1.tableNames().size());
    QList<QListWidgetItem*> found =
        browser.ListBox1->findItems(QStringLiteral("baseOstan"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Scrolled and the events run first, so visualItemRect gives where the row really is before
    // the click.
    browser.ListBox1->scrollToItem(found.front());
    QCoreApplication::processEvents();
    const QRect rect = browser.ListBox1->visualItemRect(found.front());
    QTest::mouseClick(browser.ListBox1->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(browser.ListBox1->currentItem()->text(), QStringLiteral("baseOstan"));
    // Choosing the row opens that table, which the status bar then counts.
    ASSERT_EQ(browser.tab.tableName(), QStringLiteral("baseOstan"));
    const int stops = count(data, QStringLiteral("SELECT COUNT(*) AS n FROM baseOstan"));
    ASSERT_GT(stops, 0);
    EXPECT_EQ(browser.StatusBar1->currentMessage(), QStringLiteral("Количество записей: %1").arg(stops));
    EXPECT_EQ(browser.DBGrid1->model()->rowCount(), stops);
    EXPECT_EQ(browser.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NameOst"));
    // The grid is read-only.
    EXPECT_EQ(browser.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    browser.close();
    // Closing the browser closes the table it had open.
    EXPECT_FALSE(browser.tab.isActive());
}

TEST_F(DeveloperTools, TheFixedBannerStaysWhenItsPictureIsMissingAndIsReplacedByAPictureThere) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    TDeveloperTools& tools = main.developerTools();
    tools.DeveloperFolder = work.path();
    const int before = count(data, QStringLiteral("SELECT COUNT(*) AS n FROM basePb"));
    ASSERT_GT(before, 0);
    // With no picture file: one message, and the row count does not change.
    tools.Button17->click();
    ASSERT_EQ(messages.size(), 1);
    // No fixed banner row exists while its picture is missing.
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) AS n FROM basePb WHERE IDF = 2551")), 0);
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) AS n FROM basePb")), before);

    QFile picture(tools.developerPath(QStringLiteral("forum.bmp")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // Any bytes do; the test then looks for exactly these bytes in the Gif column.
    picture.write("BMpicture");
    picture.close();
    tools.Button17->click();
    // Still one message: the second run adds none.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) AS n FROM basePb WHERE IDF = 2551 AND Gif = "
                                         "CAST('BMpicture' AS BLOB)")),
              1);
    // The total is unchanged although row 2551 now exists, so one row gave way to it.
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) AS n FROM basePb")), before);
}

TEST_F(DeveloperTools, NetworkBannersGoIntoTheirFolderOnlyWhateverTheNamesFileSays) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    TDeveloperTools& tools = main.developerTools();
    QDir root(work.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("dev")));
    // A subfolder, so the root can be checked afterwards for anything written outside it.
    tools.DeveloperFolder = root.filePath(QStringLiteral("dev"));
    SqlQuery q(data.ADOConnection1);
    q.setSql(QStringLiteral("UPDATE baseFSeti SET Baner = NULL"));
    ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
    // Only the two lowest IDF rows get a banner; every other row has none.
    q.setSql(QStringLiteral("UPDATE baseFSeti SET Baner = CAST('pic' AS BLOB) WHERE IDF IN "
                            "(SELECT IDF FROM baseFSeti ORDER BY IDF LIMIT 2)"));
    ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
    q.setSql(QStringLiteral("SELECT IDF FROM baseFSeti WHERE Baner IS NOT NULL ORDER BY IDF"));
    ASSERT_TRUE(q.open());
    ASSERT_EQ(q.recordCount(), 2);
    const QString first = q.fieldByName(u"IDF").asString();
    q.next();
    const QString second = q.fieldByName(u"IDF").asString();
    QFile names(tools.developerPath(QStringLiteral("set.txt")));
    ASSERT_TRUE(names.open(QIODevice::WriteOnly));
    // Two names in code page 1251 with CRLF endings: one holding a parent-folder path, one
    // Cyrillic.
    names.write(Cp1251::encode(QStringLiteral("../x=") + first + QStringLiteral("\r\nСеть=") + second +
                               QStringLiteral("\r\n")));
    names.close();
    tools.Button20->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("done")});
    const QDir seti(tools.developerPath(QStringLiteral("seti")));
    // The name with a path becomes an underscore, the IDF and _5.bmp, and the Cyrillic name keeps
    // its text; both land in the seti folder.
    EXPECT_EQ(seti.entryList(QDir::Files, QDir::Name),
              (QStringList{u'_' + first + QStringLiteral("_5.bmp"), QStringLiteral("Сеть_5.bmp")}));
    // Nothing escaped into the root through the parent-folder name.
    EXPECT_EQ(root.entryList(QDir::Files), QStringList());
}

namespace {

// A command whose file cannot be written whole, and the file it writes.
struct TCutExport {
    // Gives the test instance its name suffix.
    const char* Name;
    // Triggers the export on the developer tools.
    std::function<void(TDeveloperTools&)> Run;
    // The file name inside the developer folder that the export writes.
    QString File;
};

class DeveloperExportOnFullDisk : public DeveloperTools, public ::testing::WithParamInterface<TCutExport> {};

} // namespace

TEST_P(DeveloperExportOnFullDisk, SaysSoAndKeepsTheOldFile) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.show();
    TDeveloperTools& tools = main.developerTools();
    tools.DeveloperFolder = work.path();
    const QString file = tools.developerPath(GetParam().File);
    {
        // Scoped so the old file is closed before the disk is filled.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    {
        // Room for a few bytes only, far less than the file.
        const TFullDisk disk(64);
        ASSERT_TRUE(disk.active());
        GetParam().Run(tools);
    }
    // Exactly one message, naming the file with native separators.
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("Не удалось записать файл ") +
                                            QDir::toNativeSeparators(file)))
        << messages.front().toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("done")));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The old contents survive the failed write untouched.
    EXPECT_EQ(in.readAll(), "old");
    // No cut copy is left beside it.
    EXPECT_EQ(QDir(work.path()).entryList({QFileInfo(file).fileName() + "*"}, QDir::Files).size(), 1);
    // The stops export closes the window only after a whole file.
    EXPECT_TRUE(main.isVisible());
}

// Two instances, one per button; the lambda turns each Name into the instance's test name.
INSTANTIATE_TEST_SUITE_P(
    Exports, DeveloperExportOnFullDisk,
    ::testing::Values(TCutExport{"Trees", [](TDeveloperTools& t) { t.Button13->click(); }, "tree1.qth"},
                      TCutExport{"StopsAndRoutes", [](TDeveloperTools& t) { t.Button18->click(); },
                                 "marsh.xml"}),
    [](const ::testing::TestParamInfo<TCutExport>& info) { return std::string(info.param.Name); });

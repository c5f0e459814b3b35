// The favourites and the special lists in the main window over the demo city, opened through the
// real load screen: the favourites file read to its last whole id and listed in the catalogue's
// order, written from the list through the atomic writer, the start list and the banner click.
#include "DemoWindow.h"
#include "ModuleFixture.h"

#include "app/MainFrame.h"
#include "catalog/Favourites.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "platform/FullDisk.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

// A firm row of firm `id`, without content.
TFirmListRow firmRow(int id) {
    TFirmListRow row;
    row.FirmId = id;
    return row;
}

// Each id becomes four bytes, least significant first, so {7, 9} gives 07 00 00 00 09 00 00 00,
// the layout the favourites file is compared against.
QByteArray idBytes(const std::vector<int>& ids) {
    QByteArray out;
    for (const int id : ids) {
        const quint32 v = quint32(id);
        for (int b = 0; b < 4; ++b) {
            out += char((v >> (8 * b)) & 0xff);
        }
    }
    return out;
}

// Each test writes the city's favourites file before the load screen opens the module, then checks
// the lists in the window and the bytes written back.
class Favourites : public DemoWindow {
protected:
    QString moduleFile(const QString& name, const char* ext) const {
        return main.ProgramDir + "DataA/" + name + QLatin1String(ext);
    }
    QString file(const QString& name = kCity) const { return moduleFile(name, ".dmy"); }
    void writeFile(const QByteArray& bytes, const QString& name = kCity) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray fileBytes(const QString& name = kCity) const {
        QFile f(file(name));
        // A missing file reads as "missing", so it cannot be mistaken for an empty file that was
        // written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    // Firm ids of the catalogue as a query of the copied module gives them.
    std::vector<int> ids(const QString& sql) const {
        SqlConnection c;
        // This queries the copied module's catalogue file directly, apart from the connection the
        // window opened.
        c.setConnectionString("Data Source=" + moduleFile(kCity, ".dat"));
        EXPECT_TRUE(c.open());
        SqlQuery q(c);
        q.setSql(sql);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        std::vector<int> out;
        for (; !q.eof(); q.next()) {
            out.push_back(q.fieldAt(0).asInteger());
        }
        return out;
    }
    // The tests index up to t[2], so the demo catalogue must hold at least three firms.
    std::vector<int> tableOrder() const { return ids("SELECT IDF FROM baseFirm ORDER BY rowid LIMIT 3"); }
    void loadCity() {
        ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
        // Messages from the load are dropped, so later checks see only what the save or the timer
        // reported.
        messages.clear();
    }
    std::vector<int> listed() const { return main.FirmLists().IzbranTable->firmIds(); }
    std::vector<int> catalogue() const { return main.FirmLists().CatalogTable->firmIds(); }
};

TEST_F(Favourites, TheFileIsListedInTableOrderAndWrittenBackSo) {
    const std::vector<int> t = tableOrder();
    // The second pass adds one stray byte. The file is read only to its last whole id, so both
    // passes list the same two firms, in table order rather than file order.
    for (const QByteArray& bytes : {idBytes({t[2], t[0]}), idBytes({t[2], t[0]}) + "\x05"}) {
        writeFile(bytes);
        loadCity();
        EXPECT_EQ(listed(), (std::vector<int>{t[0], t[2]}));
        EXPECT_EQ(main.Session.FavouriteFirmIds, (std::vector<qint32>{t[0], t[2]}));
        EXPECT_TRUE(main.frame().Button_Izbran->isEnabled());
        ASSERT_TRUE(main.SaveIzbranBuh());
        EXPECT_EQ(fileBytes(), idBytes({t[0], t[2]}));
    }
}

TEST_F(Favourites, AFirmGoneFromTheCatalogueIsGoneAfterTheNextSave) {
    const std::vector<int> t = tableOrder();
    // The id 99999999 is in no catalogue row, so only t[1] is listed and the save writes only
    // t[1].
    writeFile(idBytes({99999999, t[1]}));
    loadCity();
    EXPECT_EQ(listed(), std::vector<int>{t[1]});
    // The module menu's timer saves the module still open.
    main.SCTimerTimer();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(fileBytes(), idBytes({t[1]}));
}

TEST_F(Favourites, AnAddAndARemoveReachTheFile) {
    const std::vector<int> t = tableOrder();
    writeFile(idBytes({t[0]}));
    loadCity();
    // The catalogue list is replaced by a single row of t[1], so the add at row 0 makes the
    // favourites t[0], t[1].
    main.FirmLists().CatalogTable->StartList();
    main.FirmLists().CatalogTable->AppendRows({firmRow(t[1])});
    main.N1Click(0);
    ASSERT_TRUE(main.SaveIzbranBuh());
    EXPECT_EQ(fileBytes(), idBytes({t[0], t[1]}));
    // Each removal takes the first favourites row, so two removals empty the list and the save
    // writes a zero-length file.
    main.N2Click(0);
    main.N2Click(0);
    EXPECT_TRUE(main.favourites().FavouritesTableDetached);
    ASSERT_TRUE(main.SaveIzbranBuh());
    EXPECT_EQ(fileBytes(), QByteArray());
}

TEST_F(Favourites, ARegionWritesAnEmptyFile) {
    // A region lists no favourites, so the two ids written here are replaced by an empty file.
    writeFile(idBytes({1, 2}), kRegion);
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region));
    EXPECT_TRUE(listed().empty());
    ASSERT_TRUE(main.SaveIzbranBuh());
    EXPECT_EQ(fileBytes(kRegion), QByteArray());
}

TEST_F(Favourites, AFailingWriteSaysSoAndLeavesTheFileBefore) {
    const std::vector<int> t = tableOrder();
    writeFile(idBytes({t[0], t[1]}));
    loadCity();
    main.N2Click(0);
    {
        // The full disk lasts only for this block, so only the timer's save meets it.
        const TFullDisk disk(2);
        ASSERT_TRUE(disk.active());
        main.SCTimerTimer();
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Ошибка записи файла")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(kCity + ".dmy")) << messages[0].toStdString();
    // After the failed save, the file still holds both ids, although one was removed from the
    // list.
    EXPECT_EQ(fileBytes(), idBytes({t[0], t[1]}));
}

TEST_F(Favourites, ACityOpensWithItsStartFirmsAndRecord) {
    // The start firms are the rows with a nonzero Start. Both sides are sorted because only the
    // set of firms is checked, not their order.
    const std::vector<int> start = ids("SELECT IDF FROM baseFirm WHERE Start <> 0");
    ASSERT_FALSE(start.empty());
    loadCity();
    std::vector<int> shown = catalogue();
    std::sort(shown.begin(), shown.end());
    std::vector<int> expected = start;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(main.FirmLists().CatalogHistory.HistoryStarted);
    EXPECT_EQ(main.FirmLists().CatalogHistory.History.size(), 1);
}

TEST_F(Favourites, ACityWithoutStartFirmsOpensWithAnEmptyListAndNoRecord) {
    // With no start firms, the load shows no list and starts no history.
    ModuleFixture::Exec(moduleFile(kCity, ".dat"), {"UPDATE baseFirm SET Start = 0"});
    loadCity();
    EXPECT_TRUE(catalogue().empty());
    EXPECT_FALSE(main.FirmLists().CatalogHistory.HistoryStarted);
    EXPECT_EQ(main.FirmLists().CatalogHistory.History.size(), 0);
}

TEST_F(Favourites, TheBannerListsItsFirmWithTheCardOpen) {
    // One banner: the load starts the rotation from a random one.
    ModuleFixture::Exec(moduleFile(kCity, ".dat"),
                        {"DELETE FROM baseGif WHERE rowid > (SELECT min(rowid) FROM baseGif)"});
    // With one banner left, the random start can only pick it, and its ID is taken as the firm the
    // click lists.
    const std::vector<int> banners = ids("SELECT ID FROM baseGif ORDER BY rowid LIMIT 1");
    ASSERT_EQ(banners.size(), 1u);
    loadCity();
    // Leaving the catalogue page first shows that the banner click itself brings the catalogue
    // search page back.
    main.frame().Button_Transport->click();
    main.ImageViewClick();
    EXPECT_EQ(catalogue(), std::vector<int>{banners[0]});
    EXPECT_TRUE(main.FirmLists().CatalogTable->cardOpen(0));
    EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), int(PageCatalogPoisk));
    // The history holds the start list's record and the banner's record.
    EXPECT_EQ(main.FirmLists().CatalogHistory.History.size(), 2);
}

TEST_F(Favourites, ABannerOfNoFirmDoesNothing) {
    // Every banner now names a firm that is not in the catalogue.
    ModuleFixture::Exec(moduleFile(kCity, ".dat"), {"UPDATE baseGif SET ID = 99999999"});
    loadCity();
    const std::vector<int> before = catalogue();
    main.ImageViewClick();
    EXPECT_EQ(catalogue(), before);
    // The click added no record, so only the start list's record remains.
    EXPECT_EQ(main.FirmLists().CatalogHistory.History.size(), 1);
}

} // namespace

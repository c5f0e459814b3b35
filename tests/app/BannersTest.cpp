// The banners of the main window: the rotating banner over its table (the next picture at every
// tick, round to the first, a failure stopping it empty) and the fixed banner listing its firm.
#include "DemoWindow.h"
#include "ModuleFixture.h"

#include "app/BannerPanel.h"
#include "app/BannerRotation.h"
#include "app/MainFrame.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/SqlTable.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// A picture `width` pixels wide: the width tells the banners apart.
QByteArray picture(int width) {
    // The PNG bytes go into the table's Gif column and are still shown, as the widths read back in
    // the tests prove.
    QImage image(width, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class Rotation : public ::testing::Test {
protected:
    // Builds a module, connects to its .dat file, inserts the pictures in order with IDs counting
    // up from 1, then opens baseGif for the rotation to step through.
    void open(const std::vector<QByteArray>& gifs) {
        module.MakeModule(QStringLiteral("m"));
        const QString file = module.ModulePath(QStringLiteral("m")) + ".dat";
        connection.setConnectionString("Data Source=" + file, file);
        ASSERT_TRUE(connection.open());
        int id = 0;
        for (const QByteArray& gif : gifs) {
            SqlQuery q(connection);
            q.setSql(QStringLiteral("INSERT INTO baseGif (ID, Gif) VALUES (:id, :gif)"));
            q.setParam(QStringLiteral("id"), ++id);
            q.setParam(QStringLiteral("gif"), gif);
            ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
        }
        table.setTableName(QStringLiteral("baseGif"));
        ASSERT_TRUE(table.open());
    }
    // A tick from a shown picture leaves the box empty and the timer stopped for good.
    void expectStoppedEmpty() {
        // A 40-pixel picture is shown first, so an empty box after the tick proves the tick
        // cleared it.
        rotation.ShowPicture(picture(40));
        rotation.Timer2.start();
        rotation.Timer2Timer();
        EXPECT_EQ(shownWidth(), 0);
        EXPECT_FALSE(rotation.Timer2.isActive());
    }
    int shownWidth() const {
        const QPixmap shown = rotation.ImageView->pixmap();
        return shown.isNull() ? 0 : shown.width();
    }

    ModuleFixture module;
    SqlConnection connection;
    // The connection is declared before the table, and the panel and table before the rotation,
    // which keeps a pointer to the table.
    SqlTable table{connection};
    QWidget panel;
    TBannerRotation rotation{panel, &table};
};

TEST_F(Rotation, ThePicturesComeInTurnAndRoundToTheFirst) {
    open({picture(10), picture(20), picture(30)});
    // Record 2 is the 20-pixel picture. Ticks then move to record 3 (30), wrap around to record 1
    // (10), and go on to 2 (20) and 3 (30).
    table.setRecNo(2);
    ASSERT_TRUE(rotation.ShowPicture(table.fieldByName(u"Gif").asBytes()));
    rotation.Timer2.start();
    // Ticks come 9.5 seconds apart.
    EXPECT_EQ(rotation.Timer2.interval(), 9500);
    for (const int width : {30, 10, 20, 30}) {
        rotation.Timer2Timer();
        EXPECT_EQ(shownWidth(), width);
        EXPECT_TRUE(rotation.Timer2.isActive());
    }
}

TEST_F(Rotation, OneBannerIsShownAgain) {
    // With a single record, each tick shows that record again and the timer keeps running.
    open({picture(10)});
    rotation.Timer2.start();
    for (int k = 0; k < 2; ++k) {
        rotation.Timer2Timer();
        EXPECT_EQ(shownWidth(), 10);
        EXPECT_TRUE(rotation.Timer2.isActive());
    }
}

TEST_F(Rotation, ABadPictureStopsItEmpty) {
    // When the tick reaches bytes that cannot be decoded, it clears the box and stops the timer.
    open({picture(10), QByteArray("GIF89a broken")});
    expectStoppedEmpty();
}

TEST_F(Rotation, NoBannerStopsItEmpty) {
    open({});
    expectStoppedEmpty();
}

TEST_F(Rotation, ATickWhileAModuleLoadsWaitsForTheNext) {
    open({picture(10), picture(20)});
    rotation.ShowPicture(picture(10));
    rotation.Timer2.start();
    // While the loading flag is set, a tick neither moves the table off record 1 nor changes the
    // picture, but the timer keeps running.
    rotation.SetLoading(true);
    rotation.Timer2Timer();
    EXPECT_EQ(shownWidth(), 10);
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_TRUE(rotation.Timer2.isActive());
    rotation.SetLoading(false);
    rotation.Timer2Timer();
    EXPECT_EQ(shownWidth(), 20);
}

class FixedBanner : public DemoWindow {
protected:
    QString catalogueFile() const { return main.ProgramDir + "DataA/" + kCity + ".dat"; }
    void loadCity() {
        ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
        // Messages from the load are cleared, so later checks see only what the click produced.
        messages.clear();
    }
    // The firm the fixed banner lists is the IDF of the first basePb row in the module's catalogue
    // file.
    int bannerFirm() const {
        SqlConnection c;
        c.setConnectionString("Data Source=" + catalogueFile());
        EXPECT_TRUE(c.open());
        SqlQuery q(c);
        q.setSql(QStringLiteral("SELECT IDF FROM basePb ORDER BY rowid LIMIT 1"));
        EXPECT_TRUE(q.open() && !q.eof());
        return q.fieldByName(u"IDF").asInteger();
    }
    // The right panel folded and another page shown.
    void foldAndLeave() {
        // Moves to another page, then folds the right panel if it is shown. A tag of 0 means shown
        // and 1 means folded, as the asserts in the tests show.
        main.frame().Button_Transport->click();
        ASSERT_NE(main.frame().PageControl_Main->currentIndex(), int(PageCatalogPoisk));
        if (main.frame().Button_HidePanelTag == 0) {
            main.frame().Button_HidePanel->click();
        }
        ASSERT_EQ(main.frame().Button_HidePanelTag, 1);
    }
    std::vector<int> catalogue() const { return main.FirmLists().CatalogTable->firmIds(); }
};

TEST_F(FixedBanner, ALoadShowsBothBanners) {
    loadCity();
    EXPECT_FALSE(main.bannerPanel().Baner_Panel->pixmap().isNull());
    EXPECT_TRUE(main.bannerPanel().Baner_Panel->isVisibleTo(main.frame().Panel_LeftTop));
    EXPECT_FALSE(main.bannerRotation().ImageView->pixmap().isNull());
    // After a load, the rotation is neither loading nor running its timer.
    EXPECT_FALSE(main.bannerRotation().Loading());
    EXPECT_FALSE(main.bannerRotation().Timer2.isActive());
}

TEST_F(FixedBanner, AClickListsTheFirmWithItsCardOpenOnTheRestoredPanel) {
    const int firm = bannerFirm();
    // The test runs once with the history the load left and once with an emptied one. Undo is
    // enabled only in the first run, because after clearing, the banner's record is the only one.
    for (const bool started : {true, false}) {
        SCOPED_TRACE(started);
        loadCity();
        TCatalogHistory& history = main.FirmLists().CatalogHistory;
        if (!started) {
            history.Clear();
        }
        const int before = history.History.size();
        foldAndLeave();
        QTest::mouseClick(main.bannerPanel().Baner_Panel, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(main.frame().Button_HidePanelTag, 0);
        EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), int(PageCatalogPoisk));
        EXPECT_EQ(catalogue(), std::vector<int>{firm});
        EXPECT_TRUE(main.FirmLists().CatalogTable->cardOpen(0));
        // A click adds exactly one history record, of kind 0 with parameter "0", and leaves no
        // record to redo.
        EXPECT_EQ(history.History.size(), before + 1);
        ASSERT_NE(history.CurrentTUR, nullptr);
        EXPECT_EQ(history.CurrentTUR->Kind, 0);
        EXPECT_EQ(history.CurrentTUR->Param, QStringLiteral("0"));
        EXPECT_TRUE(history.HistoryStarted);
        EXPECT_EQ(main.frame().Button_Undo->isEnabled(), started);
        EXPECT_FALSE(main.frame().Button_Redo->isEnabled());
    }
}

TEST_F(FixedBanner, AFirmTheCatalogueLacksChangesNothing) {
    // Every banner row points at an IDF that no firm in the catalogue has.
    ModuleFixture::Exec(catalogueFile(), {"UPDATE basePb SET IDF = 99999999"});
    loadCity();
    const std::vector<int> before = catalogue();
    const int records = main.FirmLists().CatalogHistory.History.size();
    foldAndLeave();
    // Calls the handler directly rather than through a mouse click. The list, the history and the
    // folded panel must all stay as they were.
    main.Baner_PanelClick();
    EXPECT_EQ(catalogue(), before);
    EXPECT_EQ(main.FirmLists().CatalogHistory.History.size(), records);
    EXPECT_EQ(main.frame().Button_HidePanelTag, 1);
}

} // namespace

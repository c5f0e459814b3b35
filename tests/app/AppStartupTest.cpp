// Start-up: the windows and their creation handlers, the main window's creation and shows, and
// the first show that runs the module menu before the main window appears.
#include "app/AppStartup.h"
#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "catalog/DataModule.h"
#include "platform/ProgramFolders.h"

#include "ModalAnswerer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(AppStartup, CreatesEveryWindowAndTheWorkingFolder) {
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir base;
    QString temp;
    {
        const TWorkFolder work(base.path());
        TAppWindows windows;
        ASSERT_TRUE(windows.Create(work));
        ASSERT_TRUE(DataModule3 && FormMain && FormLoad && FormMenu);
        EXPECT_EQ(FormMain->ProgramDir, QCoreApplication::applicationDirPath() + '/');
        EXPECT_EQ(FormMain->TempDir, work.path());
        EXPECT_TRUE(FormMain->UserDataDir.endsWith("/Quelto/"));
        EXPECT_TRUE(QFileInfo(FormMain->UserDataDir).isDir());
        temp = FormMain->TempDir + "temp/";
        EXPECT_TRUE(QFileInfo(temp).isDir());
        EXPECT_FALSE(FormMenu->KeepRememberedCity);
        EXPECT_FALSE(FormMain->isVisible());
        EXPECT_TRUE(FormMain->windowTitle().isEmpty());
        EXPECT_EQ(FormMain->LayerSwitchScale, 4.0);
    }
    EXPECT_EQ(FormMain, nullptr);
    EXPECT_EQ(FormMenu, nullptr);
    EXPECT_EQ(DataModule3, nullptr);
    EXPECT_FALSE(QFileInfo::exists(temp));
}

namespace {

class FirstShow : public ::testing::Test {
protected:
    FirstShow() {
        FormMain = &main;
        FormMenu = &menu;
        main.ProgramDir = dir.path() + '/';
        QDir(dir.path()).mkpath("DataA");
        WriteCityFile(dir.filePath("DataA/datalist.edf"), "wm5184", {});
        main.TerminateHandler = [this] {
            // Ending the program ends every modal loop.
            menu.done(QDialog::Rejected);
        };
    }
    ~FirstShow() override {
        FormMenu = nullptr;
        FormMain = nullptr;
    }

    QTemporaryDir dir;
    TFormMain main;
    TFormMenu menu;
};

} // namespace

TEST_F(FirstShow, MenuRunsModallyBeforeTheMainWindowAppears) {
    bool mainVisibleDuringMenu = true;
    QTimer::singleShot(100, &menu, [this, &mainVisibleDuringMenu] {
        mainVisibleDuringMenu = main.isVisible();
        EXPECT_TRUE(menu.isVisible());
        menu.RzBmpButton4->show();
        menu.RzBmpButton4->click();
    });
    main.ShowFirstTime();
    EXPECT_FALSE(mainVisibleDuringMenu);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.FirstShowDone);
    EXPECT_TRUE(main.PhoneChangeNotice.startsWith("В связи с заменой номеров"));
    EXPECT_EQ(main.PhoneChangeNotice.count('\r'), 4);

    // Later shows never run the menu again.
    main.hide();
    main.ShowFirstTime();
    EXPECT_FALSE(main.isVisible());
}

TEST_F(FirstShow, ExitFromTheMenuShowsNothingMore) {
    QTimer::singleShot(100, &menu, [this] { menu.Button2->click(); });
    main.ShowFirstTime();
    EXPECT_TRUE(main.Terminated);
    EXPECT_FALSE(main.isVisible());
}

TEST_F(FirstShow, HalfScreenFromSetIni) {
    QFile set(dir.filePath("set.ini"));
    ASSERT_TRUE(set.open(QIODevice::WriteOnly));
    set.write("[opt]\r\nmonitors=1\r\n");
    set.close();
    main.move(300, 200);
    main.FormCreate();
    EXPECT_TRUE(main.HalfScreen);
    const int half = main.screen()->geometry().width() / 2;
    EXPECT_EQ(main.width(), half);
    EXPECT_EQ(main.pos(), QPoint(0, 0));

    // Every show puts it back.
    main.resize(700, 500);
    main.show();
    EXPECT_EQ(main.width(), half);
}

// Start-up: the windows and their creation handlers, the main window's creation and shows, and
// the first show that runs the module menu before the main window appears.
#include "app/AppStartup.h"
#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "app/FormSmView.h"
#include "app/MainMenu.h"
#include "catalog/DataModule.h"
#include "map/Plentor.h"
#include "platform/ProgramFolders.h"

#include "ModalAnswerer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

TEST(AppStartup, CreatesEveryWindowAndTheWorkingFolder) {
    // Test mode points QStandardPaths at test locations, so the user data folder checked below is
    // created away from the real user's one.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir base;
    QString temp;
    {
        // The inner block ends the lifetime of the working folder and the windows before the last
        // check; `temp` is declared outside it so the path can still be tested once they are gone.
        TWorkFolder work(base.path());
        TAppWindows windows;
        ASSERT_TRUE(windows.Create(work));
        ASSERT_TRUE(windows.Data() && windows.Main() && windows.Load() && windows.Menu());
        const TFormMain& main = *windows.Main();
        EXPECT_EQ(main.Session.Data(), windows.Data());
        // The loader's steps reach the main window's notes.
        EXPECT_TRUE(windows.Load()->Hooks.PlaceNotes);
        EXPECT_TRUE(windows.Load()->Hooks.MakeWorkFolder);
        EXPECT_TRUE(windows.Load()->Hooks.ImportNotesFile);
        // ... and its network and new-buildings lists.
        EXPECT_TRUE(windows.Load()->Hooks.FillNetworksList);
        EXPECT_TRUE(windows.Load()->Hooks.FillNewBuildingsList);
        // ... and what shows the module: the mini-map takes the map and shows when its switch is
        // on, the court districts and the start firms.
        windows.Load()->Hooks.LinkMiniMap();
        // LinkMiniMap hands the mini-map window's preview widget to the map as its small view; the
        // two pointers must be the same object.
        EXPECT_EQ(main.Map->SmallView(), main.FormSmView->SmallPreView);
        {
            // The blocker stops the switch's toggled signal from firing, so the switch is only
            // set, and the window can only be shown by the ShowMiniMap hook that follows.
            const QSignalBlocker quiet(main.mainMenu().N_minimap);
            main.mainMenu().N_minimap->setChecked(true);
        }
        ASSERT_FALSE(main.FormSmView->isVisible());
        windows.Load()->Hooks.ShowMiniMap();
        EXPECT_TRUE(main.FormSmView->isVisible());
        EXPECT_TRUE(windows.Load()->Hooks.ResetCourtDistricts);
        EXPECT_TRUE(windows.Load()->Hooks.ShowTopBanners);
        // ProgramDir keeps a trailing '/', so later code can append file names to it directly.
        EXPECT_EQ(main.ProgramDir, QCoreApplication::applicationDirPath() + '/');
        EXPECT_EQ(main.Session.TempDir, work.path());
        EXPECT_TRUE(main.UserDataDir.endsWith("/Quelto/"));
        EXPECT_TRUE(QFileInfo(main.UserDataDir).isDir());
        // The path is kept so that, after the block ends, the test can check that the temp
        // subfolder went away with the windows.
        temp = main.Session.TempDir + "temp/";
        EXPECT_TRUE(QFileInfo(temp).isDir());
        EXPECT_FALSE(windows.Menu()->KeepRememberedCity);
        EXPECT_FALSE(main.isVisible());
        EXPECT_TRUE(main.windowTitle().isEmpty());
        EXPECT_EQ(main.Session.Loaded.LayerSwitchScale, 4.0);
    }
    // Leaving the block must remove the temp subfolder that creating the windows made inside the
    // working folder.
    EXPECT_FALSE(QFileInfo::exists(temp));
}

// Files named like a known file plus a six-letter suffix (set.ini, Opt.ini, datalist.edf, the
// city's .dmy and .qem, the user's mapobr.qel) must be deleted, while the plain names and suffixed
// files of other kinds, such as readme.txt and the city's .dat, must stay.
TEST(AppStartup, LeftoversOfKilledRunsAreRemovedAndNothingElse) {
    QTemporaryDir program;
    QTemporaryDir user;
    QTemporaryDir temp;
    const QDir p(program.path());
    ASSERT_TRUE(p.mkpath("DataA"));
    // An ASSERT inside this void lambda returns only from the lambda, so a file that fails to open
    // shows as a failure, but the loop keeps going.
    auto touch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const QStringList left = {program.filePath("set.ini.tYYchh"),
                              program.filePath("Opt.ini.AbCdEf"),
                              program.filePath("DataA/datalist.edf.cksxPz"),
                              program.filePath("DataA/Город.dmy.QwErTy"),
                              program.filePath("DataA/Город.qem.ZxCvBn"),
                              user.filePath("mapobr.qel.PoIuYt")};
    const QStringList kept = {program.filePath("set.ini"), program.filePath("readme.txt.AbCdEf"),
                              program.filePath("DataA/Город.dat.AbCdEf"), program.filePath("DataA/Город.dmy"),
                              user.filePath("mapobr.qel")};
    for (const QString& file : left + kept) {
        touch(file);
    }
    // A run that is gone: a child that has ended.
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    // Reaping the child makes sure it has ended, so its pid names a run that no longer exists.
    waitpid(child, nullptr, 0);
    // The folder is named quelto-<pid>-<six letters>, the pattern of a run's work folder, with
    // temp/pages inside, so a non-empty folder must be removed as a whole.
    const QString dead = temp.filePath(QStringLiteral("quelto-%1-AbCdEf").arg(child));
    ASSERT_TRUE(QDir().mkpath(dead + "/temp/pages"));
    // A working folder of this live process sits in the same temporary directory and must survive
    // the cleanup.
    const TWorkFolder live(temp.path());

    // The program and user folders are passed with a trailing '/', and the temporary directory
    // without one.
    RemoveLeftovers(program.path() + '/', user.path() + '/', temp.path());
    for (const QString& file : left) {
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    }
    for (const QString& file : kept) {
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(live.path()));
}

namespace {

// The fixture is a main window wired to its own module menu, with ProgramDir pointing at a
// temporary folder that holds a DataA/datalist.edf city list.
class FirstShow : public ::testing::Test {
protected:
    FirstShow() {
        main.setModuleMenu(&menu);
        main.ProgramDir = dir.path() + '/';
        QDir(dir.path()).mkpath("DataA");
        WriteCityFile(dir.filePath("DataA/datalist.edf"), "wm5184", {});
        // The handler is replaced so that a terminate during the test only rejects the menu
        // dialog, and the test process goes on.
        main.TerminateHandler = [this] {
            // Ending the program ends every modal loop.
            menu.done(QDialog::Rejected);
        };
    }
    QTemporaryDir dir;
    TFormMain main;
    // Members are built in declaration order: dir exists before main, and main exists before menu,
    // whose initializer takes main and main's language messages.
    TFormMenu menu{main, main.Session.LangMessages};
};

} // namespace

TEST_F(FirstShow, MenuRunsModallyBeforeTheMainWindowAppears) {
    bool mainVisibleDuringMenu = true;
    // The timer fires inside the modal loop that ShowFirstTime starts. Its context is the menu, so
    // the lambda is dropped if the menu is destroyed first.
    QTimer::singleShot(100, &menu, [this, &mainVisibleDuringMenu] {
        mainVisibleDuringMenu = main.isVisible();
        EXPECT_TRUE(menu.isVisible());
        // The button is made visible before it is clicked. The click has to end the menu's loop
        // for ShowFirstTime to return and show the window.
        menu.RzBmpButton4->show();
        menu.RzBmpButton4->click();
    });
    main.ShowFirstTime();
    EXPECT_FALSE(mainVisibleDuringMenu);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.FirstShowDone);
    EXPECT_TRUE(main.Session.PhoneChangeNotice.startsWith("В связи с заменой номеров"));
    // The notice keeps '\r' as its line separator, and this one carries four of them.
    EXPECT_EQ(main.Session.PhoneChangeNotice.count('\r'), 4);

    // Later shows never run the menu again.
    main.hide();
    // FirstShowDone is already set, so this call does nothing and the hidden window stays hidden.
    main.ShowFirstTime();
    EXPECT_FALSE(main.isVisible());
}

TEST_F(FirstShow, ExitFromTheMenuShowsNothingMore) {
    // Clicking Button2 in the menu makes ShowFirstTime return with Terminated set and the window
    // never shown.
    QTimer::singleShot(100, &menu, [this] { menu.Button2->click(); });
    main.ShowFirstTime();
    EXPECT_TRUE(main.Terminated);
    EXPECT_FALSE(main.isVisible());
}

TEST_F(FirstShow, HalfScreenFromSetIni) {
    QFile set(dir.filePath("set.ini"));
    ASSERT_TRUE(set.open(QIODevice::WriteOnly));
    // The ini file uses CRLF line endings, with monitors=1 under [opt].
    set.write("[opt]\r\nmonitors=1\r\n");
    set.close();
    main.move(300, 200);
    // FormCreate reads set.ini, sets HalfScreen, and places the window at the screen's top-left
    // corner with half the screen's width, ignoring the earlier move to (300, 200).
    main.FormCreate();
    EXPECT_TRUE(main.HalfScreen);
    // For example, a 1920-pixel-wide screen gives a width of 960.
    const int half = main.screen()->geometry().width() / 2;
    EXPECT_EQ(main.width(), half);
    EXPECT_EQ(main.pos(), QPoint(0, 0));

    // Every show puts it back.
    main.resize(700, 500);
    // Showing the window resets the 700-pixel width set just before back to half the screen.
    main.show();
    EXPECT_EQ(main.width(), half);
}

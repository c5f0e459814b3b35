// Every way out saves the session once: the main window's close and its "Выход", the module
// menu's "Выход", the end of the message loop, the desktop's logout and the ending signals.
#include "DemoWindow.h"

#include "app/AppSettings.h"
#include "app/CityList.h"
#include "app/FormMenu.h"
#include "app/MainMenu.h"
#include "app/SessionEnd.h"
#include "mapui/MapLayerSwitches.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <csignal>

namespace {

enum class TWay { WindowClose, MainMenuExit, ModuleMenuExit, AboutToQuit, Logout, Sigterm, Sigint, Sighup };

struct TWayCase {
    const char* Name;
    TWay Way;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SessionEnd : public DemoWindow {
protected:
    SessionEnd() {
        // The program would end here; the tests go on.
        main.TerminateHandler = [this] { ++terminated; };
        main.setModuleMenu(&menu);
        menu.FormCreate();
    }

    // A module open in the shown window, with favourites, a detail level and the traffic arrows
    // that only the end of the session writes.
    void openAndUse() {
        ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
        main.show();
        main.Session.FavouriteFirmIds = {12, 7, 300};
        main.Appearance.Detail = 3;
        main.mapLayers().ArrowsShown = true;
        removeSaved();
    }
    QString favourites() const { return main.Session.OpenModule.FavouritesFile(); }
    void removeSaved() {
        for (const QString& f : {favourites(), main.MapObrFile(), main.SetIniFile(), main.OptIniFile()}) {
            QFile::remove(f);
        }
    }
    bool anythingSaved() const {
        return QFile::exists(favourites()) || QFile::exists(main.MapObrFile()) ||
               QFile::exists(main.SetIniFile()) || QFile::exists(main.OptIniFile());
    }
    void expectSaved() {
        EXPECT_EQ(readAll(favourites()), QByteArray("\x0C\x00\x00\x00\x07\x00\x00\x00\x2C\x01\x00\x00", 12));
        const auto record = TAppearance::FromBytes(readAll(main.MapObrFile()));
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->Detail, 3);
        EXPECT_TRUE(readAll(main.SetIniFile()).contains("ShowNaprav=1"));
        EXPECT_TRUE(readAll(main.OptIniFile()).contains("TrH="));
    }
    void raiseAndWait(int signal) {
        const int before = terminated;
        ASSERT_EQ(std::raise(signal), 0);
        // The program is told to end once the event loop has read the signal.
        EXPECT_TRUE(QTest::qWaitFor([&] { return terminated > before; }));
    }

    void leaveBy(TWay way) {
        switch (way) {
        case TWay::WindowClose:
            main.close();
            break;
        case TWay::MainMenuExit:
            main.mainMenu().N_Close->trigger();
            break;
        case TWay::ModuleMenuExit:
            // "ВЫБРАТЬ ГОРОД" puts the menu in front of the open module; its "Выход" ends the run.
            menu.FormShow();
            menu.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
            QTest::mouseClick(menu.Button2, Qt::LeftButton);
            EXPECT_EQ(terminated, 1);
            break;
        case TWay::AboutToQuit:
            ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
            break;
        case TWay::Logout:
            // The session manager's request cannot be made here; its handler is what it calls.
            sessionEnd.onCommitData();
            break;
        case TWay::Sigterm:
            raiseAndWait(SIGTERM);
            break;
        case TWay::Sigint:
            raiseAndWait(SIGINT);
            break;
        case TWay::Sighup:
            raiseAndWait(SIGHUP);
            break;
        }
    }

    TFormMenu menu{main, main.Session.LangMessages};
    TSessionEnd sessionEnd{main};
    int terminated = 0;
};

class SessionEndWay : public SessionEnd, public ::testing::WithParamInterface<TWayCase> {};

TEST_P(SessionEndWay, SavesTheSessionOnceAndLaterWaysDoNothing) {
    ASSERT_TRUE(sessionEnd.catchesSignals());
    openAndUse();
    ASSERT_FALSE(anythingSaved());
    leaveBy(GetParam().Way);
    EXPECT_TRUE(main.SessionSaved());
    expectSaved();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const bool signalled = GetParam().Way >= TWay::Sigterm;
    // A signal closes the window as the user does; the other ways leave it to the program's end.
    const bool closes =
        GetParam().Way == TWay::WindowClose || GetParam().Way == TWay::MainMenuExit || signalled;
    EXPECT_EQ(!main.isVisible(), closes);
    EXPECT_EQ(terminated > 0, signalled || GetParam().Way == TWay::ModuleMenuExit);

    // Whatever comes after saves nothing again.
    removeSaved();
    main.Session.FavouriteFirmIds = {99};
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    raiseAndWait(SIGTERM);
    if (GetParam().Way != TWay::Logout) {
        main.show();
        main.close();
    }
    EXPECT_FALSE(anythingSaved());
}

INSTANTIATE_TEST_SUITE_P(Ways, SessionEndWay,
                         ::testing::Values(TWayCase{"WindowClose", TWay::WindowClose},
                                           TWayCase{"MainMenuExit", TWay::MainMenuExit},
                                           TWayCase{"ModuleMenuExit", TWay::ModuleMenuExit},
                                           TWayCase{"AboutToQuit", TWay::AboutToQuit},
                                           TWayCase{"Logout", TWay::Logout},
                                           TWayCase{"Sigterm", TWay::Sigterm},
                                           TWayCase{"Sigint", TWay::Sigint},
                                           TWayCase{"Sighup", TWay::Sighup}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SessionEnd, AfterTheLogoutSaveOnlyTheUsersOwnCloseSavesAgain) {
    openAndUse();
    sessionEnd.onCommitData();
    expectSaved();
    EXPECT_TRUE(main.isVisible());

    // The logout was cancelled and the user goes on working, then leaves.
    main.Session.FavouriteFirmIds = {5};
    main.close();
    EXPECT_EQ(readAll(favourites()), QByteArray("\x05\x00\x00\x00", 4));
    removeSaved();
    main.show();
    main.close();
    EXPECT_FALSE(anythingSaved());
}

TEST_F(SessionEnd, ASignalWhileTheModuleMenuIsInFrontClosesTheWindowAndTellsNoOne) {
    openAndUse();
    // A folder in the place of "Opt.ini" cannot be written, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(main.OptIniFile()));
    menu.FormShow();
    menu.show();
    raiseAndWait(SIGTERM);
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(readAll(favourites()).size(), 12);
    // Nobody is there to answer a message: what failed goes to the error stream.
    EXPECT_TRUE(messages.isEmpty());
    menu.hide();
}

TEST(SessionEndWithoutModule, TheModuleMenusExitWritesNoSettingsOverTheLastRuns) {
    QTemporaryDir program;
    QTemporaryDir user;
    TFormMain main;
    main.ProgramDir = program.path() + '/';
    main.UserDataDir = user.path() + '/';
    int terminated = 0;
    main.TerminateHandler = [&terminated] { ++terminated; };
    TFormMenu menu{main, main.Session.LangMessages};
    main.setModuleMenu(&menu);
    menu.FormCreate();
    QDir(program.path()).mkpath("DataA");
    ASSERT_TRUE(
        WriteCityFile(program.filePath(AppSettings::kModuleListFile), AppSettings::kModuleListPhrase, {}));
    menu.FormShow();
    menu.show();
    QTest::mouseClick(menu.Button2, Qt::LeftButton);
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(QFile::exists(main.OptIniFile()));
    EXPECT_FALSE(QFile::exists(main.MapObrFile()));
    EXPECT_FALSE(readAll(main.SetIniFile()).contains("ShowNaprav"));
}

} // namespace

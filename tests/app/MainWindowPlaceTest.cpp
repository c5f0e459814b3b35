// The main window's place: fitted onto the screens there are, and kept in "Opt.ini" from one run
// to the next through the real main window.
#include "app/MainWindowPlace.h"
#include "app/FormMain.h"
#include "app/OptIni.h"
#include "platform/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QRect kWide(0, 0, 1920, 1040); // 1920x1080 with a task bar
// The second screen starts at x = 1920, to the right of the first, and is narrower and slightly
// shorter than it.
const QRect kSecond(1920, 0, 1280, 1024);
// The preferred size is where a first run starts; the minimum is the size a smaller stored window
// is grown to, and a screen below it forces maximising.
const QSize kPreferred(1024, 720);
const QSize kMinimum(800, 540);

// One fitting case: what is stored (nothing on a first run), the screens' available areas, the
// index of the screen a first run starts on, the frame margins around the client area, and the
// expected normal rectangle with its maximised flag.
struct PlaceCase {
    const char* what;
    std::optional<TWindowPlace> stored;
    QList<QRect> screens;
    qsizetype start;
    QMargins frame;
    TWindowPlace expected;
};

class FitPlace : public ::testing::TestWithParam<PlaceCase> {};

} // namespace

TEST_P(FitPlace, LiesWhollyOnOneScreen) {
    const PlaceCase& c = GetParam();
    const TWindowPlace got = FitWindowPlace(c.stored, c.screens, c.start, kPreferred, kMinimum, c.frame);
    EXPECT_EQ(got.Normal, c.expected.Normal) << c.what;
    EXPECT_EQ(got.Maximized, c.expected.Maximized) << c.what;
    // The normal rectangle with its frame added must lie inside at least one screen, not merely
    // overlap several.
    bool onOne = false;
    for (const QRect& s : c.screens) {
        onOne = onOne || s.contains(got.Normal.marginsAdded(c.frame));
    }
    EXPECT_TRUE(onOne) << c.what;
}

// Worked numbers: centred on 1920x1040 gives ((1920 - 1024) / 2, (1040 - 720) / 2) = (448, 160);
// on the second screen x = 1920 + (1280 - 1024) / 2 = 2048 and y = (1024 - 720) / 2 = 152; a
// window at x 1700 and 1000 wide covers 220 pixels of the first screen and 780 of the second, so
// it moves to x = 1920; one stored at (5000, 2000) is pushed into the start screen's far corner,
// (1920 - 900, 1040 - 600) = (1020, 440); frame margins of 4, 30, 4, 4 move a client area at the
// origin to (4, 30).
INSTANTIATE_TEST_SUITE_P(
    Cases, FitPlace,
    ::testing::Values(
        PlaceCase{"first run: centred", std::nullopt, {kWide}, 0, {}, {{448, 160, 1024, 720}, false}},
        PlaceCase{"first run on the second screen",
                  std::nullopt,
                  {kWide, kSecond},
                  1,
                  {},
                  {{1920 + 128, 152, 1024, 720}, false}},
        PlaceCase{"first run on a screen the window does not fit: maximised",
                  std::nullopt,
                  {QRect(0, 0, 1024, 768)},
                  0,
                  {},
                  {{0, 0, 1024, 768}, true}},
        PlaceCase{"kept as it was",
                  TWindowPlace{{100, 50, 900, 600}, false},
                  {kWide},
                  0,
                  {},
                  {{100, 50, 900, 600}, false}},
        PlaceCase{"kept maximised",
                  TWindowPlace{{100, 50, 900, 600}, true},
                  {kWide},
                  0,
                  {},
                  {{100, 50, 900, 600}, true}},
        PlaceCase{"kept on the second screen",
                  TWindowPlace{{2000, 100, 900, 600}, false},
                  {kWide, kSecond},
                  0,
                  {},
                  {{2000, 100, 900, 600}, false}},
        PlaceCase{"across two screens: onto the one it covers most",
                  TWindowPlace{{1700, 100, 1000, 600}, false},
                  {kWide, kSecond},
                  0,
                  {},
                  {{1920, 100, 1000, 600}, false}},
        PlaceCase{"its screen gone: onto the start screen",
                  TWindowPlace{{5000, 2000, 900, 600}, false},
                  {kWide},
                  0,
                  {},
                  {{1020, 440, 900, 600}, false}},
        PlaceCase{"larger than the screen: shrunk",
                  TWindowPlace{{-50, -50, 3000, 2000}, false},
                  {kWide},
                  0,
                  {},
                  {{0, 0, 1920, 1040}, false}},
        PlaceCase{"smaller than the window may be: grown",
                  TWindowPlace{{10, 10, 300, 200}, false},
                  {kWide},
                  0,
                  {},
                  {{10, 10, 800, 540}, false}},
        PlaceCase{"the frame stays on the screen too",
                  TWindowPlace{{0, 0, 900, 600}, false},
                  {kWide},
                  0,
                  QMargins(4, 30, 4, 4),
                  {{4, 30, 900, 600}, false}},
        PlaceCase{"a screen smaller than the smallest window: maximised",
                  TWindowPlace{{0, 0, 900, 600}, false},
                  {QRect(0, 0, 640, 480)},
                  0,
                  {},
                  {{0, 0, 640, 480}, true}}));

namespace {

// One run of the program's main window over a program folder that lives through several runs.
class WindowRuns : public ::testing::Test {
protected:
    // Each run opens a fresh window on the same temporary folder, so the Opt.ini one run writes on
    // closing is what the next run reads.
    std::unique_ptr<TFormMain> start() {
        auto main = std::make_unique<TFormMain>();
        // Both folders point into the temporary directory, keeping Opt.ini and user data out of
        // the real program folder.
        main->ProgramDir = program.path() + u'/';
        main->UserDataDir = program.path() + QStringLiteral("/user/");
        // Any message the window would show the user becomes a test failure instead.
        main->ShowMessage = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        // The test screen is as small as the window's usual smallest size: a smaller one leaves
        // room to move it about.
        main->setMinimumSize(kSmallest);
        // Read as every load reads it, before the window is first shown.
        main->LoadOptIni();
        main->showMainWindow();
        // Waiting for exposure lets the window system settle the geometry that the checks below
        // read.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        return main;
    }
    // Available geometry excludes task bars and docks, so the containment checks see the area a
    // window may use.
    static QRect screenOf(const QWidget& w) { return w.screen()->availableGeometry(); }
    // Reads a raw value from the Opt section, giving an empty string when the key is absent.
    QString optIni(QStringView key) const {
        return IniFile(program.path() + QStringLiteral("/Opt.ini")).readString(u"Opt", key, QString());
    }

    static constexpr QSize kSmallest{400, 300};
    // The directory is removed with the fixture, so each test starts without an Opt.ini.
    QTemporaryDir program;
};

} // namespace

TEST_F(WindowRuns, ThePlaceOfOneRunIsWhereTheNextOpens) {
    QRect left;
    {
        const auto first = start();
        // The first window opens on its screen whole (the test screen is smaller than its
        // usual size, so it opens maximised).
        EXPECT_TRUE(screenOf(*first).contains(first->frameGeometry()));
        EXPECT_TRUE(first->isMaximized());
        first->showNormal();
        const QRect screen = screenOf(*first);
        // A place 640x480, inset 40 and 30 from the screen's corner: smaller than the screen and
        // larger than kSmallest, so the fitting has no reason to change it.
        left = QRect(screen.left() + 40, screen.top() + 30, 640, 480);
        first->setGeometry(left);
        // The new geometry may take effect only after events are processed, so the comparison is
        // retried until it holds or times out.
        QTRY_COMPARE(first->geometry(), left);
        // Closing is what writes the place to Opt.ini, which the checks below read once the window
        // is gone.
        EXPECT_TRUE(first->close());
    }
    EXPECT_EQ(optIni(u"MainL"), QString::number(left.left()));
    EXPECT_EQ(optIni(u"MainT"), QString::number(left.top()));
    EXPECT_EQ(optIni(u"MainW"), QString::number(left.width()));
    EXPECT_EQ(optIni(u"MainH"), QString::number(left.height()));
    // A MainMax of "0" records that the window closed in its normal state.
    EXPECT_EQ(optIni(u"MainMax"), QStringLiteral("0"));
    {
        const auto second = start();
        EXPECT_FALSE(second->isMaximized());
        EXPECT_EQ(second->geometry(), left);
        // Maximising happens after the window opened at the stored place, so what closing stores
        // next must still be that normal place.
        second->showMaximized();
        QTRY_VERIFY(second->isMaximized());
        EXPECT_TRUE(second->close());
    }
    EXPECT_EQ(optIni(u"MainMax"), QStringLiteral("1"));
    // The place to come back to is the one before maximising.
    EXPECT_EQ(optIni(u"MainT"), QString::number(left.top()));
    EXPECT_EQ(optIni(u"MainH"), QString::number(left.height()));
    {
        const auto third = start();
        // The stored MainMax of 1 reopens the window maximised, and showNormal brings back the
        // rectangle kept from the first run.
        EXPECT_TRUE(third->isMaximized());
        third->showNormal();
        QTRY_COMPARE(third->geometry(), left);
        EXPECT_TRUE(third->close());
    }
}

// A stored place far off every screen and no MainMax key: the window opens unmaximised, keeps its
// 610x450 size, and only its position is moved onto a screen.
TEST_F(WindowRuns, APlaceOffEveryScreenComesBackOntoOne) {
    IniFile ini(program.path() + QStringLiteral("/Opt.ini"));
    ini.writeInteger(u"Opt", u"MainL", 5000);
    ini.writeInteger(u"Opt", u"MainT", -3000);
    ini.writeInteger(u"Opt", u"MainW", 610);
    ini.writeInteger(u"Opt", u"MainH", 450);
    ASSERT_TRUE(ini.updateFile());
    const auto main = start();
    EXPECT_FALSE(main->isMaximized());
    EXPECT_EQ(main->size(), QSize(610, 450));
    EXPECT_TRUE(screenOf(*main).contains(main->geometry()));
}

// The window is neither shown nor given a UserDataDir; saving right after loading must write the
// stored size back unchanged rather than the size of a window that never appeared.
TEST_F(WindowRuns, ARunWhoseWindowNeverShowedKeepsTheStoredPlace) {
    IniFile ini(program.path() + QStringLiteral("/Opt.ini"));
    ini.writeInteger(u"Opt", u"MainW", 812);
    ini.writeInteger(u"Opt", u"MainH", 555);
    ASSERT_TRUE(ini.updateFile());
    TFormMain main;
    main.ProgramDir = program.path() + u'/';
    main.LoadOptIni();
    ASSERT_TRUE(main.SaveOptIni());
    EXPECT_EQ(optIni(u"MainW"), QStringLiteral("812"));
    EXPECT_EQ(optIni(u"MainH"), QStringLiteral("555"));
}

// The frame, the main menu and the tray built into a bare window with fake hosts: what each asks
// of the window, without the main window around them.
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "app/MainMenuHost.h"
#include "app/MainTray.h"
#include "app/MainTrayHost.h"
#include "catalog/LangMessages.h"
#include "catalog/MainPage.h"
#include "catalog/ModuleSession.h"
#include "catalog/PageBrowser.h"
#include "catalog/RecordingPages.h"
#include "map/Plentor.h"
#include "platform/ChmFixture.h"
#include "platform/ShellOpen.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Records messages and pages instead of showing them. The folder defaults to "/prog/", which the
// missing-help message names.
struct TFakeMenuHost : TMainMenuHost {
    QStringList messages;
    TRecordingPages pages;
    QString folder = QStringLiteral("/prog/");
    // Help pages go to the recording pages' window, where tests read what was shown.
    TPageWindow& pageWindow() override { return pages.window(); }
    void showMessage(const QString& text) override { messages << text; }
    QString programDir() const override { return folder; }
};

// The tray setting is off unless a test sets it.
struct TFakeTrayHost : TMainTrayHost {
    bool wanted = false;
    bool trayWanted() const override { return wanted; }
};

// The frame, menu and tray are built over one bare window and share one session. Members are built
// in declaration order, so the maps, hosts and session exist before the frame, and the frame
// before the menu that takes it.
class FrameFeatures : public ::testing::Test {
protected:
    // A city is open unless a test says otherwise.
    FrameFeatures() {
        // Most frame behaviour depends on whether the open module is a city or a region.
        session.OpenModule =
            TOpenModule::For(QStringLiteral("/prog/"), QStringLiteral("Город"), TModuleKind::City);
    }

    QMainWindow window;
    TPlentor* map = new TPlentor(&window);
    TPlentor* map2 = new TPlentor(&window);
    TFakeMenuHost menuHost;
    TFakeTrayHost trayHost;
    TModuleSession session;
    TMainFrame* frame = new TMainFrame(window, *map, *map2, nullptr, session);
    TMainMenu* menu = new TMainMenu(window, *map, *map2, *frame, menuHost, session);
    TMainTray* tray = new TMainTray(window, *map, trayHost, session);
};

} // namespace

TEST_F(FrameFeatures, TheCatalogueButtonEndsTheRegionCapture) {
    QSignalSpy left(frame, &TMainFrame::regionCaptureLeft);
    // With the region-capture instrument active, the catalogue button must end it and emit
    // regionCaptureLeft once.
    map->SetInstrument(iRegion);
    frame->Button_CatalClick();
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(frame->PageControl_Main->currentIndex(), int(PageCatalogPoisk));
    EXPECT_TRUE(frame->Button_Catal->isChecked());
    EXPECT_FALSE(frame->Button_Poisk->isChecked());
}

TEST_F(FrameFeatures, ARegionModuleKeepsThePageOfTheTransportButton) {
    session.OpenModule =
        TOpenModule::For(QStringLiteral("/prog/"), QStringLiteral("Край"), TModuleKind::Region);
    frame->PageControl_Main->setCurrentIndex(PageIzbran);
    QSignalSpy left(frame, &TMainFrame::regionCaptureLeft);
    // With a region open, the transport button leaves the current page as it is and emits nothing.
    frame->Button_TransportClick();
    EXPECT_EQ(frame->PageControl_Main->currentIndex(), int(PageIzbran));
    EXPECT_EQ(left.size(), 0);
}

TEST_F(FrameFeatures, TheMenuAsksTheHostForItsMessageAndFolder) {
    menu->N_PrintMapClick();
    EXPECT_TRUE(menu->PrintAreaMode);
    // The map's release handler gives the cursor back; here the test does.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    QApplication::restoreOverrideCursor();
    ASSERT_EQ(menuHost.messages.size(), 1);
    EXPECT_EQ(menuHost.messages.front(), QStringLiteral("Выделите курсором мыши фрагмент карты."));
    // The help goes to the host's page window, never to the desktop.
    QList<QUrl> opened;
    // The previous handler is kept and put back, so tests that follow open URLs as before.
    const TShellOpenHandler previous = SetShellOpenHandler([&](const QUrl& u) { opened << u; });
    menu->N_Help_programClick();
    SetShellOpenHandler(previous);
    EXPECT_TRUE(opened.isEmpty());
    // With no help file in "/prog/", the page window gets one message naming the HTML help path.
    EXPECT_EQ(menuHost.pages.Messages,
              QStringList{QStringLiteral("Файл страницы не найден:\n/prog/quelto_help.html")});
}

// Which help files the program folder holds, and which of them the help shows.
struct HelpCase {
    // Also names each instantiated case, through the name generator passed to
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    bool compiled;     // "quelto_help.chm" is a compiled help file
    bool htmlUnderChm; // "quelto_help.chm" is an HTML page under that name
    bool html;         // "quelto_help.html"
    const char* shown; // empty: nothing shown, a message instead
};

class HelpChoice : public FrameFeatures, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpChoice, TheCompiledHelpWhenThereIsOneElseTheHtmlHelp) {
    const HelpCase& c = GetParam();
    QTemporaryDir dir;
    // An ASSERT inside this lambda returns only from the lambda.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    if (c.compiled) {
        write("quelto_help.chm", ChmFixture::build({{"/index.html", "<html><body>справка</body></html>"}}));
    }
    if (c.htmlUnderChm) {
        // A plain page under the compiled name must not count as compiled help, so the help must
        // look at the file's content and not only its name.
        write("quelto_help.chm", "<html><body>old</body></html>");
    }
    if (c.html) {
        write("quelto_help.html", "<html><body>Квелто</body></html>");
    }
    menuHost.folder = dir.path() + '/';
    menu->N_Help_programClick();
    const QString shown = QString::fromLatin1(c.shown);
    // An empty expected name means no page is shown and one message appears instead.
    if (shown.isEmpty()) {
        EXPECT_TRUE(menuHost.pages.shown().isEmpty());
        EXPECT_EQ(menuHost.pages.Messages.size(), 1);
    } else {
        EXPECT_EQ(menuHost.pages.shown(), dir.filePath(shown));
        EXPECT_TRUE(menuHost.pages.Messages.isEmpty());
        EXPECT_FALSE(menuHost.pages.window().TextBrowser_Page->toPlainText().isEmpty());
    }
}

// A real compiled file is preferred over the HTML help. The HTML help is used when the compiled
// name holds a plain page or is absent. With neither file, a message is shown.
INSTANTIATE_TEST_SUITE_P(Folders, HelpChoice,
                         ::testing::Values(HelpCase{"Both", true, false, true, "quelto_help.chm"},
                                           HelpCase{"CompiledOnly", true, false, false, "quelto_help.chm"},
                                           HelpCase{"HtmlOnly", false, false, true, "quelto_help.html"},
                                           HelpCase{"OldHtmlUnderTheChmName", false, true, true,
                                                    "quelto_help.html"},
                                           HelpCase{"None", false, false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameFeatures, TheInfoItemShowsTheFramesStreetPanel) {
    // The street panel starts hidden; only the menu item shows it.
    EXPECT_TRUE(frame->Panel_InfoStreet->isHidden());
    menu->N_InfoPanel->trigger();
    EXPECT_FALSE(frame->Panel_InfoStreet->isHidden());
}

TEST_F(FrameFeatures, NoTipsWithoutAModuleAndTheFirstPaintSpendsTheRule) {
    int shown = 0;
    // Tips would be wanted at start, but Leave() closes the module, so none are shown. The first
    // paint still spends the rule, and later paints no longer check it.
    tray->PodskazAtStart = [] { return true; };
    tray->ShowPodskaz = [&] { ++shown; };
    session.Leave();
    tray->FormPaint();
    tray->FormPaint();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(tray->PodskazRuleSpent);
}

TEST_F(FrameFeatures, NoTrayIconWhenTheSettingIsOff) {
    // The tray is available, but the host's setting is off, so minimizing creates no tray icon.
    tray->TrayAvailable = [] { return true; };
    tray->AppMinimize();
    EXPECT_EQ(tray->LMDTrayIcon1, nullptr);
}

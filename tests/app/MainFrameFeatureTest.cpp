// The frame, the main menu and the tray built into a bare window with fake hosts: what each asks
// of the window, without the main window around them.
#include "app/MainFrame.h"
#include "app/MainFrameHost.h"
#include "app/MainMenu.h"
#include "app/MainMenuHost.h"
#include "app/MainTray.h"
#include "app/MainTrayHost.h"
#include "catalog/MainPage.h"
#include "map/Plentor.h"
#include "platform/ShellOpen.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMainWindow>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct TFakeFrameHost : TMainFrameHost {
    bool city = true;
    int pickToolAsked = 0;
    bool isCityModule() const override { return city; }
    void selectPickTool() override { ++pickToolAsked; }
};

struct TFakeMenuHost : TMainMenuHost {
    QStringList messages;
    TOpenModule module;
    QStringList addresses;
    void showMessage(const QString& text) override { messages << text; }
    const TOpenModule& openModule() const override { return module; }
    QString programDir() const override { return QStringLiteral("/prog/"); }
    const QStringList& feedbackAddresses() const override { return addresses; }
};

struct TFakeTrayHost : TMainTrayHost {
    bool wanted = false;
    bool open = true;
    bool trayWanted() const override { return wanted; }
    bool moduleOpen() const override { return open; }
};

class FrameFeatures : public ::testing::Test {
protected:
    QMainWindow window;
    TPlentor* map = new TPlentor(&window);
    TPlentor* map2 = new TPlentor(&window);
    TFakeFrameHost frameHost;
    TFakeMenuHost menuHost;
    TFakeTrayHost trayHost;
    TMainFrame* frame = new TMainFrame(window, *map, *map2, nullptr, frameHost);
    TMainMenu* menu = new TMainMenu(window, *map, *map2, *frame, menuHost);
    TMainTray* tray = new TMainTray(window, *map, trayHost);
};

} // namespace

TEST_F(FrameFeatures, TheCatalogueButtonEndsTheRegionCaptureThroughTheHost) {
    map->SetInstrument(iRegion);
    frame->Button_CatalClick();
    EXPECT_EQ(frameHost.pickToolAsked, 1);
    EXPECT_EQ(frame->PageControl_Main->currentIndex(), int(PageCatalogPoisk));
    EXPECT_TRUE(frame->Button_Catal->isChecked());
    EXPECT_FALSE(frame->Button_Poisk->isChecked());
}

TEST_F(FrameFeatures, ARegionModuleKeepsThePageOfTheTransportButton) {
    frameHost.city = false;
    frame->PageControl_Main->setCurrentIndex(PageIzbran);
    frame->Button_TransportClick();
    EXPECT_EQ(frame->PageControl_Main->currentIndex(), int(PageIzbran));
    EXPECT_EQ(frameHost.pickToolAsked, 0);
}

TEST_F(FrameFeatures, TheMenuAsksTheHostForItsMessageAndFolder) {
    menu->N_PrintMapClick();
    EXPECT_TRUE(menu->PrintAreaMode);
    // The map's release handler gives the cursor back; here the test does.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    QApplication::restoreOverrideCursor();
    ASSERT_EQ(menuHost.messages.size(), 1);
    EXPECT_EQ(menuHost.messages.front(), QStringLiteral("Выделите курсором мыши фрагмент карты."));
    QList<QUrl> opened;
    const TShellOpenHandler previous = SetShellOpenHandler([&](const QUrl& u) { opened << u; });
    menu->N_Help_programClick();
    SetShellOpenHandler(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl::fromLocalFile(QStringLiteral("/prog/quelto_help.chm")));
}

TEST_F(FrameFeatures, TheInfoItemShowsTheFramesStreetPanel) {
    EXPECT_TRUE(frame->Panel_InfoStreet->isHidden());
    menu->N_InfoPanel->trigger();
    EXPECT_FALSE(frame->Panel_InfoStreet->isHidden());
}

TEST_F(FrameFeatures, NoTipsWithoutAModuleAndTheFirstPaintSpendsTheRule) {
    int shown = 0;
    tray->PodskazAtStart = [] { return true; };
    tray->ShowPodskaz = [&] { ++shown; };
    trayHost.open = false;
    tray->FormPaint();
    tray->FormPaint();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(tray->PodskazRuleSpent);
}

TEST_F(FrameFeatures, NoTrayIconWhenTheSettingIsOff) {
    tray->TrayAvailable = [] { return true; };
    tray->AppMinimize();
    EXPECT_EQ(tray->LMDTrayIcon1, nullptr);
}

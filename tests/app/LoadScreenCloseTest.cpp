// The load screen closed by the user: during a load nothing of the module stays open and the
// menu is back; once loaded, the close goes on as "Поехали:-)" and the window is complete. A start
// banner's page opened from the modal screen can be read and closed.
#include "app/BannerRotation.h"
#include "app/CityTree.h"
#include "app/FormMenu.h"
#include "app/FormSmView.h"
#include "app/MainMenu.h"
#include "catalog/PageBrowser.h"
#include "catalog/PageWindow.h"

#include "DemoWindow.h"
#include "ModuleFixture.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

enum class TCloseBy { Escape, CloseButton };

class LoadScreenClose : public DemoWindow, public ::testing::WithParamInterface<TCloseBy> {
protected:
    LoadScreenClose() {
        main.setModuleMenu(&menu);
        menu.FormCreate();
        menu.UseLoadScreen(load);
        // As the program's start-up wires the loader to the main window.
        load.Hooks.StartBannerRotation = [this] { main.StartBannerRotation(); };
        main.resize(1200, 800);
    }

    void choose(const QString& name) {
        FillCityTree(*menu.TreeView1, main.CityModules, QDateTime::currentDateTime());
        const QList<QTreeWidgetItem*> nodes = menu.TreeView1->findItems(name, Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1);
        menu.TreeView1->setCurrentItem(nodes.front());
    }

    // Opens the chosen module from the menu as a double click does; `during` runs at each turn of
    // the event loop while the load screen is up, until it returns true.
    void openFromMenu(const std::function<bool()>& during) {
        bool done = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!done && load.isVisible()) {
                done = during();
            }
        });
        poll.start(0);
        menu.show();
        menu.TreeView1DblClick();
        EXPECT_TRUE(done);
    }

    void closeScreen(TCloseBy how) {
        if (how == TCloseBy::Escape) {
            QTest::keyClick(&load, Qt::Key_Escape);
        } else {
            // What the window manager's close button sends.
            load.close();
        }
    }

    // The whole map lies in the map control as shown.
    void expectWholeMapInView() {
        TPlentor& map = *main.Map;
        const TMapExtent& e = map.MapExtent();
        for (auto [x, y] : {std::pair{e.MinX, e.MinY}, std::pair{e.MaxX, e.MaxY}}) {
            float sx = float(x);
            float sy = float(y);
            map.MapToScreen(sx, sy);
            EXPECT_GE(sx, -1.0f);
            EXPECT_GE(sy, -1.0f);
            EXPECT_LE(sx, map.width() + 1.0f);
            EXPECT_LE(sy, map.height() + 1.0f);
        }
    }

    TFormMenu menu{main, main.Session.LangMessages};
};

TEST_P(LoadScreenClose, DuringTheLoadCancelsItAndLeavesNothingHalfOpen) {
    choose(kCity);
    int progressAtClose = -1;
    openFromMenu([&] {
        // Past the map, before the end.
        const int at = load.ProgressBar->value();
        if (at < 45 || at >= 100) {
            return false;
        }
        progressAtClose = at;
        closeScreen(GetParam());
        return true;
    });
    EXPECT_GE(progressAtClose, 45);
    EXPECT_TRUE(menu.LoadFailed);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(load.isVisible());
    EXPECT_FALSE(load.Loading());
    // Whatever the event loop still held: no step of the cancelled load runs.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(load.Button_Next->isVisibleTo(&load));
    EXPECT_FALSE(main.Session.OpenModule.IsOpen());
    EXPECT_TRUE(main.Session.CurrentModuleName.isEmpty());
    EXPECT_FALSE(data.ADOConnection1.isOpen());
    EXPECT_EQ(main.Map->ObjectCount(), 0);
    EXPECT_EQ(main.Session.WordSearch->Documents().size(), 0u);
    EXPECT_FALSE(menu.RzBmpButton4->isVisibleTo(&menu));
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // The same module opens whole afterwards, and "Поехали:-)" shows the complete window.
    openFromMenu([&] {
        if (!load.Button_Next->isVisible()) {
            return false;
        }
        QTest::mouseClick(load.Button_Next, Qt::LeftButton);
        return true;
    });
    EXPECT_FALSE(menu.LoadFailed);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.Session.OpenModule.Name, kCity);
    EXPECT_TRUE(main.bannerRotation().Timer2.isActive());
    EXPECT_FALSE(main.bannerRotation().Loading());
    expectWholeMapInView();
}

TEST_P(LoadScreenClose, AfterTheLoadGoesOnAsGoAndTheWindowIsComplete) {
    main.mainMenu().N_minimap->setChecked(true);
    choose(kCity);
    openFromMenu([&] {
        if (!load.Button_Next->isVisible()) {
            return false;
        }
        closeScreen(GetParam());
        return true;
    });
    EXPECT_FALSE(menu.LoadFailed);
    EXPECT_FALSE(load.isVisible());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.Session.OpenModule.Name, kCity);
    EXPECT_TRUE(main.bannerRotation().Timer2.isActive());
    EXPECT_FALSE(main.bannerRotation().Loading());
    EXPECT_TRUE(main.FormSmView->isVisible());
    expectWholeMapInView();
}

TEST_F(LoadScreenClose, AskedWhileAStepLetsEventsThroughStopsTheLoadAfterThatStep) {
    choose(kCity);
    bool closedInStep = false;
    // The notes step stands for any step that lets the window system's events through.
    load.Hooks.PlaceNotes = [&] {
        main.LoadModuleNotes();
        if (!closedInStep) {
            closedInStep = true;
            load.close();
            // The step itself runs to its end.
            EXPECT_TRUE(load.isVisible());
        }
    };
    openFromMenu([] { return true; });
    EXPECT_TRUE(closedInStep);
    EXPECT_TRUE(menu.LoadFailed);
    EXPECT_FALSE(load.isVisible());
    EXPECT_FALSE(load.Loading());
    QCoreApplication::processEvents();
    EXPECT_FALSE(main.Session.OpenModule.IsOpen());
    EXPECT_FALSE(data.ADOConnection1.isOpen());
    EXPECT_EQ(main.Map->ObjectCount(), 0);
    EXPECT_FALSE(menu.RzBmpButton4->isVisibleTo(&menu));
}

INSTANTIATE_TEST_SUITE_P(EscapeAndCloseButton, LoadScreenClose,
                         ::testing::Values(TCloseBy::Escape, TCloseBy::CloseButton));

class BannerPageFromLoadScreen : public LoadScreenClose {};

TEST_F(BannerPageFromLoadScreen, CanBeReadAndClosedWhileTheScreenIsModal) {
    const QString dat = main.ProgramDir + "DataA/" + kCity + ".dat";
    // Every start banner has a page.
    ModuleFixture::Exec(dat, {"UPDATE baseMb SET Page = CAST('<p>Страница баннера</p>' AS BLOB)"});
    choose(kCity);
    bool pageUsable = false;
    bool pageClosed = false;
    openFromMenu([&] {
        if (!load.Button_Next->isVisible()) {
            return false;
        }
        QLabel* banner = load.Baner[0];
        EXPECT_FALSE(banner->pixmap().isNull());
        QTest::mouseClick(banner, Qt::LeftButton);
        TPageWindow& page = *load.BannerPage;
        EXPECT_TRUE(page.isVisible());
        EXPECT_EQ(page.TextBrowser_Page->toPlainText(), QStringLiteral("Страница баннера"));
        // Above the modal screen and not blocked by it: input reaches it.
        EXPECT_EQ(QApplication::activeModalWidget(), &load);
        // Keys from the window system reach a window only when no modal window blocks it.
        page.TextBrowser_Page->setFocus();
        QTest::keyClick(page.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        pageUsable = page.TextBrowser_Page->textCursor().selectedText() == QStringLiteral("Страница баннера");
        page.close();
        pageClosed = !page.isVisible();
        QTest::mouseClick(load.Button_Next, Qt::LeftButton);
        return true;
    });
    EXPECT_TRUE(pageUsable);
    EXPECT_TRUE(pageClosed);
    EXPECT_TRUE(main.isVisible());
}

} // namespace
